#include "qtfilecopier.h"

#include "workerthread.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <cerrno>
#include <climits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Error = QtFileCopier::Error;

const qint64 blockSize = 1024 * 1024;
const qint64 flushChunk = 8 * 1024 * 1024;
const qint64 progressIntervalMs = 200;

struct Request {
    QByteArray source;
    QByteArray destination;
    QtFileCopier::CopyFlags flags;
    QtFileCopier::WriteFunction write;
};

class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(Descriptor&& other) noexcept : fd(other.fd) { other.fd = -1; }
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(fd, other.fd);
        return *this;
    }

    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }
    int close()
    {
        const int result = ::close(fd);
        fd = -1;
        return result;
    }

private:
    int fd;
};

qint64 posixWrite(int fd, const char* data, qint64 size)
{
    qint64 written;
    do
        written = ::write(fd, data, size_t(size));
    while (written < 0 && errno == EINTR);
    return written;
}

// Writes the destination out as the copy goes: the page cache would take a
// whole image in seconds and leave minutes of writing to the final fsync, with
// the progress long at its end. Write-out of each chunk starts once it is
// copied and is awaited one chunk later, so at most two chunks are unwritten.
class DeviceFlush
{
public:
    explicit DeviceFlush(int fd) : fd(fd) {}

    // False when writing out failed.
    bool written(qint64 copied)
    {
        if (copied - started < flushChunk)
            return true;
        if (sync_file_range(fd, started, copied - started, SYNC_FILE_RANGE_WRITE) != 0)
            return wholeFile(copied);
        if (started > done
            && sync_file_range(fd, done, started - done,
                               SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER)
                   != 0)
            return wholeFile(copied);
        done = started;
        started = copied;
        return true;
    }

    qint64 onDevice() const { return done; }

private:
    // Where ranges cannot be written out on their own.
    bool wholeFile(qint64 copied)
    {
        if (fdatasync(fd) != 0)
            return false;
        done = started = copied;
        return true;
    }

    const int fd;
    qint64 started = 0; // write-out started up to here
    qint64 done = 0;    // on the device up to here
};

