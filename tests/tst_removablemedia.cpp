#include "removablemedia.h"
#include "testsupport.h"
#include "volumesource.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace {
// A sysfs tree in miniature: device folders under devices/, subsystem links
// to bus/ or class/, and dev/block/MAJ:MIN links, all relative as the kernel
// makes them.
class FakeSysfs
{
public:
    explicit FakeSysfs(const QString& root) : root(root) {}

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
        const QString dir = root + QStringLiteral("/devices/") + path;
        if (!QDir().mkpath(dir))
            return false;
        if (!subsystem.isEmpty()) {
            const QString target = root + QStringLiteral("/bus/") + subsystem;
            if (!QDir().mkpath(target) || !link(dir + QStringLiteral("/subsystem"), target))
                return false;
        }
        if (removable >= 0) {
            QFile flag(dir + QStringLiteral("/removable"));
            if (!flag.open(QIODevice::WriteOnly) || flag.write(QByteArray::number(removable) + '\n') < 0)
                return false;
        }
        return true;
    }

    bool blockNumber(const QString& number, const QString& devicePath) const
    {
        return link(root + QStringLiteral("/dev/block/") + number, root + QStringLiteral("/devices/") + devicePath);
    }

private:
    QString root;
};

const QString usbDisk = QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/host6/target6:0:0/6:0:0:0/block/sdb");
const QString sataDisk = QStringLiteral("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda");
const QString opticalDrive = QStringLiteral("pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sr0");
const QString sdSlot = QStringLiteral("pci0000:00/0000:00:1e.6/mmc_host/mmc0/mmc0:aaaa/block/mmcblk0");
const QString nvmeDisk = QStringLiteral("pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1");
const QString loopDevice = QStringLiteral("virtual/block/loop0");
}

