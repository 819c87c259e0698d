/*
 * Unit tests for the removable-media check and the volume listing. initTestCase builds a miniature
 * sysfs tree once in a temporary folder. Data-driven rows then ask
 * RemovableMedia::isRemovableBlockDevice about device numbers in that tree, sometimes together
 * with the device numbers that hold system mounts. Other tests install Environment hooks that
 * replace the removable check or the volume list, and cleanup clears both hooks after every test
 * so an override cannot reach the next one. Mount-table parsing, volume equality and the host's
 * real volumes are checked as well.
 */
#include "environment.h"
#include "mounttable.h"
#include "removablemedia.h"
#include "testsupport.h"
#include "volumesource.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>

#include <unistd.h>

namespace {
// A sysfs tree in miniature: device folders under devices/, subsystem links
// to bus/ or class/, and dev/block/MAJ:MIN links, all relative as the kernel
// makes them.
class FakeSysfs
{
public:
    // root is the top of the fake tree; device, attribute and blockNumber take paths relative to
    // root + "/devices/", while link takes full paths.
    explicit FakeSysfs(const QString& root) : root(root) {}

    // Writes the link text relative to the link's own folder, as the kernel does, so the tree
    // still resolves when reached through another path. For example, root/devices/x/subsystem
    // pointing at root/bus/usb stores "../../bus/usb". The parent folder is made first. The result
    // is false if either step fails, which includes a linkPath that already exists, since symlink
    // then fails.
    bool link(const QString& linkPath, const QString& target) const
    {
        const QString fromDir = QFileInfo(linkPath).path();
        const QString relative = QDir(fromDir).relativeFilePath(target);
        return QDir().mkpath(fromDir) && ::symlink(QFile::encodeName(relative).constData(),
                                                   QFile::encodeName(linkPath).constData()) == 0;
    }

    // One device folder; removable < 0 writes no flag (partitions and buses have none).
    bool device(const QString& path, const QString& subsystem, int removable = -1) const
    {
        // mkpath also creates any missing ancestors, so a child can be made before its parents;
        // attribute and blockNumber still need this folder to exist first.
        const QString dir = root + QStringLiteral("/devices/") + path;
        if (!QDir().mkpath(dir))
            return false;
        // An empty subsystem writes no link; only the out-of-tree folder uses this.
        if (!subsystem.isEmpty()) {
            // Every subsystem, block included, is linked under bus/, and the bus folder is created
            // so the link has a real target.
            const QString target = root + QStringLiteral("/bus/") + subsystem;
            if (!QDir().mkpath(target) || !link(dir + QStringLiteral("/subsystem"), target))
                return false;
        }
        if (removable >= 0) {
            // The flag is written as "0\n" or "1\n", like the kernel's text attributes.
            QFile flag(dir + QStringLiteral("/removable"));
            if (!flag.open(QIODevice::WriteOnly) || flag.write(QByteArray::number(removable) + '\n') < 0)
                return false;
        }
        return true;
    }

    // Writes value plus a newline into a file in an existing device folder. The check is > 0
    // rather than >= 0 because the data is never empty.
    bool attribute(const QString& path, const QString& name, const QByteArray& value) const
    {
        QFile file(root + QStringLiteral("/devices/") + path + QLatin1Char('/') + name);
        return file.open(QIODevice::WriteOnly) && file.write(value + '\n') > 0;
    }

    // Adds dev/block/MAJ:MIN; for example, "8:17" leads to usbDisk/sdb1. A number with no link
    // stands for a device the tree does not know.
    bool blockNumber(const QString& number, const QString& devicePath) const
    {
        return link(root + QStringLiteral("/dev/block/") + number, root + QStringLiteral("/devices/") + devicePath);
    }

private:
    QString root;
};

// Whole-disk folders under devices/; partitions are child folders of these, and their bus ancestry
// comes from the folders buildSysfs creates along each path.
const QString usbDisk = QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/host6/target6:0:0/6:0:0:0/block/sdb");
const QString sataDisk = QStringLiteral("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda");
const QString opticalDrive = QStringLiteral("pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sr0");
const QString sdSlot = QStringLiteral("pci0000:00/0000:00:1e.6/mmc_host/mmc0/mmc0:aaaa/block/mmcblk0");
const QString emmcDisk = QStringLiteral("pci0000:00/0000:00:1a.0/mmc_host/mmc1/mmc1:0001/block/mmcblk1");
const QString nvmeDisk = QStringLiteral("pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1");
const QString loopDevice = QStringLiteral("virtual/block/loop0");
}

