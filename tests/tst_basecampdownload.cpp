/*
 * Tests the page that downloads and checks the BaseCamp installer, and the page that starts it.
 * Each test gets a local VendorService serving the installer, with a ProductInfo pointing Core at
 * its address and checksum. PageHost keeps only the download and install pages and records which
 * pages follow. The Environment seams record program launches instead of running them and can fake
 * free space. cleanup() clears those seams, the dialog answers and the package file, so each test
 * starts from the same state.
 */
#include "checkstartwatch.h"
#include "core.h"
#include "dialoganswerer.h"
#include "downloadpage.h"
#include "environment.h"
#include "pagehost.h"
#include "productinfo.h"
#include "programlauncher.h"
#include "testsupport.h"
#include "vendorservice.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {
const QString installer = QLatin1String(VendorService::installerPath);
// The rich text that InfoLabel shows while a download runs; the corrupt-installer test expects it
// back after the retry.
const QString downloadText = QStringLiteral("<html><head/><body><p>Downloading Garmin BaseCamp...</p></body></html>");
}

class TestBaseCampDownload : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageHost> host;
    std::unique_ptr<VendorService> service;
    // Each launch the page asks for, as (program, arguments), recorded by the launcher seam set in
    // init().
    QList<QPair<QString, QStringList>> starts;

    ProductInfo* record() const { return Core::instance()->productInformation(); }
    template <class Widget>
    Widget* find(const QString& name) const { return host->page()->findChild<Widget*>(name); }
    // Every request to the installer that is not a HEAD counts as a GET.
    int gets() const { return service->requests(installer).size() - heads(); }
    int heads() const
    {
        int count = 0;
        for (const VendorService::Request& request : service->requests(installer))
            count += request.method == "HEAD";
        return count;
    }

    // Checks that the host kept the download page, then clears the visited list so later checks
    // see only the pages that follow it.
    void startDownload()
    {
        Core::instance()->setPage(Core::DownloadBaseCampPageIndex);
        QCOMPARE(host->page<QWidget>()->objectName(), QStringLiteral("DownloadBaseCampPage"));
        host->clear();
    }

    // Waits until the install page is the one page visited, then checks that the file on disk
    // matches the served bytes byte for byte and that the keep-awake hold has ended.
    void expectInstallerPage()
    {
        QTRY_COMPARE(host->visited(), QList<Core::PageIndexes>{Core::InstallBaseCampPageIndex});
        QFile file(package());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == service->file(installer));
        QVERIFY(!Core::instance()->isPreventingSleep());
    }

    QPushButton* button(const QString& name) const { return host->page()->findChild<QPushButton*>(name); }
    static QString package()
    {
        // The Download folder resolves inside the scratch home, so each test run has its own
        // package path.
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + QStringLiteral("/install_basecamp.pkg");
    }

