#pragma once

#include <QByteArray>
#include <QString>

class QStorageInfo;

// What the card pages need to know of one mounted file system. A plain value,
// so tests can describe volumes without mounting anything.
struct MountedVolume
{
    QString rootPath;
    QString name;
    QByteArray device;         // the mount's source, as "/dev/sdb1"
    QByteArray fileSystemType;
    // The file system's device number as the mount table gives it (st_dev of
    // its root); tells two mounts of the same source apart. 0:0 when unknown.
    quint32 majorNumber = 0;
    quint32 minorNumber = 0;
    bool valid = false;
    bool ready = false;
    bool readOnly = false;

    static MountedVolume fromStorageInfo(const QStorageInfo& storage);

    // Same rule as QStorageInfo (equal device and equal root path), and the
    // same device number where the mount table gave one.
    bool operator==(const MountedVolume& other) const
    {
        return device == other.device && rootPath == other.rootPath && majorNumber == other.majorNumber
            && minorNumber == other.minorNumber;
    }
    bool operator!=(const MountedVolume& other) const { return !(*this == other); }
};