class TestRemovableMedia : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir scratch;
    QString sysfs;

    bool buildSysfs()
    {
        sysfs = scratch.filePath(QStringLiteral("sys"));
        const FakeSysfs fake(sysfs);
        const QString usbPort = QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-2");
        const QString sata = QStringLiteral("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0");
        const QString optical = QStringLiteral("pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0");
        const QString mmcCard = QStringLiteral("pci0000:00/0000:00:1e.6/mmc_host/mmc0/mmc0:aaaa");
        return fake.device(QStringLiteral("pci0000:00/0000:00:14.0"), QStringLiteral("pci"))
            && fake.device(QStringLiteral("pci0000:00/0000:00:14.0/usb1"), QStringLiteral("usb"))
            && fake.device(usbPort, QStringLiteral("usb"))
            && fake.device(usbPort + QStringLiteral("/1-2:1.0"), QStringLiteral("usb"))
            && fake.device(usbPort + QStringLiteral("/1-2:1.0/host6/target6:0:0/6:0:0:0"), QStringLiteral("scsi"))
            // A USB hard disk that calls itself fixed: its bus makes it removable.
            && fake.device(usbDisk, QStringLiteral("block"), 0)
            && fake.device(usbDisk + QStringLiteral("/sdb1"), QStringLiteral("block"))
            && fake.device(sata, QStringLiteral("scsi"))
            && fake.device(sataDisk, QStringLiteral("block"), 0)
            && fake.device(sataDisk + QStringLiteral("/sda1"), QStringLiteral("block"))
            && fake.device(optical, QStringLiteral("scsi"))
            && fake.device(opticalDrive, QStringLiteral("block"), 1)
            && fake.device(QStringLiteral("pci0000:00/0000:00:1e.6/mmc_host/mmc0"), QStringLiteral("mmc_host"))
            && fake.device(mmcCard, QStringLiteral("mmc"))
            && fake.device(sdSlot, QStringLiteral("block"), 0)
            && fake.device(sdSlot + QStringLiteral("/mmcblk0p1"), QStringLiteral("block"))
            && fake.device(QStringLiteral("pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0"), QStringLiteral("nvme"))
            && fake.device(nvmeDisk, QStringLiteral("block"), 0)
            && fake.device(nvmeDisk + QStringLiteral("/nvme0n1p2"), QStringLiteral("block"))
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
    void initTestCase()
    {
        QVERIFY(scratch.isValid());
        QVERIFY(buildSysfs());
    }

    void cleanup()
    {
        RemovableMedia::clearOverride();
        VolumeSource::clearOverride();
    }

    void blockDevice_data()
    {
        QTest::addColumn<uint>("major");
        QTest::addColumn<uint>("minor");
        QTest::addColumn<bool>("removable");

        QTest::newRow("usb disk") << 8u << 16u << true;
        QTest::newRow("usb disk partition") << 8u << 17u << true;
        QTest::newRow("built-in sd slot") << 179u << 0u << true;
        QTest::newRow("built-in sd slot partition") << 179u << 1u << true;
        QTest::newRow("optical drive, removable flag") << 11u << 0u << true;
        QTest::newRow("sata disk") << 8u << 0u << false;
        QTest::newRow("sata partition") << 8u << 1u << false;
        QTest::newRow("nvme partition") << 259u << 2u << false;
        QTest::newRow("loop device") << 7u << 0u << false;
        QTest::newRow("unknown number") << 8u << 99u << false;
        QTest::newRow("link out of the tree") << 8u << 32u << false;
        QTest::newRow("anonymous device") << 0u << 42u << false;
    }

    void blockDevice()
    {
        QFETCH(uint, major);
        QFETCH(uint, minor);
        QFETCH(bool, removable);
        QCOMPARE(RemovableMedia::isRemovableBlockDevice(sysfs, major, minor), removable);
    }

    void sysfsRootThroughSymlink()
    {
        const QString alias = scratch.filePath(QStringLiteral("sys-alias"));
        QVERIFY(QFile::link(sysfs, alias));
        QVERIFY(RemovableMedia::isRemovableBlockDevice(alias, 179, 1));
        QVERIFY(!RemovableMedia::isRemovableBlockDevice(alias, 8, 1));
    }

    void missingSysfsIsFixed()
    {
        QVERIFY(!RemovableMedia::isRemovableBlockDevice(scratch.filePath(QStringLiteral("none")), 8, 16));
        QVERIFY(!RemovableMedia::isRemovableBlockDevice(QString(), 8, 16));
    }

    // File systems without a block device are never removable.
    void volumesWithoutBlockDevice()
    {
        QVERIFY(!RemovableMedia::isRemovable(QStringLiteral("/proc")));
        QVERIFY(!RemovableMedia::isRemovable(QStringLiteral("/sys")));
        QVERIFY(!RemovableMedia::isRemovable(QString()));
        QVERIFY(!RemovableMedia::isRemovable(scratch.filePath(QStringLiteral("no such folder"))));
        const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
        for (const QStorageInfo& volume : volumes) {
            if (volume.fileSystemType() == "tmpfs")
                QVERIFY2(!RemovableMedia::isRemovable(volume.rootPath()), qPrintable(volume.rootPath()));
        }
    }

    void removableOverride()
    {
        QStringList asked;
        RemovableMedia::setOverride([&asked](const QString& rootPath) {
            asked.append(rootPath);
            return rootPath == QLatin1String("/media/card");
        });
        QVERIFY(RemovableMedia::isRemovable(QStringLiteral("/media/card")));
        QVERIFY(!RemovableMedia::isRemovable(QStringLiteral("/proc/x")));
        QCOMPARE(asked, (QStringList{QStringLiteral("/media/card"), QStringLiteral("/proc/x")}));
        RemovableMedia::clearOverride();
        QVERIFY(!RemovableMedia::isRemovable(QStringLiteral("/media/card")));
    }

    void volumeEquality()
    {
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

    void realVolumes()
    {
        const QList<QStorageInfo> storages = QStorageInfo::mountedVolumes();
        const QList<MountedVolume> volumes = VolumeSource::mountedVolumes();
        QCOMPARE(volumes.size(), storages.size());
        for (int i = 0; i < volumes.size(); ++i) {
            QCOMPARE(volumes[i].rootPath, storages[i].rootPath());
            QCOMPARE(volumes[i].device, storages[i].device());
            QCOMPARE(volumes[i].name, storages[i].name());
            QCOMPARE(volumes[i].valid, storages[i].isValid());
            QCOMPARE(volumes[i].ready, storages[i].isReady());
            QCOMPARE(volumes[i].readOnly, storages[i].isReadOnly());
        }
        const MountedVolume here = VolumeSource::volumeAt(scratch.path());
        QVERIFY(here.valid);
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
        VolumeSource::setOverride([&mounted] { return mounted; });

        QCOMPARE(VolumeSource::mountedVolumes(), QList<MountedVolume>{outer});
        mounted.append(card); // a card comes
        QCOMPARE(VolumeSource::mountedVolumes(), (QList<MountedVolume>{outer, card}));

        QCOMPARE(VolumeSource::volumeAt(card.rootPath).device, card.device);
        QVERIFY(VolumeSource::volumeAt(card.rootPath + QStringLiteral("/garmin/gmapsupp.img")).readOnly);
        QCOMPARE(VolumeSource::volumeAt(card.rootPath + QStringLiteral("2")).device, outer.device);
        QVERIFY(!VolumeSource::volumeAt(QStringLiteral("/elsewhere")).valid);
        QVERIFY(VolumeSource::volumeAt(QStringLiteral("/elsewhere")).rootPath.isEmpty());

        mounted.removeAll(card); // and goes
        QCOMPARE(VolumeSource::volumeAt(card.rootPath).device, outer.device);
    }

    void demoCardsComeAndGoWithTheirFolders()
    {
        QTemporaryDir cards;
        const QString north = QDir(cards.path()).filePath(QStringLiteral("north"));
        QVERIFY(QDir().mkpath(north + QStringLiteral("/garmin")));
        qputenv("QUARLOUPDATE_DEMO_CARDS", (north + QStringLiteral(":") + cards.path() + QStringLiteral("/south")).toUtf8());

        const QList<MountedVolume> listed = VolumeSource::demoCards();
        QCOMPARE(listed.size(), 1); // south does not exist
        QCOMPARE(listed.first().rootPath, QFileInfo(north).canonicalFilePath());
        QCOMPARE(listed.first().name, QStringLiteral("NORTH"));
        QVERIFY(listed.first().valid && listed.first().ready && !listed.first().readOnly);
        QVERIFY(VolumeSource::mountedVolumes().contains(listed.first()));
        QVERIFY(RemovableMedia::isRemovable(listed.first().rootPath));
        QCOMPARE(VolumeSource::volumeAt(north + QStringLiteral("/garmin/gmapsupp.img")).rootPath, listed.first().rootPath);

        QVERIFY(QDir(north).removeRecursively()); // ejected
        QVERIFY(VolumeSource::demoCards().isEmpty());
        QVERIFY(!RemovableMedia::isRemovable(listed.first().rootPath));
        qunsetenv("QUARLOUPDATE_DEMO_CARDS");
    }
};

QUARLO_TEST_MAIN(TestRemovableMedia)
#include "tst_removablemedia.moc"