class TestRemovableMedia : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the tree built in initTestCase stays for every test and
    // is removed with the object.
    QTemporaryDir scratch;
    QString sysfs;

    // The && chain stops at the first failing step and returns false, so initTestCase fails
    // instead of running tests against a half-built tree.
    bool buildSysfs()
    {
        sysfs = scratch.filePath(QStringLiteral("sys"));
        const FakeSysfs fake(sysfs);
        const QString usbPort = QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-2");
        const QString sata = QStringLiteral("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0");
        const QString optical = QStringLiteral("pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0");
        const QString mmcCard = QStringLiteral("pci0000:00/0000:00:1e.6/mmc_host/mmc0/mmc0:aaaa");
        // The cases: a USB disk flagged 0, a SATA disk flagged 0, an optical drive flagged 1, an
        // SD card whose mmc parent has type SD, eMMC whose parent has type MMC, NVMe where only
        // partition 259:2 has a number, and a loop device under virtual/.
        return fake.device(QStringLiteral("pci0000:00/0000:00:14.0"), QStringLiteral("pci"))
            && fake.device(QStringLiteral("pci0000:00/0000:00:14.0/usb1"), QStringLiteral("usb"))
            && fake.device(usbPort, QStringLiteral("usb"))
            && fake.device(usbPort + QStringLiteral("/1-2:1.0"), QStringLiteral("usb"))
            && fake.device(usbPort + QStringLiteral("/1-2:1.0/host6/target6:0:0/6:0:0:0"), QStringLiteral("scsi"))
            // A USB hard disk that calls itself fixed: its bus makes it removable.
            && fake.device(usbDisk, QStringLiteral("block"), 0)
            && fake.device(usbDisk + QStringLiteral("/sdb1"), QStringLiteral("block"))
            && fake.attribute(usbDisk + QStringLiteral("/sdb1"), QStringLiteral("partition"), "1")
            && fake.device(usbDisk + QStringLiteral("/sdb2"), QStringLiteral("block"))
            && fake.attribute(usbDisk + QStringLiteral("/sdb2"), QStringLiteral("partition"), "2")
            && fake.blockNumber(QStringLiteral("8:18"), usbDisk + QStringLiteral("/sdb2"))
            && fake.device(sata, QStringLiteral("scsi"))
            && fake.device(sataDisk, QStringLiteral("block"), 0)
            && fake.device(sataDisk + QStringLiteral("/sda1"), QStringLiteral("block"))
            && fake.device(optical, QStringLiteral("scsi"))
            && fake.device(opticalDrive, QStringLiteral("block"), 1)
            && fake.device(QStringLiteral("pci0000:00/0000:00:1e.6/mmc_host/mmc0"), QStringLiteral("mmc_host"))
            && fake.device(mmcCard, QStringLiteral("mmc"))
            && fake.attribute(mmcCard, QStringLiteral("type"), "SD")
            && fake.device(sdSlot, QStringLiteral("block"), 0)
            && fake.device(sdSlot + QStringLiteral("/mmcblk0p1"), QStringLiteral("block"))
            && fake.attribute(sdSlot + QStringLiteral("/mmcblk0p1"), QStringLiteral("partition"), "1")
            // Soldered eMMC storage on the same bus as SD cards.
            && fake.device(QStringLiteral("pci0000:00/0000:00:1a.0/mmc_host/mmc1"), QStringLiteral("mmc_host"))
            && fake.device(QStringLiteral("pci0000:00/0000:00:1a.0/mmc_host/mmc1/mmc1:0001"), QStringLiteral("mmc"))
            && fake.attribute(QStringLiteral("pci0000:00/0000:00:1a.0/mmc_host/mmc1/mmc1:0001"), QStringLiteral("type"), "MMC")
            && fake.device(emmcDisk, QStringLiteral("block"), 0)
            && fake.device(emmcDisk + QStringLiteral("/mmcblk1p2"), QStringLiteral("block"))
            && fake.attribute(emmcDisk + QStringLiteral("/mmcblk1p2"), QStringLiteral("partition"), "2")
            && fake.blockNumber(QStringLiteral("179:32"), emmcDisk)
            && fake.blockNumber(QStringLiteral("179:34"), emmcDisk + QStringLiteral("/mmcblk1p2"))
            && fake.device(QStringLiteral("pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0"), QStringLiteral("nvme"))
            && fake.device(nvmeDisk, QStringLiteral("block"), 0)
            && fake.device(nvmeDisk + QStringLiteral("/nvme0n1p2"), QStringLiteral("block"))
            && fake.attribute(nvmeDisk + QStringLiteral("/nvme0n1p2"), QStringLiteral("partition"), "2")
            && fake.device(loopDevice, QStringLiteral("block"), 0)
            && fake.blockNumber(QStringLiteral("8:16"), usbDisk)
            && fake.blockNumber(QStringLiteral("8:17"), usbDisk + QStringLiteral("/sdb1"))
            && fake.blockNumber(QStringLiteral("8:0"), sataDisk)
            && fake.blockNumber(QStringLiteral("8:1"), sataDisk + QStringLiteral("/sda1"))
            && fake.blockNumber(QStringLiteral("11:0"), opticalDrive)
            && fake.blockNumber(QStringLiteral("179:0"), sdSlot)
            && fake.blockNumber(QStringLiteral("179:1"), sdSlot + QStringLiteral("/mmcblk0p1"))
            && fake.blockNumber(QStringLiteral("259:2"), nvmeDisk + QStringLiteral("/nvme0n1p2"))
            && fake.blockNumber(QStringLiteral("7:0"), loopDevice)
            // A link leading out of the tree, to a folder that looks removable.
            && FakeSysfs(scratch.filePath(QStringLiteral("elsewhere"))).device(QStringLiteral("stick"), QString(), 1)
            && fake.link(sysfs + QStringLiteral("/dev/block/8:32"), scratch.filePath(QStringLiteral("elsewhere/devices/stick")));
    }

