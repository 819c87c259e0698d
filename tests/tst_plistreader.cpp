/*
 * Tests PlistReader::stringValue, which is given a file path and a key and returns that key's
 * text, against binary and XML property lists and against input that is not a property list at
 * all. Each data row is written to the same file in a temporary directory and then read back
 * through the path. Only the string rows yield text. Integer, boolean, dictionary, nested,
 * missing, empty and differently cased keys, cut or corrupt files, folders and missing paths all
 * yield an empty QString. The binary rows share one fixture file, which initTestCase checks first.
 */
#include "plistreader.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// The Comment value is the same text that the tests compare as `comment`, written as UTF-8 bytes.
// The literal is split after the second escape because a hex escape would otherwise go on to
// swallow the following 'd'.
const char* const xmlPlist =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n"
    "<dict>\n"
    "\t<key>BuildNumber</key>\n\t<integer>4620</integer>\n"
    "\t<key>CFBundleShortVersionString</key>\n\t<string>4.7.1</string>\n"
    "\t<key>Comment</key>\n\t<string>\xc3\x89" "dition \xc3\xa9t\xc3\xa9</string>\n"
    "\t<key>Empty</key>\n\t<string></string>\n"
    "</dict>\n"
    "</plist>\n";

// The root is an array, not a dict, and it holds the key name followed by a version string.
// Neighbouring array items must not be read as a key and its value, so this input is expected to
// give empty text.
const char* const xmlArrayPlist =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\"><array><string>CFBundleShortVersionString</string>"
    "<string>4.6.2</string></array></plist>\n";
}

class TestPlistReader : public QObject
{
    Q_OBJECT

private:
    // A scratch folder shared by every test function. stringValue rewrites the same Info.plist in
    // it for each data row.
    QTemporaryDir dir;

    // Returns an empty array if the fixture cannot be opened. initTestCase catches that case,
    // because an empty array does not start with the binary header.
    static QByteArray binaryFixture()
    {
        QFile file(QFINDTESTDATA("fixtures/info-binary.plist"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(binaryFixture().startsWith("bplist00"));
    }

    void stringValue_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        const QByteArray binary = binaryFixture();
        const QString version = QStringLiteral("CFBundleShortVersionString");
        const QString comment = QStringLiteral("\u00c9dition \u00e9t\u00e9");

        QTest::newRow("binary version") << binary << version << QStringLiteral("4.6.2");
        QTest::newRow("binary utf-16 text") << binary << QStringLiteral("Comment") << comment;
        QTest::newRow("binary integer") << binary << QStringLiteral("BuildNumber") << QString();
        QTest::newRow("binary boolean") << binary << QStringLiteral("Signed") << QString();
        QTest::newRow("binary dictionary") << binary << QStringLiteral("Nested") << QString();
        QTest::newRow("binary nested key") << binary << QStringLiteral("Inner") << QString();
        QTest::newRow("binary missing key") << binary << QStringLiteral("CFBundleVersion") << QString();
        // Keeps only the first 100 bytes of the fixture and drops the end of the file. The reader
        // must give empty text rather than read past the data.
        QTest::newRow("binary truncated") << binary.left(100) << version << QString();
        QTest::newRow("binary header only") << QByteArray("bplist00") << version << QString();
        // A valid binary header followed by 64 bytes of 0xff, so the header check passes but
        // nothing after it makes sense.
        QTest::newRow("binary header, junk")
            << QByteArray("bplist00").append(QByteArray(64, '\xff')) << version << QString();

        QTest::newRow("xml version") << QByteArray(xmlPlist) << version << QStringLiteral("4.7.1");
        QTest::newRow("xml utf-8 text") << QByteArray(xmlPlist) << QStringLiteral("Comment") << comment;
        QTest::newRow("xml integer") << QByteArray(xmlPlist) << QStringLiteral("BuildNumber") << QString();
        QTest::newRow("xml empty text") << QByteArray(xmlPlist) << QStringLiteral("Empty") << QString();
        QTest::newRow("xml missing key") << QByteArray(xmlPlist) << QStringLiteral("Missing") << QString();
        // Keys are matched case-sensitively.
        QTest::newRow("xml key case") << QByteArray(xmlPlist) << QStringLiteral("cfbundleshortversionstring") << QString();
        QTest::newRow("xml array root") << QByteArray(xmlArrayPlist) << version << QString();
        // By a count of the literal, the version entry ends at about byte 282, so it lies wholly
        // inside these 300 bytes. The empty result therefore shows that a cut document is rejected
        // as a whole, not read up to the break.
        QTest::newRow("xml cut short") << QByteArray(xmlPlist).left(300) << version << QString();

        // The length is given explicitly because the literal starts with a NUL. The 11 covers the
        // ten written bytes plus the literal's closing NUL.
        QTest::newRow("garbage") << QByteArray("\x00\x01garbage\xfe", 11) << version << QString();
        // Has the key and the value, but no plist structure around them.
        QTest::newRow("plain text") << QByteArray("CFBundleShortVersionString=4.6.2\n") << version << QString();
        QTest::newRow("empty file") << QByteArray() << version << QString();
    }

    void stringValue()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QString, expected);

        const QString path = dir.filePath(QStringLiteral("Info.plist"));
        QFile file(path);
        // Truncate ensures that a shorter row leaves no bytes behind from a longer row before it.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), qint64(content.size()));
        file.close();

        QCOMPARE(PlistReader::stringValue(path, key), expected);
    }

    void missingFileGivesEmptyText()
    {
        QVERIFY(PlistReader::stringValue(dir.filePath(QStringLiteral("none.plist")),
                                         QStringLiteral("CFBundleShortVersionString")).isEmpty());
        // An empty path is handled like a missing file.
        QVERIFY(PlistReader::stringValue(QString(), QStringLiteral("CFBundleShortVersionString")).isEmpty());
    }

    void folderGivesEmptyText()
    {
        QVERIFY(PlistReader::stringValue(dir.path(), QStringLiteral("CFBundleShortVersionString")).isEmpty());
    }

    void pathWithBlanks()
    {
        // The folder name contains a blank, so the reader must pass the path through whole.
        const QString folder = dir.filePath(QStringLiteral("Garmin BaseCamp.app/Contents"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Info.plist");
        QVERIFY(QFile::copy(QFINDTESTDATA("fixtures/info-binary.plist"), path));
        QCOMPARE(PlistReader::stringValue(path, QStringLiteral("CFBundleShortVersionString")), QStringLiteral("4.6.2"));
    }
};

QUARLO_TEST_MAIN(TestPlistReader)
#include "tst_plistreader.moc"
