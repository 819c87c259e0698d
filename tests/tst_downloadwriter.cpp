#include "downloadwriter.h"
#include "helddisk.h"
#include "testsupport.h"

#include <QBuffer>
#include <QPointer>
#include <QRandomGenerator>

namespace {
QByteArray randomBytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& byte : data)
        byte = char(generator.generate());
    return data;
}

// What a writer reported, as the test's thread receives it.
struct Reports
{
    int rooms = 0;
    QList<bool> done;

    Reports(DownloadWriter* writer, QObject* context)
    {
        QObject::connect(writer, &DownloadWriter::roomAvailable, context, [this] { ++rooms; });
        QObject::connect(writer, &DownloadWriter::done, context, [this](bool ok) { done.append(ok); });
    }
};
}

class TestDownloadWriter : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString target() const { return dir.filePath(QStringLiteral("download.bin")); }

private slots:
    void cleanup() { QFile::remove(target()); }

    // The reader takes no more than fits; the rest waits in the source until
    // the writer reports room, and the file is whole and closed at done().
    void handOffHoldsTheReaderBack()
    {
        const qint64 capacity = 64 * 1024;
        const QByteArray data = randomBytes(1 << 20);
        QBuffer source;
        source.setData(data);
        QVERIFY(source.open(QIODevice::ReadOnly));
        HeldDisk disk;
        DownloadWriter writer(target(), disk.write(), capacity);
        Reports reports(&writer, this);
        writer.start();

        // The disk holds the first write: the hand-off fills and then takes nothing.
        QCOMPARE(writer.append(&source), capacity);
        QTRY_VERIFY(disk.holdsAWrite());
        QCOMPARE(writer.append(&source), qint64(0));
        QCOMPARE(source.bytesAvailable(), qint64(data.size()) - capacity);

        disk.letThrough();
        while (source.bytesAvailable() > 0) {
            const int rooms = reports.rooms;
            if (writer.append(&source) == 0)
                QTRY_VERIFY_WITH_TIMEOUT(reports.rooms > rooms, 10000);
        }
        writer.finish();
        QTRY_COMPARE_WITH_TIMEOUT(reports.done, QList<bool>{true}, 10000);
        QCOMPARE(readFile(target()), data);
    }

    void failedWriteIsReportedOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("room"); // bytes the disk takes before it is full; -1: a real device
        QTest::newRow("full device") << QStringLiteral("/dev/full") << qint64(-1);
        QTest::newRow("disk full half-way") << QString() << qint64(100 * 1024);
        QTest::newRow("file cannot be made") << QStringLiteral("/nonexistent-folder/download.bin") << qint64(-1);
    }

    void failedWriteIsReportedOnce()
    {
        QFETCH(QString, path);
        QFETCH(qint64, room);
        const DownloadWriter::WriteFunction write = room >= 0 ? HeldDisk::fullAfter(room) : nullptr;
        QBuffer source;
        source.setData(randomBytes(256 * 1024));
        QVERIFY(source.open(QIODevice::ReadOnly));
        DownloadWriter writer(path.isEmpty() ? target() : path, write);
        Reports reports(&writer, this);
        writer.start();
        QCOMPARE(writer.append(&source), qint64(256 * 1024));
        writer.finish();
        QVERIFY(writer.wait(10000));
        QTRY_COMPARE(reports.done, QList<bool>{false});
        QTest::qWait(50);
        QCOMPARE(reports.done, QList<bool>{false});
    }

    // Released while the disk holds a write, it keeps nobody waiting, reports
    // nothing and deletes itself once the write has come back.
    void releaseLeavesAHeldWriteBehind()
    {
        HeldDisk disk;
        QBuffer source;
        source.setData(randomBytes(4096));
        QVERIFY(source.open(QIODevice::ReadOnly));

        QPointer<DownloadWriter> writer = new DownloadWriter(target(), disk.write());
        Reports reports(writer, this);
        writer->start();
        writer->append(&source);
        writer->finish();
        QTRY_VERIFY(disk.holdsAWrite());

        writer->release();
        // Back here with the write still held.
        QVERIFY(writer);
        QVERIFY(writer->isRunning());
        disk.letThrough();
        QTRY_VERIFY_WITH_TIMEOUT(!writer, 10000);
        QVERIFY(reports.done.isEmpty());
    }
};

QUARLO_TEST_MAIN(TestDownloadWriter)
#include "tst_downloadwriter.moc"
