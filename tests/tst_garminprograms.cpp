/*
 * Checks when Core reports Garmin BaseCamp as installed, judged by the version of a bundle that
 * installBaseCamp places under the scratch home, and the quoted executable paths Core then hands
 * out for BaseCamp and MapInstall.
 */
#include "core.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

// Runs with a scratch HOME; /Applications does not exist on this system, so the
// home folder's bundle is the one found. Core keeps the first paths for the run,
// so the order of these cases matters: every "false" case comes first.
class TestGarminPrograms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A system-wide /Applications could supply its own bundle and make the home-folder
        // expectations below wrong.
        QVERIFY2(!QFile::exists(QStringLiteral("/Applications")), "this test needs a system without /Applications");
    }

    void tooOldOrMissing_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("4.6.1") << "4.6.1";
        QTest::newRow("4.6") << "4.6";
        QTest::newRow("empty") << "";
        QTest::newRow("not a version") << "beta";
    }

    void tooOldOrMissing()
    {
        QFETCH(QString, version);
        // Checked before installing, so each row needs the empty-version install at the end of the
        // previous row to have left Core reporting nothing.
        QVERIFY(!Core::instance()->isGarminBaseCampInstalled());
        QVERIFY(installBaseCamp(version));
        QVERIFY(!Core::instance()->isGarminBaseCampInstalled());
        QVERIFY(Core::instance()->getBaseCampExecutable().isEmpty());
        QVERIFY(Core::instance()->getMapInstallExecutable().isEmpty());
        QVERIFY(installBaseCamp(QString()));
    }

    void recentEnough_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("4.6.2") << "4.6.2";
        QTest::newRow("4.6.10") << "4.6.10";
        QTest::newRow("4.7") << "4.7";
    }

    void recentEnough()
    {
        QFETCH(QString, version);
        QVERIFY(installBaseCamp(version));
        QVERIFY(Core::instance()->isGarminBaseCampInstalled());
        const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
        // The comparison is exact: the path is wrapped in double quotes and joins home and
        // Applications with a double slash.
        QCOMPARE(Core::instance()->getBaseCampExecutable(),
                 QStringLiteral("\"") + home + QStringLiteral("//Applications/Garmin BaseCamp.app/Contents/MacOS/BaseCamp\""));
        QCOMPARE(Core::instance()->getMapInstallExecutable(),
                 QStringLiteral("\"") + home + QStringLiteral("//Applications/Garmin MapInstall.app/Contents/MacOS/MapInstall\""));
    }

    void pathsAreFilledOnce()
    {
        const QString before = Core::instance()->getBaseCampExecutable();
        // Needs a recentEnough row to have run first, since the paths are filled only once.
        QVERIFY(!before.isEmpty());
        const QString oldHome = QString::fromUtf8(qgetenv("HOME"));
        QTemporaryDir otherHome;
        // A second home with a newer bundle: Core still reports it installed, but the executable
        // path must stay the one found first.
        qputenv("HOME", otherHome.path().toUtf8());
        QVERIFY(installBaseCamp(QStringLiteral("4.8")));
        QVERIFY(Core::instance()->isGarminBaseCampInstalled());
        QCOMPARE(Core::instance()->getBaseCampExecutable(), before);
        qputenv("HOME", oldHome.toUtf8());
    }
};

QUARLO_TEST_MAIN(TestGarminPrograms)
#include "tst_garminprograms.moc"
