#include "diskextractor.h"

#include "workerthread.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <sched.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace QArchive {

namespace {

const short canceledCode = -1; // never reported: nobody is left to hear it
const qint64 sliceMs = 15;     // work done per turn of the caller's event loop

struct ReadArchiveDeleter {
    void operator()(archive* handle) const { archive_read_free(handle); }
};
struct WriteArchiveDeleter {
    void operator()(archive* handle) const { archive_write_free(handle); }
};
using ReadArchive = std::unique_ptr<archive, ReadArchiveDeleter>;
using WriteArchive = std::unique_ptr<archive, WriteArchiveDeleter>;

// Path elements of a name inside the archive, "." and empty ones dropped.
// False for a name that may not be used: empty, absolute, or with "..".
bool relativeElements(const QString& name, QStringList* elements)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return false;
        if (part != QLatin1String("."))
            elements->append(part);
    }
    return true;
}

// A link target may only climb at its start: later ".." elements could pass
// through links made earlier and so lead anywhere.
bool linkTargetStaysInside(const QString& target, int depth)
{
    if (target.isEmpty() || target.startsWith(QLatin1Char('/')))
        return false;
    int climbs = 0;
    bool descending = false;
    const QStringList parts = target.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("..")) {
            if (descending)
                return false;
            ++climbs;
        } else if (part != QLatin1String(".")) {
            descending = true;
        }
    }
    return climbs <= depth;
}

QString entryText(const char* utf8, const char* local)
{
    if (utf8)
        return QString::fromUtf8(utf8);
    return local ? QFile::decodeName(local) : QString();
}

} // namespace

// The libarchive side of one extraction, worked through in slices so that the
// single-threaded mode can hand control back between them.
class DiskExtractor::Job
{
public:
    // ownThread: the job runs on a thread of the extractor's own, which may
    // take the output folder as its working folder.
    Job(const QString& archivePath, const QString& outputFolder, const std::atomic<bool>& canceled, bool ownThread)
        : archivePath(archivePath), outputFolder(outputFolder), canceled(canceled), ownThread(ownThread)
    {
    }

    ~Job()
    {
        if (stage != Stage::Done)
            fail(canceledCode);
        if (relativeNames)
            chdir("/"); // a working folder left there would keep its volume busy
    }

    // Works for about budgetMs (until the end when negative); false once done.
    bool step(qint64 budgetMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (stage != Stage::Done) {
            if (canceled.load()) {
                fail(canceledCode);
                break;
            }
            switch (stage) {
            case Stage::Open: open(); break;
            case Stage::Header: readHeader(); break;
            case Stage::Data: copyBlock(); break;
            case Stage::Done: break;
            }
            if (budgetMs >= 0 && clock.elapsed() >= budgetMs)
                break;
        }
        return stage != Stage::Done;
    }

    short code() const { return result; }

private:
    enum class Stage { Open, Header, Data, Done };

