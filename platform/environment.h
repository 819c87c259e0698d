#pragma once

#include "downloadwriter.h"
#include "mountedvolume.h"
#include "programlauncher.h"
#include "qtfilecopier.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// What the program takes from the machine around it and tests or the demo
// replace: the download and report timings, free space, file operations, the
// mounted volumes and the starts of outside programs. A default-built value is
// the program's own; an empty function means the real operation. Questions to
// a card read it on worker threads, so the current value is handed out as a
// copy under a lock, and a function here may be called from any thread.
class Environment
{
public:
    using VolumesFunction = std::function<QList<MountedVolume>()>;
    using RemovableFunction = std::function<bool(const QString& rootPath)>;

    int downloadTickMs = 1000;   // the download pages' progress tick
    int stallTimeoutMs = 60000;  // a download's silence limit, and its size probe's
    int reportTimeoutMs = 60000; // a version report's silence limit
    int cardAnswerMs = 5000;     // how long a card may take to answer before it counts as gone

    std::function<qint64(const QString& path)> freeSpace;              // empty: QStorageInfo
    std::function<bool(const QString& from, const QString& to)> rename; // installation folder moves; empty: QDir::rename
    std::function<bool(const QString& path)> removeMap;               // one uninstalled map folder
    QtFileCopier::WriteFunction cardWrite;                            // how the card pages' copiers write
    DownloadWriter::WriteFunction downloadWrite;                      // how the download pages' writers write
    ProgramLauncher::Recorder launcher;                               // called instead of starting a program
    VolumesFunction volumes;                                          // instead of the mount table
    RemovableFunction removable;                                      // instead of the sysfs rule

    static Environment current();
    static void set(const Environment& environment);
    // Changes some fields of the current value.
    static void change(const std::function<void(Environment&)>& edit);
    // Back to the program's own.
    static void reset();

    // Puts back, when it ends, what was current when it began.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::unique_ptr<const Environment> saved;
    };
};
