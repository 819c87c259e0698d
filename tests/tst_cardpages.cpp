/*
 * Checks the pages that follow a card choice: the two version notices, the eject page and the
 * new-version report, each shown alone in a PageHost. The program reads its volumes from the
 * mounted list through Environment::volumes, sends http links to links, and talks to a local
 * VendorService. init resets Core to a product with two card parts, North and South, with version
 * 2019.2.0 against 2020.1.0, the card root set, and two mounted volumes: the system disk and the
 * card. The eject tests run single poll passes through ejectPoll. The report tests stall or fail
 * the update_info_sd request at the service and watch the Next button.
 */
#include "core.h"
#include "dialoganswerer.h"
#include "ejectsdpage.h"
#include "environment.h"
#include "failingreport.h"
#include "guarded.h"
#include "mountedvolume.h"
#include "pagehost.h"
#include "productinfo.h"
#include "testsupport.h"
#include "urlcatcher.h"
#include "vendorservice.h"
#include "volumesource.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
// Card root used in init and in the eject rows, which vary its case and its device.
const QString cardRoot = QStringLiteral("/media/user/GARMIN");
// Request key that tests stall or fail at the service to hold back the new-version report.
const QString reportKey = QStringLiteral("/api/v2/?action=update_info_sd");
}

// Lets QList<MountedVolume> serve as a QTest data column in ejectWaitsForTheCard_data.
Q_DECLARE_METATYPE(MountedVolume)


class TestCardPages : public QObject
{
    Q_OBJECT

private:
    PageHost* host = nullptr;
    VendorService* service = nullptr;
    // The volume list the program sees. The poller reads it on its own thread, so it is kept in
    // Guarded.
    Guarded<QList<MountedVolume>> mounted;
    // Collects the links the pages open once initTestCase makes it the http handler.
    UrlCatcher links;

    QWidget* currentPage() const { return host->page(); }
    bool shows(Core::PageIndexes index) const { return Core::instance()->currentPageIndex() == index; }

    void click(const char* button) const
    {
        auto* target = currentPage()->findChild<QPushButton*>(QLatin1String(button));
        QVERIFY2(target, button);
        QTest::mouseClick(target, Qt::LeftButton);
    }

    QString label(const char* name) const
    {
        auto* widget = currentPage()->findChild<QLabel*>(QLatin1String(name));
        // An absent label gives an empty string, so a contains check fails instead of
        // dereferencing null.
        return widget ? widget->text() : QString();
    }

    // One pass, waited for: it asks the volumes on the poller's thread.
    void ejectPoll() const
    {
        // If the page is deleted during the pass, the QPointer goes null and the wait below ends
        // instead of touching a freed page.
        const QPointer<EjectSDPage> polled = qobject_cast<EjectSDPage*>(currentPage());
        polled->onDrivePollTimerTimeout();
        QTRY_VERIFY(!polled || !polled->isPolling());
    }

private slots:
    void initTestCase()
    {
        service = new VendorService(VendorService::Sizes::small(), this);
        QVERIFY(service->listen());
        qputenv("QUARLOUPDATE_SERVICE_URL", service->baseUrl().toString().toUtf8());
        // Each volume query returns whatever mounted holds at that moment, so a test changes the
        // volumes just by assigning to it.
        Environment::change([&](Environment& e) { e.volumes = [this]() { return mounted.get(); }; });
        // http links go to links.open instead of a browser.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &links, "open");
        quietInternetProbe();
        host = new PageHost({QStringLiteral("SDUpdatesAvailablePage"), QStringLiteral("NoSDUpdatesAvailablePage"),
                             QStringLiteral("EjectSDPage"), QStringLiteral("InformNewSDVersionPage")});
    }

    void cleanupTestCase()
    {
        delete host;
        Environment::reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void init()
    {
        auto* info = new ProductInfo;
        info->productName = QStringLiteral("QuarloMaps Alps");
        // Two card parts, so the eject loop returns to InsertSD once before the last-part pages.
        info->subproductsSD = {{QStringLiteral("North"), QUrl(), QString(), 7101},
                               {QStringLiteral("South"), QUrl(), QString(), 7102}};
        info->sdVersion = QVersionNumber(2019, 2, 0);
        info->latestVersion = QVersionNumber(2020, 1, 0);
        info->changelogUrl = service->url(QStringLiteral("/pages/changelog.html"));
        Core* core = Core::instance();
        core->setProductInformation(info);
        core->setCurrentSubproduct(0);
        core->setCurrentSDRoot(cardRoot);
        core->setSuccessfulSDUpdate(false);
        // The system disk and the card on /dev/sdb1 at cardRoot. cardPartLoop removes the last
        // entry to eject the card.
        mounted = {mountedVolume(QStringLiteral("/"), "/dev/nvme0n1p2"), mountedVolume(cardRoot, "/dev/sdb1")};
        // Without this, a stall or fault set by one test would hold up the next test's report.
        service->clearFaults();
        service->clearRequests();
    }

    void cleanup() { resetDialogAnswers(); }

    void versionsShown_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("update available") << int(Core::SDUpdatesAvailablePageIndex);
        QTest::newRow("up to date") << int(Core::NoSDUpdatesAvailablePageIndex);
    }