    void open()
    {
        if (!QFileInfo::exists(archivePath))
            return fail(ArchiveMissing);
        // Canonical, or the symlink check of libarchive would refuse every
        // entry below a linked folder such as a linked home.
        const QFileInfo output(outputFolder);
        root = output.canonicalFilePath();
        if (root.isEmpty() || !output.isDir())
            return fail(OutputFolderMissing);

        reader.reset(archive_read_new());
        archive_read_support_filter_all(reader.get());
        archive_read_support_format_all(reader.get());
        if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 64 * 1024) != ARCHIVE_OK)
            return fail(ArchiveUnreadable);
        // Before the move into the root: the archive's name may be relative.
        if (!roomForFiles())
            return fail(NoSpace);
        relativeNames = ownThread && enterRoot();

        // No SECURE_NOABSOLUTEPATHS: every name is checked for being absolute
        // here, before it is made relative to the root or joined to it. No
        // SECURE_SYMLINKS: links on the way are refused here, each folder
        // looked at once, where libarchive walks the whole name every entry.
        writer.reset(archive_write_disk_new());
        archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM
                                                         | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
        stage = Stage::Header;
    }

    // Whether the volume has room for the archive's files, each rounded up to
    // whole blocks, read from the headers alone. A damaged archive counts up
    // to the damage: the extraction itself reports it.
    bool roomForFiles() const
    {
        struct statvfs volume;
        if (statvfs(QFile::encodeName(root).constData(), &volume) != 0)
            return true; // unknown: the writes will tell
        const qint64 block = qMax(qint64(volume.f_frsize), qint64(1));
        const qint64 available = qint64(volume.f_bavail) * qint64(volume.f_frsize);
        ReadArchive headers(archive_read_new());
        archive_read_support_filter_all(headers.get());
        archive_read_support_format_all(headers.get());
        if (archive_read_open_filename(headers.get(), QFile::encodeName(archivePath).constData(), 64 * 1024) != ARCHIVE_OK)
            return true;
        qint64 needed = 0;
        archive_entry* entry = nullptr;
        while (!canceled.load() && archive_read_next_header(headers.get(), &entry) >= ARCHIVE_WARN) {
            if (archive_entry_filetype(entry) == AE_IFREG && !archive_entry_hardlink(entry) && archive_entry_size_is_set(entry))
                needed += (archive_entry_size(entry) + block - 1) / block * block;
            if (needed > available)
                return false;
        }
        return true;
    }

    void readHeader()
    {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            return finish();
        if (status < ARCHIVE_WARN)
            return fail(ArchiveUnreadable);

        QStringList elements;
        if (!relativeElements(entryText(archive_entry_pathname_utf8(entry), archive_entry_pathname(entry)), &elements))
            return fail(UnsafeEntry);
        if (elements.isEmpty())
            return; // the archive's own root: nothing to write
        if (archive_entry_is_encrypted(entry))
            return fail(PasswordRequired);

        const QString relative = elements.join(QLatin1Char('/'));
        const QString path = root + QLatin1Char('/') + relative;
        if (runsThroughLink(elements))
            return fail(UnsafeEntry);

        const char* hardlink = archive_entry_hardlink(entry);
        const mode_t type = archive_entry_filetype(entry);
        bool regular = false;
        if (hardlink) {
            QStringList targetElements;
            if (!relativeElements(entryText(archive_entry_hardlink_utf8(entry), hardlink), &targetElements)
                || targetElements.isEmpty())
                return fail(UnsafeEntry);
            const QString targetRelative = targetElements.join(QLatin1Char('/'));
            if (!writtenFiles.contains(root + QLatin1Char('/') + targetRelative))
                return fail(UnsafeEntry);
            archive_entry_copy_hardlink(entry, diskName(targetRelative).constData());
            regular = true;
        } else if (type == AE_IFLNK) {
            const QString target = entryText(archive_entry_symlink_utf8(entry), archive_entry_symlink(entry));
            if (!linkTargetStaysInside(target, elements.size() - 1))
                return fail(UnsafeEntry);
        } else if (type == AE_IFREG) {
            regular = true;
        } else if (type != AE_IFDIR) {
            return fail(UnsafeEntry); // devices, pipes, sockets
        }

        archive_entry_copy_pathname(entry, diskName(relative).constData());
        archive_entry_set_perm(entry, archive_entry_perm(entry) & ~mode_t(S_ISUID | S_ISGID));
        if (!removeLinkAt(relative))
            return fail(WriteFailed);
        writtenFiles.remove(path);
        if (archive_write_header(writer.get(), entry) < ARCHIVE_WARN)
            return fail(writeFailure());
        current = path;
        currentIsFile = regular;
        stage = Stage::Data;
    }

    void copyBlock()
    {
        const void* data = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int status = archive_read_data_block(reader.get(), &data, &size, &offset);
        if (status == ARCHIVE_EOF) {
            if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN)
                return fail(writeFailure());
            if (currentIsFile)
                writtenFiles.insert(current);
            current.clear();
            stage = Stage::Header;
            return;
        }
        if (status < ARCHIVE_WARN)
            return fail(ArchiveUnreadable);
        // A failed write() comes back as a mere warning, and the file would
        // be padded to its size with a hole: any warning here is a failure.
        if (archive_write_data_block(writer.get(), data, size, offset) != ARCHIVE_OK)
            return fail(writeFailure());
    }

    // libarchive keeps the errno of the failed call. A full volume is told
    // apart: freeing room helps there, another copy of the archive does not.
    short writeFailure() const
    {
        const int error = archive_errno(writer.get());
        return error == ENOSPC || error == EDQUOT ? NoSpace : WriteFailed;
    }

    // True when an existing folder on the way to the entry is a symbolic link.
    // Each folder found sound is remembered, so it is looked at once: an entry
    // is written in it next, and only an empty folder can be replaced.
    bool runsThroughLink(const QStringList& elements)
    {
        QString relative;
        for (int i = 0; i + 1 < elements.size(); ++i) {
            if (i > 0)
                relative += QLatin1Char('/');
            relative += elements.at(i);
            if (checkedFolders.contains(relative))
                continue;
            struct stat info;
            if (lstat(diskName(relative).constData(), &info) != 0)
                return false; // the rest is still to be made
            if (S_ISLNK(info.st_mode))
                return true;
            if (S_ISDIR(info.st_mode))
                checkedFolders.insert(relative);
        }
        return false;
    }

    // A link where the entry goes is replaced, never written through.
    bool removeLinkAt(const QString& relative) const
    {
        const QByteArray name = diskName(relative);
        struct stat info;
        return lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode) || unlink(name.constData()) == 0;
    }

    // Short names save libarchive's symlink check a walk down the whole
    // output path for every entry. The working folder belongs to the process,
    // so only a thread of the extractor's own may change it, and only after
    // taking a working folder of its own.
    bool enterRoot()
    {
        return unshare(CLONE_FS) == 0 && chdir(QFile::encodeName(root).constData()) == 0;
    }

    // The name libarchive is given for a path below the output folder.
    QByteArray diskName(const QString& relative) const
    {
        return QFile::encodeName(relativeNames ? relative : root + QLatin1Char('/') + relative);
    }

    void finish()
    {
        stage = Stage::Done;
        // Close applies the folders' times and permissions.
        if (archive_write_close(writer.get()) < ARCHIVE_WARN)
            result = writeFailure();
        writer.reset();
        reader.reset();
    }

    void fail(short code)
    {
        stage = Stage::Done;
        result = code;
        if (writer) {
            if (!current.isEmpty()) {
                archive_write_finish_entry(writer.get());
                if (currentIsFile) // half a file is worth nothing
                    QFile::remove(current);
            }
            archive_write_close(writer.get());
        }
        writer.reset();
        reader.reset();
    }

    const QString archivePath;
    const QString outputFolder;
    const std::atomic<bool>& canceled;
    Stage stage = Stage::Open;
    short result = 0;
    const bool ownThread;
    bool relativeNames = false; // the thread works in the output folder
    QString root;
    QSet<QString> checkedFolders; // relative paths of folders known to be no links
    QString current; // entry being written, while its data is copied
    bool currentIsFile = false;
    QSet<QString> writtenFiles; // the only targets hard links may take
    ReadArchive reader;
    WriteArchive writer;
};

