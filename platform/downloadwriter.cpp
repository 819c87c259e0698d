/*
 * A thread that writes downloaded bytes to a file through a fixed ring buffer. append() on the
 * caller's thread copies into the free part starting at head, and run() writes the used part
 * starting at its tail; the two share head, used, starved, finishing and stopping under one mutex.
 * When append() finds the buffer full it sets starved, and the next write that frees room emits
 * roomAvailable(). finish() lets run() drain the buffer and emit done(ok); release() or the
 * destructor stops it at once, with no done().
 */
#include "downloadwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Small enough that room comes back soon after the hand-off was full.
constexpr qint64 largestWrite = qint64(1) << 20;

qint64 posixWrite(int fd, const char* data, qint64 size)
{
    return ::write(fd, data, size_t(size));
}
}

DownloadWriter::DownloadWriter(const QString& path, WriteFunction writeFunction, qint64 capacity, QObject* parent)
    : QThread(parent),
      capacity(capacity),
      buffer(new char[size_t(capacity)]),
      write(writeFunction ? std::move(writeFunction) : WriteFunction(posixWrite))
{
    setObjectName(QStringLiteral("DownloadWriter"));
    // On failure fd stays negative, so run() skips its loop and emits done(false).
    fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

DownloadWriter::~DownloadWriter()
{
    {
        QMutexLocker lock(&mutex);
        stopping = true;
        wake.wakeAll();
    }
    wait();
    if (fd >= 0)
        ::close(fd);
}

qint64 DownloadWriter::append(QIODevice* source)
{
    qint64 taken = 0;
    // A finished network reply reads -1 once it is empty, so only what it has is asked for.
    while (source->bytesAvailable() > 0) {
        qint64 at = 0;
        qint64 room = 0;
        {
            QMutexLocker lock(&mutex);
            if (used == capacity) {
                starved = true;
                break;
            }
            at = head;
            // Only the contiguous stretch up to the buffer's end is offered: with capacity 8, head
            // 6 and used 3, room is min(5, 2) = 2, and the wrapped part is filled on the next
            // pass.
            room = std::min(capacity - used, capacity - head);
        }
        // The writer never touches the free part, so it is filled unlocked.
        const qint64 count = source->read(buffer.get() + at, std::min(room, source->bytesAvailable()));
        if (count < 0)
            return -1;
        if (count == 0)
            break;
        {
            QMutexLocker lock(&mutex);
            // With head 6 and count 2 this gives (6 + 2) % 8 = 0, back at the start.
            head = (head + count) % capacity;
            used += count;
            wake.wakeOne();
        }
        taken += count;
    }
    return taken;
}

void DownloadWriter::finish()
{
    QMutexLocker lock(&mutex);
    finishing = true;
    wake.wakeOne();
}

void DownloadWriter::release()
{
    {
        QMutexLocker lock(&mutex);
        stopping = true;
        wake.wakeOne();
    }
    // Held by the application until then, so that it goes at the latest with it.
    setParent(QCoreApplication::instance());
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    // A thread that never started, or has already finished, sends no further finished(), so it is
    // deleted now.
    if (isFinished() || !isRunning())
        deleteLater();
}

void DownloadWriter::run()
{
    bool ok = fd >= 0;
    bool stopped = false;
    while (ok) {
        const char* data = nullptr;
        qint64 count = 0;
        {
            QMutexLocker lock(&mutex);
            while (used == 0 && !finishing && !stopping)
                wake.wait(&mutex);
            stopped = stopping;
            if (stopped || used == 0)
                break;
            // With head 1, used 3 and capacity 8, tail is 6 and count is min(3, 2, 1 MiB) = 2,
            // ending at the buffer's end.
            const qint64 tail = (head - used + capacity) % capacity;
            data = buffer.get() + tail;
            count = std::min({used, capacity - tail, largestWrite});
        }
        if (!writeAll(data, count)) {
            ok = false;
            break;
        }
        bool report = false;
        {
            QMutexLocker lock(&mutex);
            // Room is given back only after the write, so append() cannot overwrite bytes still
            // being written.
            used -= count;
            report = starved;
            starved = false;
        }
        if (report)
            emit roomAvailable();
    }
    // Closing can still report a failed write-back (a network file system).
    if (fd >= 0 && ::close(fd) != 0)
        ok = false;
    fd = -1;
    // A stopped writer reports nothing.
    if (!stopped)
        emit done(ok);
}

bool DownloadWriter::writeAll(const char* data, qint64 size)
{
    while (size > 0) {
        errno = 0;
        const qint64 written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a failure, so the loop cannot spin without progress.
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}
