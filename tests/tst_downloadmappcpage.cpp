/*
 * A Qt Test suite drives DownloadMapPCPage against a local VendorService stub, from the size probe
 * through the download, digest check, map installation and version report. Each test sets server
 * faults, free space, Environment hooks and popup answers, then opens the page through PageHost.
 * It waits for a page change or a dialog, then checks the recorded requests, the maps folder and
 * the keep-awake hold. initTestCase starts the service and injects the launcher and free-space
 * hooks; init resets the shared service, record, timings and maps folder before every test;
 * cleanup clears hooks that tests set from their own locals. The helpers write maps as "name:fid"
 * strings, with an origin.txt of "downloaded" or "installed" so results can tell the two apart.
 */
#include "checkstartwatch.h"
#include "core.h"
#include "dialoganswerer.h"
#include "downloadmappcpage.h"
#include "environment.h"
#include "helddisk.h"
#include "pagehost.h"
#include "productinfo.h"
#include "programlauncher.h"
#include "testsupport.h"
#include "vendorservice.h"
#include "webservice.h"

#include <QDir>

#include <unistd.h>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {
// Path of the map archive on the service. It is the default path for requestCount, and the key
// under which GET and HEAD faults are set.
const QString mapPath = QString::fromLatin1(VendorService::mapPath);
// Path and query of the report request. setStall and setStatus use it as their key, so only the
// report misbehaves while the map path answers normally.
const QString reportKey = QStringLiteral("/api/v2/?action=update_info_pc");
// 2^20 = 1048576 bytes. progressSetsBarAndLabels feeds 50 * MiB of 100 * MiB and expects "50.00 /
// 100.00 MB", so the label counts MB in units of 2^20.
const qint64 MiB = qint64(1) << 20;

// The page's temporary folder lies inside the maps install location. This is why mapsFolderContent
// can list it, and why a small volume mounted over the maps folder also limits the download.
QString downloadFolder()
{
    return Core::mapsInstallLocation() + QStringLiteral("/QuarloUpdateDownloads");
}

// A map folder as "name:fid" with a file telling where it came from.
using MapList = QStringList;

// Builds zip entries for the service. For "X.gmap:100" it yields "X.gmap/", "X.gmap/Info.xml"
// (family ID 100, given twice to infoXml) and "X.gmap/origin.txt" holding "downloaded". An empty
// list yields only readme.txt, so the zip still has content but no map folder.
QList<QPair<QString, QByteArray>> archiveOf(const MapList& maps)
{
    QList<QPair<QString, QByteArray>> entries;
    for (const QString& map : maps) {
        // The name is everything before the first colon, and the fid is everything after it. A
        // name holding a slash, such as "X.gmap/QuarloMaps Inner.gmap", makes a folder nested
        // inside another.
        const QString name = map.section(QLatin1Char(':'), 0, 0);
        entries.append({name + QStringLiteral("/"), QByteArray()});
        const QByteArray fid = map.section(QLatin1Char(':'), 1).toUtf8();
        entries.append({name + QStringLiteral("/Info.xml"), infoXml(fid, "QuarloMaps 2020.1", fid)});
        entries.append({name + QStringLiteral("/origin.txt"), "downloaded"});
    }
    if (entries.isEmpty())
        entries.append({QStringLiteral("readme.txt"), "no maps here"});
    return entries;
}

// Writes the same Info.xml straight into the maps folder with origin "installed". A failing
// QVERIFY here returns only from this helper, not from the calling test.
void installMaps(const MapList& maps)
{
    for (const QString& map : maps) {
        const QString folder = Core::mapsInstallLocation() + QLatin1Char('/') + map.section(QLatin1Char(':'), 0, 0);
        const QByteArray fid = map.section(QLatin1Char(':'), 1).toUtf8();
        QVERIFY(writeFile(folder + QStringLiteral("/Info.xml"), infoXml(fid, "QuarloMaps 2020.1", fid)));
        QVERIFY(writeFile(folder + QStringLiteral("/origin.txt"), "installed"));
    }
}

// A tmpfs of `size` over the Garmin maps folder while it lives; mounting needs root.
class SmallMapsVolume
{
public:
    // Mounts only when the effective user is root and mount exits with 0; otherwise mounted stays
    // false and the calling test skips. While mounted, the tmpfs hides whatever the folder held
    // before.
    explicit SmallMapsVolume(const QString& size) : folder(Core::mapsInstallLocation())
    {
        mounted = geteuid() == 0
            && QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                           QStringLiteral("size=") + size, QStringLiteral("tmpfs"), folder}) == 0;
    }
    // Unmounts only what this object mounted, so a skipped test never calls umount.
    ~SmallMapsVolume()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {folder});
    }
    // Copying is deleted so that exactly one object owns the mount and unmounts it.
    SmallMapsVolume(const SmallMapsVolume&) = delete;
    SmallMapsVolume& operator=(const SmallMapsVolume&) = delete;

    // Public so that tests can read it and QSKIP when no mount was made.
    bool mounted = false;

private:
    const QString folder;
};

// "name:origin" of every folder in the Garmin maps folder, sorted.
QStringList mapsFolderContent()
{
    // Folders come sorted by name, and each one's origin.txt content follows the colon. A folder
    // whose origin reads as nothing shows as "name:". This happens for the maps from the service's
    // own archive in roadFromClosingBaseCampToTheNewVersion, and for the download folder.
    QStringList found;
    const QDir maps(Core::mapsInstallLocation());
    for (const QString& name : maps.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        found.append(name + QLatin1Char(':') + QString::fromUtf8(readFile(maps.filePath(name + QStringLiteral("/origin.txt")))));
    return found;
}
}

// Holds one service and one PageHost for the whole run, and per-test state that init resets. The
// service starts with VendorService::Sizes::small().
class TestDownloadMapPCPage : public QObject
{
    Q_OBJECT

    VendorService service{VendorService::Sizes::small()};
    // Created in initTestCase for the close page and the download page, and deleted in
    // cleanupTestCase.
    PageHost* host = nullptr;
    // Value the injected free-space hook returns. init sets 2^40 so the space rule passes unless a
    // test lowers it.
    qint64 freeSpace = 0;
    // Last path the page passed to the free-space hook. freeSpaceRule compares it with the
    // temporary location.
    QString freeSpaceAskedFor;

    // Builds the record from what the service currently serves, including its digest, and hands it
    // to Core. It must therefore run after setFile when the record should match the new archive.
    // The returned pointer lets tests change pcFormat, fids or mapUrl before openPage.
    ProductInfo* loadRecord()
    {
        auto* info = new ProductInfo;
        info->setProductInfo(service.record());
        Core::instance()->setProductInformation(info);
        return info;
    }

    // setPage comes before clear, so the visited list holds only pages reached after the download
    // page itself. wholeRoadInstallsTheMapsAndReports relies on this when it expects
    // InformNewPCVersionPageIndex alone.
    DownloadMapPCPage* openPage()
    {
        Core::instance()->setPage(Core::DownloadMapPCPageIndex);
        host->clear();
        return host->page<DownloadMapPCPage>();
    }

