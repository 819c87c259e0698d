/*
 * Tests the SD map download page by running it against a local VendorService that serves the map
 * image and records every request. The Environment hooks for free space, mounted volumes, card
 * writes and time-outs are replaced with lambdas that read this class's fields, so a test can
 * change the machine's state while the page runs. Before each test, init() clears the service's
 * faults, grants 1 TiB of space, makes a fresh empty card folder, registers it as the chosen and
 * mounted card and reloads the product record. Each test then calls start() and waits for ended().
 * It checks the pages visited, the HEAD and GET counts, the card's files, the transfer_sd reports,
 * the popups and the sleep state; cleanup() then resets the popup answers, the card write hook and
 * the sleep state.
 */
#include "callgate.h"
#include "cardcall.h"
#include "core.h"
#include "dialoganswerer.h"
#include "downloadmapsdpage.h"
#include "environment.h"
#include "failingreport.h"
#include "guarded.h"
#include "mountedvolume.h"
#include "pagehost.h"
#include "productinfo.h"
#include "stallwatch.h"
#include "testsupport.h"
#include "vendorservice.h"
#include "volumesource.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Path of the image on the service; faults, wrong checksums and the request counts of requests()
// are all keyed on it.
const QString imagePath = QLatin1String(VendorService::northImagePath);
// Key of the transfer_sd report request, used to stall the report or make it fail.
const QString reportKey = QStringLiteral("/api/v2/?action=transfer_sd");
// Start of the copy failure question; the copy error tests expect it followed by "\n(E-n)" with
// the error number.
const QString copyFailed = QStringLiteral("The transfer to preprogrammed card failed. Would you like to try again?");

}

// Holds the fake machine state that the Environment hooks read, so tests change a field and the
// page sees it on its next query.
class TestDownloadMapSDPage : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase with this object as parent, and kept for every test.
    VendorService* service = nullptr;
    // Records the pages the Core switches to; visited() is compared after each run and cleared by
    // start().
    PageHost* host = nullptr;
    // One temporary folder for the whole run; each test's card folder is made inside it.
    QTemporaryDir scratch;
    // Set anew by init(); the free-space hook captures this, not the string, so it always compares
    // against the current card.
    QString cardRoot;
    // The volume list the volumes hook returns; init() puts the card last, so tests use last() and
    // removeLast() to change or remove the card.
    Guarded<QList<MountedVolume>> mounted;
    // Free bytes reported for the temporary location; atomic because the hooks read it while tests
    // change it mid-run.
    std::atomic<qint64> tempFree{0};
    // Free bytes reported for the card root; any path other than these two reports -1.
    std::atomic<qint64> cardFree{0};

    // Where a finished copy is expected to leave the image on the card.
    QString cardImage() const { return cardRoot + QStringLiteral("/garmin/gmapsupp.img"); }
    qint64 imageSize() const { return service->file(imagePath).size(); }
    // Counts the recorded image requests with this method; a clean run gives one HEAD probe and
    // one GET download.
    int requests(const QByteArray& method) const
    {
        int count = 0;
        for (const auto& request : service->requests(imagePath))
            count += request.method == method;
        return count;
    }
    // Report requests sent to the API path with action transfer_sd; each finished copy is expected
    // to send one.
    QList<VendorService::Request> reports() const
    {
        return service->requests(QLatin1String(VendorService::apiPath), QStringLiteral("transfer_sd"));
    }

    // The record as the service gives it, with the card version of the tests.
    void loadRecord()
    {
        // Tests that change the served file or its checksum call this again, so the page sees the
        // record as the service now gives it.
        auto* info = new ProductInfo;
        info->setProductInfo(service->record());
        // These versions become the sd_version_major/minor/update fields that
        // cardWrittenAndReported expects in the report.
        info->sdVersion = QVersionNumber(3, 1, 0);
        info->latestVersion = QVersionNumber(3, 2, 0);
        Core::instance()->setProductInformation(info);
    }

    void start()
    {
        // Clearing first keeps ended() and the visited() comparisons from seeing pages of an
        // earlier test.
        host->clear();
        Core::instance()->setPage(Core::DownloadMapSDPageIndex);
    }

    // Whether a question to the card is answered in time.
    bool cardAnswers()
    {
        // Shared so the callback still has valid storage if it arrives after qWaitFor has given
        // up; an empty optional means not answered yet.
        const auto answer = QSharedPointer<std::optional<bool>>::create();
        CardCall::start<bool>(cardRoot, this, []() { return true; },
                              [answer](std::optional<bool> answered) { *answer = answered.value_or(false); });
        return QTest::qWaitFor([answer]() { return answer->has_value(); }) && **answer;
    }

    // True once the page has handed over to another page; for example {DownloadMapSD, EjectSD}
    // gives true, and an empty list gives false.
    bool ended() const { return !host->visited().isEmpty() && host->visited().last() != Core::DownloadMapSDPageIndex; }
    // Null until the host has built the page, so tests check it before use.
    DownloadMapSDPage* page() const { return host->page<DownloadMapSDPage>(); }

