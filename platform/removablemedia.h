#pragma once

#include "mountedvolume.h"

#include <QList>
#include <QPair>
#include <QString>

// Whether a mounted volume lies on media the user can take out: a USB stick,
// an SD card in a reader or a built-in slot, FireWire or PC Card storage.
// Decided from the mount table and sysfs alone; no mounted file system is asked.
class RemovableMedia
{
public:
    using DeviceNumber = QPair<quint32, quint32>;

    // Looks at the real mount table and /sys unless Environment::removable answers.
    static bool isRemovable(const QString& rootPath);
    // The same for one entry of `table`, the mount table it was read from.
    static bool isRemovable(const MountedVolume& volume, const QList<MountedVolume>& table);

    // The rule on a sysfs tree: the block device MAJ:MIN, or one of its parent
    // devices, has "removable" 1 or sits on a hot-pluggable bus (usb, an SD
    // card on mmc, ieee1394, pcmcia); never a disk one of whose partitions is
    // among `systemDevices`. Unknown numbers are fixed.
    static bool isRemovableBlockDevice(const QString& sysfsRoot, quint32 majorNumber, quint32 minorNumber,
                                       const QList<DeviceNumber>& systemDevices = {});

    // The devices holding /, /boot, /boot/efi, /usr, /var, /home or swap.
    static QList<DeviceNumber> systemDevices(const QList<MountedVolume>& table);
};
