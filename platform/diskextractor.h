#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class WorkerThread;

namespace QArchive {

// Unpacks an archive (every format and filter libarchive reads) into an
// output folder, keeping the entries' modification times and permissions.
//
// Threaded (singleThreaded false): the constructor starts a thread of the
// extractor's own and start() queues the work on it. Single-threaded: start()
// queues the work on the caller's event loop, which gets control back between
// entries (and between blocks of a large entry), so the window stays live
// without any nested event loop.
//
// Either way exactly one of finished() and error() ends an extraction, and both
// are emitted on the thread the extractor lives on. Entries written before a
// failure stay on disk; only the partly written file of the failing entry is
// removed. Files that would not fit on the output folder's volume fail the
// extraction with NoSpace before anything is written; a write that finds the
// volume or the user's quota full fails it with NoSpace too. Deleting the
// extractor at any time stops the work and waits for the thread; nothing is
// emitted afterwards. Receivers release it with deleteLater() from inside its
// signals.
//
// What an archive may write, all of it below the output folder:
// - folders and regular files at their relative path; an existing file of the
//   same path is replaced, an existing folder keeps its own times and
//   permissions, and set-user/group-ID bits are dropped;
// - symbolic links with a relative target whose ".." elements all stand at its
//   start and climb no higher than the output folder ("../a/b" from a link in
//   a subfolder); an absolute target or a ".." later in the target is refused,
//   because links created before it could make it lead elsewhere;
// - hard links to a regular file this same extraction has written.
// Refused, failing the extraction with UnsafeEntry before anything of that
// entry is written: absolute names, names with a ".." element, any other
// link, devices, pipes and sockets, and any entry whose path runs through a
// symbolic link.
class DiskExtractor : public QObject
{
    Q_OBJECT

public:
    // Codes of error(short).
    enum Error : short {
        ArchiveMissing = 1,       // the archive file does not exist
        ArchiveUnreadable = 2,    // not an archive, unsupported, damaged or truncated
        OutputFolderMissing = 3,  // the output folder does not exist or is no folder
        UnsafeEntry = 4,          // an entry would land outside the output folder (see above)
        PasswordRequired = 5,     // an entry is encrypted
        WriteFailed = 6,          // creating or writing an entry on disk failed
        NoSpace = 7,              // no room for the files, or a write found the volume or quota full
    };
    Q_ENUM(Error)

    DiskExtractor(const QString& archivePath, const QString& outputFolder,
                  QObject* parent = nullptr, bool singleThreaded = false);
    ~DiskExtractor() override;

    // Returns at once; the work begins when the working thread's event loop
    // (the caller's, when single-threaded) runs again. Only the first call counts.
    void start();

signals:
    void finished();
    void error(short code);

private:
    class Job;

    void runStep();
    void report(short code);

    QString archivePath;
    QString outputFolder;
    bool singleThreaded;
    bool started = false;
    bool reported = false;
    std::atomic<bool> canceled{false};
    std::unique_ptr<Job> job;               // single-threaded work in progress
    std::unique_ptr<WorkerThread> worker;   // threaded mode only
};

} // namespace QArchive