// Only plain files and links are ever removed: never a folder or a device
// that someone named as the destination.
bool removeFileOrLink(const QByteArray& path)
{
    struct stat info;
    if (lstat(path.constData(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
        return false;
    return unlink(path.constData()) == 0;
}

// Opens a plain file for writing, emptied. A link in the last place is not
// followed, and a pipe without reader does not block the thread.
Descriptor openDestination(const QByteArray& path)
{
    Descriptor out(open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
    struct stat info;
    if (out.isOpen() && (fstat(out.get(), &info) != 0 || !S_ISREG(info.st_mode)))
        return Descriptor();
    return out;
}

Error copyLink(const Request& request)
{
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = readlink(request.source.constData(), target.data(), size_t(target.size()));
    if (length < 0)
        return QtFileCopier::SourceOpenFailed;
    target.truncate(int(length));
    struct stat info;
    if (lstat(request.destination.constData(), &info) == 0) {
        if (!(request.flags & QtFileCopier::Unattended))
            return QtFileCopier::DestinationPresent;
        if (!removeFileOrLink(request.destination))
            return QtFileCopier::LinkCreateFailed;
    }
    if (symlink(target.constData(), request.destination.constData()) != 0)
        return QtFileCopier::LinkCreateFailed;
    return QtFileCopier::NoCopyError;
}

// The whole request, on the worker thread. Once the destination is opened,
// every failure removes it again.
Error copyFile(const Request& request, const std::atomic<bool>& canceled,
               const std::function<void(qint64)>& progress)
{
    const bool follow = request.flags & QtFileCopier::FollowLinks;
    struct stat sourceInfo;
    if ((follow ? stat : lstat)(request.source.constData(), &sourceInfo) != 0)
        return QtFileCopier::SourceMissing;
    if (S_ISLNK(sourceInfo.st_mode))
        return copyLink(request);
    if (S_ISDIR(sourceInfo.st_mode))
        return QtFileCopier::SourceIsDirectory;

    struct stat destinationInfo;
    if (!(request.flags & QtFileCopier::Unattended) && lstat(request.destination.constData(), &destinationInfo) == 0)
        return QtFileCopier::DestinationPresent;

    Descriptor in(open(request.source.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.isOpen() || fstat(in.get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
        return QtFileCopier::SourceOpenFailed;

    Descriptor out = openDestination(request.destination);
    if (!out.isOpen()) {
        if (!(request.flags & QtFileCopier::RecreateDestination))
            return QtFileCopier::DestinationOpenFailed;
        if (!removeFileOrLink(request.destination))
            return QtFileCopier::DestinationRemoveFailed;
        out = openDestination(request.destination);
        if (!out.isOpen())
            return QtFileCopier::DestinationOpenFailed;
    }

    const auto failed = [&](Error code) {
        out.close();
        unlink(request.destination.constData());
        return code;
    };
    posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    // The injected write stands for write(2), so tests take the plain path.
    bool inKernel = !request.write;
    const QtFileCopier::WriteFunction write = request.write ? request.write : posixWrite;
    std::vector<char> buffer;
    DeviceFlush flush(out.get());
    qint64 copied = 0;
    qint64 reported = 0;
    QElapsedTimer sinceReport;
    sinceReport.start();
    for (;;) {
        if (canceled.load())
            return failed(QtFileCopier::CopyCanceled);
        ssize_t got = 0;
        if (inKernel) {
            got = copy_file_range(in.get(), nullptr, out.get(), nullptr, size_t(flushChunk), 0);
            // Across file systems, or one that cannot: a failed call copied
            // nothing, and read and write go on and name a failing side.
            if (got < 0) {
                inKernel = false;
                continue;
            }
        } else {
            if (buffer.empty())
                buffer.resize(size_t(blockSize));
            do
                got = read(in.get(), buffer.data(), buffer.size());
            while (got < 0 && errno == EINTR);
            if (got < 0)
                return failed(QtFileCopier::SourceReadFailed);
            for (qint64 done = 0; done < got;) {
                const qint64 written = write(out.get(), buffer.data() + done, got - done);
                if (written <= 0)
                    return failed(QtFileCopier::DestinationWriteFailed);
                done += written;
            }
        }
        if (got == 0)
            break;
        copied += got;
        if (!flush.written(copied))
            return failed(QtFileCopier::DestinationWriteFailed);
        // Progress counts what is on the device, not what sits in memory.
        if (flush.onDevice() > reported && sinceReport.elapsed() >= progressIntervalMs) {
            reported = flush.onDevice();
            progress(reported);
            sinceReport.restart();
        }
    }
    // The data must be on the device before anyone is told to take it out.
    if (fsync(out.get()) != 0)
        return failed(QtFileCopier::DestinationWriteFailed);
    fchmod(out.get(), sourceInfo.st_mode & 0777); // a FAT card keeps no modes; not a failure
    if (out.close() != 0)
        return failed(QtFileCopier::DestinationWriteFailed);
    progress(copied);
    return QtFileCopier::NoCopyError;
}

} // namespace

QtFileCopier::QtFileCopier(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<QtFileCopier::Error>("QtFileCopier::Error");
    qRegisterMetaType<QtFileCopier::State>("QtFileCopier::State");
}

QtFileCopier::~QtFileCopier()
{
    canceled = true;
    worker.reset();
}

int QtFileCopier::copy(const QString& source, const QString& destination, CopyFlags flags)
{
    if (currentState == Busy || QFileInfo(source).isDir())
        return -1;
    if (!worker)
        worker = std::make_unique<WorkerThread>(QStringLiteral("QtFileCopier"));
    const int id = nextId++;
    currentState = Busy;
    // Queued, like every signal here: a receiver may delete the copier.
    QMetaObject::invokeMethod(this, [this] { emit stateChanged(Busy); }, Qt::QueuedConnection);

    Request request{QFile::encodeName(source), QFile::encodeName(destination), flags, writeFunction};
    // The copier outlives every job (its destructor waits for the thread);
    // reports still queued when it dies are dropped with it.
    worker->post([this, id, request] {
        const auto progress = [this, id](qint64 bytes) {
            QMetaObject::invokeMethod(this, [this, id, bytes] { emit dataTransferProgress(id, bytes); },
                                      Qt::QueuedConnection);
        };
        const Error code = copyFile(request, canceled, progress);
        if (code != CopyCanceled)
            QMetaObject::invokeMethod(this, [this, id, code] { requestEnded(id, code); }, Qt::QueuedConnection);
    });
    return id;
}

void QtFileCopier::requestEnded(int id, Error code)
{
    currentState = Idle;
    if (code == NoCopyError) {
        announceEnd(false);
        return;
    }
    // done(true) comes from a later turn of the event loop, so it also reaches
    // a question that the error handler keeps open; it is dropped if the
    // handler deletes the copier. Nothing of this object is touched after the emit.
    QMetaObject::invokeMethod(this, [this] { announceEnd(true); }, Qt::QueuedConnection);
    emit error(id, code, false);
}

void QtFileCopier::announceEnd(bool failed)
{
    const QPointer<QtFileCopier> alive(this);
    emit done(failed);
    if (alive)
        emit stateChanged(Idle);
}
