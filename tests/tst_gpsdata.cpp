/*
 * Drives the download-GPS-data page against a local VendorService that serves a zip archive: the
 * offer popup, the download into the Downloads folder, extraction, error boxes and the extracted
 * notice. Each case gets a fresh service, ProductInfo and PageHost from init(), and popups are
 * answered in advance with answerNextPopup before the action that raises them. Navigation is
 * checked through host->visited(), which showOffer clears after moving to the download page, so
 * only the pages reached afterwards count. https links go to openUrl instead of a browser and are
 * collected in openedUrls.
 */
#include "core.h"
#include "dialoganswerer.h"
#include "downloadpage.h"
#include "environment.h"
#include "pagehost.h"
#include "productinfo.h"
#include "testsupport.h"
#include "vendorservice.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {
const QString gpsData = QLatin1String(VendorService::gpsDataPath);
// The literal %2 and the & let the expected texts below show the name reaching the page unchanged,
// except that & becomes &amp;.
const QString dataName = QStringLiteral("Trails %2 & POIs");

QString downloads()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString archive()
{
    return downloads() + QStringLiteral("/additional_gps_data.zip");
}

QByteArray goodArchive()
{
    // One folder entry, one file inside it and one at the top level; expectExtracted checks the
    // nested file's 3000 bytes and that the top-level file exists.
    return VendorService::zip({{QStringLiteral("Trails/"), QByteArray()},
                               {QStringLiteral("Trails/north.gpx"), QByteArray(3000, 'n')},
                               {QStringLiteral("pois.gpx"), QByteArray("<gpx/>")}});
}
}

