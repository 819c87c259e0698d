/*
 * Tests DiskExtractor by building small zip or tar.gz archives with libarchive in a temporary
 * folder, extracting them into an output folder, and checking what lands on disk and which signals
 * arrive. writeArchive turns compact line specs into archive entries. extract runs one extraction
 * to its end and records each finished or error report and the thread it came on. Scratch lays out
 * a root holding arch/, out/ and a sentinel outside.txt that no archive may touch. Most tests run
 * every case twice, with the extractor on its own thread and on the caller's thread.
 */
#include "diskextractor.h"
#include "testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>
#include <unistd.h>

using QArchive::DiskExtractor;

namespace {

// Default modification time for any entry whose fifth field is empty.
const time_t baseTime = 1500000000; // even, so zip's two-second times keep it

// Builds an archive from lines "kind|name|payload|mode|mtime" (last three
// optional). Kinds: f file, d folder, l symbolic link (payload = target),
// h hard link (payload = target), p pipe. A payload "#N" means N random bytes,
// "=N" N zero bytes.
// Every "@" becomes the scratch root. Formats: "zip", "zip-encrypted", "tar.gz".
bool writeArchive(const QString& path, const QString& format, const QStringList& lines, const QString& root)
{
    // The writer is freed at the end on every path; a failure only clears ok, so later steps are
    // skipped through the ok && checks while the loop still runs.
    archive* writer = archive_write_new();
    // Both "zip" and "zip-encrypted" take the zip format; any other format string gives a
    // gzip-compressed restricted pax tar.
    if (format.startsWith(QLatin1String("zip"))) {
        archive_write_set_format_zip(writer);
        if (format == QLatin1String("zip-encrypted")) {
            // ZipCrypto with the passphrase "secret" gives an entry that cannot be read without a
            // password, which the "password" row expects to be reported as PasswordRequired.
            archive_write_set_options(writer, "zip:encryption=zipcrypt");
            archive_write_set_passphrase(writer, "secret");
        }
    } else {
        archive_write_set_format_pax_restricted(writer);
        archive_write_add_filter_gzip(writer);
    }
    // If the file cannot be opened, ok is false from the start and no header or data is written.
    bool ok = archive_write_open_filename(writer, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    for (const QString& line : lines) {
        QStringList parts = line.split(QLatin1Char('|'));
        // Pads the optional fields so at(3) and at(4) always exist, e.g. "f|a|1" becomes five
        // parts with an empty mode and mtime.
        while (parts.size() < 5)
            parts.append(QString());
        const QChar kind = parts.at(0).at(0);
        // "@" turns into the scratch root, so "@/x" becomes an absolute path into the scratch
        // folder, as the absolute-name and absolute-target rows need.
        const QByteArray name = QString(parts.at(1)).replace(QLatin1Char('@'), root).toUtf8();
        QByteArray payload = QString(parts.at(2)).replace(QLatin1Char('@'), root).toUtf8();
        // fillRange writes whole 32-bit words, so size / 4 words cover the buffer; "#300000" gives
        // 75000 words of random data.
        if (payload.startsWith('#')) {
            QByteArray random(payload.mid(1).toInt(), Qt::Uninitialized);
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
            payload = random;
        } else if (payload.startsWith('=')) {
            // "=1048576" gives one mebibyte of zeros, which compresses to very little in the
            // archive.
            payload = QByteArray(payload.mid(1).toInt(), '\0');
        }
        archive_entry* entry = archive_entry_new();
        // Zip records names as UTF-8 whatever the locale; tar keeps the bytes.
        if (format.startsWith(QLatin1String("zip")))
            archive_entry_update_pathname_utf8(entry, name.constData());
        else
            archive_entry_copy_pathname(entry, name.constData());
        // The mtime field is read as seconds since the epoch; the nanosecond part is always 0.
        archive_entry_set_mtime(entry, parts.at(4).isEmpty() ? baseTime : parts.at(4).toLongLong(), 0);
        // The mode is read in octal, so "4755" becomes 04755 (set-user-ID plus 0755); an empty
        // field gives -1 and each kind picks its own default.
        const int mode = parts.at(3).isEmpty() ? -1 : parts.at(3).toInt(nullptr, 8);
        switch (kind.toLatin1()) {
        case 'f':
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, mode < 0 ? 0644 : mode);
            archive_entry_set_size(entry, payload.size());
            break;
        case 'd':
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, mode < 0 ? 0755 : mode);
            break;
        // Links, hard links and pipes get fixed permissions; the mode field is ignored for them.
        case 'l':
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_copy_symlink(entry, payload.constData());
            break;
        // A hard link entry is typed as a regular file and names its target; no size is set and no
        // data follows, because data is written only for kind 'f'.
        case 'h':
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_copy_hardlink(entry, payload.constData());
            break;
        case 'p':
            archive_entry_set_filetype(entry, AE_IFIFO);
            archive_entry_set_perm(entry, 0644);
            break;
        }
        // Accepts ARCHIVE_OK and ARCHIVE_WARN and rejects failed or fatal results.
        ok = ok && archive_write_header(writer, entry) >= ARCHIVE_WARN; // a warning: a name the locale cannot convert
        if (ok && kind == QLatin1Char('f'))
            ok = archive_write_data(writer, payload.constData(), size_t(payload.size())) == payload.size();
        archive_entry_free(entry);
    }
    // Close runs even after a failure, since it finishes the archive; the result needs both a good
    // close and every earlier step to have succeeded.
    ok = archive_write_close(writer) == ARCHIVE_OK && ok;
    archive_write_free(writer);
    return ok;
}

