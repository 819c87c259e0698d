#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Every start of an outside program goes through here, so tests can see what
// would be started without starting Garmin's programs or the installer.
class ProgramLauncher
{
public:
    enum class Mode {
        Blocking, // started and waited for, up to 30 s to start and 30 s to end
        Detached
    };
    // Environment::launcher, called instead of starting anything; its answer stands for "started".
    using Recorder = std::function<bool(const QString& program, const QStringList& arguments, Mode mode)>;

    // Runs "killall" with the process name and waits for it; the outcome is
    // of no interest (no such process is the usual case).
    static void killAll(const QString& processName);

    // Hands an installer package to the desktop: "open -W" on macOS,
    // "xdg-open" elsewhere. Not waited for.
    static bool openInstaller(const QString& packagePath);

    // Starts a one-text command detached. It splits at blanks outside double
    // quotes, so a quoted path with blanks stays whole. An empty command
    // starts nothing.
    static bool startDetached(const QString& command);
};