private slots:
    void initTestCase()
    {
        // Sets the download tick to 50 ms for every test.
        Environment::change([](Environment& e) { e.downloadTickMs = 50; });
    }

    void init()
    {
        // A fresh service per test, so faults, throttles, replaced files and request counts never
        // carry over.
        service.reset(new VendorService(VendorService::Sizes::small()));
        QVERIFY(service->listen());
        auto* info = new ProductInfo;
        info->baseCampMacDownload = service->url(installer);
        info->baseCampMacMd5 = service->md5(installer);
        Core::instance()->setProductInformation(info);
        starts.clear();
        // The launcher records each start and reports success, so no installer ever actually runs.
        Environment::change([&](Environment& e) {
            e.launcher = [this](const QString& program, const QStringList& arguments, ProgramLauncher::Mode) {
                starts.append({program, arguments});
                return true;
            };
        });
        // The host is made last, after the service and product info it will use are in place.
        host.reset(new PageHost({QStringLiteral("DownloadBaseCampPage"), QStringLiteral("InstallBaseCampPage")}));
    }

    void cleanup()
    {
        // The host goes first, which deletes any live page before the service it downloads from is
        // destroyed.
        host.reset();
        service.reset();
        Environment::change([](Environment& e) {
            e.launcher = nullptr;
            e.freeSpace = nullptr;
        });
        resetDialogAnswers();
        // Removes the package so the next test never finds a finished installer already in place.
        QFile::remove(package());
    }

    void downloadsAndChecksTheInstaller()
    {
        // Slow enough to see the keep-awake hold while it runs.
        service->setThrottle(installer, 16 * 1024);
        startDownload();
        const CheckStartWatch check(host->page<DownloadPage>());
        QTRY_VERIFY(Core::instance()->isPreventingSleep());
        QTRY_VERIFY(find<QLabel>(QStringLiteral("TimeLabel"))->isVisible());
        expectInstallerPage();
        // The hold ends with the download: the computer may sleep during the check.
        QVERIFY(check.started);
        // check records whether the check began and whether the hold was still on then; the test
        // expects it began with the hold already off.
        QVERIFY(!check.heldAtStart);
        QCOMPARE(heads(), 1);
        QCOMPARE(gets(), 1);
        QCOMPARE(answeredPopupCount(), 0);
    }

    // With installer size S, the first free-space answer is 3S + spare, so spare 0 is exactly
    // three times and −1 is one byte short.
    void freeSpaceRule_data()
    {
        QTest::addColumn<qint64>("spare");
        QTest::addColumn<bool>("shortage");
        QTest::newRow("exactly three times") << qint64(0) << false;
        QTest::newRow("one byte less") << qint64(-1) << true;
    }

    void freeSpaceRule()
    {
        QFETCH(qint64, spare);
        QFETCH(bool, shortage);
        const qint64 size = service->file(installer).size();
        QStringList asked;
        Environment::change([&](Environment& e) {
            e.freeSpace = [&](const QString& path) {
                asked << path;
                // Only the first query gets the spare; every later query returns exactly 3S, so
                // after the shortage box the second try passes, which explains the two HEAD
                // requests expected below.
                return asked.size() == 1 ? 3 * size + spare : 3 * size;
            };
        });
        // An answered box is only set up when a shortage is expected, so in the other row any
        // popup would be unexpected.
        auto box = shortage ? answerNextPopup(PopupAnswer::Right) : AnsweredDialogPtr();
        startDownload();
        expectInstallerPage();
        QCOMPARE(heads(), shortage ? 2 : 1);
        QCOMPARE(gets(), 1);
        if (box) {
            QCOMPARE(box->header, QStringLiteral("ERROR"));
            QCOMPARE(box->text, QStringLiteral("Not enough free space on main drive for download and installation."));
        }
        // The volume of the applications folder, nearest existing folder up, one the program can measure.
        const QString applications = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation).value(0);
        QVERIFY(QFileInfo(asked.constFirst()).isDir());
        QVERIFY2(applications == asked.constFirst() || applications.startsWith(asked.constFirst() + QLatin1Char('/')),
                 qPrintable(asked.constFirst()));
        QVERIFY(QStorageInfo(asked.constFirst()).isValid());
    }

    void failedProbeIsShownAndTriedAgain()
    {
        // One HEAD fails with status 500. The two boxes are the error and then the retry question,
        // both answered YES.
        VendorService::Fault fault;
        fault.method = "HEAD";
        fault.status = 500;
        fault.times = 1;
        service->setFault(installer, fault);
        const auto boxes = answerNextPopups({PopupAnswer::Right, PopupAnswer::Right});
        startDownload();
        expectInstallerPage();
        QCOMPARE(boxes.at(0)->header, QStringLiteral("ERROR"));
        QVERIFY2(boxes.at(0)->text.contains(QLatin1String("Internal Server Error")), qPrintable(boxes.at(0)->text));
        // YES to the failure question probes again.
        QCOMPARE(boxes.at(1)->text, QStringLiteral("Download failed. Would you like to try again?"));
        QCOMPARE(heads(), 2);
    }

    void unusableAddressLeadsOnAfterTheBox_data()
    {
        QTest::addColumn<QUrl>("address");
        QTest::newRow("empty") << QUrl();
        // A relative URL with no host; the next row has a host but the ftp scheme.
        QTest::newRow("no host") << QUrl(QStringLiteral("install_basecamp.pkg"));
        QTest::newRow("other scheme") << QUrl(QStringLiteral("ftp://127.0.0.1/install_basecamp.pkg"));
    }

    void unusableAddressLeadsOnAfterTheBox()
    {
        QFETCH(QUrl, address);
        // Overrides the working address that init() put in the record.
        record()->baseCampMacDownload = address;
        auto box = answerNextPopup(PopupAnswer::Right);
        startDownload();
        QTRY_COMPARE(host->visited(), QList<Core::PageIndexes>{Core::MajorReleaseAvailablePageIndex});
        QCOMPARE(box->header, QStringLiteral("ERROR"));
        QVERIFY(!box->text.isEmpty());
        // After 100 ms still only one popup has been answered, so no second box follows the error.
        QTest::qWait(100);
        QCOMPARE(answeredPopupCount(), 1);
        QVERIFY(!Core::instance()->isPreventingSleep());
    }

    void failedDownloadAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("YES") << int(PopupAnswer::Right);
        QTest::newRow("NO") << int(PopupAnswer::Left);
    }

    void failedDownloadAsks()
    {
        QFETCH(int, answer);
        VendorService::Fault fault;
        // The first GET is cut after 1000 bytes. The callback records whether the keep-awake hold
        // was on while the question was shown.
        fault.method = "GET";
        fault.dropAfter = 1000;
        fault.times = 1;
        service->setFault(installer, fault);
        bool awakeAtQuestion = true;
        auto box = answerNextPopup(PopupAnswer(answer),
                                   [&](PopupDialog*) { awakeAtQuestion = Core::instance()->isPreventingSleep(); });
        startDownload();
        QTRY_VERIFY(box->answered);
        QVERIFY(!awakeAtQuestion);
        QCOMPARE(box->header, QStringLiteral("ERROR"));
        QCOMPARE(box->text, QStringLiteral("Download failed. Would you like to try again?"));
        QCOMPARE(box->leftLabel, QStringLiteral("NO"));
        QCOMPARE(box->rightLabel, QStringLiteral("YES"));
        // YES downloads again, giving two GETs; NO goes back to the major-release page with no
        // partial package left and the hold off.
        if (PopupAnswer(answer) == PopupAnswer::Right) {
            expectInstallerPage();
            QCOMPARE(gets(), 2);
        } else {
            QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::MajorReleaseAvailablePageIndex});
            // A partial installer under the finished one's name is not left behind.
            QVERIFY(!QFileInfo::exists(package()));
            QVERIFY(!Core::instance()->isPreventingSleep());
        }
    }

    void leavingThePage_data()
    {
        QTest::addColumn<bool>("downloading");
        QTest::newRow("during the size probe: an earlier package stays") << false;
        QTest::newRow("mid-download: the partial package goes") << true;
    }

    void leavingThePage()
    {
        QFETCH(bool, downloading);
        // A package from an earlier run is on disk before the page starts.
        QVERIFY(writeFile(package(), "from an earlier run"));
        VendorService::Fault fault;
        // Only the request being tested stalls: a GET after 4000 bytes, or the HEAD from the
        // start, where stallAfter is −1.
        fault.method = downloading ? "GET" : "HEAD";
        fault.stall = true;
        fault.stallAfter = downloading ? 4000 : -1;
        fault.bytesPerSecond = 20000;
        service->setFault(installer, fault);
        startDownload();
        // The test waits until 4000 bytes sit at the package path, or until the HEAD has arrived,
        // before leaving the page.
        if (downloading)
            QTRY_COMPARE(QFileInfo(package()).size(), qint64(4000));
        else
            QTRY_COMPARE(heads(), 1);
        Core::instance()->setPage(Core::MajorReleaseAvailablePageIndex);
        // Leaving mid-download deletes the partial file; leaving during the probe keeps the
        // earlier file unchanged.
        QCOMPARE(QFileInfo::exists(package()), !downloading);
        if (!downloading)
            QCOMPARE(readFile(package()), QByteArray("from an earlier run"));
        QCOMPARE(answeredPopupCount(), 0);
    }

    void corruptInstallerIsDownloadedAgain()
    {
        // The first download arrives damaged.
        const QByteArray good = service->file(installer);
        QByteArray damaged = good;
        // XOR with 0x55 changes byte 100, so the download no longer matches the recorded checksum.
        damaged[100] = char(damaged[100] ^ 0x55);
        service->setFile(installer, damaged);
        bool awakeAtBox = true;
        // While the box is open the page shows the verifying text. The callback serves the good
        // file again and slows it, so the next download is still running when the checks below
        // look at the form and the hold.
        auto box = answerNextPopup(PopupAnswer::Right, [&](PopupDialog*) {
            awakeAtBox = Core::instance()->isPreventingSleep();
            service->setFile(installer, good);
            QCOMPARE(find<QLabel>(QStringLiteral("InfoLabel"))->text(), QStringLiteral("Verifying downloaded installer..."));
            service->setThrottle(installer, 16 * 1024);
        });
        startDownload();
        QTRY_VERIFY(box->answered);
        QVERIFY(!awakeAtBox);
        QCOMPARE(box->header, QStringLiteral("ERROR"));
        QCOMPARE(box->text, QStringLiteral("The downloaded installer is corrupt."));
        QCOMPARE(box->leftLabel, QString());
        QCOMPARE(box->rightLabel, QStringLiteral("\u227A BACK"));

        // The new download starts at once with the form's texts back.
        QCOMPARE(find<QLabel>(QStringLiteral("InfoLabel"))->text(), downloadText);
        QCOMPARE(find<QProgressBar>(QStringLiteral("ProgressBar"))->maximum(), 100);
        QVERIFY(find<QLabel>(QStringLiteral("DownloadedLabel"))->isVisible());
        QVERIFY(Core::instance()->isPreventingSleep());
        expectInstallerPage();
        QCOMPARE(gets(), 2);
        QCOMPARE(answeredPopupCount(), 1);
    }

    void installerStartsEachTimeThePageIsBuilt()
    {
        // Each time the page is built, no launch happens at once; one follows later, of xdg-open
        // on the package path.
        for (int round = 1; round <= 2; ++round) {
            Core::instance()->setPage(Core::InstallBaseCampPageIndex);
            QCOMPARE(starts.size(), round - 1);
            QTRY_COMPARE(starts.size(), round);
            QCOMPARE(starts.last().first, QStringLiteral("xdg-open"));
            QCOMPARE(starts.last().second, QStringList{package()});
        }
        // Continue goes on to the close-Garmin page.
        QTest::mouseClick(button(QStringLiteral("ContinueButton")), Qt::LeftButton);
        QCOMPARE(Core::instance()->currentPageIndex(), Core::CloseGarminPageIndex);
    }

    // A write that fails ends the download as failed, not as a corrupt installer.
    void packageThatCannotBeWrittenIsAFailedDownload()
    {
        // A folder at the package path makes the file impossible to write. The scope guard removes
        // it even when a check returns early.
        QVERIFY(QDir().mkpath(package()));
        auto cleanFolder = qScopeGuard([] { QDir(package()).removeRecursively(); });
        // Answering NO to the failure question leads back to the major-release page.
        auto box = answerNextPopup(PopupAnswer::Left);
        startDownload();
        QTRY_VERIFY(box->answered);
        QCOMPARE(box->text, QStringLiteral("Download failed. Would you like to try again?"));
        QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::MajorReleaseAvailablePageIndex});
    }

    void installerThatCannotStartIsTold()
    {
        Environment::change([&](Environment& e) {
            e.launcher = [](const QString&, const QStringList&, ProgramLauncher::Mode) { return false; };
        });
        auto box = answerNextPopup(PopupAnswer::Right);
        Core::instance()->setPage(Core::InstallBaseCampPageIndex);
        // Clearing after setPage makes the empty visited list below mean that the page stayed put
        // after the error.
        host->clear();
        QTRY_VERIFY(box->answered);
        QCOMPARE(box->header, QStringLiteral("ERROR"));
        QCOMPARE(box->text, QStringLiteral("The Garmin BaseCamp installer could not be started."));
        QVERIFY(host->visited().isEmpty());
        // Continue still works after a failed start.
        QTest::mouseClick(button(QStringLiteral("ContinueButton")), Qt::LeftButton);
        QCOMPARE(Core::instance()->currentPageIndex(), Core::CloseGarminPageIndex);
    }

    void continueAtOnceStartsNothing()
    {
        Core::instance()->setPage(Core::InstallBaseCampPageIndex);
        QTest::mouseClick(button(QStringLiteral("ContinueButton")), Qt::LeftButton);
        QCOMPARE(Core::instance()->currentPageIndex(), Core::CloseGarminPageIndex);
        // The test waits 400 ms after leaving, and no launch may arrive late.
        QTest::qWait(400);
        QVERIFY(starts.isEmpty());
    }
};

QUARLO_TEST_MAIN(TestBaseCampDownload)
#include "tst_basecampdownload.moc"
