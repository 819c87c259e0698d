#include "removablemedia.h"

#include "mounttable.h"
#include "environment.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
Environment::RemovableFunction currentOverride()
{
    return Environment::current().removable;
}

// The block device behind a mount. Btrfs, overlay and FUSE report an
// anonymous device (major 0); then only a source under /dev names a disk.
bool blockDeviceOf(const MountedVolume& volume, RemovableMedia::DeviceNumber* number)
{
    if (volume.majorNumber != 0) {
        *number = {volume.majorNumber, volume.minorNumber};
        return true;
    }
    struct stat sourceStat;
    if (!volume.device.startsWith("/dev/") || ::stat(volume.device.constData(), &sourceStat) != 0
        || !S_ISBLK(sourceStat.st_mode))
        return false;
    *number = {major(sourceStat.st_rdev), minor(sourceStat.st_rdev)};
    return true;
}

QByteArray firstLine(const QString& file)
{
    QFile text(file);
    return text.open(QIODevice::ReadOnly) ? text.read(64).trimmed() : QByteArray();
}

QString subsystemOf(const QString& deviceDir)
{
    return QFileInfo(QFileInfo(deviceDir + QStringLiteral("/subsystem")).symLinkTarget()).fileName();
}

// The sysfs folder of MAJ:MIN, or empty when it is not a device of the tree.
QString deviceDir(const QString& root, RemovableMedia::DeviceNumber number)
{
    const QString link = QStringLiteral("%1/dev/block/%2:%3").arg(root).arg(number.first).arg(number.second);
    const QString dir = QFileInfo(link).canonicalFilePath();
    return dir.startsWith(root + QStringLiteral("/devices/")) ? dir : QString();
}

// A partition's disk is its parent folder.
QString diskDir(const QString& dir)
{
    return QFileInfo::exists(dir + QStringLiteral("/partition")) ? QFileInfo(dir).path() : dir;
}
}

bool RemovableMedia::isRemovable(const QString& rootPath)
{
    if (const Environment::RemovableFunction predicate = currentOverride())
        return predicate(rootPath);
    const QList<MountedVolume> table = MountTable::read();
    for (auto it = table.crbegin(); it != table.crend(); ++it) {
        if (it->rootPath == rootPath)
            return isRemovable(*it, table);
    }
    return false;
}

bool RemovableMedia::isRemovable(const MountedVolume& volume, const QList<MountedVolume>& table)
{
    if (const Environment::RemovableFunction predicate = currentOverride())
        return predicate(volume.rootPath);
    DeviceNumber number;
    return blockDeviceOf(volume, &number)
        && isRemovableBlockDevice(QStringLiteral("/sys"), number.first, number.second, systemDevices(table));
}

bool RemovableMedia::isRemovableBlockDevice(const QString& sysfsRoot, quint32 majorNumber, quint32 minorNumber,
                                            const QList<DeviceNumber>& systemDevices)
{
    const QString root = QFileInfo(sysfsRoot).canonicalFilePath();
    if (root.isEmpty())
        return false;
    QString dir = deviceDir(root, {majorNumber, minorNumber});
    if (dir.isEmpty())
        return false;

    // A card must never be the disk the system runs from, whatever its bus says.
    const QString disk = diskDir(dir);
    for (const DeviceNumber& system : systemDevices) {
        const QString systemDir = deviceDir(root, system);
        if (!systemDir.isEmpty() && diskDir(systemDir) == disk)
            return false;
    }

    // A partition has no flag of its own; its disk, the parent folder, is
    // checked next. Loop and RAM disks under devices/virtual have neither a
    // flag nor a bus, so they stay fixed.
    const QString devices = root + QStringLiteral("/devices/");
    while (dir.startsWith(devices)) {
        if (firstLine(dir + QStringLiteral("/removable")) == "1")
            return true;
        const QString subsystem = subsystemOf(dir);
        // On the mmc bus only SD cards come out; eMMC is soldered storage.
        if (subsystem == QLatin1String("mmc"))
            return firstLine(dir + QStringLiteral("/type")) == "SD";
        if (subsystem == QLatin1String("usb") || subsystem == QLatin1String("ieee1394")
            || subsystem == QLatin1String("pcmcia"))
            return true;
        dir = QFileInfo(dir).path();
    }
    return false;
}

QList<RemovableMedia::DeviceNumber> RemovableMedia::systemDevices(const QList<MountedVolume>& table)
{
    static const QStringList systemPoints{QStringLiteral("/"),    QStringLiteral("/boot"), QStringLiteral("/boot/efi"),
                                          QStringLiteral("/usr"), QStringLiteral("/var"),  QStringLiteral("/home")};
    QList<DeviceNumber> devices = MountTable::swapDevices();
    for (const MountedVolume& volume : table) {
        DeviceNumber number;
        if (systemPoints.contains(volume.rootPath) && blockDeviceOf(volume, &number))
            devices.append(number);
    }
    return devices;
}
