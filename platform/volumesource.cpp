/*
 * Answers volume questions either from the Environment override's list or from the real system
 * through the mount table, QStorageInfo and stat. Each function checks the override first; with
 * it, answers come from the listed volumes' own fields and no file system is touched.
 */
#include "volumesource.h"

#include "mounttable.h"
#include "environment.h"

#include <QFile>
#include <QStorageInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
Environment::VolumesFunction currentOverride()
{
    return Environment::current().volumes;
}

bool holds(const QString& rootPath, const QString& path)
{
    // Root /media/card holds /media/card and /media/card/x but not /media/cards. A root ending in
    // '/' such as '/' holds every path starting with it, and an empty root holds none.
    if (rootPath.isEmpty() || !path.startsWith(rootPath))
        return false;
    return path.size() == rootPath.size() || rootPath.endsWith(QLatin1Char('/'))
        || path.at(rootPath.size()) == QLatin1Char('/');
}
}

QList<MountedVolume> VolumeSource::mountedVolumes()
{
    if (const Environment::VolumesFunction provider = currentOverride())
        return provider();
    return MountTable::read();
}

void VolumeSource::query(MountedVolume& volume)
{
    if (hasOverride())
        return;
    const QStorageInfo storage(volume.rootPath);
    // A path whose mount is gone resolves to the file system above it.
    volume.valid = storage.isValid() && storage.rootPath() == volume.rootPath;
    volume.ready = volume.valid && storage.isReady();
    volume.name = storage.name();
    // Read-only only accumulates: a volume the table marks read-only stays so.
    volume.readOnly = volume.readOnly || storage.isReadOnly();
}

MountedVolume VolumeSource::volumeAt(const QString& path)
{
    const Environment::VolumesFunction provider = currentOverride();
    if (!provider)
        return MountedVolume::fromStorageInfo(QStorageInfo(path));
    MountedVolume best;
    for (const MountedVolume& volume : provider()) {
        // The longest root wins: for /media/card/x, /media/card (11 characters) beats / (1). Among
        // equal roots the first one listed is kept. With no holder, the empty default volume is
        // returned.
        if (holds(volume.rootPath, path) && volume.rootPath.size() > best.rootPath.size())
            best = volume;
    }
    return best;
}

bool VolumeSource::stillMounted(const MountedVolume& expected)
{
    if (expected.rootPath.isEmpty())
        return false;
    const QList<MountedVolume> volumes = mountedVolumes();
    // The last mount at a point is the one on top, the one a write reaches.
    auto top = volumes.crend();
    for (auto it = volumes.crbegin(); it != volumes.crend(); ++it) {
        if (it->rootPath == expected.rootPath) {
            top = it;
            break;
        }
    }
    if (top == volumes.crend() || *top != expected)
        return false;
    if (hasOverride())
        return top->valid && top->ready;

    // The table may be a moment old: the root itself must be that device.
    struct stat rootStat;
    // For a stale entry of an unmounted card, the root gives the device of the file system beneath
    // it, whose numbers differ.
    if (::stat(QFile::encodeName(expected.rootPath).constData(), &rootStat) != 0
        || major(rootStat.st_dev) != expected.majorNumber || minor(rootStat.st_dev) != expected.minorNumber)
        return false;
    MountedVolume now = *top;
    query(now);
    return now.valid && now.ready;
}

bool VolumeSource::hasOverride()
{
    return bool(currentOverride());
}