// finished counts finished signals, errors holds error codes in arrival order, and onCallerThread
// stays true only if every report came on the thread that called extract.
struct Outcome {
    int finished = 0;
    QList<short> errors;
    bool onCallerThread = true;
};

// Runs one extraction to its end, counting every report it gives.
Outcome extract(const QString& archivePath, const QString& output, bool singleThreaded)
{
    Outcome outcome;
    // Made on the heap with no parent; whichever report arrives first schedules its deletion.
    auto* extractor = new DiskExtractor(archivePath, output, nullptr, singleThreaded);
    QThread* caller = QThread::currentThread();
    // The extractor is the context object, so the connection ends once it is destroyed; the
    // lambdas capture the local outcome by reference, and extract does not return before the
    // extractor is gone.
    QObject::connect(extractor, &DiskExtractor::finished, extractor, [&] {
        ++outcome.finished;
        // The AND makes one report from another thread turn the flag false for good.
        outcome.onCallerThread = outcome.onCallerThread && QThread::currentThread() == caller;
        extractor->deleteLater(); // as the pages release it
    });
    QObject::connect(extractor, &DiskExtractor::error, extractor, [&](short code) {
        outcome.errors.append(code);
        outcome.onCallerThread = outcome.onCallerThread && QThread::currentThread() == caller;
        extractor->deleteLater();
    });
    // The QPointer becomes null once deleteLater has run, which marks that a report came and was
    // handled.
    QPointer<DiskExtractor> alive(extractor);
    extractor->start();
    // qWaitFor spins the event loop, delivering queued signals and deferred deletes; after 30
    // seconds with no report the extractor is deleted directly, and the outcome then shows zero
    // finished and no errors.
    if (!QTest::qWaitFor([&] { return !alive; }, 30000))
        delete alive.data();
    return outcome;
}

// Every path below root, except those inside the archive and output folders.
QStringList outsidePaths(const QString& root)
{
    // Walks the tree recursively, including hidden and system entries such as pipes and dangling
    // links, and returns paths relative to root; the tests expect exactly ["outside.txt"], so any
    // entry created beside arch and out shows up.
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir(root).relativeFilePath(it.next());
        if (path != QLatin1String("arch") && path != QLatin1String("out") && !path.startsWith(QLatin1String("arch/"))
            && !path.startsWith(QLatin1String("out/")))
            found.append(path);
    }
    return found;
}