private slots:
    void initTestCase()
    {
        quietInternetProbe();
        service = new VendorService(VendorService::Sizes::small(), this);
        QVERIFY(service->listen());
        // Exports the local service's address in this variable before any page is created.
        qputenv("QUARLOUPDATE_SERVICE_URL", service->baseUrl().toString().toUtf8());
        const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        Environment::change([&](Environment& e) {
            // Captures this, so later changes to tempFree, cardFree and cardRoot reach the page
            // without installing the hook again.
            e.freeSpace = [this, temp](const QString& path) {
                return path == temp ? tempFree.load() : path == cardRoot ? cardFree.load() : qint64(-1);
            };
            // Returns a copy of the guarded list as it stands at the time of the call.
            e.volumes = [this]() { return mounted.get(); };
        });
        host = new PageHost({QStringLiteral("DownloadMapSDPage")});
    }

    void cleanupTestCase()
    {
        // The host is not parented to this object, so it is deleted here before the Environment is
        // reset.
        delete host;
        Environment::reset();
    }

    void init()
    {
        service->clearFaults();
        service->clearRequests();
        // setWrongMd5 is not undone by clearFaults, so it is turned off here for every test.
        service->setWrongMd5(imagePath, false);
        // 1 << 40 bytes (1 TiB) passes every space rule unless a test lowers it.
        tempFree = cardFree = qint64(1) << 40;
        // The data tag keeps rows apart; for example the row "card full" gives the folder
        // "cardcardfull" once the spaces are removed.
        cardRoot = scratch.filePath(QStringLiteral("card%1").arg(QTest::currentDataTag()).remove(QLatin1Char(' ')));
        // Removes anything left by an earlier run of the same row before the folder is made empty
        // again.
        QDir(cardRoot).removeRecursively();
        QVERIFY(QDir().mkpath(cardRoot));
        Core* core = Core::instance();
        core->setCurrentSubproduct(0);
        core->setCurrentSDRoot(cardRoot);
        // The card as page 9 listed it, mounted at its root.
        const MountedVolume card = mountedVolume(cardRoot, "/dev/sdb1");
        core->setCurrentSDVolume(card);
        // The computer's root disk first and the card last.
        mounted = {mountedVolume(QStringLiteral("/"), "/dev/nvme0n1p2"), card};
        // Cleared so each test's successfulSDUpdate check only sees its own run.
        core->setSuccessfulSDUpdate(false);
        loadRecord();
    }

    void cleanup()
    {
        resetDialogAnswers();
        // Removes the card write hook that some tests install, so that later tests write to the
        // card normally.
        Environment::change([](Environment& e) { e.cardWrite = nullptr; });
        Core::instance()->setPage(Core::PageIndexes(255));
        // Releases any sleep prevention a failed test left, so the next test's isPreventingSleep
        // checks start clean.
        Core::instance()->allowSleep();
    }

    // The normal run: one probe, one download, one copy, one report, and no popup.
    void cardWrittenAndReported()
    {
        QVERIFY(writeFile(cardRoot + QStringLiteral("/old.txt"), "kept"));
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
        QCOMPARE(host->visited(), (QList<Core::PageIndexes>{Core::DownloadMapSDPageIndex, Core::EjectSDPageIndex}));
        QCOMPARE(readFile(cardImage()), service->file(imagePath));
        // Other files on the card are left alone; only the image is replaced.
        QCOMPARE(readFile(cardRoot + QStringLiteral("/old.txt")), QByteArray("kept"));
        QVERIFY(Core::instance()->successfulSDUpdate());
        QVERIFY(!Core::instance()->isPreventingSleep());
        QCOMPARE(requests("HEAD"), 1);
        QCOMPARE(requests("GET"), 1);
        QCOMPARE(reports().size(), 1);
        QCOMPARE(reports().first().query, (QList<QPair<QString, QString>>{{"action", "transfer_sd"},
                                                                          {"product_name_sd", "North"},
                                                                          {"sd_version_major", "3"},
                                                                          {"sd_version_minor", "1"},
                                                                          {"sd_version_update", "0"},
                                                                          {"language", Core::lang()}}));
        QCOMPARE(answeredPopupCount(), 0);
    }

    void spaceRules_data()
    {
        // The temporary location needs three times the image size; for an image of S bytes, a
        // value of 1 leaves 3S - 1 free.
        QTest::addColumn<qint64>("tempShort");   // bytes below three times the size
        QTest::addColumn<qint64>("cardShort");   // bytes below the size, the card's image counted
        // An existing image counts as space, because the copy replaces it.
        QTest::addColumn<qint64>("oldImage");    // size of the card's current image; -1: none
        QTest::addColumn<QString>("message");
        QTest::newRow("both exactly enough") << qint64(0) << qint64(0) << qint64(-1) << QString();
        QTest::newRow("temporary one byte short") << qint64(1) << qint64(0) << qint64(-1) << "temporary";
        QTest::newRow("card one byte short") << qint64(0) << qint64(1) << qint64(-1) << "card";
        QTest::newRow("old image makes it enough") << qint64(0) << qint64(0) << qint64(100) << QString();
        QTest::newRow("old image one byte short") << qint64(0) << qint64(1) << qint64(100) << "card";
    }

    void spaceRules()
    {
        QFETCH(qint64, tempShort);
        QFETCH(qint64, cardShort);
        QFETCH(qint64, oldImage);
        QFETCH(QString, message);
        // Example: with image size S and an old image of 100 bytes, cardFree is S - 100, which is
        // still enough; with cardShort 1 it is S - 101, and the card message is shown.
        const qint64 size = imageSize();
        tempFree = 3 * size - tempShort;
        cardFree = size - qMax<qint64>(oldImage, 0) - cardShort;
        if (oldImage >= 0) {
            QVERIFY(QDir().mkpath(cardRoot + QStringLiteral("/garmin")));
            QVERIFY(writeFile(cardImage(), QByteArray(int(oldImage), 'o')));
        }

        AnsweredDialogPtr box;
        // Answered YES; the callback restores the space while the box is open, so the check after
        // it passes.
        if (!message.isEmpty()) {
            // The temporary folder gets its space while the message is open.
            box = answerNextPopup(PopupAnswer::Right, [this](PopupDialog*) { tempFree = qint64(1) << 40; });
        }
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
        // Too little card space returns to the insert card page before anything is downloaded.
        if (message == QLatin1String("card")) {
            QCOMPARE(box->text, QStringLiteral("Not enough free space on selected drive."));
            QCOMPARE(host->visited().last(), Core::InsertSDPageIndex);
            QCOMPARE(requests("GET"), 0);
            return;
        }
        if (message == QLatin1String("temporary")) {
            QCOMPARE(box->text, QStringLiteral("Not enough free space on main drive for download to temporary location."
                                               "<br/>Temporary location: <b>%1</b>")
                                    .arg(QStandardPaths::writableLocation(QStandardPaths::TempLocation)));
            // YES after the temporary space message probes again, which gives the second HEAD.
            QCOMPARE(requests("HEAD"), 2);
        }
        QCOMPARE(host->visited().last(), Core::EjectSDPageIndex);
        QCOMPARE(requests("GET"), 1);
        QCOMPARE(readFile(cardImage()), service->file(imagePath));
    }

    // Nothing in this program changes the download timers: these are the program's own.
    void timerDefaults()
    {
        // The GET sends 12000 bytes at 20000 bytes per second, about 0.6 s of progress, and then
        // goes silent.
        VendorService::Fault fault;
        fault.method = "GET";
        fault.stall = true;
        fault.stallAfter = 12000;
        fault.bytesPerSecond = 20000; // slow enough for progress reports before the stall
        service->setFault(imagePath, fault);
        // Lists the intervals of the timers registered on the page object, so the test can tell
        // the tick from the stall time-out.
        const auto intervals = [this] {
            QList<int> found;
            for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(page()))
                found.append(timer.interval);
            return found;
        };
        start();
        QTRY_VERIFY(page() && intervals().contains(1000)); // the tick, from the first progress on
        // A tick that sees no progress arms the stall time-out.
        QTRY_VERIFY((page()->progressTick(), intervals().contains(60000)));
        QCOMPARE(intervals().count(1000), 1);
    }

    void emptyImageAddress()
    {
        // With no map address the page goes on to eject without contacting the service.
        Core::instance()->productInformation()->subproductsSD[0].mapUrl = QUrl();
        start();
        QTRY_VERIFY(ended());
        QCOMPARE(host->visited().last(), Core::EjectSDPageIndex);
        // Gives any late request time to reach the service before the count is checked.
        QTest::qWait(100);
        QCOMPARE(service->requests().size(), 0);
    }

    // The HEAD fails with 404 only once, so the probe after YES succeeds and the run completes.
    void failedProbeShownOnceThenYesProbesAgain()
    {
        VendorService::Fault fault;
        fault.method = "HEAD";
        fault.status = 404;
        fault.times = 1;
        service->setFault(imagePath, fault);
        // The first Right closes the error box; the second answers YES to the retry question.
        const auto boxes = answerNextPopups({PopupAnswer::Right, PopupAnswer::Right});
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
        QVERIFY(boxes.at(0)->text.contains(QStringLiteral("Not Found")));
        QCOMPARE(boxes.at(1)->text, QStringLiteral("Download failed. Would you like to try again?"));
        QCOMPARE(answeredPopupCount(), 2);
        QCOMPARE(requests("HEAD"), 2);
        QCOMPARE(host->visited().last(), Core::EjectSDPageIndex);
        QVERIFY(Core::instance()->successfulSDUpdate());
    }

    void everyFailureHasAWayOut_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("heads");
        // A local file address is never probed on the service, so zero HEADs are expected.
        QTest::newRow("local file") << QStringLiteral("file:///dev/zero") << QString() << 0;
        QTest::newRow("probe fails every time") << QString() << QStringLiteral("status") << 1;
        // The probe gets no answer at all, and the short stall time-out below ends it.
        QTest::newRow("silent probe") << QString() << QStringLiteral("silent") << 1;
    }

    // Error boxes have one button; the failure question is answered NO.
    void everyFailureHasAWayOut()
    {
        QFETCH(QString, address);
        QFETCH(QString, fault);
        QFETCH(int, heads);
        const Environment::Scope restore;
        // A 300 ms stall time-out keeps the silent probe row short.
        Environment::change([](Environment& e) { e.stallTimeoutMs = 300; });
        if (!address.isEmpty())
            Core::instance()->productInformation()->subproductsSD[0].mapUrl = QUrl(address);
        VendorService::Fault headFault;
        headFault.method = "HEAD";
        headFault.status = fault == QLatin1String("status") ? 500 : 0;
        headFault.stall = fault == QLatin1String("silent");
        service->setFault(imagePath, headFault);
        // Service rows get an error box and then the retry question, answered NO; the local file
        // row expects only the error box.
        const auto boxes = answerNextPopups(address.isEmpty() ? QList<PopupAnswer>{PopupAnswer::Right, PopupAnswer::Left}
                                                              : QList<PopupAnswer>{PopupAnswer::Right});
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
        QCOMPARE(host->visited().last(), Core::EjectSDPageIndex);
        QCOMPARE(answeredPopupCount(), boxes.size());
        QCOMPARE(boxes.first()->header, QStringLiteral("ERROR"));
        if (boxes.size() > 1)
            QCOMPARE(boxes.last()->text, QStringLiteral("Download failed. Would you like to try again?"));
        QCOMPARE(requests("HEAD"), heads);
        QCOMPARE(requests("GET"), 0);
        QVERIFY(!Core::instance()->successfulSDUpdate());
    }

    // A GET that always fails, with the retry question answered NO, leaves no image on the card
    // and releases sleep.
    void downloadFailureGivesUp()
    {
        VendorService::Fault fault;
        fault.method = "GET";
        fault.status = 500;
        service->setFault(imagePath, fault);
        auto box = answerNextPopup(PopupAnswer::Left);
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
        QCOMPARE(box->text, QStringLiteral("Download failed. Would you like to try again?"));
        QCOMPARE(host->visited().last(), Core::EjectSDPageIndex);
        QVERIFY(!Core::instance()->isPreventingSleep());
        QVERIFY(!QFile::exists(cardImage()));
    }

    void corruptImage()
    {
        // The image's checksum will not match the record, so every download is reported as
        // corrupt.
        service->setWrongMd5(imagePath);
        loadRecord();
        // YES at the first corrupt question starts a second GET; NO at the second gives up.
        const auto boxes = answerNextPopups({PopupAnswer::Right, PopupAnswer::Left});
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
        QCOMPARE(boxes.at(1)->text, QStringLiteral("The downloaded map is corrupt. Would you like to try downloading again?"));
        QCOMPARE(boxes.at(1)->leftLabel, QStringLiteral("NO"));
        QCOMPARE(requests("GET"), 2);
        QCOMPARE(host->visited().last(), Core::EjectSDPageIndex);
        QVERIFY(!Core::instance()->isPreventingSleep());
        QVERIFY(!QFile::exists(cardImage()));
        QVERIFY(!Core::instance()->successfulSDUpdate());
    }

    // The copy is held inside the card write hook so the bar can be inspected mid-copy.
    void copyProgress()
    {
        // 100 bytes, so 29 copied shows 28 (0.29 * 100 is just below 29).
        service->setFile(imagePath, QByteArray(100, 'x'));
        loadRecord();
        std::atomic<bool> release{false};
        Environment::change([&](Environment& e) {
            // Blocks each write until release, for at most 1000 × 5 ms = 5 s.
            e.cardWrite = [&release](int fd, const char* data, qint64 size) -> qint64 {
                for (int i = 0; i < 1000 && !release; ++i)
                    QThread::msleep(5);
                return ::write(fd, data, size_t(size));
            };
        });
        // Stalls the report, so the page stays open after the copy while the bar is checked.
        service->setStall(reportKey);
        start();
        // The download's own progress also reaches 100 %: wait for the copy.
        QTRY_COMPARE_WITH_TIMEOUT(page() ? page()->findChild<QLabel*>(QStringLiteral("InfoLabel"))->text() : QString(),
                                  QStringLiteral("Transferring new map to preprogrammed card..."), 10000);
        auto* bar = page()->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->value(), 0);
        QVERIFY(Core::instance()->isPreventingSleep());
        page()->onCopyProgress(0, 29);
        // The value is truncated, not rounded.
        QCOMPARE(bar->value(), 28);
        release = true;
        // The report arriving shows the copy has ended, and the bar stands at 100.
        QTRY_COMPARE(reports().size(), 1);
        QCOMPARE(bar->value(), 100);
        // Puts back a standard small card image, because init() does not restore the served file
        // for later tests.
        service->setFile(imagePath, VendorService::cardImage(7101, VendorService::Sizes::small().cardImage));
    }

    void copyErrors_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("number");
        // A folder at the image path and a removed card both give E-9; failed writes give E-12.
        QTest::newRow("image name taken by a folder") << "folder" << 9;
        QTest::newRow("card taken out") << "removed" << 9;
        QTest::newRow("card full") << "full" << 12;
    }

    void copyErrors()
    {
        QFETCH(QString, situation);
        QFETCH(int, number);
        const QByteArray old(64, 'o');
        QVERIFY(QDir().mkpath(cardRoot + QStringLiteral("/garmin")));
        if (situation == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(cardImage() + QStringLiteral("/inside")));
        else
            QVERIFY(writeFile(cardImage(), old));
        if (situation == QLatin1String("full"))
            Environment::change([&](Environment& e) {
                // Every write to the card fails.
                e.cardWrite = [](int, const char*, qint64) -> qint64 { return -1; };
            });

        auto box = answerNextPopup(PopupAnswer::Left);
        // The card is taken out once the download is being checked.
        QTimer takeOut;
        // The interval 0 timer runs on each pass of the event loop and stops once it has removed
        // the card, so the card is taken out only once.
        connect(&takeOut, &QTimer::timeout, this, [this, &takeOut]() {
            if (page() && requests("GET") == 1 && page()->findChild<QProgressBar*>()->maximum() == 0) {
                QDir(cardRoot).removeRecursively();
                takeOut.stop();
            }
        });
        if (situation == QLatin1String("removed"))
            takeOut.start(0);
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
        QCOMPARE(box->text, copyFailed + QStringLiteral("\n(E-%1)").arg(number));
        QCOMPARE(box->leftLabel, QStringLiteral("NO"));
        QCOMPARE(box->rightLabel, QStringLiteral("YES"));
        QCOMPARE(host->visited().last(), Core::EjectSDPageIndex);
        QVERIFY(!Core::instance()->isPreventingSleep());
        QVERIFY(!Core::instance()->successfulSDUpdate());
        QCOMPARE(reports().size(), 0);
        if (situation == QLatin1String("removed"))
            QVERIFY(!QFileInfo::exists(cardRoot));
        if (situation == QLatin1String("full"))
            QVERIFY(!QFileInfo::exists(cardImage()));
    }

    void yesCopiesAgainWithoutNewRequest()
    {
        std::atomic<int> calls{0};
        Environment::change([&](Environment& e) {
            e.cardWrite = [&calls](int fd, const char* data, qint64 size) -> qint64 {
                // Only the first write fails; after YES the copy is repeated from the image
                // already downloaded.
                if (calls++ == 0)
                    return -1;
                return ::write(fd, data, size_t(size));
            };
        });
        // The computer is still kept awake when the repeated copy has ended.
        bool awakeAtReport = false;
        // Records the sleep state at the moment the report reaches the service.
        connect(service, &VendorService::requestReceived, this, [&awakeAtReport](const VendorService::Request& request) {
            if (request.action() == QLatin1String("transfer_sd"))
                awakeAtReport = Core::instance()->isPreventingSleep();
        });
        auto box = answerNextPopup(PopupAnswer::Right);
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
        // Disconnects before the test returns, because the lambda refers to a local variable.
        service->disconnect(this);
        QVERIFY(awakeAtReport);
        QCOMPARE(box->text, copyFailed + QStringLiteral("\n(E-12)"));
        QCOMPARE(host->visited().last(), Core::EjectSDPageIndex);
        // The repeat needs no new probe or download.
        QCOMPARE(requests("HEAD"), 1);
        QCOMPARE(requests("GET"), 1);
        QCOMPARE(readFile(cardImage()), service->file(imagePath));
        QVERIFY(Core::instance()->successfulSDUpdate());
        QVERIFY(!Core::instance()->isPreventingSleep());
    }

    // Rows come from FailingReport::addRows and give the column silent.
    void failedReportShownOnceAndSentAgain_data() { FailingReport::addRows(); }

    void failedReportShownOnceAndSentAgain()
    {
        QFETCH(bool, silent);
        // Makes the report at reportKey fail, either with a reply or by staying silent.
        const FailingReport failing(*service, reportKey, silent);
        auto box = answerNextPopup(PopupAnswer::Right);
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
        QCOMPARE(box->text, QStringLiteral("Updating new map version information failed."));
        QCOMPARE(host->visited().last(), Core::EjectSDPageIndex);
        QVERIFY(Core::instance()->successfulSDUpdate());
        QVERIFY(!Core::instance()->isPreventingSleep());
        // The failed report is sent once more with the same query.
        QTRY_COMPARE(reports().size(), 2);
        QCOMPARE(reports().at(1).query, reports().at(0).query);
        QTest::qWait(100);
        // After a short wait, the resend has still not opened a second box.
        QCOMPARE(answeredPopupCount(), 1);
    }

    // A card pulled or unmounted leaves its mount point behind, a folder of
    // the computer's own disk: nothing may be written there.
    void onlyTheChosenCardIsWritten_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("beforeProbe");
        QTest::newRow("card gone before the space rule") << "gone" << true;
        QTest::newRow("card gone during the download") << "gone" << false;
        QTest::newRow("other device at the root before the space rule") << "other" << true;
        QTest::newRow("other device at the root during the download") << "other" << false;
        QTest::newRow("card not ready during the download") << "not ready" << false;
    }

    void onlyTheChosenCardIsWritten()
    {
        QFETCH(QString, change);
        QFETCH(bool, beforeProbe);
        // "gone" drops the card entry, "other" keeps its path but changes the device, and "not
        // ready" marks it not ready.
        const auto pull = [this, change]() {
            if (change == QLatin1String("gone"))
                mounted->removeLast();
            else if (change == QLatin1String("other"))
                mounted->last().device = "/dev/sdc1";
            else
                mounted->last().ready = false;
        };
        QTimer duringDownload;
        // Runs the change once the first GET has been recorded, and then stops.
        connect(&duringDownload, &QTimer::timeout, this, [this, &duringDownload, pull]() {
            if (requests("GET") == 1) {
                pull();
                duringDownload.stop();
            }
        });
        if (beforeProbe)
            pull();
        else
            duringDownload.start(0);

        auto box = answerNextPopup(PopupAnswer::Left);
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
        QCOMPARE(box->text, copyFailed + QStringLiteral("\n(E-9)"));
        QCOMPARE(host->visited().last(), Core::EjectSDPageIndex);
        // A change before the probe stops the run before any download.
        QCOMPARE(requests("GET"), beforeProbe ? 0 : 1);
        QVERIFY(QFileInfo(cardRoot).isDir());
        // The mount point still exists but holds nothing, which shows no write reached the
        // computer's own disk.
        QVERIFY(QDir(cardRoot).isEmpty());
        QVERIFY(!Core::instance()->successfulSDUpdate());
        QVERIFY(!Core::instance()->isPreventingSleep());
        QCOMPARE(reports().size(), 0);
    }

    // A card that stops answering is a card that is gone: the window goes on,
    // nothing is written and no transfer is reported.
    void cardThatStopsAnsweringIsGone_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("beforeDownload");
        QTest::newRow("mount check before the download") << "mount" << true;
        QTest::newRow("free space before the download") << "free space" << true;
        QTest::newRow("mount check before the copy") << "mount" << false;
    }

    void cardThatStopsAnsweringIsGone()
    {
        QFETCH(QString, call);
        QFETCH(bool, beforeDownload);
        const Environment::Scope restore;
        // While the gate is closed, the hooked environment call hangs until open() lets it return.
        const auto gate = QSharedPointer<CallGate>::create();
        const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        Environment::change([&](Environment& e) {
            // The page waits only 200 ms for an answer from the card.
            e.cardAnswerMs = 200;
            if (call == QLatin1String("mount")) {
                e.volumes = [this, gate]() {
                    gate->pass();
                    return mounted.get();
                };
            } else {
                // Only queries for the card root pass the gate, so the temporary location still
                // answers at once.
                e.freeSpace = [this, gate, temp, root = cardRoot](const QString& path) {
                    if (path == root)
                        gate->pass();
                    return path == temp ? tempFree.load() : cardFree.load();
                };
            }
        });
        QTimer duringDownload;
        connect(&duringDownload, &QTimer::timeout, this, [this, &duringDownload, gate]() {
            if (requests("GET") == 1) {
                gate->close();
                duringDownload.stop();
            }
        });
        if (beforeDownload)
            gate->close();
        else
            duringDownload.start(0);

        auto box = answerNextPopup(PopupAnswer::Left);
        start();
        // Records the longest block of the event loop while waiting; it must stay below blockedMs,
        // so waiting on the card never freezes the window.
        StallWatch watch;
        QVERIFY(watch.waitFor([this]() { return ended(); }));
        QVERIFY2(watch.longestMs() < StallWatch::blockedMs, qPrintable(QString::number(watch.longestMs())));
        // Some call must still be held by the gate at this point.
        QVERIFY(gate->holding());
        gate->open();
        // Asked again once the hung call has returned, whatever it did late.
        QTRY_VERIFY(cardAnswers());
        QCOMPARE(box->text, copyFailed + QStringLiteral("\n(E-9)"));
        QCOMPARE(host->visited().last(), Core::EjectSDPageIndex);
        // A hang before the download means no GET is made.
        QCOMPARE(requests("GET"), beforeDownload ? 0 : 1);
        QVERIFY(QDir(cardRoot).isEmpty());
        QVERIFY(!Core::instance()->successfulSDUpdate());
        QVERIFY(!Core::instance()->isPreventingSleep());
        QCOMPARE(reports().size(), 0);
    }

    void yesCopiesOnceTheCardIsBack()
    {
        // Removes the card once the first GET has been recorded.
        QTimer duringDownload;
        connect(&duringDownload, &QTimer::timeout, this, [this, &duringDownload]() {
            if (requests("GET") == 1) {
                mounted->removeLast();
                duringDownload.stop();
            }
        });
        duringDownload.start(0);
        // The card entry is copied now, while it is still in the list, so the second answer can
        // put it back.
        const MountedVolume card = mounted->last();
        // Still gone at the first YES, back in place at the second.
        auto first = answerNextPopup(PopupAnswer::Right);
        // The callback runs while the second question is open, so the YES that answers it finds
        // the card again.
        auto second = answerNextPopup(PopupAnswer::Right, [this, card](PopupDialog*) { mounted->append(card); });
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
        QVERIFY(first->answered && second->answered);
        QCOMPARE(first->text, copyFailed + QStringLiteral("\n(E-9)"));
        QCOMPARE(second->text, first->text);
        QCOMPARE(readFile(cardImage()), service->file(imagePath));
        QVERIFY(Core::instance()->successfulSDUpdate());
        QCOMPARE(reports().size(), 1);
        // Both repeats reuse the image from the single download.
        QCOMPARE(requests("GET"), 1);
    }

    // The image is downloaded into a folder of this user's own, never to a
    // fixed name in the shared temporary folder.
    void downloadInPrivateFolder()
    {
        const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        // A file with the image's name in the shared temporary folder, which the run must leave
        // unchanged.
        QVERIFY(writeFile(temp + QStringLiteral("/gmapsupp.img"), "another user's file"));
        QString downloaded;
        mode_t mode = 0;
        uid_t owner = 0;
        QTimer watch;
        // Polls on every pass of the event loop for a quarloupdate-* folder holding the image, and
        // records the folder's permissions and owner.
        connect(&watch, &QTimer::timeout, this, [&downloaded, &mode, &owner, temp]() {
            const QStringList folders = QDir(temp).entryList({QStringLiteral("quarloupdate-*")}, QDir::Dirs);
            for (const QString& folder : folders) {
                const QString path = temp + QLatin1Char('/') + folder;
                struct stat info;
                if (QFileInfo::exists(path + QStringLiteral("/gmapsupp.img"))
                    && ::stat(QFile::encodeName(path).constData(), &info) == 0) {
                    downloaded = path;
                    // Masking with 07777 keeps the permission bits and drops the file type bits.
                    mode = info.st_mode & 07777;
                    owner = info.st_uid;
                }
            }
        });
        watch.start(0);
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
        QCOMPARE(readFile(cardImage()), service->file(imagePath));
        QVERIFY(!downloaded.isEmpty());
        // 0700 means only the owner can read, write or enter the folder.
        QCOMPARE(mode, mode_t(0700));
        QCOMPARE(owner, ::getuid());
        // Gone with the page: images are large.
        QVERIFY(!QFileInfo::exists(downloaded));
        QCOMPARE(readFile(temp + QStringLiteral("/gmapsupp.img")), QByteArray("another user's file"));
    }
};

// The class has Q_OBJECT in a .cpp file, so its moc output is included after the main function.
QUARLO_TEST_MAIN(TestDownloadMapSDPage)
#include "tst_downloadmapsdpage.moc"