    // Only the download GET misbehaves; the size probe answers.
    void getFault(int status, qint64 dropAfter = -1, bool stall = false, qint64 stallAfter = -1, qint64 bytesPerSecond = 0)
    {
        // Only a GET on mapPath gets this fault, so the HEAD probe is still answered. As
        // failureAndNo reads it, stall with stallAfter -1 stops before the headers. A positive
        // stallAfter stops after that many body bytes, and bytesPerSecond paces the body.
        VendorService::Fault fault;
        fault.method = "GET";
        fault.status = status;
        fault.dropAfter = dropAfter;
        fault.stall = stall;
        fault.stallAfter = stallAfter;
        fault.bytesPerSecond = bytesPerSecond;
        service.setFault(mapPath, fault);
    }

    // Counts the recorded requests on a path that used the given method. For example, after one
    // YES retry requestCount("GET") gives 2.
    int requestCount(const QByteArray& method, const QString& path = mapPath)
    {
        int count = 0;
        for (const VendorService::Request& request : service.requests(path))
            count += request.method == method ? 1 : 0;
        return count;
    }

    // True only if the host recorded the page since openPage or the last clear.
    bool visited(Core::PageIndexes index) const { return host->visited().contains(index); }

    template <typename T>
    T* widget(const char* name) const
    {
        // Looks up a child of the hosted page by object name, and gives null when no page is
        // hosted. Calls such as widget<QLabel>(...)->text() therefore assume the page is open.
        return host->page() ? host->page()->findChild<T*>(QLatin1String(name)) : nullptr;
    }

private slots:
    void initTestCase()
    {
        // The service must listen before baseUrl is read. Its address goes into
        // QUARLOUPDATE_SERVICE_URL before any page exists.
        QVERIFY(service.listen());
        qputenv("QUARLOUPDATE_SERVICE_URL", service.baseUrl().toString().toUtf8());
        host = new PageHost({QStringLiteral("CloseGarminPage"), QStringLiteral("DownloadMapPCPage")});
        Environment::change([&](Environment& e) {
            // Launches nothing and reports success.
            e.launcher = [](const QString&, const QStringList&, ProgramLauncher::Mode) { return true; };
            // Captures this, so each call reads freeSpace at that moment; a test or a popup
            // callback can change the answer just by assigning to the field.
            e.freeSpace = [this](const QString& path) {
                freeSpaceAskedFor = path;
                return freeSpace;
            };
        });
        setDialogAnswerTimeout(20000);
    }

    void cleanupTestCase()
    {
        // The host goes first, then Environment::reset drops the hooks installed above.
        delete host;
        Environment::reset();
    }

    void init()
    {
        // Every test starts as a computer product, with no faults and an empty request log. It
        // gets a fresh record and 2^40 bytes free. Ticks are one second and both time-outs are 60
        // s, so no time-out fires unless a test shortens it.
        service.setProduct(VendorService::ComputerProduct);
        service.clearFaults();
        service.clearRequests();
        loadRecord();
        freeSpace = qint64(1) << 40;
        Environment::change([](Environment& e) {
            e.downloadTickMs = 1000;
            e.stallTimeoutMs = 60000;
            e.reportTimeoutMs = 60000;
        });
        // Empties the maps folder and creates it again, so every folder a test sees comes from
        // that test.
        QDir(Core::mapsInstallLocation()).removeRecursively();
        QDir().mkpath(Core::mapsInstallLocation());
        Core::instance()->setPage(Core::ThankYouPageIndex);
        // Drops any keep-awake hold left by the last test, so isPreventingSleep checks start from
        // a released state.
        Core::instance()->allowSleep();
        host->clear();
    }

    void cleanup()
    {
        // Leaves the download page before the next test. Some tests set the rename and
        // downloadWrite hooks from their own locals, such as a HeldDisk or a data value, and those
        // locals end with the test.
        Core::instance()->setPage(Core::ThankYouPageIndex);
        Environment::change([](Environment& e) {
            e.rename = nullptr;
            e.downloadWrite = nullptr;
        });
        resetDialogAnswers();
    }