private slots:
    // A failure here stops the whole test case, because every other test depends on the scratch
    // folder or the tree.
    void initTestCase()
    {
        QVERIFY(scratch.isValid());
        QVERIFY(buildSysfs());
    }

    void cleanup()
    {
        // nullptr on both hooks means later tests get the real removable check and the real volume
        // list.
        Environment::change([](Environment& e) {
            e.removable = nullptr;
            e.volumes = nullptr;
        });
    }

    void blockDevice_data()
    {
        QTest::addColumn<uint>("major");
        QTest::addColumn<uint>("minor");
        // An empty string gives an empty system list, so the row tests the tree alone.
        QTest::addColumn<QString>("system"); // MAJ:MIN of system mounts, comma-separated
        QTest::addColumn<bool>("removable");

        QTest::newRow("usb disk") << 8u << 16u << QString() << true;
        QTest::newRow("usb disk partition") << 8u << 17u << QString() << true;
        QTest::newRow("built-in sd slot") << 179u << 0u << QString() << true;
        QTest::newRow("built-in sd slot partition") << 179u << 1u << QString() << true;
        QTest::newRow("optical drive, removable flag") << 11u << 0u << QString() << true;
        QTest::newRow("sata disk") << 8u << 0u << QString() << false;
        QTest::newRow("sata partition") << 8u << 1u << QString() << false;
        QTest::newRow("nvme partition") << 259u << 2u << QString() << false;
        QTest::newRow("loop device") << 7u << 0u << QString() << false;
        // 8:99 has no dev/block link, so the device is unknown and counts as fixed.
        QTest::newRow("unknown number") << 8u << 99u << QString() << false;
        // 8:32 resolves outside the tree to a folder flagged 1; the expected false shows that a
        // flag outside the root is not honoured.
        QTest::newRow("link out of the tree") << 8u << 32u << QString() << false;
        QTest::newRow("anonymous device") << 0u << 42u << QString() << false;
        // The eMMC disk has the same flag 0 and mmc bus as the SD slot; only the parent's type
        // file (MMC against SD) separates them.
        QTest::newRow("emmc disk") << 179u << 32u << QString() << false;
        QTest::newRow("emmc partition") << 179u << 34u << QString() << false;
        // The whole USB disk is refused because its partition 8:17 holds a system mount.
        QTest::newRow("usb disk holding /boot") << 8u << 16u << "259:2,8:17" << false;
        // 8:18 is sdb2, a sibling on the same disk, so sdb1 is refused as well.
        QTest::newRow("usb partition beside the root partition") << 8u << 17u << "8:18" << false;
        QTest::newRow("usb partition, system on another disk") << 8u << 17u << "259:2" << true;
        QTest::newRow("sd card holding swap") << 179u << 1u << "179:1" << false;
        // A system number with no link in the tree does not block the card.
        QTest::newRow("sd card, unknown system number") << 179u << 1u << "8:99" << true;
    }

    void blockDevice()
    {
        QFETCH(uint, major);
        QFETCH(uint, minor);
        QFETCH(QString, system);
        QFETCH(bool, removable);
        QList<RemovableMedia::DeviceNumber> systemDevices;
        // "259:2,8:17" yields {259,2} and {8,17}: section 0 is the text before the first colon and
        // section 1 the rest. Text that is not a number turns into 0.
        for (const QString& number : system.split(QLatin1Char(','), Qt::SkipEmptyParts))
            systemDevices.append({number.section(QLatin1Char(':'), 0, 0).toUInt(), number.section(QLatin1Char(':'), 1).toUInt()});
        QCOMPARE(RemovableMedia::isRemovableBlockDevice(sysfs, major, minor, systemDevices), removable);
    }

    // Relative links let the tree work through an aliased root; the answers match the direct ones
    // (179:1 removable, 8:1 not). QFile::link fails if the alias already exists.
    void sysfsRootThroughSymlink()
    {
        const QString alias = scratch.filePath(QStringLiteral("sys-alias"));
        QVERIFY(QFile::link(sysfs, alias));
        QVERIFY(RemovableMedia::isRemovableBlockDevice(alias, 179, 1));
        QVERIFY(!RemovableMedia::isRemovableBlockDevice(alias, 8, 1));
    }

    // A missing or empty sysfs root gives "not removable" instead of an error.
    void missingSysfsIsFixed()
    {
        QVERIFY(!RemovableMedia::isRemovableBlockDevice(scratch.filePath(QStringLiteral("none")), 8, 16));
        QVERIFY(!RemovableMedia::isRemovableBlockDevice(QString(), 8, 16));
    }

    // File systems without a block device are never removable.
    void volumesWithoutBlockDevice()
    {
        // The test expects false for these pseudo file systems, for an empty path and for a path
        // that does not exist.
        QVERIFY(!RemovableMedia::isRemovable(QStringLiteral("/proc")));
        QVERIFY(!RemovableMedia::isRemovable(QStringLiteral("/sys")));
        QVERIFY(!RemovableMedia::isRemovable(QString()));
        QVERIFY(!RemovableMedia::isRemovable(scratch.filePath(QStringLiteral("no such folder"))));
        const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
        // Every tmpfs mount on the host is checked, and its path is printed on failure; the result
        // depends on the machine running the test.
        for (const QStorageInfo& volume : volumes) {
            if (volume.fileSystemType() == "tmpfs")
                QVERIFY2(!RemovableMedia::isRemovable(volume.rootPath()), qPrintable(volume.rootPath()));
        }
    }

    void removableOverride()
    {
        QStringList asked;
        Environment::change([&](Environment& e) {
            // The hook records every root path in call order, and its answer is returned
            // unchanged.
            e.removable = [&asked](const QString& rootPath) {
                asked.append(rootPath);
                return rootPath == QLatin1String("/media/card");
            };
        });
        QVERIFY(RemovableMedia::isRemovable(QStringLiteral("/media/card")));
        QVERIFY(!RemovableMedia::isRemovable(QStringLiteral("/proc/x")));
        QCOMPARE(asked, (QStringList{QStringLiteral("/media/card"), QStringLiteral("/proc/x")}));
        // Once the hook is cleared, the real check runs, and the test expects it to reject
        // /media/card.
        Environment::change([](Environment& e) { e.removable = nullptr; });
        QVERIFY(!RemovableMedia::isRemovable(QStringLiteral("/media/card")));
    }

    void volumeEquality()
    {
        // The test shows that a different name and a different ready flag leave two volumes equal,
        // while a different device or rootPath makes them unequal.
        MountedVolume a;
        a.rootPath = QStringLiteral("/media/GARMIN");
        a.device = "/dev/sdb1";
        a.name = QStringLiteral("GARMIN");
        MountedVolume b = a;
        b.name = QStringLiteral("OTHER");
        b.ready = true;
        QVERIFY(a == b);
        b.device = "/dev/sdc1";
        QVERIFY(a != b);
        b = a;
        b.rootPath = QStringLiteral("/media/GARMIN1");
        QVERIFY(a != b);
    }

    void mountTableParsed()
    {
        // The lines follow the mountinfo layout: field 3 is MAJ:MIN, field 5 is the mount point,
        // and the file system type and source come after "-". The third line has two optional
        // fields, so the separator has to be found, not counted. "\040" must become a space, "ro"
        // in the options must set readOnly, and the garbage line must be dropped, which leaves 4
        // volumes.
        const QByteArray table =
            "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
            "25 22 259:1 / /boot/efi rw,relatime shared:5 - vfat /dev/nvme0n1p1 rw\n"
            "40 22 0:35 / /media/user/MY\\040CARD ro,nosuid master:2 shared:9 - vfat /dev/sdb1 ro\n"
            "41 22 0:52 / /mnt/hung rw - fuse.sshfs host:/ rw\n"
            "garbage line\n";
        const QList<MountedVolume> volumes = MountTable::parse(table);
        QCOMPARE(volumes.size(), 4);
        QCOMPARE(volumes.at(0).rootPath, QStringLiteral("/"));
        QCOMPARE(volumes.at(0).device, QByteArray("/dev/nvme0n1p2"));
        QCOMPARE(volumes.at(0).fileSystemType, QByteArray("ext4"));
        QCOMPARE(volumes.at(0).majorNumber, 259u);
        QCOMPARE(volumes.at(0).minorNumber, 2u);
        QVERIFY(!volumes.at(0).readOnly);
        QCOMPARE(volumes.at(2).rootPath, QStringLiteral("/media/user/MY CARD"));
        QVERIFY(volumes.at(2).readOnly);
        QCOMPARE(volumes.at(2).device, QByteArray("/dev/sdb1"));
        QCOMPARE(volumes.at(3).fileSystemType, QByteArray("fuse.sshfs"));
        for (const MountedVolume& volume : volumes)
            QVERIFY(volume.valid && volume.ready);

        // The mounts at / and /boot/efi must count as system devices, and the card's 0:35 must
        // not.
        const QList<RemovableMedia::DeviceNumber> system = RemovableMedia::systemDevices(volumes);
        QVERIFY(system.contains(qMakePair(259u, 2u)));
        QVERIFY(system.contains(qMakePair(259u, 1u)));
        QVERIFY(!system.contains(qMakePair(0u, 35u)));
    }

    // This test depends on the host: it needs a volume mounted at /, and query must fill in ready
    // again on a copy whose ready flag was cleared.
    void realVolumes()
    {
        const QList<MountedVolume> volumes = VolumeSource::mountedVolumes();
        const auto root = std::find_if(volumes.cbegin(), volumes.cend(),
                                       [](const MountedVolume& volume) { return volume.rootPath == QLatin1String("/"); });
        QVERIFY(root != volumes.cend());
        MountedVolume asked = *root;
        asked.ready = false;
        VolumeSource::query(asked);
        QVERIFY(asked.valid && asked.ready);
        QVERIFY(VolumeSource::stillMounted(*root));

        // A folder is no mount of its own, however much it looks like one.
        MountedVolume folder = *root;
        // The folder copies every field of the root volume except its path, so stillMounted cannot
        // rely on the copied fields alone.
        folder.rootPath = scratch.path();
        QVERIFY(!VolumeSource::stillMounted(folder));
        const MountedVolume here = VolumeSource::volumeAt(scratch.path());
        QVERIFY(here.valid);
        // volumeAt on a plain folder returns the mount that contains it, matching QStorageInfo.
        QCOMPARE(here.rootPath, QStorageInfo(scratch.path()).rootPath());
    }

    void volumeOverride()
    {
        MountedVolume card;
        card.rootPath = scratch.filePath(QStringLiteral("card"));
        card.device = "/dev/sdb1";
        card.valid = card.ready = card.readOnly = true;
        MountedVolume outer;
        outer.rootPath = scratch.path();
        outer.device = "/dev/sda1";
        outer.valid = outer.ready = true;
        QList<MountedVolume> mounted{outer};
        // The hook captures mounted by reference and returns its current contents, so later
        // changes to the list show up on the next call.
        Environment::change([&](Environment& e) { e.volumes = [&mounted] { return mounted; }; });

        QCOMPARE(VolumeSource::mountedVolumes(), QList<MountedVolume>{outer});
        mounted.append(card); // a card comes
        QCOMPARE(VolumeSource::mountedVolumes(), (QList<MountedVolume>{outer, card}));

        QCOMPARE(VolumeSource::volumeAt(card.rootPath).device, card.device);
        // A path inside the card resolves to the card, whose readOnly flag is set.
        QVERIFY(VolumeSource::volumeAt(card.rootPath + QStringLiteral("/garmin/gmapsupp.img")).readOnly);
        // card path + "2" only shares a prefix with the card path; it is not inside the card, so
        // the enclosing volume is chosen.
        QCOMPARE(VolumeSource::volumeAt(card.rootPath + QStringLiteral("2")).device, outer.device);
        // A path under no listed mount gives an invalid volume with an empty rootPath.
        QVERIFY(!VolumeSource::volumeAt(QStringLiteral("/elsewhere")).valid);
        QVERIFY(VolumeSource::volumeAt(QStringLiteral("/elsewhere")).rootPath.isEmpty());

        mounted.removeAll(card); // and goes
        // Once the card is removed, the same path falls back to the enclosing volume.
        QCOMPARE(VolumeSource::volumeAt(card.rootPath).device, outer.device);
    }

    // The demo's stand-in cards exist in the demo's own program only.
    void demoCardVariableIgnored()
    {
        QTemporaryDir cards;
        // The variable points at an empty temporary folder. The test checks that it is not listed
        // as a volume, that it is not called removable, and that no override is installed.
        qputenv("QUARLOUPDATE_DEMO_CARDS", cards.path().toUtf8());
        const QList<MountedVolume> volumes = VolumeSource::mountedVolumes();
        QVERIFY(std::none_of(volumes.cbegin(), volumes.cend(), [&cards](const MountedVolume& volume) {
            // The folder is compared in its canonical form.
            return volume.rootPath == QFileInfo(cards.path()).canonicalFilePath();
        }));
        QVERIFY(!RemovableMedia::isRemovable(cards.path()));
        QVERIFY(!VolumeSource::hasOverride());
        qunsetenv("QUARLOUPDATE_DEMO_CARDS");
    }
};

QUARLO_TEST_MAIN(TestRemovableMedia)
#include "tst_removablemedia.moc"
