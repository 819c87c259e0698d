#pragma once

#include "mountedvolume.h"

#include <QList>
#include <QString>

// The kernel's mount table, read from /proc/self/mountinfo. Reading it touches
// no mounted file system, so a hung network or FUSE mount cannot block it.
class MountTable
{
public:
    // Every mount in table order, a later one hiding an earlier one at the same
    // point. Each counts as valid and ready: nothing has asked the file system.
    static QList<MountedVolume> read(const QString& mountInfoPath = QStringLiteral("/proc/self/mountinfo"));
    static QList<MountedVolume> parse(const QByteArray& mountInfo);

    // The block devices in use as swap, as "MAJ:MIN" of the partition or of
    // the file system that holds a swap file.
    static QList<QPair<quint32, quint32>> swapDevices(const QString& swapsPath = QStringLiteral("/proc/swaps"));
};