    void wholeRoadInstallsTheMapsAndReports()
    {
        // East carries fid 7201. Other, with fid 9999, is not in the archive.
        installMaps({QStringLiteral("QuarloMaps Pyrenees East.gmap:7201"), QStringLiteral("Other.gmap:9999")});
        // The watch reports whether the digest check started and whether the keep-awake hold was
        // on when it did.
        const CheckStartWatch check(openPage());
        QTRY_VERIFY_WITH_TIMEOUT(visited(Core::InformNewPCVersionPageIndex), 20000);
        QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::InformNewPCVersionPageIndex});
        // The keep-awake hold covers the check and ends with its result.
        QVERIFY(check.started);
        QVERIFY(check.heldAtStart);
        // One probe and one download, with no retry.
        QCOMPARE(requestCount("HEAD"), 1);
        QCOMPARE(requestCount("GET"), 1);
        const QStringList maps = QDir(Core::mapsInstallLocation()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // West is added, East is replaced and Other is left in place.
        QCOMPARE(maps, (QStringList{QStringLiteral("Other.gmap"), QStringLiteral("QuarloMaps Pyrenees East.gmap"),
                                    QStringLiteral("QuarloMaps Pyrenees West.gmap")}));
        // The old East was replaced by the downloaded one.
        QVERIFY(!QFile::exists(Core::mapsInstallLocation() + QStringLiteral("/QuarloMaps Pyrenees East.gmap/origin.txt")));
        // The temporary download folder is removed once the maps are in.
        QVERIFY(!QFileInfo::exists(downloadFolder()));
        QVERIFY(!Core::instance()->isPreventingSleep());
        // Exactly one version report, recognised by its update_info_pc action.
        QCOMPARE(service.requests(QString::fromLatin1(VendorService::apiPath), QStringLiteral("update_info_pc")).size(), 1);
    }

    void roadFromClosingBaseCampToTheNewVersion()
    {
        // Starting at the close page, the visited list shows it handing over to the download page
        // without the test opening it.
        Core::instance()->setPage(Core::CloseGarminPageIndex);
        host->clear();
        QTRY_VERIFY_WITH_TIMEOUT(visited(Core::InformNewPCVersionPageIndex), 20000);
        QCOMPARE(host->visited(), (QList<Core::PageIndexes>{Core::DownloadMapPCPageIndex, Core::InformNewPCVersionPageIndex}));
        QCOMPARE(mapsFolderContent(), (QStringList{QStringLiteral("QuarloMaps Pyrenees East.gmap:"),
                                                   QStringLiteral("QuarloMaps Pyrenees West.gmap:")}));
    }

    void freeSpaceRule_data()
    {
        // Bytes by which free space falls short of three times the archive size, and the number of
        // shortage boxes expected.
        QTest::addColumn<qint64>("missing");
        QTest::addColumn<int>("messages");
        QTest::newRow("exactly three times the size") << qint64(0) << 0;
        QTest::newRow("one byte less") << qint64(1) << 1;
    }

    void freeSpaceRule()
    {
        QFETCH(qint64, missing);
        QFETCH(int, messages);
        // A GET that stalls keeps the download running, so the keep-awake hold can still be seen
        // afterwards.
        getFault(0, -1, true, 0); // the download stays running
        // With an archive of S bytes, free space is 3S in the first row, which passes, and 3S - 1
        // in the second, which shows the box.
        freeSpace = 3 * service.file(mapPath).size() - missing;
        AnsweredDialogPtr box;
        if (messages)
            box = answerNextPopup(PopupAnswer::Right, [this](PopupDialog*) { freeSpace = qint64(1) << 40; });
        openPage();
        QTRY_COMPARE(requestCount("GET"), 1);
        // Each shortage box costs one more HEAD, because the page probes again after it.
        QCOMPARE(requestCount("HEAD"), 1 + messages);
        QCOMPARE(answeredPopupCount(), messages);
        if (box)
            QCOMPARE(box->text, QStringLiteral("Not enough free space on main drive for download and installation."));
        QVERIFY(Core::instance()->isPreventingSleep());
        // The temporary folder's volume, one the program can measure.
        QCOMPARE(freeSpaceAskedFor, QStandardPaths::writableLocation(QStandardPaths::TempLocation));
        // A valid QStorageInfo means that path lies on a mounted volume whose free space can be
        // read.
        QVERIFY(QStorageInfo(freeSpaceAskedFor).isValid());
    }

    void noContentLengthStartsAtOnce()
    {
        // With no Content-Length the size is unknown and the three-times rule cannot apply, so
        // even zero free space starts the GET without a box.
        service.setNoContentLength(mapPath);
        freeSpace = 0;
        openPage();
        QTRY_COMPARE(requestCount("GET"), 1);
        QCOMPARE(answeredPopupCount(), 0);
    }

    void progressSetsBarAndLabels()
    {
        // An hour-long tick keeps the timer from firing, so the test drives progressTick by hand.
        // The GET stalls before its headers and stays pending, leaving the test free to feed
        // progress itself.
        Environment::change([](Environment& e) { e.downloadTickMs = 3600 * 1000; });
        getFault(0, -1, true, -1);
        DownloadMapPCPage* page = openPage();
        QTRY_COMPARE(requestCount("GET"), 1);
        QVERIFY(widget<QLabel>("DownloadedLabel")->isVisibleTo(page));
        // 50 of 100 MiB sets the bar to 50 of 100: the bar counts percent, and it is already set
        // before any tick.
        page->onNetworkDownloadProgress(50 * MiB, 100 * MiB);
        QCOMPARE(widget<QProgressBar>("ProgressBar")->maximum(), 100);
        QCOMPARE(widget<QProgressBar>("ProgressBar")->value(), 50);
        // The labels are read after a tick.
        page->progressTick();
        QCOMPARE(widget<QLabel>("DownloadedLabel")->text(), QStringLiteral("50.00 / 100.00 MB,"));
    }

    void steadySpeedGivesItsEstimate()
    {
        Environment::change([](Environment& e) { e.downloadTickMs = 3600 * 1000; });
        getFault(0, -1, true, -1);
        DownloadMapPCPage* page = openPage();
        QTRY_COMPARE(requestCount("GET"), 1);
        // Each round adds 1 MiB and ticks once. The estimate is 100 - k although the tick lasts an
        // hour, so the estimate does not scale with the tick length.
        for (int k = 1; k <= 50; ++k) {
            page->onNetworkDownloadProgress(k * MiB, 100 * MiB);
            page->progressTick();
            // The smoothed speed stays at 2^20 per tick, so the estimate is the MiB left.
            QCOMPARE(widget<QLabel>("TimeLabel")->text(),
                     QStringLiteral("estimated time: ") + Core::secondsToHumanTime(100 - k));
        }
        // At k = 50 the 50 MiB left give 50 seconds.
        QCOMPARE(Core::secondsToHumanTime(50), widget<QLabel>("TimeLabel")->text().section(QStringLiteral(": "), 1));
    }

    void changingSpeedIsSmoothed()
    {
        Environment::change([](Environment& e) { e.downloadTickMs = 3600 * 1000; });
        getFault(0, -1, true, -1);
        DownloadMapPCPage* page = openPage();
        QTRY_COMPARE(requestCount("GET"), 1);
        // Ticks of 1, 2 and 4 MiB: the rate is 1, then 0.4 x 1 + 0.6 x 2, then 0.4 x 1.6 + 0.6 x 4 MiB.
        const struct {
            qint64 received;
            double speed;
        } ticks[] = {{1, 1.0}, {3, 1.6}, {7, 3.04}};
        // On the third tick, 93 MiB are left at 3.04 MiB per tick, which gives about 30.6 seconds.
        for (const auto& tick : ticks) {
            page->onNetworkDownloadProgress(tick.received * MiB, 100 * MiB);
            page->progressTick();
            QCOMPARE(widget<QLabel>("TimeLabel")->text(),
                     QStringLiteral("estimated time: ") + Core::secondsToHumanTime((100 - tick.received) / tick.speed));
        }
    }

    void stalledFromTheSeventhIdleTick()
    {
        Environment::change([](Environment& e) { e.downloadTickMs = 3600 * 1000; });
        getFault(0, -1, true, -1);
        DownloadMapPCPage* page = openPage();
        QTRY_COMPARE(requestCount("GET"), 1);
        auto* time = widget<QLabel>("TimeLabel");
        // The first tick carries progress. The next six idle ticks show no stall, and the seventh
        // idle tick, which is the eighth tick in all, shows "stalled".
        page->onNetworkDownloadProgress(MiB, 100 * MiB);
        page->progressTick();
        for (int idle = 1; idle <= 6; ++idle) {
            page->progressTick();
            QVERIFY2(!time->text().contains(QLatin1String("stalled")), qPrintable(time->text()));
        }
        page->progressTick();
        QCOMPARE(time->text(), QStringLiteral("estimated time: stalled"));
        // One tick with progress is not enough to leave the stalled state. Only a second tick with
        // fresh progress clears it.
        page->onNetworkDownloadProgress(2 * MiB, 100 * MiB);
        page->progressTick();
        QCOMPARE(time->text(), QStringLiteral("estimated time: stalled"));
        page->onNetworkDownloadProgress(3 * MiB, 100 * MiB);
        page->progressTick();
        QVERIFY(!time->text().contains(QLatin1String("stalled")));
    }

    void progressBetweenIdleTicksDisarmsTheTimeOut()
    {
        // The stall time-out is 500 ms. One idle tick arms it, a tick with progress disarms it,
        // and the next idle tick arms it again.
        Environment::change([](Environment& e) {
            e.downloadTickMs = 3600 * 1000;
            e.stallTimeoutMs = 500;
        });
        getFault(0, -1, true, -1);
        // Left is NO here, and it leads to the major-release page.
        auto box = answerNextPopup(PopupAnswer::Left);
        // QPointer becomes null if the page is deleted, so the check after the wait shows the page
        // survived.
        QPointer<DownloadMapPCPage> page = openPage();
        QTRY_COMPARE(requestCount("GET"), 1);
        page->onNetworkDownloadProgress(MiB, 100 * MiB);
        page->progressTick();
        page->progressTick(); // no progress: the time-out runs
        page->onNetworkDownloadProgress(2 * MiB, 100 * MiB);
        page->progressTick(); // progress: it is off again
        // The wait is twice the time-out. No box appears, because the progress tick disarmed the
        // time-out.
        QTest::qWait(1000);
        QVERIFY(!box->answered);
        QVERIFY(page);
        page->progressTick();
        QTRY_VERIFY(box->answered);
        QCOMPARE(box->text, QStringLiteral("Download failed. Would you like to try again?"));
        QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::MajorReleaseAvailablePageIndex});
    }

    void yesAfterACorruptMapShowsTheDownloadAgain()
    {
        // The record keeps the digest of the good archive.
        QByteArray bad = service.file(mapPath);
        // XOR with the nonzero 0x55 always changes the byte, so the served archive's digest no
        // longer matches the record's.
        bad[0] = char(bad.at(0) ^ 0x55);
        service.setFile(mapPath, bad, "application/zip");
        QString textAtQuestion;
        // Runs while the corrupt-map question is open. It notes the label, leaves a stray file in
        // the download folder and makes the next GET hang, so the state after YES can be
        // inspected.
        auto box = answerNextPopup(PopupAnswer::Right, [&](PopupDialog*) {
            textAtQuestion = widget<QLabel>("InfoLabel")->text();
            QVERIFY(writeFile(downloadFolder() + QStringLiteral("/stray.txt"), "from the first attempt"));
            getFault(0, -1, true, -1); // the second download hangs, to be looked at
        });
        openPage();
        QTRY_VERIFY_WITH_TIMEOUT(box->answered, 20000);
        QCOMPARE(box->text, QStringLiteral("The downloaded map is corrupt. Would you like to try downloading again?"));
        QCOMPARE(textAtQuestion, QStringLiteral("Verifying downloaded map..."));
        // After YES the page is back in its downloading state, with the progress labels visible.
        QCOMPARE(widget<QLabel>("InfoLabel")->text(),
                 QStringLiteral("<html><head/><body><p>Downloading map(s)...</p></body></html>"));
        QVERIFY(widget<QLabel>("DownloadedLabel")->isVisible());
        QVERIFY(widget<QLabel>("TimeLabel")->isVisible());
        // The stray file is gone and the archive was recreated empty, so the retry starts from an
        // emptied folder.
        QCOMPARE(QDir(downloadFolder()).entryList(QDir::Files), QStringList{QStringLiteral("map_file.zip")});
        QCOMPARE(QFileInfo(downloadFolder() + QStringLiteral("/map_file.zip")).size(), qint64(0));
        // The keep-awake hold is taken again for the second download.
        QVERIFY(Core::instance()->isPreventingSleep());
        QTRY_COMPARE(requestCount("GET"), 2);
    }

    void failureAndNo_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("dropAfter");
        // -2 means no stall, -1 means a stall before the headers, and a positive value means a
        // stall after that many body bytes.
        QTest::addColumn<qint64>("stallAfter");
        QTest::addColumn<qint64>("diskRoom"); // the disk is full after this many bytes; -1: never
        QTest::newRow("http error status") << 500 << qint64(-1) << qint64(-2) << qint64(-1);
        QTest::newRow("connection dropped mid-body") << 0 << qint64(4096) << qint64(-2) << qint64(-1);
        QTest::newRow("stall before the headers") << 0 << qint64(-1) << qint64(-1) << qint64(-1);
        QTest::newRow("stall mid-body") << 0 << qint64(-1) << qint64(12000) << qint64(-1);
        QTest::newRow("disk full mid-body") << 0 << qint64(-1) << qint64(-2) << qint64(4096);
    }

    void failureAndNo()
    {
        QFETCH(int, status);
        QFETCH(qint64, dropAfter);
        QFETCH(qint64, stallAfter);
        QFETCH(qint64, diskRoom);
        Environment::change([diskRoom](Environment& e) {
            // Short ticks and a 300 ms stall time-out make the stall rows fail quickly. fullAfter
            // makes downloadWrite fail once diskRoom bytes are written.
            e.downloadTickMs = 20;
            e.stallTimeoutMs = 300;
            if (diskRoom >= 0)
                e.downloadWrite = HeldDisk::fullAfter(diskRoom);
        });
        // Mid-body the data comes slowly enough that progress is reported before the stall.
        getFault(status, dropAfter, stallAfter != -2, stallAfter == -2 ? -1 : stallAfter, stallAfter > 0 ? 20000 : 0);
        installMaps({QStringLiteral("QuarloMaps Pyrenees East.gmap:7201")});

        // Starts true, so the later check also proves the callback ran and found the hold
        // released.
        bool heldDuringQuestion = true;
        auto box = answerNextPopup(PopupAnswer::Left, [&heldDuringQuestion](PopupDialog*) {
            heldDuringQuestion = Core::instance()->isPreventingSleep();
        });
        openPage();
        QTRY_VERIFY_WITH_TIMEOUT(box->answered, 20000);
        // Error questions have NO on the left and YES on the right, so PopupAnswer::Left declines.
        QCOMPARE(box->header, QStringLiteral("ERROR"));
        QCOMPARE(box->text, QStringLiteral("Download failed. Would you like to try again?"));
        QCOMPARE(box->leftLabel, QStringLiteral("NO"));
        QCOMPARE(box->rightLabel, QStringLiteral("YES"));
        QVERIFY(!heldDuringQuestion);
        // Declining leads to the major-release page and releases the hold.
        QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::MajorReleaseAvailablePageIndex});
        QVERIFY(!Core::instance()->isPreventingSleep());
        // The partial archive goes with the download folder.
        QCOMPARE(mapsFolderContent(), QStringList{QStringLiteral("QuarloMaps Pyrenees East.gmap:installed")});
    }

    void leavingBeforeTheCheckRemovesTheDownload_data()
    {
        QTest::addColumn<qint64>("stallAfter"); // -1: before the headers
        // diskHeld routes downloadWrite through a HeldDisk that keeps a write pending until
        // letThrough.
        QTest::addColumn<bool>("diskHeld");
        QTest::newRow("before the first byte") << qint64(-1) << false;
        QTest::newRow("mid-body") << qint64(12000) << false;
        QTest::newRow("while the disk holds a write") << qint64(12000) << true;
    }

    void leavingBeforeTheCheckRemovesTheDownload()
    {
        QFETCH(qint64, stallAfter);
        QFETCH(bool, diskHeld);
        HeldDisk disk;
        if (diskHeld)
            Environment::change([&disk](Environment& e) { e.downloadWrite = disk.write(); });
        // A positive stallAfter is paced at 20000 bytes per second, so the partial file grows to
        // exactly that size before the body stops.
        getFault(0, -1, true, stallAfter, stallAfter > 0 ? 20000 : 0);
        openPage();
        const QString archive = downloadFolder() + QStringLiteral("/map_file.zip");
        // Waits until the archive exists, then until the disk holds a write or, mid-body, until
        // all 12000 bytes are on disk.
        QTRY_VERIFY(QFile::exists(archive));
        if (diskHeld)
            QTRY_VERIFY(disk.holdsAWrite());
        else if (stallAfter > 0)
            QTRY_COMPARE(QFileInfo(archive).size(), stallAfter);

        // Back here with a write still held: the page did not wait for the disk.
        Core::instance()->setPage(Core::ThankYouPageIndex);
        // Checked right after setPage returns, while a write may still be held: the folder is
        // already gone.
        QVERIFY(!QFileInfo::exists(downloadFolder()));
        disk.letThrough();
        QTest::qWait(100);
        // Letting the held write through afterwards does not bring the folder back.
        QVERIFY(!QFileInfo::exists(downloadFolder()));
        QCOMPARE(answeredPopupCount(), 0);
    }

    // The check reads the archive only once the writer has closed it, however
    // long the disk takes.
    void slowDiskHoldsTheCheckBack()
    {
        // Every archive write waits on the HeldDisk until letThrough.
        HeldDisk disk;
        Environment::change([&disk](Environment& e) { e.downloadWrite = disk.write(); });
        const CheckStartWatch check(openPage());
        QTRY_VERIFY(disk.holdsAWrite());
        // The whole archive has come and been handed off: its reply is gone.
        QTRY_VERIFY(Core::instance()->NAM()->findChildren<QNetworkReply*>().isEmpty());
        // The reply has finished but a write is still held, so the check has not begun.
        QVERIFY(!check.started);
        disk.letThrough();
        QTRY_VERIFY_WITH_TIMEOUT(visited(Core::InformNewPCVersionPageIndex), 20000);
        // The check starts only after the held write completes.
        QVERIFY(check.started);
        QCOMPARE(answeredPopupCount(), 0);
        QVERIFY(QFile::exists(Core::mapsInstallLocation() + QStringLiteral("/QuarloMaps Pyrenees West.gmap/Info.xml")));
    }

    void secondFailureInOneAttemptAsksNothing()
    {
        // The service answers every GET on the map path with status 500, including the extra one
        // made below.
        getFault(500);
        auto box = answerNextPopup(PopupAnswer::Left, [this](PopupDialog*) {
            // Another reply of the same page fails while the question is open.
            DownloadMapPCPage* page = host->page<DownloadMapPCPage>();
            // The extra reply goes to the page's error slot while the first question is open. The
            // QPointer shows the page deletes it without asking again: the popup count stays 1
            // after a short wait.
            QPointer<QNetworkReply> other = Core::instance()->NAM()->get(QNetworkRequest(service.url(mapPath)));
            connect(other, &QNetworkReply::errorOccurred, page, &DownloadMapPCPage::onNetworkDownloadError);
            // The page only releases it.
            QTRY_VERIFY(!other);
        });
        openPage();
        QTRY_VERIFY_WITH_TIMEOUT(box->answered, 20000);
        QTest::qWait(100);
        QCOMPARE(answeredPopupCount(), 1);
        QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::MajorReleaseAvailablePageIndex});
    }

    void yesRestartsFromTheFirstByteIntoAnEmptiedFolder()
    {
        // The connection drops after 4096 bytes, leaving a partial archive.
        getFault(0, 4096);
        const QString stray = downloadFolder() + QStringLiteral("/stray.txt");
        auto box = answerNextPopup(PopupAnswer::Right, [this, stray](PopupDialog*) {
            QVERIFY(QFile::exists(downloadFolder() + QStringLiteral("/map_file.zip")));
            QVERIFY(writeFile(stray, "left from the failed attempt"));
            // Clearing faults inside the callback lets the YES retry download the whole archive.
            service.clearFaults();
        });
        openPage();
        QTRY_VERIFY_WITH_TIMEOUT(box->answered, 20000);
        QTRY_COMPARE(requestCount("GET"), 2);
        // The folder is emptied before the retry, so the stray file is gone.
        QVERIFY(!QFile::exists(stray));
        QTRY_VERIFY_WITH_TIMEOUT(visited(Core::InformNewPCVersionPageIndex), 20000);
        // The whole archive came in the second attempt: the check passed and the maps are in.
        for (const VendorService::Request& request : service.requests(mapPath)) {
            for (const auto& header : request.headers)
                QVERIFY(header.first.toLower() != "range");
        }
        QVERIFY(QFile::exists(Core::mapsInstallLocation() + QStringLiteral("/QuarloMaps Pyrenees West.gmap/Info.xml")));
    }

    void corruptArchiveQuestion_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("retry");
        QTest::newRow("digest differs, NO") << false << false;
        QTest::newRow("digest differs, YES") << false << true;
        QTest::newRow("damaged archive, NO") << true << false;
        QTest::newRow("damaged archive, YES then NO") << true << true;
        // Rows are told apart by their tag, since this row's column values equal the damaged NO
        // row's.
        QTest::newRow("entry leading out of the folder, NO") << true << false;
    }

    void corruptArchiveQuestion()
    {
        QFETCH(bool, damaged);
        QFETCH(bool, retry);
        const QByteArray good = service.file(mapPath);
        QByteArray bad = good;
        // Flips the middle byte of the served archive. The record keeps the good digest, so the
        // check fails.
        bad[bad.size() / 2] = char(bad.at(bad.size() / 2) ^ 0x55);
        const bool escaping = QByteArray(QTest::currentDataTag()).startsWith("entry leading out");
        // The archive holds a real map plus an entry named "../escape.txt". The record is reloaded
        // to match, so extraction is what must refuse it.
        if (escaping) {
            service.setFile(mapPath, VendorService::zip(archiveOf({QStringLiteral("QuarloMaps X.gmap:7201")})
                                                        << qMakePair(QStringLiteral("../escape.txt"), QByteArray("out"))),
                            "application/zip");
            // Reloaded after setFile so the record carries the new archive's digest.
            loadRecord();
        } else if (damaged) {
            // The record's digest is that of the damaged archive: the check passes, the extraction fails.
            service.setFile(mapPath, good.left(good.size() / 2), "application/zip");
            loadRecord();
        } else {
            service.setFile(mapPath, bad, "application/zip");
        }
        installMaps({QStringLiteral("QuarloMaps Pyrenees East.gmap:7201")});

        bool heldDuringQuestion = true;
        // The AND means one question seen without the hold leaves it false. Starting true also
        // shows a question ran.
        const auto noteHold = [&heldDuringQuestion](PopupDialog*) {
            heldDuringQuestion = heldDuringQuestion && Core::instance()->isPreventingSleep();
        };
        auto first = answerNextPopup(retry ? PopupAnswer::Right : PopupAnswer::Left, [&](PopupDialog* box) {
            noteHold(box);
            // Restoring the good archive lets the YES retry pass the digest check and install.
            if (retry && !damaged)
                service.setFile(mapPath, good, "application/zip");
        });
        // Only a damaged archive retried with YES brings a second corrupt question, which is
        // answered NO.
        auto second = retry && damaged ? answerNextPopup(PopupAnswer::Left, noteHold) : AnsweredDialogPtr();
        openPage();
        QTRY_VERIFY_WITH_TIMEOUT(first->answered, 20000);
        QCOMPARE(first->text, QStringLiteral("The downloaded map is corrupt. Would you like to try downloading again?"));
        QVERIFY(!heldDuringQuestion);
        if (retry && !damaged) {
            QTRY_VERIFY_WITH_TIMEOUT(visited(Core::InformNewPCVersionPageIndex), 20000);
            QCOMPARE(requestCount("GET"), 2);
            // The retry installed, so the East folder written by installMaps was replaced.
            QVERIFY(!mapsFolderContent().contains(QStringLiteral("QuarloMaps Pyrenees East.gmap:installed")));
            return;
        }
        if (second)
            QTRY_VERIFY_WITH_TIMEOUT(second->answered, 20000);
        QTRY_COMPARE(host->visited(), QList<Core::PageIndexes>{Core::MajorReleaseAvailablePageIndex});
        // Two GETs exactly when a second question was asked.
        QCOMPARE(requestCount("GET"), second ? 2 : 1);
        QVERIFY(mapsFolderContent().contains(QStringLiteral("QuarloMaps Pyrenees East.gmap:installed")));
        // Neither the corrupt archive nor what came out of it is left behind.
        QVERIFY(!QFileInfo::exists(downloadFolder()));
        QVERIFY(!QFileInfo::exists(Core::mapsInstallLocation() + QStringLiteral("/escape.txt")));
        QVERIFY(!QFileInfo::exists(Core::mapsInstallLocation() + QStringLiteral("/QuarloMaps X.gmap")));
    }

    void installationByFamilyId_data()
    {
        QTest::addColumn<bool>("computerProduct");
        QTest::addColumn<QList<int>>("fids");
        QTest::addColumn<MapList>("installed");
        QTest::addColumn<MapList>("archive");
        // The injected rename refuses a move whose target ends with this prefixed name. An empty
        // value refuses nothing.
        QTest::addColumn<QString>("refusedMove"); // the move to this folder name fails
        QTest::addColumn<QStringList>("expected"); // empty: asked as a damaged archive, nothing changed

        const MapList xz = {QStringLiteral("X.gmap:100"), QStringLiteral("Z.gmap:300")};
        const MapList xy = {QStringLiteral("X.gmap:100"), QStringLiteral("Y.gmap:200")};
        const QString none;
        // Fid 100 is wanted. X is replaced, Z (fid 300) is not in the archive and stays, and Y is
        // added because a computer product takes every map of the archive.
        QTest::newRow("computer: X replaced, Z stays, Y added")
            << true << QList<int>{100} << xz << xy << none
            << QStringList{QStringLiteral("X.gmap:downloaded"), QStringLiteral("Y.gmap:downloaded"), QStringLiteral("Z.gmap:installed")};
        // For a card product, Y with fid 200 is not in fids and is left out.
        QTest::newRow("card: only its own family IDs come in")
            << false << QList<int>{100} << xz << xy << none
            << QStringList{QStringLiteral("X.gmap:downloaded"), QStringLiteral("Z.gmap:installed")};
        // The installed Y has fid 900, so the archive's Y does not take its place.
        QTest::newRow("name used by a foreign map: it stays")
            << true << QList<int>{100} << MapList{QStringLiteral("Y.gmap:900")} << xy << none
            << QStringList{QStringLiteral("X.gmap:downloaded"), QStringLiteral("Y.gmap:installed")};
        // With no fids, the installed A of fid 100 is not removed, and every map of the archive is
        // still added.
        QTest::newRow("computer, no family IDs: nothing removed")
            << true << QList<int>{} << MapList{QStringLiteral("A.gmap:100")} << xy << none
            << QStringList{QStringLiteral("A.gmap:installed"), QStringLiteral("X.gmap:downloaded"), QStringLiteral("Y.gmap:downloaded")};
        // Only the top X folder shows, with its nested map inside it.
        QTest::newRow("map folder inside another moves with it")
            << true << QList<int>{100} << xz << MapList{QStringLiteral("X.gmap:100"), QStringLiteral("X.gmap/QuarloMaps Inner.gmap:100")}
            << none << QStringList{QStringLiteral("X.gmap:downloaded"), QStringLiteral("Z.gmap:installed")};
        // No map folder means the archive is treated as corrupt.
        QTest::newRow("archive without map folders")
            << true << QList<int>{100} << xz << MapList{} << none << QStringList();
        QTest::newRow("card: no map of its family IDs")
            << false << QList<int>{100} << xz << MapList{QStringLiteral("Y.gmap:200")} << none << QStringList();
        QTest::newRow("card, no family IDs: nothing comes in")
            << false << QList<int>{} << xz << xy << none << QStringList();
        // The only map, B, has its name held by an installed map of fid 900, so nothing can be
        // placed and the archive counts as corrupt.
        QTest::newRow("only map's name held by another product")
            << true << QList<int>{100} << MapList{QStringLiteral("A.gmap:100"), QStringLiteral("B.gmap:900")}
            << MapList{QStringLiteral("B.gmap:100")} << none << QStringList();
        QTest::newRow("moving a new folder in fails")
            << true << QList<int>{100} << xz << xy << QStringLiteral("Y.gmap") << QStringList();
        // The old X is to be moved to "X.gmap.replaced" before the new one goes in. Refusing that
        // move ends as a corrupt archive, leaving W and X as they were.
        QTest::newRow("moving an old folder aside fails")
            << true << QList<int>{100} << MapList{QStringLiteral("W.gmap:100"), QStringLiteral("X.gmap:100")} << xy
            << QStringLiteral("X.gmap.replaced") << QStringList();
    }

    void installationByFamilyId()
    {
        QFETCH(bool, computerProduct);
        QFETCH(QList<int>, fids);
        QFETCH(MapList, installed);
        QFETCH(MapList, archive);
        QFETCH(QString, refusedMove);
        QFETCH(QStringList, expected);
        // Folder names hold "QuarloMaps" so that the map discovery finds them.
        const auto vendor = [](MapList maps) {
            for (QString& map : maps)
                map.prepend(QStringLiteral("QuarloMaps "));
            return maps;
        };
        for (QString& entry : expected)
            entry.prepend(QStringLiteral("QuarloMaps "));
        service.setFile(mapPath, VendorService::zip(archiveOf(vendor(archive))), "application/zip");
        // pcFormat and fids are changed after loadRecord but before openPage, which reads them.
        ProductInfo* record = loadRecord();
        record->pcFormat = computerProduct;
        record->subproductPC.fids = fids;
        installMaps(vendor(installed));
        const QStringList before = mapsFolderContent();
        if (!refusedMove.isEmpty()) {
            Environment::change([&](Environment& e) {
                e.rename = [refusedMove](const QString& from, const QString& to) {
                    // Every other move goes through QDir::rename.
                    return !to.endsWith(QStringLiteral("/QuarloMaps ") + refusedMove) && QDir().rename(from, to);
                };
            });
        }
        const bool damaged = expected.isEmpty();
        auto box = damaged ? answerNextPopup(PopupAnswer::Left) : AnsweredDialogPtr();

        openPage();
        if (damaged) {
            QTRY_VERIFY_WITH_TIMEOUT(box->answered, 20000);
            QCOMPARE(box->text, QStringLiteral("The downloaded map is corrupt. Would you like to try downloading again?"));
            QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::MajorReleaseAvailablePageIndex});
            QStringList after = mapsFolderContent();
            // The download folder sits inside the maps folder and shows with an empty origin, so
            // it is dropped before comparing.
            after.removeAll(QStringLiteral("QuarloUpdateDownloads:"));
            QCOMPARE(after, before);
            // No report is sent when the installation counts as corrupt.
            QCOMPARE(service.requests(QString::fromLatin1(VendorService::apiPath), QStringLiteral("update_info_pc")).size(), 0);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(visited(Core::InformNewPCVersionPageIndex), 20000);
        QCOMPARE(mapsFolderContent(), expected);
    }

    void reportCarriesTheLatestVersion_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QStringList>("values");
        // The version "2.3" has no third part and reports "0" as its update.
        QTest::newRow("2.3") << "2.3" << QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("0")};
        QTest::newRow("2.3.1") << "2.3.1" << QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")};
    }

    void reportCarriesTheLatestVersion()
    {
        QFETCH(QString, latest);
        QFETCH(QStringList, values);
        // Sets the version on the record Core holds, before the page reads it.
        Core::instance()->productInformation()->latestVersion = QVersionNumber::fromString(latest);
        DownloadMapPCPage* page = openPage();
        page->InformServer();
        QTRY_VERIFY(visited(Core::InformNewPCVersionPageIndex));
        const auto reports = service.requests(QString::fromLatin1(VendorService::apiPath), QStringLiteral("update_info_pc"));
        QCOMPARE(reports.size(), 1);
        QStringList keys;
        for (const auto& item : reports.first().query)
            keys.append(item.first);
        // The query keys come in this exact order.
        QCOMPARE(keys, (QStringList{QStringLiteral("action"), QStringLiteral("pc_version_major"), QStringLiteral("pc_version_minor"),
                                    QStringLiteral("pc_version_update"), QStringLiteral("language")}));
        QCOMPARE((QStringList{reports.first().value(QStringLiteral("pc_version_major")),
                              reports.first().value(QStringLiteral("pc_version_minor")),
                              reports.first().value(QStringLiteral("pc_version_update"))}),
                 values);
        // The language sent is the one Core::lang returns.
        QCOMPARE(reports.first().value(QStringLiteral("language")), Core::lang());
    }

    void silentProbeEndsInItsBox()
    {
        // A silent HEAD ends after 300 ms.
        Environment::change([](Environment& e) { e.stallTimeoutMs = 300; });
        VendorService::Fault silent;
        silent.method = "HEAD";
        silent.stall = true;
        service.setFault(mapPath, silent);
        // Right closes the one-button ERROR box. Left then declines the download-failed question.
        const auto boxes = answerNextPopups({PopupAnswer::Right, PopupAnswer::Left});
        openPage();
        QTRY_COMPARE_WITH_TIMEOUT(host->visited(), QList<Core::PageIndexes>{Core::MajorReleaseAvailablePageIndex}, 20000);
        QCOMPARE(boxes.at(0)->header, QStringLiteral("ERROR"));
        QCOMPARE(boxes.at(1)->text, QStringLiteral("Download failed. Would you like to try again?"));
        // The probe failed, so no download was ever started.
        QCOMPARE(requestCount("GET"), 0);
    }

    void silentReportEndsInItsBox()
    {
        Environment::change([](Environment& e) { e.reportTimeoutMs = 300; });
        // The report gets no answer. The page gives up after 300 ms, shows one box, moves on and
        // sends the report once more, which makes two reports.
        service.setStall(reportKey);
        auto box = answerNextPopup(PopupAnswer::Right);
        openPage();
        QTRY_VERIFY_WITH_TIMEOUT(visited(Core::InformNewPCVersionPageIndex), 20000);
        QCOMPARE(box->text, QStringLiteral("Updating new map version information failed."));
        QTRY_COMPARE(service.requests(QString::fromLatin1(VendorService::apiPath), QStringLiteral("update_info_pc")).size(), 2);
    }

    void redirectedMapInstalls_data()
    {
        QTest::addColumn<int>("firstStatus");
        QTest::addColumn<int>("secondStatus");
        QTest::newRow("301 then 302") << 301 << 302;
        QTest::newRow("307 then 308") << 307 << 308;
    }

    void redirectedMapInstalls()
    {
        QFETCH(int, firstStatus);
        QFETCH(int, secondStatus);
        // /moved answers with firstStatus to /cdn, and /cdn answers with secondStatus to the real
        // map path.
        service.setRedirect(QStringLiteral("/moved/map_file.zip"), QStringLiteral("/cdn/map_file.zip"), firstStatus);
        service.setRedirect(QStringLiteral("/cdn/map_file.zip"), mapPath, secondStatus);
        // The record's map URL is replaced after loading, so the page starts at the first
        // redirect.
        loadRecord()->subproductPC.mapUrl = service.url(QStringLiteral("/moved/map_file.zip"));
        openPage();
        QTRY_VERIFY_WITH_TIMEOUT(visited(Core::InformNewPCVersionPageIndex), 20000);
        QCOMPARE(answeredPopupCount(), 0);
        // One GET on mapPath shows each redirect was followed to the archive.
        QCOMPARE(requestCount("GET"), 1);
        QVERIFY(QFile::exists(Core::mapsInstallLocation() + QStringLiteral("/QuarloMaps Pyrenees West.gmap/Info.xml")));
    }

    void everyFailureHasAWayOut_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("headStatus");
        QTest::addColumn<int>("boxes");
        // The data columns are the map URL, an optional HEAD status for the map path, and the
        // number of boxes expected.
        QTest::newRow("no address (card record without a computer map)") << QString() << 0 << 1;
        QTest::newRow("local file") << QStringLiteral("file:///dev/zero") << 0 << 1;
        QTest::newRow("data address") << QStringLiteral("data:,hello") << 0 << 1;
        // "service" is a marker that becomes the service's real map URL, with every probe answered
        // 500.
        QTest::newRow("probe fails every time") << QStringLiteral("service") << 500 << 2;
    }

    // Error boxes have one button; questions are answered NO.
    void everyFailureHasAWayOut()
    {
        QFETCH(QString, address);
        QFETCH(int, headStatus);
        QFETCH(int, boxes);
        // An empty string gives an empty QUrl, as for a card record with no computer map.
        loadRecord()->subproductPC.mapUrl = address == QLatin1String("service") ? service.url(mapPath) : QUrl(address);
        if (headStatus)
            service.setStatus(mapPath, headStatus);
        // One Right for a lone error box. When a question follows the error, it is Right then
        // Left.
        const auto answered = answerNextPopups(boxes == 1 ? QList<PopupAnswer>{PopupAnswer::Right}
                                                          : QList<PopupAnswer>{PopupAnswer::Right, PopupAnswer::Left});
        openPage();
        QTRY_COMPARE(host->visited(), QList<Core::PageIndexes>{Core::MajorReleaseAvailablePageIndex});
        QCOMPARE(answeredPopupCount(), boxes);
        QCOMPARE(answered.first()->header, QStringLiteral("ERROR"));
        QCOMPARE(requestCount("GET"), 0);
        // Only the service address is probed. The other addresses fail before any HEAD.
        QCOMPARE(requestCount("HEAD"), headStatus ? 1 : 0);
        // No download folder is left after any of these failures.
        QVERIFY(!QFileInfo::exists(downloadFolder()));
    }

    void sizeThatCannotBeRealFailsTheRule()
    {
        VendorService::Fault huge;
        huge.method = "HEAD";
        // Three times this wraps around to 2 in 64 bits.
        huge.announcedLength = qint64(6148914691236517206);
        service.setFault(mapPath, huge);
        const auto boxes = answerNextPopups({PopupAnswer::Right, PopupAnswer::Left});
        openPage();
        QTRY_COMPARE(host->visited(), QList<Core::PageIndexes>{Core::MajorReleaseAvailablePageIndex});
        QCOMPARE(boxes.at(0)->text, QStringLiteral("Not enough free space on main drive for download and installation."));
        QCOMPARE(boxes.at(1)->text, QStringLiteral("Download failed. Would you like to try again?"));
        QCOMPARE(requestCount("GET"), 0);
    }

    void unknownSizeShowsTheSizeAlone()
    {
        // Ticks of 20 ms let the labels follow the slow body on their own.
        Environment::change([](Environment& e) { e.downloadTickMs = 20; });
        // Neither the probe nor the download tells the size; the data comes
        // slowly enough for Qt to report progress, and stops after 12000 bytes.
        service.setNoContentLength(mapPath);
        VendorService::Fault get;
        get.method = "GET";
        get.omitContentLength = true;
        get.stall = true;
        get.stallAfter = 12000;
        get.bytesPerSecond = 20000;
        service.setFault(mapPath, get);
        openPage();
        auto* downloaded = widget<QLabel>("DownloadedLabel");
        // 12000 / 2^20 ≈ 0.0114 gives "0.01 MB,", and with no total there is no " / total" part.
        QTRY_COMPARE(downloaded->text(), QStringLiteral("0.01 MB,"));
        QTRY_COMPARE(widget<QLabel>("TimeLabel")->text(), QStringLiteral("estimated time: stalled"));
        QCOMPARE(downloaded->text(), QStringLiteral("0.01 MB,"));
        // Moving again, there is still nothing to estimate.
        auto* page = host->page<DownloadMapPCPage>();
        // A total of -1 marks the size as unknown, as in QNetworkReply::downloadProgress.
        page->onNetworkDownloadProgress(5 * MiB, -1);
        page->progressTick();
        page->progressTick();
        QCOMPARE(downloaded->text(), QStringLiteral("5.00 MB,"));
        // Once the stall is left there is no total to estimate from, so the time label is empty.
        QCOMPARE(widget<QLabel>("TimeLabel")->text(), QString());
    }

    void fullDiskIsAFailedDownload()
    {
        // A 16 KiB tmpfs over the maps folder also holds the download folder, so writing the
        // archive fills it. This is reported as a failed download, not a shortage.
        const SmallMapsVolume volume(QStringLiteral("16k"));
        if (!volume.mounted)
            QSKIP("mounting a small file system needs root");
        auto box = answerNextPopup(PopupAnswer::Left);
        openPage();
        QTRY_VERIFY_WITH_TIMEOUT(box->answered, 20000);
        QCOMPARE(box->text, QStringLiteral("Download failed. Would you like to try again?"));
        QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::MajorReleaseAvailablePageIndex});
    }

    void mapLargerThanTheDiskIsAShortage_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("NO") << false;
        QTest::newRow("YES, then NO") << true;
    }

    // The archive is small, its map expands past the room left on the maps
    // folder's volume: not a corrupt map, and the installed one stays as it was.
    void mapLargerThanTheDiskIsAShortage()
    {
        QFETCH(bool, retry);
        // A 1 MiB volume leaves room for the small archive but not for its 8 MiB of extracted
        // zeros.
        const SmallMapsVolume volume(QStringLiteral("1m"));
        if (!volume.mounted)
            QSKIP("mounting a small file system needs root");

        const QString maps = Core::mapsInstallLocation();
        const QString installed = maps + QStringLiteral("/QuarloMaps Pyrenees East.gmap");
        QVERIFY(writeFile(installed + QStringLiteral("/Info.xml"), infoXml("7201", "QuarloMaps 2019.1", "7201")));
        QVERIFY(writeFile(installed + QStringLiteral("/Pyrenees.img"), QByteArray(64 * 1024, '\x5a')));
        // Lists every entry of the installed East folder with its bytes as hex, so any change to
        // any file shows.
        const auto snapshot = [&installed] {
            QStringList files;
            const QDir folder(installed);
            for (const QString& name : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
                files.append(name + QLatin1Char('=') + QString::fromLatin1(readFile(folder.filePath(name)).toHex()));
            return files;
        };
        const QStringList before = snapshot();

        // Zeros pack to almost nothing: the archive fits, its map does not.
        service.setFile(mapPath,
                        VendorService::zip({{QStringLiteral("QuarloMaps Pyrenees East.gmap/"), QByteArray()},
                                            {QStringLiteral("QuarloMaps Pyrenees East.gmap/Info.xml"),
                                             infoXml("7201", "QuarloMaps 2020.1", "7201")},
                                            {QStringLiteral("QuarloMaps Pyrenees East.gmap/Pyrenees.img"),
                                             QByteArray(8 * 1024 * 1024, '\0')}}),
                        "application/zip");
        loadRecord();
        // Confirms the zeros compressed well enough that the download itself fits.
        QVERIFY(service.file(mapPath).size() < 256 * 1024);

        // Right closes each one-button shortage box. The question after it gets YES or NO, and YES
        // adds a second shortage box and a final NO.
        QList<PopupAnswer> answers{PopupAnswer::Right, retry ? PopupAnswer::Right : PopupAnswer::Left};
        if (retry)
            answers << PopupAnswer::Right << PopupAnswer::Left;
        const auto boxes = answerNextPopups(answers);
        openPage();
        QTRY_COMPARE_WITH_TIMEOUT(host->visited(), QList<Core::PageIndexes>{Core::MajorReleaseAvailablePageIndex}, 30000);
        QCOMPARE(answeredPopupCount(), answers.size());
        // The boxes alternate: a shortage box at each even index, and the download-failed question
        // right after it.
        for (int i = 0; i < boxes.size(); i += 2) {
            QCOMPARE(boxes.at(i)->text, QStringLiteral("Not enough free space on main drive for download and installation."));
            QCOMPARE(boxes.at(i + 1)->text, QStringLiteral("Download failed. Would you like to try again?"));
        }
        // YES probes again before it downloads again.
        QCOMPARE(requestCount("HEAD"), retry ? 2 : 1);
        QCOMPARE(requestCount("GET"), retry ? 2 : 1);
        // The installed map is byte for byte as before, and nothing else is left in the maps
        // folder.
        QCOMPARE(snapshot(), before);
        QCOMPARE(QDir(maps).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("QuarloMaps Pyrenees East.gmap")});
        QCOMPARE(service.requests(QString::fromLatin1(VendorService::apiPath), QStringLiteral("update_info_pc")).size(), 0);
    }

    void failedReportIsShownOnceAndSentOnceMore()
    {
        // The report is answered 500. The record's digest matches the served archive, so only the
        // report fails.
        service.setStatus(reportKey, 500);
        QVERIFY(service.md5(mapPath) == Core::instance()->productInformation()->subproductPC.md5);
        auto box = answerNextPopup(PopupAnswer::Right);
        openPage();
        QTRY_VERIFY_WITH_TIMEOUT(visited(Core::InformNewPCVersionPageIndex), 20000);
        QVERIFY(box->answered);
        QCOMPARE(box->text, QStringLiteral("Updating new map version information failed."));
        // The report is sent a second time, but after a further wait the box is still the only one
        // shown and no page beyond InformNewPCVersion is visited.
        QTRY_COMPARE(service.requests(QString::fromLatin1(VendorService::apiPath), QStringLiteral("update_info_pc")).size(), 2);
        QTest::qWait(200);
        QCOMPARE(answeredPopupCount(), 1);
        QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::InformNewPCVersionPageIndex});
    }
};

QUARLO_TEST_MAIN(TestDownloadMapPCPage)
#include "tst_downloadmappcpage.moc"
