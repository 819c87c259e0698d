/*
 * Tests InsertSDPage::checkFID on image files written to a temporary folder, both vendor-made
 * images and hand-built ones. The rows fix which entry is read, where the directory ends, and how
 * short files, odd exponents and out-of-range IDs are answered. Further tests cover read-only
 * access, paths that are not regular files, and a non-ASCII name.
 */
#include "insertsdpage.h"
#include "testsupport.h"
#include "vendorservice.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/types.h>

namespace {
// A hand-made image: header exponents, directory entries and family IDs where a test wants them.
class Image
{
public:
    // Bytes 97 and 98 hold e1 and e2. The rows treat the block size as 2 to the power e1 + e2, so
    // the defaults give 512 and 9 + 2 gives 2048.
    explicit Image(int size, int e1 = 9, int e2 = 0) : bytes(size, '\0')
    {
        byte(97, e1);
        byte(98, e2);
    }
    // Entry i starts at 1024 + 512 × i and holds a flag byte (0 means unused), three type letters
    // from offset 9, and its first block as a word at offset 32.
    Image& entry(int index, int flag, const char* type, int firstBlock)
    {
        const int at = 1024 + 512 * index;
        byte(at, flag);
        for (int i = 0; i < 3; ++i)
            byte(at + 9 + i, type[i]);
        return word(at + 32, firstBlock);
    }
    // The low byte goes first: word(at, 0x1234) puts 0x34 at `at` and 0x12 after it.
    Image& word(qint64 at, int value)
    {
        byte(at, value & 0xff);
        return byte(at + 1, (value >> 8) & 0xff);
    }
    // Writes past the end are dropped, so a short image just lacks the fields beyond it, as
    // Image(98) lacks e2.
    Image& byte(qint64 at, int value)
    {
        if (at < bytes.size())
            bytes[int(at)] = char(value);
        return *this;
    }
    QByteArray bytes;
};

const int block = 512;
}

