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
    QByteArray device;
    bool valid = false;
    bool ready = false;
    bool readOnly = false;

    static MountedVolume fromStorageInfo(const QStorageInfo& storage);

    // Same rule as QStorageInfo: equal device and equal root path.
    bool operator==(const MountedVolume& other) const
    {
        return device == other.device && rootPath == other.rootPath;
    }
    bool operator!=(const MountedVolume& other) const { return !(*this == other); }
};
