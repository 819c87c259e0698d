/*
 * Tests ProgramLauncher through the launcher hook held in Environment. init installs a recorder
 * that stores each call and returns recorderAnswer instead of starting anything, and cleanup
 * removes it. The tests check the program, arguments and mode that killAll, openInstaller and
 * startDetached hand over, how quoted command lines are split, that empty commands start nothing,
 * and that the hook's answer is returned. One test removes the hook so that a real script runs.
 */
#include "environment.h"
#include "programlauncher.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// One launch as the hook received it.
struct Call
{
    QString program;
    QStringList arguments;
    ProgramLauncher::Mode mode;
};
}

class TestProgramLauncher : public QObject
{
    Q_OBJECT

private:
    QList<Call> calls;
    // What the hook returns for every call. It is reset to true before each test.
    bool recorderAnswer = true;

private slots:
    void init()
    {
        calls.clear();
        recorderAnswer = true;
        Environment::change([&](Environment& e) {
            e.launcher = [this](const QString& program, const QStringList& arguments, ProgramLauncher::Mode mode) {
                calls.append({program, arguments, mode});
                return recorderAnswer;
            };
        });
    }

    void cleanup()
    {
        // Removing the hook after each test leaves later tests without the recorder.
        Environment::change([](Environment& e) { e.launcher = nullptr; });
    }

    void killAllWaitsForKillall()
    {
        ProgramLauncher::killAll(QStringLiteral("BaseCamp"));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].program, QStringLiteral("killall"));
        QCOMPARE(calls[0].arguments, QStringList{QStringLiteral("BaseCamp")});
        QVERIFY(calls[0].mode == ProgramLauncher::Mode::Blocking);
    }

    void installerIsHandedToTheDesktop()
    {
        // The path contains a blank, so it must arrive as a single argument.
        const QString package = QStringLiteral("/home/jo doe/Downloads/install_basecamp.pkg");
        QVERIFY(ProgramLauncher::openInstaller(package));
        QCOMPARE(calls.size(), 1);
#ifdef Q_OS_MACOS
        QCOMPARE(calls[0].program, QStringLiteral("open"));
        QCOMPARE(calls[0].arguments, (QStringList{QStringLiteral("-W"), package}));
#else
        QCOMPARE(calls[0].program, QStringLiteral("xdg-open"));
        QCOMPARE(calls[0].arguments, QStringList{package});
#endif
        QVERIFY(calls[0].mode == ProgramLauncher::Mode::Detached);
    }

    void detachedCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");

        QTest::newRow("quoted path with blanks")
            << QStringLiteral("\"/Applications/Garmin BaseCamp.app/Contents/MacOS/BaseCamp\"")
            << QStringLiteral("/Applications/Garmin BaseCamp.app/Contents/MacOS/BaseCamp") << QStringList();
        // Double slashes inside quotes are kept as written, not tidied.
        QTest::newRow("quoted path below home")
            << QStringLiteral("\"/home/jo doe//Applications/Garmin MapInstall.app/Contents/MacOS/MapInstall\"")
            << QStringLiteral("/home/jo doe//Applications/Garmin MapInstall.app/Contents/MacOS/MapInstall")
            << QStringList();
        // Without quotes, the path splits at the blank into a program and one argument.
        QTest::newRow("unquoted splits at blanks")
            << QStringLiteral("/opt/Garmin BaseCamp") << QStringLiteral("/opt/Garmin")
            << QStringList{QStringLiteral("BaseCamp")};
        // Each quoted part stays whole, blanks included. The unquoted z becomes its own argument.
        QTest::newRow("quoted program and argument")
            << QStringLiteral("\"/opt/a b/run\" \"x y\" z") << QStringLiteral("/opt/a b/run")
            << QStringList{QStringLiteral("x y"), QStringLiteral("z")};
    }

    void detachedCommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QVERIFY(ProgramLauncher::startDetached(command));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].program, program);
        QCOMPARE(calls[0].arguments, arguments);
        QVERIFY(calls[0].mode == ProgramLauncher::Mode::Detached);
    }

    void emptyCommandStartsNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        // A pair of quotes with nothing inside counts as no program, so the hook is never called.
        QTest::newRow("empty quotes") << QStringLiteral("\"\"");
    }

    void emptyCommandStartsNothing()
    {
        QFETCH(QString, command);
        QVERIFY(!ProgramLauncher::startDetached(command));
        QVERIFY(calls.isEmpty());
    }

    void recorderAnswerIsPassedOn()
    {
        recorderAnswer = false;
        // Both calls still reach the hook, which is why there are two calls, and each returns the
        // hook's false.
        QVERIFY(!ProgramLauncher::startDetached(QStringLiteral("\"/opt/x y\"")));
        QVERIFY(!ProgramLauncher::openInstaller(QStringLiteral("/tmp/p.pkg")));
        QCOMPARE(calls.size(), 2);
    }

    // Without a recorder a real program runs: a script whose path has a blank
    // leaves a mark, proving the path reached the system whole.
    void realDetachedStart()
    {
        // With no hook set, ProgramLauncher starts real processes.
        Environment::change([](Environment& e) { e.launcher = nullptr; });
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString script = dir.filePath(QStringLiteral("Garmin Tool"));
        const QString mark = dir.filePath(QStringLiteral("started"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The script creates "started" next to itself through dirname of $0. The mark only appears
        // if the path with its blank was run as one program.
        file.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QVERIFY(ProgramLauncher::startDetached(QLatin1Char('"') + script + QLatin1Char('"')));
        // The started process runs on its own, so the test polls for the mark.
        QTRY_VERIFY(QFile::exists(mark));
        // Starting a program that does not exist must report failure.
        QVERIFY(!ProgramLauncher::startDetached(QStringLiteral("\"") + dir.filePath(QStringLiteral("missing tool")) + QStringLiteral("\"")));
    }
};

QUARLO_TEST_MAIN(TestProgramLauncher)
#include "tst_programlauncher.moc"
