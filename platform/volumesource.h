#pragma once

#include "mountedvolume.h"

#include <QList>
#include <QString>

// The mounted volumes as the card pages see them: the kernel's mount table by
// default, or a list a test or the demo hands in through Environment, so cards can come and go
// without mounting.
class VolumeSource
{
public:
    // The mount table, or the override's list. Touches no mounted file system:
    // name and readiness are only known after query().
    static QList<MountedVolume> mountedVolumes();

    // Asks the file system itself (a statvfs, which a hung mount blocks): is it
    // valid and ready, its name, whether it is read-only. An override's
    // volumes already carry their answers.
    static void query(MountedVolume& volume);

    // The volume holding the path (the one with the longest matching root),
    // an invalid volume when none does.
    static MountedVolume volumeAt(const QString& path);

    // Whether `expected` is still what is mounted at its root: the same source
    // and device number on top of that mount point, and ready. A folder left
    // behind by an unmounted card is not.
    static bool stillMounted(const MountedVolume& expected);

    // Whether the volumes are the list Environment::volumes hands in.
    static bool hasOverride();
};