class TestGPSData : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageHost> host;
    std::unique_ptr<VendorService> service;
    QList<QUrl> openedUrls;

    // The offer, answered; the page then works on its own.
    AnsweredDialogPtr showOffer(PopupAnswer answer)
    {
        // Queued before setPage, so the answer is ready when the offer shows during the page
        // change.
        auto offer = answerNextPopup(answer);
        Core::instance()->setPage(Core::DownloadGPSDataPageIndex);
        // Clearing after the switch leaves visited() listing only the pages the download page
        // moves on to.
        host->clear();
        return offer;
    }

    void expectExtracted()
    {
        QTRY_COMPARE(host->visited(), QList<Core::PageIndexes>{Core::GPSDataExtractedPageIndex});
        // The archive must be gone once it is extracted, and sleep prevention must be off again.
        QVERIFY(!QFile::exists(archive()));
        QFile entry(downloads() + QStringLiteral("/Trails/north.gpx"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QCOMPARE(entry.readAll(), QByteArray(3000, 'n'));
        QVERIFY(QFile::exists(downloads() + QStringLiteral("/pois.gpx")));
        QVERIFY(!Core::instance()->isPreventingSleep());
    }

    QPushButton* button(const QString& name) const { return host->page()->findChild<QPushButton*>(name); }
    ProductInfo* record() const { return Core::instance()->productInformation(); }

public slots:
    void openUrl(const QUrl& url) { openedUrls << url; }

private slots:
    void initTestCase()
    {
        // Set once for the whole run, since init() and cleanup() never touch the environment.
        Environment::change([](Environment& e) { e.downloadTickMs = 50; });
    }

    void init()
    {
        // Each case starts with no Downloads folder; skipLeavesTheDownloadsFolderAlone relies on
        // this to tell that nothing was created.
        QDir(downloads()).removeRecursively();
        service.reset(new VendorService(VendorService::Sizes::small()));
        QVERIFY(service->listen());
        service->setFile(gpsData, goodArchive());
        auto* info = new ProductInfo;
        info->additionalGpsDataUrl = service->url(gpsData);
        info->additionalGpsDataName = dataName;
        info->additionalGpsDataInstructions = QUrl(QStringLiteral("https://example.invalid/import"));
        Core::instance()->setProductInformation(info);
        // Routes https links to openUrl, so HowToImport clicks are recorded instead of opened;
        // cleanup() unsets the handler.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        host.reset(new PageHost({QStringLiteral("DownloadGPSDataPage"), QStringLiteral("GPSDataExtractedPage")}));
    }

    void cleanup()
    {
        host.reset();
        service.reset();
        resetDialogAnswers();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        openedUrls.clear();
    }

    void everyFailureHasAWayOut_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("boxes");
        // A file: address and an address without a host are expected to fail before any request,
        // with one error box; a 503 on every request gives an error box and then the retry
        // question, after one request.
        QTest::newRow("local file") << QStringLiteral("file:///etc/hostname") << 1;
        QTest::newRow("no host") << QStringLiteral("additional_gps_data.zip") << 1;
        QTest::newRow("probe fails every time") << QString() << 2;
    }

    // After the offer: error boxes have one button, the failure question is answered NO.
    void everyFailureHasAWayOut()
    {
        QFETCH(QString, address);
        QFETCH(int, boxes);
        if (address.isEmpty())
            service->setStatus(gpsData, 503);
        else
            record()->additionalGpsDataUrl = QUrl(address);
        showOffer(PopupAnswer::Right);
        // Answers go in the order the boxes appear: the error box takes its one button, Right, and
        // the retry question, when there is one, gets Left, which is NO.
        const auto answered = answerNextPopups(boxes == 1 ? QList<PopupAnswer>{PopupAnswer::Right}
                                                          : QList<PopupAnswer>{PopupAnswer::Right, PopupAnswer::Left});
        QTRY_COMPARE(host->visited(), QList<Core::PageIndexes>{Core::ThankYouPageIndex});
        // The extra one is the offer answered in showOffer.
        QCOMPARE(answeredPopupCount(), 1 + boxes);
        QCOMPARE(answered.first()->header, QStringLiteral("ERROR"));
        if (boxes > 1)
            QVERIFY(answered.last()->text.startsWith(QLatin1String("The download of <b>")));
        // Only the 503 row reaches the service, and it is asked just once.
        QCOMPARE(service->requests(gpsData).size(), address.isEmpty() ? 1 : 0);
        QVERIFY(!QFile::exists(archive()));
    }

    void noDataAddressLeadsOnAtOnce()
    {
        record()->additionalGpsDataUrl = QUrl();
        Core::instance()->setPage(Core::DownloadGPSDataPageIndex);
        host->clear();
        QTRY_COMPARE(host->visited(), QList<Core::PageIndexes>{Core::ThankYouPageIndex});
        QCOMPARE(answeredPopupCount(), 0);
        // With no address the page neither asks anything nor contacts the service.
        QVERIFY(service->requests().isEmpty());
    }

    void skipLeavesTheDownloadsFolderAlone()
    {
        auto offer = showOffer(PopupAnswer::Left);
        QTRY_COMPARE(host->visited(), QList<Core::PageIndexes>{Core::ThankYouPageIndex});
        // The offer header is the data name in upper case; its left button, SKIP, declines.
        QCOMPARE(offer->header, dataName.toUpper());
        QCOMPARE(offer->text, QStringLiteral("Your map comes with <b>Trails %2 &amp; POIs</b>. Would you like to download them to your PC?"));
        QCOMPARE(offer->leftLabel, QStringLiteral("SKIP"));
        QCOMPARE(offer->rightLabel, QStringLiteral("YES"));
        QVERIFY(service->requests().isEmpty());
        // Skipping must not even create the Downloads folder.
        QVERIFY(!QFileInfo::exists(downloads()));
    }

    void downloadsAndExtracts()
    {
        // Throttling slows the transfer, so the sleep-prevention and InfoLabel checks can catch
        // the download while it runs.
        service->setThrottle(gpsData, 2048);
        showOffer(PopupAnswer::Right);
        QTRY_VERIFY(Core::instance()->isPreventingSleep());
        QVERIFY(host->page()->findChild<QLabel*>(QStringLiteral("InfoLabel"))->isVisible());
        QCOMPARE(host->page()->findChild<QLabel*>(QStringLiteral("InfoLabel"))->text(),
                 QStringLiteral("<html><head/><body><p>Downloading<br/><span style=\" font-weight:600;\">Trails %2 &amp; POIs</span>...</p></body></html>"));
        expectExtracted();
        QCOMPARE(answeredPopupCount(), 1);
    }

    void freeSpaceOfTheDownloadsVolume()
    {
        QString asked;
        // The Scope puts back the freeSpace hook when the case ends, so later cases see no
        // replacement.
        const Environment::Scope restore;
        Environment::change([&](Environment& e) {
            e.freeSpace = [&asked](const QString& path) {
                asked = path;
                // 1 << 40 bytes reports ample room, so the free-space check cannot stop the
                // download.
                return qint64(1) << 40;
            };
        });
        showOffer(PopupAnswer::Right);
        expectExtracted();
        // The path asked about must be the first standard Downloads location and one QStorageInfo
        // accepts as a volume.
        QCOMPARE(asked, QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0));
        QVERIFY(QStorageInfo(asked).isValid());
    }

    void failedDownloadNamesTheData()
    {
        VendorService::Fault fault;
        fault.method = "GET";
        // With dropAfter set on GET the download fails part-way; the retry question that follows
        // is answered Left, NO.
        fault.dropAfter = 500;
        service->setFault(gpsData, fault);
        auto offer = showOffer(PopupAnswer::Right);
        auto question = answerNextPopup(PopupAnswer::Left);
        QTRY_COMPARE(host->visited(), QList<Core::PageIndexes>{Core::ThankYouPageIndex});
        QCOMPARE(question->header, QStringLiteral("ERROR"));
        QCOMPARE(question->text, QStringLiteral("The download of <b>Trails %2 &amp; POIs</b> failed.\nWould you like to try again?"));
        // No partial archive is left behind, and sleep prevention is released.
        QVERIFY(!QFileInfo::exists(archive()));
        QVERIFY(!Core::instance()->isPreventingSleep());
    }

    void badArchiveAsksToDownloadAgain_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<int>("answer");
        // Three bad archives, each run with YES and with NO: a copy of the good archive cut in
        // half, an entry that climbs out of the folder with "../", and one with an absolute path.
        const QByteArray escaping = VendorService::zip({{QStringLiteral("ok.gpx"), QByteArray("ok")},
                                                        {QStringLiteral("../escaped.gpx"), QByteArray("out")}});
        const QByteArray absolute = VendorService::zip({{QStringLiteral("/tmp/quarlo-absolute.gpx"), QByteArray("out")}});
        QByteArray corrupt = goodArchive();
        corrupt.truncate(corrupt.size() / 2);
        // The answers are stored as int to fit the int column and cast back to PopupAnswer in the
        // test.
        for (int answer : {int(PopupAnswer::Right), int(PopupAnswer::Left)}) {
            const char* suffix = answer == int(PopupAnswer::Right) ? ", YES" : ", NO";
            QTest::newRow(qPrintable(QStringLiteral("corrupt") + suffix)) << corrupt << answer;
            QTest::newRow(qPrintable(QStringLiteral("escaping") + suffix)) << escaping << answer;
            QTest::newRow(qPrintable(QStringLiteral("absolute") + suffix)) << absolute << answer;
        }
    }

    void badArchiveAsksToDownloadAgain()
    {
        QFETCH(QByteArray, archive);
        QFETCH(int, answer);
        service->setFile(gpsData, archive);
        showOffer(PopupAnswer::Right);
        // The callback receives the question's dialog and swaps in the good archive, so a YES
        // retry downloads one that extracts.
        auto question = answerNextPopup(PopupAnswer(answer), [this](PopupDialog*) { service->setFile(gpsData, goodArchive()); });
        QTRY_VERIFY(question->answered);
        QCOMPARE(question->header, QStringLiteral("ERROR"));
        QCOMPARE(question->text, QStringLiteral("The downloaded data is corrupt. Would you like to try downloading again?"));
        // Neither escaping entry may have been written outside Downloads, whatever the answer.
        QVERIFY(!QFileInfo::exists(QFileInfo(downloads()).absolutePath() + QStringLiteral("/escaped.gpx")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/quarlo-absolute.gpx")));
        if (PopupAnswer(answer) == PopupAnswer::Right) {
            expectExtracted();
        } else {
            QTRY_COMPARE(host->visited(), QList<Core::PageIndexes>{Core::ThankYouPageIndex});
            // The :: picks the file-scope archive() function, which the fetched QByteArray named
            // archive hides here.
            QVERIFY(!QFileInfo::exists(::archive()));
        }
    }

    void leavingMidDownloadRemovesTheArchive()
    {
        VendorService::Fault fault;
        fault.method = "GET";
        fault.stall = true;
        // The transfer stalls after 100 bytes, so the partial archive sits at exactly that size
        // while the page is left.
        fault.stallAfter = 100;
        fault.bytesPerSecond = 2048;
        service->setFault(gpsData, fault);
        showOffer(PopupAnswer::Right);
        QTRY_COMPARE(QFileInfo(archive()).size(), qint64(100));
        Core::instance()->setPage(Core::ThankYouPageIndex);
        // Checked without waiting: leaving the page removes the partial archive at once.
        QVERIFY(!QFileInfo::exists(archive()));
        // Only the offer was answered; leaving raises no error box.
        QCOMPARE(answeredPopupCount(), 1);
    }

    void extractedNoticeNamesTheDataOnce()
    {
        Core::instance()->setPage(Core::GPSDataExtractedPageIndex);
        // Shown directly, with no download before it; the name must appear once, in bold.
        QCOMPARE(host->page()->findChild<QLabel*>(QStringLiteral("InfoLabel"))->text(),
                 QStringLiteral("<html><head/><body><p><span style=\" font-weight:600;\">Trails %2 &amp; POIs</span> was successfully "
                                "extracted to your Downloads folder on your PC.</p><p>Next, you need to import them into "
                                "Garmin BaseCamp.</p></body></html>"));
    }

    void howToImportOpensTheInstructions_data()
    {
        QTest::addColumn<QUrl>("instructions");
        QTest::newRow("address") << QUrl(QStringLiteral("https://example.invalid/import"));
        QTest::newRow("none") << QUrl();
    }

    void howToImportOpensTheInstructions()
    {
        QFETCH(QUrl, instructions);
        record()->additionalGpsDataInstructions = instructions;
        Core::instance()->setPage(Core::GPSDataExtractedPageIndex);
        QTest::mouseClick(button(QStringLiteral("HowToImportButton")), Qt::LeftButton);
        // With no instructions address nothing is opened, and the click must not move off the
        // page; NextButton then leads to the thank-you page.
        QCOMPARE(openedUrls, instructions.isEmpty() ? QList<QUrl>() : QList<QUrl>{instructions});
        QCOMPARE(host->visited().size(), 1);
        QTest::mouseClick(button(QStringLiteral("NextButton")), Qt::LeftButton);
        QCOMPARE(Core::instance()->currentPageIndex(), Core::ThankYouPageIndex);
    }
};

QUARLO_TEST_MAIN(TestGPSData)
#include "tst_gpsdata.moc"
