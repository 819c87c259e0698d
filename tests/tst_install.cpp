/*
 * Installs the build tree into a temporary prefix once, with cmake --install, and then checks that
 * prefix: each expected file is there, the desktop entry and metainfo pass their command-line
 * validators, and the installed program, started offscreen with a driver plugin, writes out French
 * page text. The helper run starts every external program, merges its output channels and hands
 * back the combined text as the failure message. initTestCase has to succeed first, because every
 * later slot reads from the same prefix, which QTemporaryDir deletes together with the test
 * object.
 */
#include "testsupport.h"

#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// Reverse-domain id shared by the desktop entry, metainfo and icon file names; every path built
// from it must match what the install step writes.
const QString appId = QStringLiteral("example.quarlomaps.QuarloUpdate");

// Runs a program to its end; its output is the message when it fails.
bool run(const QString& program, const QStringList& arguments, QString* output,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    // Merged channels let readAll collect stderr as well, so a tool's complaints end up in the
    // failure message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Ends well before the suite's own limit, so a hang shows as a failure.
    const bool finished = process.waitForStarted() && process.waitForFinished(120000);
    // A program that did not finish in time is killed so it does not outlive the test; readAll
    // afterwards still picks up whatever it had printed.
    if (!finished)
        process.kill();
    *output = QStringLiteral("%1 %2:\n%3").arg(program, arguments.join(QLatin1Char(' ')),
                                                QString::fromUtf8(process.readAll()) + process.errorString());
    // A crash or a nonzero exit code counts as failure even when the program finished within the
    // limit.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
}

// The Linux form of the program's bundle: cmake --install into a prefix.
class TestInstall : public QObject
{
    Q_OBJECT

private:
    // One prefix for the whole suite, filled by initTestCase and removed along with the test
    // object.
    QTemporaryDir prefix;

    // Resolves the relative paths of the data tables against the prefix, e.g. bin/quarloupdate
    // becomes <prefix>/bin/quarloupdate.
    QString installed(const QString& path) const { return prefix.filePath(path); }

private slots:
    void initTestCase()
    {
        QVERIFY(prefix.isValid());
        QString output;
        // CMAKE_COMMAND_PATH and QUARLOUPDATE_BUILD_DIR come in as build-time macros; a failing
        // install ends the test case here with cmake's own output.
        QVERIFY2(run(QStringLiteral(CMAKE_COMMAND_PATH),
                     {QStringLiteral("--install"), QStringLiteral(QUARLOUPDATE_BUILD_DIR), QStringLiteral("--prefix"), prefix.path()},
                     &output),
                 qPrintable(output));
    }

    void installedFiles_data()
    {
        QTest::addColumn<QString>("path");
        // Each row is a path relative to the prefix; the icon rows cover the scalable icon and two
        // fixed sizes.
        QTest::newRow("program") << "bin/quarloupdate";
        QTest::newRow("French catalogue") << "share/quarloupdate/translations/quarloupdate_fr.qm";
        QTest::newRow("English catalogue") << "share/quarloupdate/translations/quarloupdate_en.qm";
        QTest::newRow("desktop entry") << "share/applications/" + appId + ".desktop";
        QTest::newRow("metainfo") << "share/metainfo/" + appId + ".metainfo.xml";
        QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/" + appId + ".svg";
        QTest::newRow("small icon") << "share/icons/hicolor/16x16/apps/" + appId + ".png";
        QTest::newRow("large icon") << "share/icons/hicolor/256x256/apps/" + appId + ".png";
    }

    void installedFiles()
    {
        QFETCH(QString, path);
        // isFile also rejects a directory of the same name; the path itself is the message on
        // failure.
        QVERIFY2(QFileInfo(installed(path)).isFile(), qPrintable(path));
    }

    void debianToolsAcceptTheDesktopFiles_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop entry") << "desktop-file-validate"
                                       << QStringList{"share/applications/" + appId + ".desktop"};
        // --no-net keeps the metainfo check offline, so its result does not depend on reaching the
        // network.
        QTest::newRow("metainfo") << "appstreamcli"
                                  << QStringList{"validate", "--no-net", "share/metainfo/" + appId + ".metainfo.xml"};
    }

    void debianToolsAcceptTheDesktopFiles()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        // The tool is looked up on PATH; an empty result fails with a hint to the setup script
        // instead of a less clear start error from QProcess.
        const QString program = QStandardPaths::findExecutable(tool);
        QVERIFY2(!program.isEmpty(), qPrintable(tool + QStringLiteral(" is missing: run scripts/setup.sh")));
        // In each row the last argument is the file to check, so only that one is turned into a
        // path inside the prefix.
        arguments.last() = installed(arguments.last());
        QString output;
        QVERIFY2(run(program, arguments, &output), qPrintable(output));
    }

    // The installed program, unchanged, walked by the driver plugin: page 0,
    // then French, from the catalogue in the installed share folder.
    void installedProgramSpeaksFrench()
    {
        const QString qtFolder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
        // The program reads a catalogue from Qt's translations folder before the installed one, so
        // a file there would decide the result in place of the installed catalogue.
        if (QFile::exists(qtFolder + QStringLiteral("/quarloupdate_fr.qm")))
            QSKIP("Qt's translations folder holds a catalogue of its own, which the program reads first");

        const QString texts = prefix.filePath(QStringLiteral("texts.txt"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without the override, the program has to find its catalogue the way an installed copy
        // does, in the prefix's share folder.
        environment.remove(QStringLiteral("QUARLOUPDATE_TRANSLATIONS_DIR"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(DRIVER_PLUGIN_DIR));
        // Loads the driver plugin as a generic plugin; the texts it walks go to the file named by
        // QUARLOUPDATE_DRIVER_OUT, which the test reads below.
        environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("quarloupdatedriver:probe"));
        environment.insert(QStringLiteral("QUARLOUPDATE_DRIVER_OUT"), texts);
        // The service and the probe stay at the closed local port the test set up.
        QString output;
        QVERIFY2(run(installed(QStringLiteral("bin/quarloupdate")), {}, &output, environment), qPrintable(output));

        QFile file(texts);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(output));
        const QString shown = QString::fromUtf8(file.readAll());
        // The first line names the page shown; the two French strings that follow would not match
        // if English had been loaded.
        QVERIFY2(shown.startsWith(QLatin1String("HighSpeedConnectionRequiredPage\n")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("SUIVANT ≻")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("connexion Internet haut débit")), qPrintable(shown));
    }
};

QUARLO_TEST_MAIN(TestInstall)
#include "tst_install.moc"
