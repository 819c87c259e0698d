#pragma once

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <memory>

class QIODevice;

// Writes a download into its file on a thread of its own, so that a slow disk
// never holds up the thread that reads the network. The data goes through a
// bounded hand-off: append() takes only what fits, and after it has found the
// hand-off full, roomAvailable() tells when the writer has made room. The
// reader leaves the rest unread meanwhile, which holds the sender back.
//
// done() comes once: true after finish() when every byte is written and the
// file is closed, false at the first failed write (or when the file could not
// be opened). Destroying a running writer stops it and waits for the write
// under way; release() instead stops it and lets it delete itself once its
// thread has ended, so that a write held up by the disk keeps nobody waiting.
class DownloadWriter : public QThread
{
    Q_OBJECT

public:
    // Stands for write(2) on the file; lets tests fill or hold up the disk.
    using WriteFunction = std::function<qint64(int fd, const char* data, qint64 size)>;

    static constexpr qint64 defaultCapacity = qint64(4) << 20;

    // Creates or empties `path` at once; start() then runs the writer.
    explicit DownloadWriter(const QString& path, WriteFunction writeFunction = WriteFunction(),
                            qint64 capacity = defaultCapacity, QObject* parent = nullptr);
    ~DownloadWriter() override;

    // Moves what `source` has into the hand-off, as far as there is room.
    // Returns the bytes taken, or -1 when reading `source` fails.
    qint64 append(QIODevice* source);
    // No more data comes: the rest is written and the file closed.
    void finish();
    // Stops after the write under way, without reporting; the writer is then
    // the application's and deletes itself when its thread has ended.
    void release();

signals:
    // The hand-off has room again after append() found it full.
    void roomAvailable();
    void done(bool ok);

protected:
    void run() override;

private:
    bool writeAll(const char* data, qint64 size);

    const qint64 capacity;
    const std::unique_ptr<char[]> buffer;
    const WriteFunction write;
    int fd = -1;

    QMutex mutex;
    QWaitCondition wake;
    qint64 head = 0;      // where the next byte comes in
    qint64 used = 0;      // bytes waiting to be written
    bool starved = false; // append() found no room since the last report
    bool finishing = false;
    bool stopping = false;
};
