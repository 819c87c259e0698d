/*
 * Tests QtFileCopier, which copies one file at a time asynchronously and reports through
 * stateChanged, dataTransferProgress, error and done. setWriteFunction replaces the low-level
 * write, so tests can act out a full or slow disk while still writing real data. Recorder turns
 * the signals into text, letting tests compare whole sequences such as busy, error, done, idle.
 * The checks cover data, permissions and progress pacing, progress tied to real device writes on a
 * root-only loop-mounted ext2 card, an error code per failure and whether the earlier image
 * survives, symlinks, handlers that restart or delete the copier, and deletion during a copy.
 */
#include "qtfilecopier.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QByteArray randomBytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    // Fills size / 4 words of 32 bits. The last size % 4 bytes (3 for the 40 MiB + 123 case) are
    // not filled by the generator. The tests always compare the destination against this same
    // array.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(data.data()), size / 4);
    return data;
}

// Writes for real until `room` bytes are on disk, then fails as a full disk does.
QtFileCopier::WriteFunction diskWithRoomFor(qint64 room)
{
    // Shared so that every copy of the returned function counts against one total.
    auto used = std::make_shared<qint64>(0);
    return [room, used](int fd, const char* data, qint64 size) -> qint64 {
        // Example: with room 10, used 8 and a write of size 4, only 2 bytes are written. The next
        // call gets allowed 0 and fails.
        const qint64 allowed = qMin(size, room - *used);
        if (allowed <= 0) {
            // Fails the way write(2) does on a full disk: returns -1 with errno set.
            errno = ENOSPC;
            return -1;
        }
        const qint64 written = ::write(fd, data, size_t(allowed));
        if (written > 0)
            *used += written;
        return written;
    };
}

// Writes for real, taking its time over every block.
QtFileCopier::WriteFunction slowDisk(unsigned long msPerBlock)
{
    return [msPerBlock](int fd, const char* data, qint64 size) -> qint64 {
        // Sleeps before every block, so the copy runs long enough to cover several progress
        // periods.
        QThread::msleep(msPerBlock);
        return ::write(fd, data, size_t(size));
    };
}

// Everything a copier reports, in order, as text.
struct Recorder {
    QStringList events;
    QList<qint64> progress;

    void attach(QtFileCopier* copier, QObject* context)
    {
        QObject::connect(copier, &QtFileCopier::dataTransferProgress, context, [this](int, qint64 bytes) {
            progress.append(bytes);
        });
        QObject::connect(copier, &QtFileCopier::error, context, [this](int id, QtFileCopier::Error error, bool stopped) {
            // The text holds the request id, the error code as an int, and the stopped flag.
            events.append(QStringLiteral("error %1 %2 %3").arg(id).arg(int(error)).arg(stopped));
        });
        QObject::connect(copier, &QtFileCopier::done, context, [this](bool error) {
            events.append(QStringLiteral("done %1").arg(error));
        });
        QObject::connect(copier, &QtFileCopier::stateChanged, context, [this](QtFileCopier::State state) {
            events.append(state == QtFileCopier::Busy ? QStringLiteral("busy") : QStringLiteral("idle"));
        });
    }

    // Waits up to 30 seconds for the first idle report.
    bool waitForIdle() { return QTest::qWaitFor([this] { return events.contains(QStringLiteral("idle")); }, 30000); }
};

// Runs one copy on a new copier to its end and gives what it reported.
QStringList copyOnce(const QString& from, const QString& to, QtFileCopier::CopyFlags flags,
                     QtFileCopier::WriteFunction write = {})
{
    QtFileCopier copier;
    copier.setWriteFunction(std::move(write));
    QObject context;
    Recorder recorder;
    recorder.attach(&copier, &context);
    // A refused request or a timeout yields a single "no copy" entry, so any expected sequence
    // fails to match.
    if (copier.copy(from, to, flags) < 0 || !recorder.waitForIdle())
        return {QStringLiteral("no copy")};
    return recorder.events;
}

