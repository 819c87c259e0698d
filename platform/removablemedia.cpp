#include "removablemedia.h"

#include "volumesource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
RemovableMedia::Predicate& overridePredicate()
{
    static RemovableMedia::Predicate predicate;
    return predicate;
}

// The block device behind the file system at rootPath. Btrfs, overlay and
// FUSE report an anonymous device (major 0); then only a mount source under
// /dev names a real disk.
bool blockDeviceOf(const QString& rootPath, dev_t* device)
{
    struct stat rootStat;
    if (rootPath.isEmpty() || ::stat(QFile::encodeName(rootPath).constData(), &rootStat) != 0)
        return false;
    if (major(rootStat.st_dev) != 0) {
        *device = rootStat.st_dev;
        return true;
    }
    const QByteArray source = QStorageInfo(rootPath).device();
    struct stat sourceStat;
    if (!source.startsWith("/dev/") || ::stat(source.constData(), &sourceStat) != 0
        || !S_ISBLK(sourceStat.st_mode))
        return false;
    *device = sourceStat.st_rdev;
    return true;
}

bool flagIsSet(const QString& file)
{
    QFile flag(file);
    return flag.open(QIODevice::ReadOnly) && flag.read(16).trimmed() == "1";
}

bool onHotplugBus(const QString& deviceDir)
{
    const QString subsystem = QFileInfo(QFileInfo(deviceDir + QStringLiteral("/subsystem")).symLinkTarget()).fileName();
    return subsystem == QLatin1String("usb") || subsystem == QLatin1String("mmc")
        || subsystem == QLatin1String("ieee1394") || subsystem == QLatin1String("pcmcia");
}
}

bool RemovableMedia::isRemovable(const QString& rootPath)
{
    if (overridePredicate())
        return overridePredicate()(rootPath);
    if (VolumeSource::isDemoCard(rootPath))
        return true;
    dev_t device = 0;
    return blockDeviceOf(rootPath, &device)
        && isRemovableBlockDevice(QStringLiteral("/sys"), major(device), minor(device));
}

bool RemovableMedia::isRemovableBlockDevice(const QString& sysfsRoot, quint32 majorNumber, quint32 minorNumber)
{
    const QString root = QFileInfo(sysfsRoot).canonicalFilePath();
    if (root.isEmpty())
        return false;
    const QString devices = root + QStringLiteral("/devices/");
    const QString link = QStringLiteral("%1/dev/block/%2:%3").arg(root).arg(majorNumber).arg(minorNumber);
    QString dir = QFileInfo(link).canonicalFilePath();
    // A partition has no flag of its own; its disk, the parent folder, is
    // checked next. Loop and RAM disks under devices/virtual have neither a
    // flag nor a bus, so they stay fixed. A link out of the tree is no device.
    while (dir.startsWith(devices)) {
        if (flagIsSet(dir + QStringLiteral("/removable")) || onHotplugBus(dir))
            return true;
        dir = QFileInfo(dir).path();
    }
    return false;
}

void RemovableMedia::setOverride(Predicate predicate)
{
    overridePredicate() = std::move(predicate);
}

void RemovableMedia::clearOverride()
{
    overridePredicate() = nullptr;
}
