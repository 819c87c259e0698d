/*
 * Sends every program start through launch(), which lets the Environment's launcher answer instead
 * of anything being started.
 */
#include "programlauncher.h"

#include "environment.h"

#include <QProcess>

namespace {
constexpr int waitMilliseconds = 30000;

bool launch(const QString& program, const QStringList& arguments, ProgramLauncher::Mode mode)
{
    if (program.isEmpty())
        return false;
    if (const ProgramLauncher::Recorder recorder = Environment::current().launcher)
        return recorder(program, arguments, mode);
    if (mode == ProgramLauncher::Mode::Detached)
        return QProcess::startDetached(program, arguments);
    QProcess process;
    process.start(program, arguments, QIODevice::ReadWrite);
    // Only whether it started is returned: an end not reached within the wait, or a failing exit,
    // still counts as success.
    const bool started = process.waitForStarted(waitMilliseconds);
    process.waitForFinished(waitMilliseconds);
    return started;
}
}

void ProgramLauncher::killAll(const QString& processName)
{
    launch(QStringLiteral("killall"), {processName}, Mode::Blocking);
}

bool ProgramLauncher::openInstaller(const QString& packagePath)
{
#ifdef Q_OS_MACOS
    return launch(QStringLiteral("open"), {QStringLiteral("-W"), packagePath}, Mode::Detached);
#else
    return launch(QStringLiteral("xdg-open"), {packagePath}, Mode::Detached);
#endif
}

bool ProgramLauncher::startDetached(const QString& command)
{
    QStringList arguments = QProcess::splitCommand(command);
    if (arguments.isEmpty())
        return false;
    // The first word is the program and the rest its arguments; a command that splits to nothing
    // was refused above.
    const QString program = arguments.takeFirst();
    return launch(program, arguments, Mode::Detached);
}
