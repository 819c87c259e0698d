#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class WorkerThread;

// Copies one file at a time on a worker thread of its own (in the kernel where
// the file systems allow, else in blocks of 1 MiB), writes the destination out
// to the device as it goes and flushes it before reporting success (a card is
// taken out right after). Progress counts the bytes already on the device.
//
// Signals of a request, all emitted on the copier's own thread:
// stateChanged(Busy), dataTransferProgress() at most every 200 ms and once
// more with the full count at the end, then on success done(false) and
// stateChanged(Idle); on failure error(id, code, false), then, from a later
// turn of the event loop, done(true) and stateChanged(Idle). The copier is
// idle again as error() is emitted, so a receiver may copy() anew from there,
// and it may also delete the copier there.
//
// The copier never waits for a decision, so `stopped` is always false and
// every error ends its request.
class QtFileCopier : public QObject
{
    Q_OBJECT

public:
    enum CopyFlag {
        NoFlags = 0x0,
        Unattended = 0x1,          // an existing destination is overwritten
        RecreateDestination = 0x2, // a destination that cannot be opened is removed and made anew
        MakeLinks = 0x4,           // accepted, without effect
        FollowLinks = 0x8,         // copy what a linked source points to; without it the link is re-created
    };
    Q_DECLARE_FLAGS(CopyFlags, CopyFlag)
    Q_FLAG(CopyFlags)

    // The numbers are shown to users as "(E-n)"; never renumber.
    enum Error {
        NoCopyError = 0,
        SourceMissing = 1,            // the source does not exist
        DestinationPresent = 2,       // the destination exists and Unattended is not given
        SourceIsDirectory = 3,        // the source turned into a folder after copy()
        SourceNotDirectory = 4,       // not produced: folder requests are not offered
        DestinationParentMissing = 5, // not produced: folder requests are not offered
        DirectoryCreateFailed = 6,    // not produced: folder requests are not offered
        SourceOpenFailed = 7,         // the source cannot be opened for reading
        DestinationOpenFailed = 8,    // the destination cannot be opened for writing (after removing it, with RecreateDestination)
        DestinationRemoveFailed = 9,  // with RecreateDestination: it cannot be opened nor removed
        LinkCreateFailed = 10,        // a linked source cannot be re-created as a link
        SourceReadFailed = 11,        // reading the source failed
        DestinationWriteFailed = 12,  // writing or flushing the destination failed, e.g. a full disk
        SourceRemoveFailed = 13,      // not produced: moves are not offered
        CopyCanceled = 14,            // the copier was destroyed during the copy; never emitted
    };
    Q_ENUM(Error)

    enum State { Idle, Busy };
    Q_ENUM(State)

    // Stands for write(2) on the destination; lets tests fill a disk.
    using WriteFunction = std::function<qint64(int fd, const char* data, qint64 size)>;

    explicit QtFileCopier(QObject* parent = nullptr);
    ~QtFileCopier() override; // stops a running copy, removes its partial destination and waits

    // Queues the copy and returns its request id, or -1 when the copier is
    // busy or the source is a folder (then nothing is emitted).
    int copy(const QString& source, const QString& destination, CopyFlags flags = NoFlags);

    State state() const { return currentState; }
    void setWriteFunction(WriteFunction function) { writeFunction = std::move(function); }

signals:
    void stateChanged(QtFileCopier::State state);
    void dataTransferProgress(int id, qint64 progress);
    void error(int id, QtFileCopier::Error error, bool stopped);
    void done(bool error);

private:
    void requestEnded(int id, Error code);
    void announceEnd(bool failed);

    int nextId = 0;
    State currentState = Idle;
    WriteFunction writeFunction;
    std::atomic<bool> canceled{false};
    std::unique_ptr<WorkerThread> worker; // made by the first copy()
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QtFileCopier::CopyFlags)
