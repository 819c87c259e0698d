/*
 * Checks the computer version flow: which page follows the first check page, what version it
 * stores and what the pages' labels say. Only four pages are hosted. Program launches are replaced
 * by a hook that records each command line. Each test places map folders with Info.xml files under
 * the maps install location. It then reads the host's visited pages and its PC_MAP_VERSION
 * property.
 */
#include "core.h"
#include "dialoganswerer.h"
#include "environment.h"
#include "pagehost.h"
#include "productinfo.h"
#include "programlauncher.h"
#include "testsupport.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {
void installMap(const QString& folder, const QByteArray& fid, const QByteArray& subProductName)
{
    // The folder's Info.xml holds the given fid and subproduct name; the version is read from that
    // name, as in "Pyrenees 2019.2".
    QVERIFY(writeFile(Core::mapsInstallLocation() + QLatin1Char('/') + folder + QStringLiteral("/Info.xml"),
                      infoXml(fid, subProductName)));
}
}

class TestPCVersionCheck : public QObject
{
    Q_OBJECT

    PageHost* host = nullptr;
    // Each launch recorded as the program followed by its arguments, separated by blanks.
    QStringList launched;

    ProductInfo* record() const { return Core::instance()->productInformation(); }
    QString label(const char* name) const { return host->page()->findChild<QLabel*>(QLatin1String(name))->text(); }