// One scratch area per test pass; the QTemporaryDir removes the whole tree when the Scratch is
// destroyed.
struct Scratch {
    QTemporaryDir dir;
    QString root;
    QString out;
    QString archive;

    explicit Scratch(const QString& extension)
    {
        // The canonical path makes later comparisons agree with resolved paths, such as the
        // symlink target checked in keepsTimesAndPermissions and the working folder in
        // takesRelativePaths.
        root = QFileInfo(dir.path()).canonicalFilePath();
        QDir(root).mkpath(QStringLiteral("out"));
        QDir(root).mkpath(QStringLiteral("arch"));
        out = root + QStringLiteral("/out");
        archive = root + QStringLiteral("/arch/test.") + extension;
        // A sentinel outside the output folder; the tests check that its content is still "keep"
        // after the extraction.
        QFile sentinel(root + QStringLiteral("/outside.txt"));
        sentinel.open(QIODevice::WriteOnly);
        sentinel.write("keep");
    }

    // Re-reads the sentinel; if the file is gone or unreadable, the result is empty and the
    // comparison with "keep" fails.
    QByteArray sentinel() const
    {
        QFile file(root + QStringLiteral("/outside.txt"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows its partner
// fetches with QFETCH.
class TestDiskExtractor : public QObject
{
    Q_OBJECT

private slots:
    void keepsTimesAndPermissions_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("singleThreaded");
        // Four rows cross the two formats with the two thread modes.
        QTest::newRow("zip, own thread") << "zip" << false;
        QTest::newRow("zip, caller's thread") << "zip" << true;
        QTest::newRow("tar.gz, own thread") << "tar.gz" << false;
        QTest::newRow("tar.gz, caller's thread") << "tar.gz" << true;
    }

    void keepsTimesAndPermissions()
    {
        QFETCH(QString, format);
        QFETCH(bool, singleThreaded);
        Scratch scratch(format);
        // Folders and files with explicit modes and times, 300000 random bytes, relative links
        // inside the tree, a "./" prefix and a non-ASCII folder and file name.
        QStringList lines{
            QStringLiteral("d|maps/||750|1500000100"),
            QStringLiteral("f|maps/a.img|map data|640|1500000200"),
            QStringLiteral("f|maps/run.sh|#!/bin/sh|4755|1500000300"),
            QStringLiteral("d|maps/sub/||755|1500000400"),
            QStringLiteral("f|maps/sub/big.bin|#300000"),
            QStringLiteral("l|maps/current|a.img"),
            QStringLiteral("l|maps/sub/up|../a.img"),
            QStringLiteral("f|./top.txt|top"),
            QString::fromUtf8("f|Carte \u00e9t\u00e9/r\u00e9sum\u00e9.txt|\u00e9t\u00e9"),
        };
        // The hard link b.img points at a.img, both in maps.
        if (format == QLatin1String("tar.gz"))
            lines << QStringLiteral("h|maps/b.img|maps/a.img"); // zip holds no hard links
        QVERIFY(writeArchive(scratch.archive, format, lines, scratch.root));
        // An earlier file of the same path is replaced.
        QFile old(scratch.out + QStringLiteral("/top.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old text that is longer");
        old.close();

        const Outcome outcome = extract(scratch.archive, scratch.out, singleThreaded);
        QCOMPARE(outcome.errors, QList<short>());
        QCOMPARE(outcome.finished, 1);
        // Reports must arrive on the calling thread in both modes.
        QVERIFY(outcome.onCallerThread);

        // The folders hold files written after them, and writing a file changes its folder's
        // mtime, so matching these times means folder times are set after their contents.
        const struct {
            const char* name;
            int mode;
            qint64 mtime;
        } expected[] = {
            {"maps", 0750, 1500000100},
            {"maps/a.img", 0640, 1500000200},
            {"maps/run.sh", 0755, 1500000300}, // set-user-ID dropped
            {"maps/sub", 0755, 1500000400},
        };
        for (const auto& item : expected) {
            struct stat info;
            // lstat does not follow links; each name is relative to the output folder.
            QVERIFY2(lstat(QFile::encodeName(scratch.out + QLatin1Char('/') + QLatin1String(item.name)).constData(), &info) == 0, item.name);
            // Masking with 07777 keeps the permission and special bits and drops the file type
            // bits.
            QCOMPARE(int(info.st_mode & 07777), item.mode);
            QCOMPARE(qint64(info.st_mtime), item.mtime);
        }
        QCOMPARE(readFile(scratch.out + QStringLiteral("/maps/a.img"), "<missing>"), QByteArray("map data"));
        QCOMPARE(QFileInfo(scratch.out + QStringLiteral("/maps/sub/big.bin")).size(), qint64(300000));
        QCOMPARE(readFile(scratch.out + QStringLiteral("/maps/current"), "<missing>"), QByteArray("map data"));
        // sub/up points at ../a.img, which resolves from the link's own folder, maps/sub, to
        // maps/a.img.
        QCOMPARE(readFile(scratch.out + QStringLiteral("/maps/sub/up"), "<missing>"), QByteArray("map data"));
        QCOMPARE(QFileInfo(scratch.out + QStringLiteral("/maps/current")).symLinkTarget(),
                 scratch.out + QStringLiteral("/maps/a.img"));
        QCOMPARE(readFile(scratch.out + QStringLiteral("/top.txt"), "<missing>"), QByteArray("top"));
        QCOMPARE(readFile(scratch.out + QString::fromUtf8("/Carte \u00e9t\u00e9/r\u00e9sum\u00e9.txt"), "<missing>"), QByteArray("\u00e9t\u00e9"));
        if (format == QLatin1String("tar.gz")) {
            struct stat info;
            QCOMPARE(lstat(QFile::encodeName(scratch.out + QStringLiteral("/maps/b.img")).constData(), &info), 0);
            // Two links to the inode show b.img was made as a hard link to a.img rather than as a
            // copy.
            QCOMPARE(int(info.st_nlink), 2);
        }
        // Nothing may appear beside arch, out and the sentinel.
        QCOMPARE(outsidePaths(scratch.root), QStringList{QStringLiteral("outside.txt")});
    }

    void refusesUnsafeArchives_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("existing");     // "link NAME" to the scratch root or "file NAME", made in the output folder first
        QTest::addColumn<int>("truncateTo");       // percent of the archive kept; 0 keeps it whole
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("left");     // what the output folder holds afterwards

        // The error code expected whenever an entry would reach outside the output folder.
        const int unsafe = DiskExtractor::UnsafeEntry;
        const QStringList first{QStringLiteral("first.txt")};
        // first.txt comes before the bad entry and stays in the left list, so entries already
        // extracted are kept when a later one is refused.
        QTest::newRow("zip, dot-dot") << "zip" << QStringList{"f|first.txt|1", "f|../x|evil"} << "" << 0 << unsafe << first;
        QTest::newRow("zip, dot-dot inside") << "zip" << QStringList{"f|first.txt|1", "f|a/../../x|evil"} << "" << 0 << unsafe << first;
        // a/../x would land inside the output folder, yet the row expects refusal with nothing
        // left, not even the folder a.
        QTest::newRow("zip, dot-dot harmless looking") << "zip" << QStringList{"f|a/../x|evil"} << "" << 0 << unsafe << QStringList();
        QTest::newRow("absolute name") << "tar.gz" << QStringList{"f|@/x|evil"} << "" << 0 << unsafe << QStringList();
        // The left list is empty, so the link that climbs out is refused itself, before any file
        // is written through it.
        QTest::newRow("zip, link out then through it") << "zip" << QStringList{"l|link|..", "f|link/x|evil"} << "" << 0 << unsafe << QStringList();
        QTest::newRow("link out then through it") << "tar.gz" << QStringList{"l|link|../", "f|link/x|evil"} << "" << 0 << unsafe << QStringList();
        QTest::newRow("link, absolute target") << "tar.gz" << QStringList{"l|link|@"} << "" << 0 << unsafe << QStringList();
        // An absolute link target is refused even when it points inside the output folder; the
        // earlier file a stays.
        QTest::newRow("link, absolute target inside") << "tar.gz" << QStringList{"f|a|1", "l|link|@/out/a"} << "" << 0 << unsafe << QStringList{"a"};
        // Starting from a, ../../outside.txt goes up to out and then to the scratch root, one
        // level above the output folder.
        QTest::newRow("link climbs too high") << "tar.gz" << QStringList{"d|a/", "l|a/link|../../outside.txt"} << "" << 0 << unsafe << QStringList{"a"};
        QTest::newRow("link climbs after descending") << "tar.gz" << QStringList{"d|a/", "l|a/link|b/../../x"} << "" << 0 << unsafe << QStringList{"a"};
        // The existing link userlink points at the scratch root, so out/userlink/x would land in
        // the root; the extractor must refuse and leave the link.
        QTest::newRow("through an existing link") << "tar.gz" << QStringList{"f|userlink/x|evil"} << "link userlink" << 0 << unsafe << QStringList{"userlink"};
        // Code 0: the entry replaces the link itself, which the check after the extraction
        // confirms is no longer a link.
        QTest::newRow("over an existing link") << "tar.gz" << QStringList{"f|userlink|replaced"} << "link userlink" << 0 << 0 << QStringList{"userlink"};
        QTest::newRow("folder over an existing link") << "tar.gz" << QStringList{"d|userlink/||700"} << "link userlink" << 0 << 0 << QStringList{"userlink"};
        QTest::newRow("hard link out") << "tar.gz" << QStringList{"h|h|../outside.txt"} << "" << 0 << unsafe << QStringList();
        QTest::newRow("hard link, absolute") << "tar.gz" << QStringList{"h|h|@/outside.txt"} << "" << 0 << unsafe << QStringList();
        // The target exists in the output folder but was not extracted from this archive, and
        // linking to it is refused.
        QTest::newRow("hard link to a file not from the archive") << "tar.gz" << QStringList{"h|h|existing"} << "file existing" << 0 << unsafe << QStringList{"existing"};
        QTest::newRow("pipe") << "tar.gz" << QStringList{"p|pipe"} << "" << 0 << unsafe << QStringList();
        // The 400000 random bytes do not compress, so keeping 60% of the archive cuts it inside
        // big.bin's data while first.txt stays whole.
        QTest::newRow("truncated zip") << "zip" << QStringList{"f|first.txt|1", "f|big.bin|#400000"} << "" << 60 << int(DiskExtractor::ArchiveUnreadable) << first;
        QTest::newRow("truncated tar.gz") << "tar.gz" << QStringList{"f|first.txt|1", "f|big.bin|#400000"} << "" << 60 << int(DiskExtractor::ArchiveUnreadable) << first;
        QTest::newRow("password") << "zip-encrypted" << QStringList{"f|secret.txt|hidden"} << "" << 0 << int(DiskExtractor::PasswordRequired) << QStringList();
    }

    void refusesUnsafeArchives()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, lines);
        QFETCH(QString, existing);
        QFETCH(int, truncateTo);
        QFETCH(int, code);
        QFETCH(QStringList, left);

        // Each row runs in both thread modes, with a fresh Scratch for each pass.
        for (const bool singleThreaded : {false, true}) {
            Scratch scratch(format);
            QVERIFY(writeArchive(scratch.archive, format, lines, scratch.root));
            if (truncateTo) {
                QFile file(scratch.archive);
                // The multiply comes before the divide, so a 1000-byte archive with 60 keeps 600
                // bytes.
                QVERIFY(file.resize(file.size() * truncateTo / 100));
            }
            // section takes the text after the first space, so "link userlink" gives out/userlink;
            // an empty existing gives a path that neither branch below uses.
            const QString existingPath = scratch.out + QLatin1Char('/') + existing.section(QLatin1Char(' '), 1);
            if (existing.startsWith(QLatin1String("link ")))
                QVERIFY(QFile::link(scratch.root, existingPath));
            if (existing.startsWith(QLatin1String("file "))) {
                QFile file(existingPath);
                QVERIFY(file.open(QIODevice::WriteOnly));
            }

            // A folder entry applied through a link to the root, such as "d|userlink/||700", would
            // change the root's permissions; this snapshot catches that.
            const QFile::Permissions rootPermissions = QFileInfo(scratch.root).permissions();
            const Outcome outcome = extract(scratch.archive, scratch.out, singleThreaded);
            if (code) {
                QCOMPARE(outcome.finished, 0);
                QCOMPARE(outcome.errors, QList<short>{short(code)});
            } else {
                QCOMPARE(outcome.errors, QList<short>());
                QCOMPARE(outcome.finished, 1);
            }
            QVERIFY(outcome.onCallerThread);
            QCOMPARE(outsidePaths(scratch.root), QStringList{QStringLiteral("outside.txt")});
            QCOMPARE(scratch.sentinel(), QByteArray("keep"));
            QCOMPARE(QFileInfo(scratch.root).permissions(), rootPermissions);
            if (!code && existing.startsWith(QLatin1String("link "))) // replaced, not written through
                QVERIFY(!QFileInfo(existingPath).isSymLink());
            // entryList sorts by name by default; System is included so links and pipes are listed
            // too.
            QCOMPARE(QDir(scratch.out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), left);
        }
    }

    void takesRelativePaths_data() { threadModes(); }

    void takesRelativePaths()
    {
        // Names relative to the program's working folder, which the
        // extraction must leave as it was.
        QFETCH(bool, singleThreaded);
        Scratch scratch(QStringLiteral("zip"));
        QVERIFY(writeArchive(scratch.archive, QStringLiteral("zip"), {"f|maps/a.img|map data"}, scratch.root));
        const QString before = QDir::currentPath();
        // The working folder changes here and is restored before any comparison, so a failing
        // check cannot leave the process inside a folder that is about to be removed.
        QVERIFY(QDir::setCurrent(scratch.root));
        const Outcome outcome = extract(QStringLiteral("arch/test.zip"), QStringLiteral("out"), singleThreaded);
        const QString after = QDir::currentPath();
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(outcome.errors, QList<short>());
        // The extraction must not leave the process's working folder changed.
        QCOMPARE(after, scratch.root);
        QCOMPARE(readFile(scratch.out + QStringLiteral("/maps/a.img"), "<missing>"), QByteArray("map data"));
    }

    void reportsMissingFiles_data()
    {
        QTest::addColumn<bool>("archiveExists");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("code");
        QTest::newRow("no archive") << false << "out" << int(DiskExtractor::ArchiveMissing);
        QTest::newRow("no output folder") << true << "missing" << int(DiskExtractor::OutputFolderMissing);
        // An output path that is a plain file counts as a missing output folder.
        QTest::newRow("output is a file") << true << "outside.txt" << int(DiskExtractor::OutputFolderMissing);
        QTest::newRow("not an archive") << true << "out" << int(DiskExtractor::ArchiveUnreadable);
    }

    void reportsMissingFiles()
    {
        QFETCH(bool, archiveExists);
        QFETCH(QString, output);
        QFETCH(int, code);
        for (const bool singleThreaded : {false, true}) {
            Scratch scratch(QStringLiteral("zip"));
            // Copying the text sentinel gives a file that exists but holds no archive.
            if (archiveExists && code == DiskExtractor::ArchiveUnreadable)
                QFile::copy(scratch.root + QStringLiteral("/outside.txt"), scratch.archive);
            else if (archiveExists)
                QVERIFY(writeArchive(scratch.archive, QStringLiteral("zip"), {QStringLiteral("f|a|1")}, scratch.root));
            // The output path lies below the scratch root: "out", "missing" or the file
            // "outside.txt".
            const Outcome outcome = extract(scratch.archive, scratch.root + QLatin1Char('/') + output, singleThreaded);
            QCOMPARE(outcome.finished, 0);
            QCOMPARE(outcome.errors, QList<short>{short(code)});
        }
    }

    void singleThreadedLetsTheLoopRun()
    {
        Scratch scratch(QStringLiteral("tar.gz"));
        QVERIFY(writeArchive(scratch.archive, QStringLiteral("tar.gz"), {bigEntry()}, scratch.root));
        DiskExtractor extractor(scratch.archive, scratch.out, nullptr, true);
        QSignalSpy finished(&extractor, &DiskExtractor::finished);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        // A zero-interval timer fires on each pass of the event loop, so more than one tick shows
        // the loop ran between extraction steps.
        ticker.start(0);
        extractor.start();
        // In single-threaded mode start() only queues the work, so nothing is on disk yet right
        // after it returns.
        QVERIFY(!QFileInfo::exists(scratch.out + QStringLiteral("/big.bin"))); // start() only queues
        // The spy runs the event loop until finished arrives or 30 seconds pass.
        QVERIFY(finished.wait(30000));
        QVERIFY2(ticks > 1, "the event loop did not run during the extraction");
        QCOMPARE(QFileInfo(scratch.out + QStringLiteral("/big.bin")).size(), bigSize);
    }

    void fullDisk_data()
    {
        QTest::addColumn<QString>("mountPoint"); // below the output folder; "." is the output folder
        QTest::addColumn<QString>("options");    // of the tmpfs mounted there
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("left");
        // 64 MiB of zeros against a 24 MiB tmpfs.
        const QString big = QStringLiteral("=%1").arg(64 * 1024 * 1024);
        const QString small = QStringLiteral("size=24m");
        // Seen from the output folder there is room; the write into the mount
        // fails with ENOSPC.
        QTest::newRow("a data write fails")
            << "maps" << small << QStringList{"f|first.txt|1", "f|maps/small.bin|=1048576", "f|maps/big.bin|" + big, "f|last.txt|2"}
            << int(DiskExtractor::NoSpace) << QStringList{"first.txt", "maps", "maps/small.bin"};
        // Only two inodes; the row expects maps/a alone, so creating b is where NoSpace must be
        // reported.
        QTest::newRow("no file can be made")
            << "maps" << QStringLiteral("size=24m,nr_inodes=2") << QStringList{"f|maps/a|1", "f|maps/b|2", "f|maps/c|3"}
            << int(DiskExtractor::NoSpace) << QStringList{"maps", "maps/a"};
        // Not even first.txt may appear, so the extractor must find the 64 MiB total too big for
        // the 24 MiB mount before it writes anything.
        QTest::newRow("no room for the files: nothing written")
            << "." << small << QStringList{"f|first.txt|1", "f|big.bin|" + big} << int(DiskExtractor::NoSpace) << QStringList();
        // Room is not what is missing here.
        QTest::newRow("read-only")
            << "maps" << QStringLiteral("size=24m,ro") << QStringList{"f|first.txt|1", "f|maps/small.bin|=1024"}
            << int(DiskExtractor::WriteFailed) << QStringList{"first.txt", "maps"};
        // 16 MiB fits in 24 MiB, so both files are written and finished arrives once.
        QTest::newRow("room enough")
            << "." << small << QStringList{"f|first.txt|1", "f|big.bin|=16777216"} << 0 << QStringList{"big.bin", "first.txt"};
    }

    // A small tmpfs stands for a full disk; mounting it needs root.
    void fullDisk()
    {
        QFETCH(QString, mountPoint);
        QFETCH(QString, options);
        QFETCH(QStringList, lines);
        QFETCH(int, code);
        QFETCH(QStringList, left);
        for (const bool singleThreaded : {false, true}) {
            Scratch scratch(QStringLiteral("zip"));
            QVERIFY(writeArchive(scratch.archive, QStringLiteral("zip"), lines, scratch.root));
            // A mountPoint of "." gives the output folder itself.
            const QString target = QDir(scratch.out).absoluteFilePath(mountPoint);
            QDir().mkpath(target);
            // QSKIP ends the whole test function, so without root both passes are skipped.
            if (geteuid() != 0
                || QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", options, "tmpfs", target}) != 0)
                QSKIP("mounting a small tmpfs needs root");
            // The guard is declared after the Scratch, so the unmount runs before the temporary
            // folder is removed, also when a failing check returns early.
            const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {target}); });

            const Outcome outcome = extract(scratch.archive, scratch.out, singleThreaded);
            QCOMPARE(outcome.errors, code ? QList<short>{short(code)} : QList<short>());
            QCOMPARE(outcome.finished, code ? 0 : 1);
            QStringList found;
            // The walk is sorted so it matches the sorted left lists.
            QDirIterator it(scratch.out, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext())
                found.append(QDir(scratch.out).relativeFilePath(it.next()));
            found.sort();
            QCOMPARE(found, left);
            if (!code)
                QCOMPARE(QFileInfo(scratch.out + QStringLiteral("/big.bin")).size(), qint64(16777216));
        }
    }

    void deletingWhileRunningIsSafe_data() { threadModes(); }

    void deletingWhileRunningIsSafe()
    {
        QFETCH(bool, singleThreaded);
        Scratch scratch(QStringLiteral("tar.gz"));
        QVERIFY(writeArchive(scratch.archive, QStringLiteral("tar.gz"), {bigEntry()}, scratch.root));
        int reports = 0;
        {
            // The extractor lives on the stack and is destroyed at the end of this block while it
            // is still unpacking 64 MiB.
            DiskExtractor extractor(scratch.archive, scratch.out, nullptr, singleThreaded);
            connect(&extractor, &DiskExtractor::finished, this, [&] { ++reports; });
            connect(&extractor, &DiskExtractor::error, this, [&] { ++reports; });
            extractor.start();
            // Waits until big.bin exists, so the destruction lands while the extraction is
            // running.
            QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(scratch.out + QStringLiteral("/big.bin")); }, 5000));
        }
        // Running the event loop for 50 ms would deliver any queued report from the destroyed
        // extractor; the test expects none.
        QTest::qWait(50);
        QCOMPARE(reports, 0);
        // Stopped inside the entry, its half is gone; a finished one is whole.
        const QFileInfo big(scratch.out + QStringLiteral("/big.bin"));
        // A big.bin left over must be complete; a half-written one must have been removed.
        QVERIFY(!big.exists() || big.size() == bigSize);
    }

private:
    // The two rows shared by the _data slots that vary only the thread mode.
    static void threadModes()
    {
        QTest::addColumn<bool>("singleThreaded");
        QTest::newRow("own thread") << false;
        QTest::newRow("caller's thread") << true;
    }

    // 64 MiB, large enough that unpacking takes noticeable time.
    static constexpr qint64 bigSize = 64 * 1024 * 1024;
    static QString bigEntry()
    {
        // Zeros pack small, so the fixture is cheap while unpacking takes a while.
        return QStringLiteral("f|big.bin|=%1").arg(bigSize);
    }
};

QUARLO_TEST_MAIN(TestDiskExtractor)
#include "tst_diskextractor.moc"