    void versionsShown()
    {
        QFETCH(int, page);
        Core::instance()->setPage(Core::PageIndexes(page));
        const QString text = label("InfoLabel");
        const QString bold = QStringLiteral("<span style=\" font-weight:600;\">");
        // The versions come from init, and each sits inside the bold span. The tags are checked
        // along with the text.
        QVERIFY2(text.contains(QStringLiteral("Your version: ") + bold + QStringLiteral("2019.2.0<br/>")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Available version: ") + bold + QStringLiteral("2020.1.0</span>")), qPrintable(text));
    }

    void noticeButtons_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("next");
        QTest::newRow("11 SKIP") << int(Core::SDUpdatesAvailablePageIndex) << "SkipButton" << int(Core::EjectSDPageIndex);
        QTest::newRow("11 UPDATE NOW") << int(Core::SDUpdatesAvailablePageIndex) << "UpdateNowButton"
                                       << int(Core::DownloadMapSDPageIndex);
        QTest::newRow("12 NEXT") << int(Core::NoSDUpdatesAvailablePageIndex) << "NextButton" << int(Core::EjectSDPageIndex);
        QTest::newRow("12 REINSTALL MAP") << int(Core::NoSDUpdatesAvailablePageIndex) << "ReinstallButton"
                                          << int(Core::DownloadMapSDPageIndex);
    }

    void noticeButtons()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        QFETCH(int, next);
        Core::instance()->setPage(Core::PageIndexes(page));
        // The row's button name becomes the object name that findChild looks for.
        click(button.toLatin1().constData());
        QCOMPARE(int(Core::instance()->currentPageIndex()), next);
    }

    void whatsChangedOpensTheChangeLog()
    {
        Core::instance()->setPage(Core::SDUpdatesAvailablePageIndex);
        click("WhatsChangedButton");
        // value(0) is an empty URL when nothing was opened, so the compare fails rather than
        // indexing an empty list.
        QCOMPARE(links.opened.value(0), Core::instance()->productInformation()->changelogUrl);
        // Opening the change log leaves the page where it is.
        QVERIFY(shows(Core::SDUpdatesAvailablePageIndex));
    }

    void ejectWaitsForTheCard_data()
    {
        QTest::addColumn<QList<MountedVolume>>("stillMounted");
        QTest::addColumn<bool>("waits");
        // The page keeps waiting while a ready volume sits at exactly cardRoot, whatever its
        // device. A root that differs only in case, a volume that is not ready, or no volume at
        // all each count as ejected.
        QTest::newRow("card there") << QList<MountedVolume>{mountedVolume(cardRoot, "/dev/sdb1")} << true;
        QTest::newRow("another card at the same root") << QList<MountedVolume>{mountedVolume(cardRoot, "/dev/sdc1")} << true;
        QTest::newRow("root differs in case") << QList<MountedVolume>{mountedVolume(cardRoot.toLower(), "/dev/sdb1")} << false;
        QTest::newRow("not ready") << QList<MountedVolume>{mountedVolume(cardRoot, "/dev/sdb1", QString(), false)} << false;
        QTest::newRow("gone") << QList<MountedVolume>{} << false;
    }

    void ejectWaitsForTheCard()
    {
        QFETCH(QList<MountedVolume>, stillMounted);
        QFETCH(bool, waits);
        Core::instance()->setPage(Core::EjectSDPageIndex);
        mounted = stillMounted;
        ejectPoll();
        QCOMPARE(shows(Core::EjectSDPageIndex), waits);
        // Leaving the eject page also moves on from card part 0 to 1.
        QCOMPARE(Core::instance()->currentSubproduct(), waits ? 0u : 1u);
    }

    void ejectPollRunsByItself()
    {
        Core::instance()->setPage(Core::EjectSDPageIndex);
        // No explicit pass here: the page's own timer must poll and reach InsertSD within 3 s.
        mounted->clear();
        QTRY_VERIFY_WITH_TIMEOUT(shows(Core::InsertSDPageIndex), 3000);
    }

    void cardPartLoop_data()
    {
        QTest::addColumn<bool>("cardWritten");
        QTest::addColumn<int>("last");
        QTest::newRow("a card written") << true << int(Core::InformNewSDVersionPageIndex);
        QTest::newRow("nothing written") << false << int(Core::ViewMapOnPCPageIndex);
    }