class TestCardImage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir scratch;
    int files = 0;

    // Each call writes a new numbered file, and an empty path means the write failed.
    QString write(const QByteArray& bytes)
    {
        const QString path = scratch.filePath(QStringLiteral("image%1.img").arg(++files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

private slots:
    void checkFID_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("fid");
        QTest::addColumn<bool>("match");

        QTest::newRow("generated, own fid") << VendorService::cardImage(7101, 16 * 1024) << 7101 << true;
        QTest::newRow("generated, other fid") << VendorService::cardImage(7101, 16 * 1024) << 7102 << false;
        // Files too short for the exponents, or for the whole of entry 0 (bytes 1024 to 1535),
        // never match.
        QTest::newRow("empty file") << QByteArray() << 0 << false;
        QTest::newRow("98 bytes") << Image(98).bytes << 0 << false;
        QTest::newRow("99 bytes") << Image(99).bytes << 0 << false;
        QTest::newRow("1535 bytes") << Image(1535).bytes << 0 << false;
        QTest::newRow("no TYP entry, read to the end") << Image(1 << 20).entry(0, 1, "RGN", 3).bytes << 0 << false;

        // The ID sits at 3 × 512 + 47 = 1583, and the bytes 0x34 and 0x12 read as 0x1234; the next
        // row checks that the reversed reading 0x3412 does not match.
        QTest::newRow("block 3 of 512: 0x34 0x12 at 3*512+47")
            << Image(4 * block).entry(0, 1, "TYP", 3).byte(3 * block + 47, 0x34).byte(3 * block + 48, 0x12).bytes
            << 0x1234 << true;
        QTest::newRow("low byte first") << Image(4 * block).entry(0, 1, "TYP", 3).word(3 * block + 47, 0x1234).bytes
                                        << 0x3412 << false;
        // With 2048-byte blocks, block 2 puts the ID at 2 × 2048 + 47 = 4143.
        QTest::newRow("E2 adds to the block size")
            << Image(12 * block, 9, 2).entry(0, 1, "TYP", 2).word(2 * 2048 + 47, 4242).bytes << 4242 << true;

        // Entry 0 is unused, so entry 1's ID 2 decides, and the next row checks that 1 does not
        // also match.
        QTest::newRow("unused TYP entry skipped")
            << Image(8 * block).entry(0, 0, "TYP", 5).word(5 * block + 47, 1).entry(1, 1, "TYP", 6).word(6 * block + 47, 2).bytes
            << 2 << true;
        QTest::newRow("unused TYP entry never matches")
            << Image(8 * block).entry(0, 0, "TYP", 5).word(5 * block + 47, 1).entry(1, 1, "TYP", 6).word(6 * block + 47, 2).bytes
            << 1 << false;
        QTest::newRow("lower-case typ is no TYP entry")
            << Image(8 * block).entry(0, 1, "typ", 5).word(5 * block + 47, 1).bytes << 1 << false;
        QTest::newRow("lower-case typ passed over")
            << Image(8 * block).entry(0, 1, "typ", 5).word(5 * block + 47, 1).entry(1, 1, "TYP", 6).word(6 * block + 47, 2).bytes
            << 2 << true;
        // Only the first used TYP entry counts, so ID 1 decides here.
        QTest::newRow("first TYP wrong, later one right")
            << Image(8 * block).entry(0, 1, "TYP", 5).word(5 * block + 47, 1).entry(1, 1, "TYP", 6).word(6 * block + 47, 2).bytes
            << 2 << false;
        QTest::newRow("TYP after unused entries still found")
            << Image(8 * block).entry(4, 1, "TYP", 7).word(7 * block + 47, 9).bytes << 9 << true;
        // The directory ends where the first subfile's data begins.
        QTest::newRow("TYP beyond the first subfile's data not looked for")
            << Image(8 * block).entry(0, 1, "RGN", 3).entry(4, 1, "TYP", 7).word(7 * block + 47, 9).bytes << 9 << false;
        // RGN at block 4 ends the directory at 2048, so entry 1 at 1536 is read. In the row above,
        // RGN at block 3 ends it at 1536, before entry 4 at 3072.
        QTest::newRow("TYP before the first subfile's data")
            << Image(8 * block).entry(0, 1, "RGN", 4).entry(1, 1, "TYP", 6).word(6 * block + 47, 9).bytes << 9 << true;
        // Neither a used entry at block 0 nor an unused entry sets the end, so entry 3 at 2560 is
        // still read.
        QTest::newRow("header entry at block 0 ends nothing")
            << Image(8 * block).entry(0, 1, "   ", 0).entry(3, 1, "TYP", 6).word(6 * block + 47, 9).bytes << 9 << true;
        QTest::newRow("unused entry's block ends nothing")
            << Image(8 * block).entry(0, 0, "RGN", 2).entry(3, 1, "TYP", 6).word(6 * block + 47, 9).bytes << 9 << true;

        QTest::newRow("family ID beyond the end") << Image(4 * block).entry(0, 1, "TYP", 100).bytes << 0 << false;
        // Only byte 1583 of the two-byte ID lies inside the 1584-byte image.
        QTest::newRow("family ID cut by the end") << Image(3 * block + 48).entry(0, 1, "TYP", 3).byte(3 * block + 47, 0).bytes
                                                  << 0 << false;
        // Entry 0 needs 1536 bytes of image but only 1535 exist, so ID 77 at offset 47 is not
        // read.
        Image cut(2 * block + 511);
        cut.entry(0, 1, "TYP", 0).word(47, 77);
        QTest::newRow("TYP entry cut short") << cut.bytes << 77 << false;

        // -1 must not match as 0xffff, and 65536 must not match the ID 0 left in the image, so the
        // rows expect no truncation to 16 bits.
        QTest::newRow("fid -1 never matches") << Image(4 * block).entry(0, 1, "TYP", 3).word(3 * block + 47, 0xffff).bytes
                                              << -1 << false;
        QTest::newRow("fid 65535") << Image(4 * block).entry(0, 1, "TYP", 3).word(3 * block + 47, 0xffff).bytes << 65535 << true;
        QTest::newRow("fid 65536 never matches") << Image(4 * block).entry(0, 1, "TYP", 3).bytes << 65536 << false;

        // No real image has block sizes of 2^31 and more; the test must still answer.
        QTest::newRow("exponents 16+15, block 1") << Image(4 * block, 16, 15).entry(0, 1, "TYP", 1).bytes << 0 << false;
        // Offsets such as 2^31 + 47 or beyond must give a plain no rather than land inside the
        // file.
        QTest::newRow("exponents 255+255, block 65535")
            << Image(4 * block, 255, 255).entry(0, 1, "TYP", 0xffff).bytes << 0 << false;
        // Block 0 gives offset 47 whatever the block size.
        QTest::newRow("exponents 40+40, block 0 reads at 47")
            << Image(4 * block, 40, 40).entry(0, 1, "TYP", 0).word(47, 4321).bytes << 4321 << true;
        QTest::newRow("exponents 20+26, block 1 beyond any file")
            << Image(4 * block, 20, 26).entry(0, 1, "TYP", 1).bytes << 0 << false;
    }

    void checkFID()
    {
        QFETCH(QByteArray, image);
        QFETCH(int, fid);
        QFETCH(bool, match);
        const QString path = write(image);
        QVERIFY(!path.isEmpty());
        QCOMPARE(InsertSDPage::checkFID(path.toUtf8(), fid), match);
    }

    void checkFIDOnlyReads()
    {
        const QByteArray image = VendorService::cardImage(7101, 16 * 1024);
        const QString path = write(image);
        // The file becomes read-only for its owner, and the checks after compare the bytes and
        // modification time with those before.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        const QDateTime modified = QFileInfo(path).lastModified();
        QVERIFY(InsertSDPage::checkFID(path.toUtf8(), 7101));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), image);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
    }

    void checkFIDOnOtherThanFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << scratch.filePath(QStringLiteral("missing.img"));
        QTest::newRow("folder") << scratch.path();
        QTest::newRow("endless device") << QStringLiteral("/dev/zero");
        QTest::newRow("pipe without writer") << scratch.filePath(QStringLiteral("pipe.img"));
    }

    void checkFIDOnOtherThanFiles()
    {
        QFETCH(QString, path);
        // The FIFO is made only when it does not exist yet.
        if (path.endsWith(QLatin1String("pipe.img")) && !QFileInfo::exists(path))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // Each path must give false and the call must return, including a FIFO with no writer and
        // a device that never ends.
        QVERIFY(!InsertSDPage::checkFID(path.toUtf8(), 0));
    }

    void checkFIDWithUnicodePath()
    {
        const QString path = scratch.filePath(QStringLiteral("Kart\u00e9 \u00fc.img"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(VendorService::cardImage(7102, 8 * 1024));
        file.close();
        // The non-ASCII name reaches checkFID as UTF-8 bytes.
        QVERIFY(InsertSDPage::checkFID(path.toUtf8(), 7102));
    }
};

QUARLO_TEST_MAIN(TestCardImage)
#include "tst_cardimage.moc"