// Passed as the int 3 in the reportsErrors rows, which cardFlagsAreThree pins down.
const QtFileCopier::CopyFlags cardFlags = QtFileCopier::Unattended | QtFileCopier::RecreateDestination;

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Counts as success only when the program exits normally with code 0 within 30 seconds.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A small ext2 card on a loop device (root only). ext2 writes nothing out of
// its own accord for half a minute, so what reached the device is what the
// copier wrote out.
class LoopCard
{
public:
    explicit LoopCard(const QString& folder)
        : image(folder + QStringLiteral("/card.ext2")), root(folder + QStringLiteral("/card"))
    {
        const QString mke2fs = QStandardPaths::findExecutable(QStringLiteral("mke2fs"), {"/usr/sbin", "/sbin"});
        QFile file(image);
        // Each step runs only if the one before succeeded. The image is 96 << 20 bytes, which is
        // 96 MiB. Without root or mke2fs, mounted stays false and the test that uses the card
        // skips.
        mounted = geteuid() == 0 && !mke2fs.isEmpty() && file.open(QIODevice::WriteOnly) && file.resize(96 << 20)
                  && QDir().mkpath(root) && run(mke2fs, {"-q", "-F", "-t", "ext2", image})
                  && run(QStringLiteral("mount"), {"-o", "loop", image, root});
        struct stat info;
        // The mounted filesystem's device number points to its block statistics under
        // /sys/dev/block.
        if (mounted && stat(QFile::encodeName(root).constData(), &info) == 0)
            statFile = QStringLiteral("/sys/dev/block/%1:%2/stat").arg(major(info.st_dev)).arg(minor(info.st_dev));
    }
    ~LoopCard()
    {
        if (mounted)
            run(QStringLiteral("umount"), {root});
    }

    // Also requires the statistics file to be readable, since progressAndSuccessFollowTheDevice
    // depends on it.
    bool isReady() const { return mounted && writtenBytes() >= 0; }
    QString path(const QString& name) const { return root + QLatin1Char('/') + name; }

    // Bytes the device has finished writing since it was made.
    qint64 writtenBytes() const
    {
        QFile stat(statFile);
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
        // Field 6, counting from zero, is the number of sectors written, in 512-byte units. For
        // example, 2048 sectors is 1 MiB.
        return fields.size() > 6 ? fields.at(6).toLongLong() * 512 : -1; // sectors written
    }

private:
    QString image;
    QString root;
    QString statFile;
    bool mounted = false;
};

} // namespace

class TestQtFileCopier : public QObject
{
    Q_OBJECT

private slots:
    void cardFlagsAreThree() { QCOMPARE(int(cardFlags), 3); }