    void cardPartLoop()
    {
        QFETCH(bool, cardWritten);
        QFETCH(int, last);
        Core* core = Core::instance();
        core->setSuccessfulSDUpdate(cardWritten);
        core->setPage(Core::EjectSDPageIndex);
        // Removing the card leaves only the system disk. The first pass moves to part 1 and
        // InsertSD. The second, still without a card, moves to part 2, past both parts, and the
        // page reached depends on whether a card was written.
        mounted->removeLast();
        ejectPoll();
        QVERIFY(shows(Core::InsertSDPageIndex));
        QCOMPARE(core->currentSubproduct(), 1u);

        core->setPage(Core::EjectSDPageIndex);
        ejectPoll();
        QCOMPARE(core->currentSubproduct(), 2u);
        QCOMPARE(int(core->currentPageIndex()), last);
    }

    void newVersionReport()
    {
        // The report is expected to carry latestVersion split into parts, so 3.2.0 gives major 3,
        // minor 2 and update 0; the old 3.1.0 is not sent.
        Core::instance()->productInformation()->sdVersion = QVersionNumber(3, 1, 0);
        Core::instance()->productInformation()->latestVersion = QVersionNumber(3, 2, 0);
        Core::instance()->setPage(Core::InformNewSDVersionPageIndex);
        auto* next = currentPage()->findChild<QPushButton*>(QStringLiteral("NextButton"));
        // Next starts disabled; it turns on once the report has gone through.
        QVERIFY(!next->isEnabled());
        QVERIFY(label("InfoLabel").contains(QStringLiteral("QuarloMaps Alps")));
        QVERIFY(label("InfoLabel").contains(QStringLiteral(" is now at version 3.2.0.</p>")));

        QTRY_VERIFY(next->isEnabled());
        const auto reports = service->requests(QLatin1String(VendorService::apiPath), QStringLiteral("update_info_sd"));
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().query,
                 (QList<QPair<QString, QString>>{{"action", "update_info_sd"},
                                                  {"sd_version_major", "3"},
                                                  {"sd_version_minor", "2"},
                                                  {"sd_version_update", "0"},
                                                  {"language", Core::lang()}}));
        // A successful report opens no box.
        QCOMPARE(answeredPopupCount(), 0);
        click("NextButton");
        QVERIFY(shows(Core::ViewMapOnPCPageIndex));
    }

    void productNameShownAsItIs()
    {
        // Markers inside the record's name are text, not places for the version.
        service->setStall(reportKey);
        // The expected text keeps %1 and %2 exactly as typed, followed by the version from init,
        // 2020.1.0.
        Core::instance()->productInformation()->productName = QStringLiteral("Alps %1 %2");
        Core::instance()->setPage(Core::InformNewSDVersionPageIndex);
        const QString text = label("InfoLabel");
        QVERIFY2(text.contains(QStringLiteral(">Alps %1 %2</span>")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(" is now at version 2020.1.0.</p>")), qPrintable(text));
        // Leaving the page ends the test without waiting out the stalled report.
        Core::instance()->setPage(Core::EjectSDPageIndex);
    }

    void nextWaitsForTheReport()
    {
        service->setStall(reportKey);
        Core::instance()->setPage(Core::InformNewSDVersionPageIndex);
        auto* next = currentPage()->findChild<QPushButton*>(QStringLiteral("NextButton"));
        QTRY_COMPARE(service->requests(QLatin1String(VendorService::apiPath), QStringLiteral("update_info_sd")).size(), 1);
        // Next must still be off after 200 ms with the reply held back.
        QTest::qWait(200);
        QVERIFY(!next->isEnabled());
        // Leaving the page drops the stalled reply with it.
        Core::instance()->setPage(Core::EjectSDPageIndex);
    }

    // Rows come from FailingReport::addRows and carry the silent flag fetched below.
    void failedReportShownOnceAndSentAgain_data() { FailingReport::addRows(); }

    void failedReportShownOnceAndSentAgain()
    {
        QFETCH(bool, silent);
        // failing is bound to reportKey on this service, with the row's silent flag.
        const FailingReport failing(*service, reportKey, silent);
        auto box = answerNextPopup(PopupAnswer::Right);
        Core::instance()->setPage(Core::InformNewSDVersionPageIndex);
        auto* next = currentPage()->findChild<QPushButton*>(QStringLiteral("NextButton"));
        // The failure opens one box, answered with its right button.
        QTRY_VERIFY(box->answered);
        QCOMPARE(box->text, QStringLiteral("Updating new map version information failed."));
        // Next turns on after the failure, and the report is sent a second time. After a further
        // 200 ms there are still exactly two requests and one box, so the resend neither repeats
        // nor raises a second error.
        QTRY_VERIFY(next->isEnabled());
        QTRY_COMPARE(service->requests(QLatin1String(VendorService::apiPath), QStringLiteral("update_info_sd")).size(), 2);
        QTest::qWait(200);
        QCOMPARE(answeredPopupCount(), 1);
        QCOMPARE(service->requests(QLatin1String(VendorService::apiPath), QStringLiteral("update_info_sd")).size(), 2);
        click("NextButton");
        QVERIFY(shows(Core::ViewMapOnPCPageIndex));
    }
};

QUARLO_TEST_MAIN(TestCardPages)
#include "tst_cardpages.moc"
