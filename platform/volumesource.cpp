#include "volumesource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {
VolumeSource::Provider& overrideProvider()
{
    static VolumeSource::Provider provider;
    return provider;
}

bool holds(const QString& rootPath, const QString& path)
{
    if (rootPath.isEmpty() || !path.startsWith(rootPath))
        return false;
    return path.size() == rootPath.size() || rootPath.endsWith(QLatin1Char('/'))
        || path.at(rootPath.size()) == QLatin1Char('/');
}
}

QList<MountedVolume> VolumeSource::mountedVolumes()
{
    if (overrideProvider())
        return overrideProvider()();
    QList<MountedVolume> volumes;
    const QList<QStorageInfo> storages = QStorageInfo::mountedVolumes();
    volumes.reserve(storages.size());
    for (const QStorageInfo& storage : storages)
        volumes.append(MountedVolume::fromStorageInfo(storage));
    return volumes + demoCards();
}

MountedVolume VolumeSource::volumeAt(const QString& path)
{
    const QList<MountedVolume> cards = demoCards();
    if (!overrideProvider() && cards.isEmpty())
        return MountedVolume::fromStorageInfo(QStorageInfo(path));
    MountedVolume best;
    for (const MountedVolume& volume : overrideProvider() ? overrideProvider()() : cards) {
        if (holds(volume.rootPath, path) && volume.rootPath.size() > best.rootPath.size())
            best = volume;
    }
    if (!best.valid && !overrideProvider())
        return MountedVolume::fromStorageInfo(QStorageInfo(path));
    return best;
}

QList<MountedVolume> VolumeSource::demoCards()
{
    QList<MountedVolume> cards;
    const QStringList folders = QString::fromLocal8Bit(qgetenv("QUARLOUPDATE_DEMO_CARDS")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        if (!info.isDir())
            continue;
        MountedVolume card;
        card.rootPath = info.canonicalFilePath();
        card.name = info.fileName().toUpper();
        card.device = QByteArray("demo:") + QFile::encodeName(card.rootPath);
        card.valid = true;
        card.ready = true;
        card.readOnly = !info.isWritable();
        cards.append(card);
    }
    return cards;
}

bool VolumeSource::isDemoCard(const QString& rootPath)
{
    const QList<MountedVolume> cards = demoCards();
    return std::any_of(cards.cbegin(), cards.cend(),
                       [&rootPath](const MountedVolume& card) { return card.rootPath == rootPath; });
}

void VolumeSource::setOverride(Provider provider)
{
    overrideProvider() = std::move(provider);
}

void VolumeSource::clearOverride()
{
    overrideProvider() = nullptr;
}