DiskExtractor::DiskExtractor(const QString& archivePath, const QString& outputFolder, QObject* parent,
                             bool singleThreaded)
    : QObject(parent), archivePath(archivePath), outputFolder(outputFolder), singleThreaded(singleThreaded)
{
    if (!singleThreaded)
        worker = std::make_unique<WorkerThread>(QStringLiteral("DiskExtractor"));
}

DiskExtractor::~DiskExtractor()
{
    canceled = true;
    worker.reset();
    job.reset();
}

void DiskExtractor::start()
{
    if (started)
        return;
    started = true;
    if (singleThreaded) {
        QTimer::singleShot(0, this, &DiskExtractor::runStep);
        return;
    }
    worker->post([this, archivePath = archivePath, outputFolder = outputFolder] {
        Job work(archivePath, outputFolder, canceled, true);
        work.step(-1);
        const short code = work.code();
        // The extractor outlives this job (its destructor waits for the
        // thread); a report still queued when it dies is dropped with it.
        if (code != canceledCode)
            QMetaObject::invokeMethod(this, [this, code] { report(code); }, Qt::QueuedConnection);
    });
}

void DiskExtractor::runStep()
{
    if (!job)
        job = std::make_unique<Job>(archivePath, outputFolder, canceled, false);
    if (job->step(sliceMs)) {
        QTimer::singleShot(0, this, &DiskExtractor::runStep);
        return;
    }
    const short code = job->code();
    job.reset();
    report(code);
}

void DiskExtractor::report(short code)
{
    if (reported)
        return;
    reported = true;
    // Nothing of this object may be touched after the emit: a receiver may
    // delete it.
    if (code == 0)
        emit finished();
    else
        emit error(code);
}

} // namespace QArchive
