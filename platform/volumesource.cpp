#include "volumesource.h"

#include <QStorageInfo>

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
    return volumes;
}

MountedVolume VolumeSource::volumeAt(const QString& path)
{
    if (!overrideProvider())
        return MountedVolume::fromStorageInfo(QStorageInfo(path));
    MountedVolume best;
    for (const MountedVolume& volume : overrideProvider()()) {
        if (holds(volume.rootPath, path) && volume.rootPath.size() > best.rootPath.size())
            best = volume;
    }
    return best;
}

void VolumeSource::setOverride(Provider provider)
{
    overrideProvider() = std::move(provider);
}

void VolumeSource::clearOverride()
{
    overrideProvider() = nullptr;
}