    void runCloseGarmin()
    {
        Core::instance()->setPage(Core::CloseGarminPageIndex);
        // Clearing after setPage means visited() lists only the page the check moves on to.
        host->clear();
        QTRY_VERIFY(!host->visited().isEmpty());
    }

private slots:
    void initTestCase()
    {
        Environment::change([&](Environment& e) {
            e.launcher = [this](const QString& program, const QStringList& arguments, ProgramLauncher::Mode) {
                launched.append(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
                // Reports success without starting anything.
                return true;
            };
        });
        host = new PageHost({QStringLiteral("CloseGarminPage"), QStringLiteral("PCUpdatesAvailablePage"),
                             QStringLiteral("NoPCUpdatesAvailablePage"), QStringLiteral("InformNewPCVersionPage")});
    }

    void cleanupTestCase()
    {
        delete host;
        Environment::reset();
    }

    void init()
    {
        auto* info = new ProductInfo;
        info->pcFormat = true;
        info->productName = QStringLiteral("QuarloMaps Pyrenees");
        info->subproductPC.fids = {7201, 7202};
        info->latestVersion = QVersionNumber(2020, 1);
        Core::instance()->setProductInformation(info);
        // Wipes installed maps, so only the maps a test writes are found.
        QDir(Core::mapsInstallLocation()).removeRecursively();
        // A marker value; a test that still reads "unchanged" knows the flow never wrote the
        // version.
        host->setProperty("PC_MAP_VERSION", QStringLiteral("unchanged"));
        launched.clear();
    }

    void cleanup()
    {
        Core::instance()->setPage(Core::ThankYouPageIndex);
        resetDialogAnswers();
    }

    void routeByInstalledVersion_data()
    {
        QTest::addColumn<QByteArray>("installed");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("shown");
        QTest::newRow("older") << QByteArray("Pyrenees 2019.2") << "2020.1" << 23 << "2019.2";
        // Installed and latest versions that are equal go to the same page as a newer installed
        // version: 24.
        QTest::newRow("equal") << QByteArray("Pyrenees 2020.1") << "2020.1" << 24 << "2020.1";
        QTest::newRow("newer") << QByteArray("Pyrenees 2021.1") << "2020.1" << 24 << "2021.1";
        // A name without a version also gives page 24 and stores an empty version.
        QTest::newRow("unreadable") << QByteArray("Pyrenees") << "2020.1" << 24 << "";
        // This row expects the same page as "older", so "2019.10" counts as below a latest version
        // of "2019.10.0".
        QTest::newRow("2019.10 against 2019.10.0") << QByteArray("Pyrenees 2019.10") << "2019.10.0" << 23 << "2019.10";
    }

    void routeByInstalledVersion()
    {
        QFETCH(QByteArray, installed);
        QFETCH(QString, latest);
        QFETCH(int, page);
        QFETCH(QString, shown);
        record()->latestVersion = QVersionNumber::fromString(latest);
        // A map with another fid and one with an fid that is not a number, neither of which may
        // affect the result.
        installMap(QStringLiteral("QuarloMaps Other.gmap"), "9999", "Other 1999.1");
        installMap(QStringLiteral("QuarloMaps Broken.gmap"), "x", "Broken 1999.1");
        installMap(QStringLiteral("QuarloMaps Pyrenees East.gmap"), "7202", installed);
        runCloseGarmin();
        QCOMPARE(launched, QStringList{QStringLiteral("killall BaseCamp")});
        QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::PageIndexes(page)});
        QCOMPARE(host->property("PC_MAP_VERSION").toString(), shown);
        const QString versions = label("InfoLabel");
        // The installed version ends its bold span's line with <br/>, and the latest version
        // closes its span.
        QVERIFY2(versions.contains(QStringLiteral("font-weight:600;\">") + shown + QStringLiteral("<br/>")), qPrintable(versions));
        QVERIFY(versions.contains(QStringLiteral("font-weight:600;\">") + record()->latestVersion.toString() + QStringLiteral("</span>")));
    }

    void firstInstalledMapOfTheProductDecides()
    {
        installMap(QStringLiteral("QuarloMaps Pyrenees East.gmap"), "7201", "Pyrenees 2019.2");
        installMap(QStringLiteral("QuarloMaps Pyrenees West.gmap"), "7202", "Pyrenees 2020.1");
        // Reads the listing order instead of assuming one, then expects the first listed map to
        // decide.
        const QStringList listed = Core::getInstalledQuarloMaps();
        QCOMPARE(listed.size(), 2);
        const bool olderFirst = listed.first().contains(QLatin1String("East"));
        runCloseGarmin();
        QCOMPARE(host->property("PC_MAP_VERSION").toString(), QString::fromLatin1(olderFirst ? "2019.2" : "2020.1"));
        QCOMPARE(host->visited().first(),
                 olderFirst ? Core::PCUpdatesAvailablePageIndex : Core::NoPCUpdatesAvailablePageIndex);
    }

    void noMapOfTheProductGoesToTheDownload_data()
    {
        QTest::addColumn<bool>("installSomething");
        QTest::addColumn<bool>("noFamilyIds");
        QTest::newRow("no maps") << false << false;
        QTest::newRow("only other maps") << true << false;
        QTest::newRow("no family IDs") << true << true;
    }

    void noMapOfTheProductGoesToTheDownload()
    {
        QFETCH(bool, installSomething);
        QFETCH(bool, noFamilyIds);
        if (installSomething)
            installMap(QStringLiteral("QuarloMaps Pyrenees East.gmap"), noFamilyIds ? "7201" : "1234", "Pyrenees 2019.2");
        if (noFamilyIds)
            record()->subproductPC.fids.clear();
        runCloseGarmin();
        QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::DownloadMapPCPageIndex});
        // The download page is reached without any version being stored.
        QCOMPARE(host->property("PC_MAP_VERSION").toString(), QStringLiteral("unchanged"));
    }

    void cardProductIsAskedFirst_data()
    {
        QTest::addColumn<bool>("install");
        QTest::addColumn<int>("page");
        QTest::newRow("YES searches") << true << int(Core::PCUpdatesAvailablePageIndex);
        QTest::newRow("NO leaves") << false << int(Core::MajorReleaseAvailablePageIndex);
    }

    void cardProductIsAskedFirst()
    {
        QFETCH(bool, install);
        QFETCH(int, page);
        // A record that is not in computer format makes the check ask first whether to install on
        // the computer.
        record()->pcFormat = false;
        installMap(QStringLiteral("QuarloMaps Pyrenees East.gmap"), "7201", "Pyrenees 2019.2");
        auto box = answerNextPopup(install ? PopupAnswer::Right : PopupAnswer::Left);
        runCloseGarmin();
        QVERIFY(box->answered);
        QCOMPARE(box->header, QStringLiteral("INSTALL MAP ON %1?").arg(Core::macOrPC()));
        QCOMPARE(box->text, QStringLiteral("Would you like to install the map on your %1 without having to insert the "
                                           "preprogrammed card every time?").arg(Core::macOrPC()));
        QVERIFY(box->warningShown);
        QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::PageIndexes(page)});
        // Only YES searches the installed maps and stores 2019.2.
        QCOMPARE(host->property("PC_MAP_VERSION").toString(), QString::fromLatin1(install ? "2019.2" : "unchanged"));
    }

    void buttonsLeadOn_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("next");
        // Rows are the page number, the button and the page expected after the click.
        QTest::newRow("23 SKIP") << 23 << "SkipButton" << 26;
        QTest::newRow("23 UPDATE NOW") << 23 << "UpdateNowButton" << 25;
        QTest::newRow("24 REINSTALL MAP") << 24 << "ReinstallButton" << 25;
        QTest::newRow("24 NEXT") << 24 << "NextButton" << 26;
        QTest::newRow("15 NEXT") << 15 << "NextButton" << 26;
    }

    void buttonsLeadOn()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        QFETCH(int, next);
        Core::instance()->setPage(Core::PageIndexes(page));
        host->clear();
        QTest::mouseClick(host->page()->findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::PageIndexes(next)});
    }

    void whatsChangedStaysOnThePage()
    {
        // With an empty changelog address, the click must neither move to another page nor close
        // this one.
        record()->changelogUrl = QUrl();
        Core::instance()->setPage(Core::PCUpdatesAvailablePageIndex);
        host->clear();
        QTest::mouseClick(host->page()->findChild<QPushButton*>(QStringLiteral("WhatsChangedButton")), Qt::LeftButton);
        QVERIFY(host->visited().isEmpty());
        QVERIFY(host->page<QWidget>());
    }

    void newVersionPageNamesProductHostAndVersion()
    {
        // A marker inside the name is shown as it is.
        record()->productName = QStringLiteral("Pyrenees %1");
        Core::instance()->setPage(Core::InformNewPCVersionPageIndex);
        const QString text = label("InfoLabel");
        QVERIFY2(text.contains(QStringLiteral(">Pyrenees %1</span>")), qPrintable(text));
        // The label names the host through Core::macOrPC().
        QVERIFY(text.contains(QStringLiteral("on your %1 is now at version").arg(Core::macOrPC())));
        QVERIFY(text.contains(QStringLiteral(">2020.1</span>.")));
    }
};

QUARLO_TEST_MAIN(TestPCVersionCheck)
#include "tst_pcversioncheck.moc"
