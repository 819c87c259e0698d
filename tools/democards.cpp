/*
 * Turns the folders named in the demo variable into mounted volumes, and install makes them the
 * volume source and the removable test of the shared Environment.
 */
#include "democards.h"

#include "environment.h"
#include "mounttable.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

QList<MountedVolume> DemoCards::cards()
{
    QList<MountedVolume> cards;
    // The variable is read on every call, so a folder deleted meanwhile drops out at the next
    // call; empty pieces such as a trailing ':' are skipped.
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

QList<MountedVolume> DemoCards::volumes()
{
    return MountTable::read() + cards();
}

bool DemoCards::isCard(const QString& rootPath)
{
    const QList<MountedVolume> all = cards();
    // Compares against canonical paths, so a root written with a symbolic link or '..' is not
    // recognised.
    return std::any_of(all.cbegin(), all.cend(), [&rootPath](const MountedVolume& card) { return card.rootPath == rootPath; });
}

void DemoCards::install()
{
    if (qEnvironmentVariableIsEmpty("QUARLOUPDATE_DEMO_CARDS"))
        return;
    Environment::change([](Environment& environment) {
        environment.volumes = &DemoCards::volumes;
        environment.removable = &DemoCards::isCard;
    });
}

namespace {
// The demo program is the shipped main() with this unit linked in.
const bool installed = (DemoCards::install(), true);
}