    void copiesInBlocksWithProgress()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("gmapsupp.img"));
        const QString destination = dir.filePath(QStringLiteral("card/garmin/gmapsupp.img"));
        // 123 bytes past a whole number of MiB, so the copy ends with a partial block.
        const QByteArray data = randomBytes(40 * 1024 * 1024 + 123);
        QVERIFY(writeFile(source, data));
        // ReadOwner, WriteOwner and ReadGroup make mode 0640, which the copy must carry over.
        QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("card/garmin")));
        // The older destination is larger, so comparing the whole file also shows that no tail of
        // it is left.
        QVERIFY(writeFile(destination, randomBytes(50 * 1024 * 1024))); // an older, larger image

        QtFileCopier copier;
        Recorder recorder;
        recorder.attach(&copier, this);
        copier.setWriteFunction(slowDisk(15)); // the copy spans several progress periods
        QElapsedTimer clock;
        clock.start();
        const int id = copier.copy(source, destination, cardFlags);
        QVERIFY(id >= 0);
        // A second request while the copier is busy is refused with -1 and changes nothing.
        QCOMPARE(copier.copy(source, destination, cardFlags), -1); // one request at a time
        QVERIFY(recorder.waitForIdle());
        const qint64 elapsed = clock.elapsed();

        QCOMPARE(recorder.events, (QStringList{"busy", "done 0", "idle"}));
        QVERIFY(readFile(destination, "<missing>") == data);
        struct stat copied;
        QCOMPARE(stat(QFile::encodeName(destination).constData(), &copied), 0);
        QCOMPARE(int(copied.st_mode & 0777), 0640);
        QVERIFY(recorder.progress.size() >= 2);
        // Not one report per block: at most one per 200 ms, and the final one.
        QVERIFY2(recorder.progress.size() <= elapsed / 200 + 1,
                 qPrintable(QStringLiteral("%1 reports in %2 ms").arg(recorder.progress.size()).arg(elapsed)));
        QCOMPARE(recorder.progress.last(), qint64(data.size()));
        // Reported byte counts never go down.
        QVERIFY(std::is_sorted(recorder.progress.begin(), recorder.progress.end()));
        QCOMPARE(copier.state(), QtFileCopier::Idle);
    }

    void progressAndSuccessFollowTheDevice()
    {
        // A card's page cache takes the whole image in seconds: the progress
        // must count what the card has, and success mean it is all there.
        QTemporaryDir dir;
        LoopCard card(dir.path());
        if (!card.isReady())
            QSKIP("needs root and a loop device");
        const QString source = dir.filePath(QStringLiteral("gmapsupp.img"));
        const QByteArray data = randomBytes(41 * 1024 * 1024 + 123);
        QVERIFY(writeFile(source, data));
        // Device writes made before the copy, such as mounting, are subtracted.
        const qint64 before = card.writtenBytes();

        QtFileCopier copier;
        copier.setWriteFunction(slowDisk(10)); // several progress periods
        QList<qint64> behind;
        qint64 reports = 0;
        qint64 writtenAtEnd = -1;
        connect(&copier, &QtFileCopier::dataTransferProgress, this, [&](int, qint64 bytes) {
            ++reports;
            const qint64 written = card.writtenBytes() - before;
            // A report counts as ahead of the device when it claims more bytes than the device has
            // written.
            if (written < bytes)
                behind << bytes << written;
        });
        connect(&copier, &QtFileCopier::done, this, [&](bool error) {
            // -2 marks a failed copy, which stays apart from -1, meaning not finished yet.
            writtenAtEnd = error ? -2 : card.writtenBytes() - before;
        });
        QVERIFY(copier.copy(source, card.path(QStringLiteral("gmapsupp.img")), cardFlags) >= 0);
        QVERIFY(QTest::qWaitFor([&] { return writtenAtEnd != -1; }, 60000));

        QVERIFY2(writtenAtEnd >= data.size(), qPrintable(QString::number(writtenAtEnd)));
        QVERIFY(reports >= 3);
        QVERIFY2(behind.isEmpty(), qPrintable(QStringLiteral("reported %1 with %2 on the device")
                                                  .arg(behind.value(0)).arg(behind.value(1))));
        QVERIFY(readFile(card.path(QStringLiteral("gmapsupp.img")), "<missing>") == data);
    }

    void refusesFolderSource()
    {
        QTemporaryDir dir;
        QtFileCopier copier;
        Recorder recorder;
        recorder.attach(&copier, this);
        // A folder source is refused at once with -1. The short wait then shows that no signal
        // arrives later.
        QCOMPARE(copier.copy(dir.path(), dir.filePath(QStringLiteral("x")), cardFlags), -1);
        QTest::qWait(20);
        QVERIFY(recorder.events.isEmpty());
    }

    void reportsErrors_data()
    {
        QTest::addColumn<QString>("source");      // "" = a good source file
        QTest::addColumn<QString>("destination"); // "@" = an earlier image on the card
        QTest::addColumn<int>("flags");
        QTest::addColumn<qint64>("room");         // bytes the destination disk takes; -1 = no limit
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("earlierKept");    // when it is the destination: the earlier image is still there

        // Paths are relative to a scratch folder holding "file" (a plain file).
        QTest::newRow("source missing") << "missing.img" << "@" << 3 << qint64(-1) << 1 << true;
        QTest::newRow("source under a file") << "file/x.img" << "@" << 3 << qint64(-1) << 1 << true;
        // A local socket exists in the filesystem but cannot be opened as a file.
        QTest::newRow("source cannot be opened") << "socket" << "@" << 3 << qint64(-1) << 7 << true;
        QTest::newRow("destination present, attended") << "" << "@" << 2 << qint64(-1) << 2 << true;
        QTest::newRow("destination is a folder") << "" << "folder" << 1 << qint64(-1) << 8 << false;
        QTest::newRow("destination is a folder, recreating") << "" << "folder" << 3 << qint64(-1) << 9 << false;
        QTest::newRow("destination under a file") << "" << "file/x.img" << 3 << qint64(-1) << 9 << false;
        QTest::newRow("card taken out") << "" << "gone/garmin/gmapsupp.img" << 3 << qint64(-1) << 9 << false;
        // The source is a symlink, and the destination's folder does not exist.
        QTest::newRow("link source, no room for a link") << "link" << "gone/x.img" << 3 << qint64(-1) << 10 << false;
        // Opens, but reading from its start fails. Row 968 skips this case where the system does
        // not allow it to be opened at all.
        QTest::newRow("source read fails") << "/proc/self/mem" << "@" << 3 << qint64(-1) << 11 << false;
        // Room 0 makes the very first write fail.
        QTest::newRow("card full at once") << "" << "@" << 3 << qint64(0) << 12 << false;
        // Some blocks are written before the disk fills, so a partly written file exists at the
        // moment of failure.
        QTest::newRow("card full after some blocks") << "" << "@" << 3 << qint64(3 * 1024 * 1024 + 5) << 12 << false;
    }

    void reportsErrors()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(int, flags);
        QFETCH(qint64, room);
        QFETCH(int, error);
        QFETCH(bool, earlierKept);

        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("file")), "plain"));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder/inside")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("card")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("file")), dir.filePath(QStringLiteral("link"))));
        QLocalServer socket;
        QVERIFY(socket.listen(dir.filePath(QStringLiteral("socket"))));
        const QString good = dir.filePath(QStringLiteral("good.img"));
        QVERIFY(writeFile(good, randomBytes(8 * 1024 * 1024)));
        const QString earlier = dir.filePath(QStringLiteral("card/gmapsupp.img"));
        const QByteArray earlierData("earlier image");
        QVERIFY(writeFile(earlier, earlierData));

        // An empty source means the good image. Absolute paths are used as given, and anything
        // else is relative to the scratch folder.
        const QString from = source.isEmpty() ? good : source.startsWith(QLatin1Char('/')) ? source : dir.filePath(source);
        const QString to = destination == QLatin1String("@") ? earlier : dir.filePath(destination);
        if (!QFile(from).open(QIODevice::ReadOnly) && source.startsWith(QLatin1Char('/')))
            QSKIP("this system does not let the source be opened");

        // A new copier's first request has id 0. Every failure here gives exactly one error with
        // the stopped flag 0, then done with an error.
        QCOMPARE(copyOnce(from, to, QtFileCopier::CopyFlags(flags), room >= 0 ? diskWithRoomFor(room) : nullptr),
                 (QStringList{"busy", QStringLiteral("error 0 %1 0").arg(error), "done 1", "idle"}));
        // The earlier image must be unchanged whenever it was not the destination, or when the row
        // says it is kept.
        QCOMPARE(readFile(earlier, "<missing>") == earlierData, to != earlier || earlierKept);
        if (to == earlier && !earlierKept)
            QVERIFY2(!QFileInfo::exists(earlier), "a partly written image was left behind");
        // Whatever fails, the folder and the plain file near the destination are left as they
        // were.
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder/inside"))).isDir());
        QCOMPARE(readFile(dir.filePath(QStringLiteral("file")), "<missing>"), QByteArray("plain"));
    }

    void copiesLinkAsLink()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("target")), "data"));
        // The link target is relative. symLinkTarget resolves it, so the copy must be a link with
        // that same target, not a copy of the data.
        QVERIFY(QFile::link(QStringLiteral("target"), dir.filePath(QStringLiteral("link"))));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("copy")), "older"));
        QCOMPARE(copyOnce(dir.filePath(QStringLiteral("link")), dir.filePath(QStringLiteral("copy")), cardFlags),
                 (QStringList{"busy", "done 0", "idle"}));
        QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("copy"))).symLinkTarget(), dir.filePath(QStringLiteral("target")));
    }

    void replacesLinkAtDestination()
    {
        // The destination's link is replaced, never written through.
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("source")), "new"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("elsewhere")), "keep"));
        // The destination is a link to another file. Writing through it would change "elsewhere".
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), dir.filePath(QStringLiteral("copy"))));
        QCOMPARE(copyOnce(dir.filePath(QStringLiteral("source")), dir.filePath(QStringLiteral("copy")), cardFlags),
                 (QStringList{"busy", "done 0", "idle"}));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("elsewhere")), "<missing>"), QByteArray("keep"));
        QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("copy"))).isSymLink());
        QCOMPARE(readFile(dir.filePath(QStringLiteral("copy")), "<missing>"), QByteArray("new"));
    }

    void errorHandlerMayAskAndDelete_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("user says no: copier deleted") << false;
        QTest::newRow("user says yes: copies again") << true;
    }

    void errorHandlerMayAskAndDelete()
    {
        // As the card page does: a modal question from inside error(), then
        // either a new copy or the end of the page and its copier.
        QFETCH(bool, retry);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("source"));
        const QString destination = dir.filePath(QStringLiteral("destination"));
        QVERIFY(writeFile(source, randomBytes(2 * 1024 * 1024)));

        // QPointer becomes null when the handler deletes the copier, which the no-retry branch
        // waits for.
        QPointer<QtFileCopier> copier = new QtFileCopier;
        // 1 MiB of room for a 2 MiB source, so the first copy always fails with a full disk.
        copier->setWriteFunction(diskWithRoomFor(1024 * 1024));
        Recorder recorder;
        recorder.attach(copier, this);
        bool doneInsideQuestion = false;
        connect(copier, &QtFileCopier::error, this, [&] {
            QEventLoop question;
            QTimer::singleShot(50, &question, &QEventLoop::quit);
            // A 50 ms nested event loop stands in for a modal question.
            question.exec();
            // Records whether done had already been reported while the handler was still inside
            // its question.
            doneInsideQuestion = recorder.events.contains(QStringLiteral("done 1"));
            if (retry) {
                // Removes the limit so that the second copy can succeed.
                copier->setWriteFunction(nullptr);
                QVERIFY(copier->copy(source, destination, cardFlags) >= 0);
            } else {
                delete copier.data();
            }
        });
        QVERIFY(copier->copy(source, destination, cardFlags) >= 0);
        if (retry) {
            QVERIFY(QTest::qWaitFor([&] { return recorder.events.count(QStringLiteral("idle")) == 2; }, 30000));
            // Both runs in order: the failed copy, then the retried copy.
            QCOMPARE(recorder.events, (QStringList{"busy", "error 0 12 0", "done 1", "idle", "busy", "done 0", "idle"}));
            QCOMPARE(readFile(destination, "<missing>"), readFile(source, "<missing>"));
            delete copier.data();
        } else {
            QVERIFY(QTest::qWaitFor([&] { return copier.isNull(); }, 30000));
            // Gives the removal of the partial file time to finish after the deletion.
            QTest::qWait(50);
            QVERIFY(!QFileInfo::exists(destination));
        }
        QVERIFY(doneInsideQuestion);
    }

    void deletingDuringCopyRemovesPartialFile()
    {
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("destination"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("source")), randomBytes(16 * 1024 * 1024)));
        Recorder recorder;
        {
            QtFileCopier copier;
            recorder.attach(&copier, this);
            copier.setWriteFunction(slowDisk(20));
            QVERIFY(copier.copy(dir.filePath(QStringLiteral("source")), destination, cardFlags) >= 0);
            // Waits until part of the file is on disk, so the copier is destroyed in the middle of
            // the copy.
            QVERIFY(QTest::qWaitFor([&] { return QFileInfo(destination).size() > 0; }, 5000));
        }
        QTest::qWait(20);
        // The copier's destruction removes the partial file and reports neither success nor
        // failure.
        QVERIFY(!QFileInfo::exists(destination));
        QVERIFY(!recorder.events.contains(QStringLiteral("done 0")));
        QVERIFY(!recorder.events.contains(QStringLiteral("done 1")));
    }
};

QUARLO_TEST_MAIN(TestQtFileCopier)
#include "tst_qtfilecopier.moc"
