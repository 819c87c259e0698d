#pragma once

#include <QString>

#include <functional>

// Whether a mounted volume lies on media the user can take out: a USB stick,
// an SD card in a reader or a built-in slot, FireWire or PC Card storage.
class RemovableMedia
{
public:
    using Predicate = std::function<bool(const QString& rootPath)>;

    // Looks at the real /sys unless an override is set.
    static bool isRemovable(const QString& rootPath);

    // The rule on a sysfs tree: the block device MAJ:MIN, or one of its parent
    // devices, has "removable" 1 or sits on a hot-pluggable bus (usb, mmc,
    // ieee1394, pcmcia). Unknown numbers are fixed.
    static bool isRemovableBlockDevice(const QString& sysfsRoot, quint32 majorNumber, quint32 minorNumber);

    static void setOverride(Predicate predicate);
    static void clearOverride();
};
