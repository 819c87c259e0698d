/*
 * Runs the whole card road with folders in a temporary directory standing in for cards and a local
 * VendorService serving the record and the images. The mounted list reaches the program through
 * Environment::volumes. insertCard makes a folder holding a card image and appends a ready volume
 * for it, and removeLast on the list ejects that card. roadThroughTwoCards starts from a system
 * volume, updates the North part, skips the South part and ends at the view-map page. It then
 * checks which requests the service received.
 */
#include "combobox.h"
#include "core.h"
#include "dialoganswerer.h"
#include "environment.h"
#include "guarded.h"
#include "insertsdpage.h"
#include "pagehost.h"
#include "productinfo.h"
#include "removablemedia.h"
#include "testsupport.h"
#include "vendorservice.h"
#include "volumesource.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

// The whole card road against the local service, with folders standing in for
// two cards: choice, download, check, copy, report and ejection for each card
// part, then the new-version notice.
class TestCardRoad : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir scratch;
    // The system volume comes first and each card is appended after it, so removeLast ejects the
    // card inserted last.
    Guarded<QList<MountedVolume>> mounted;

    MountedVolume insertCard(const QString& name, int fid)
    {
        const QString root = scratch.filePath(name);
        QDir().mkpath(root + QStringLiteral("/garmin"));
        QFile image(root + QStringLiteral("/garmin/gmapsupp.img"));
        if (image.open(QIODevice::WriteOnly))
            image.write(VendorService::cardImage(fid, 8 * 1024));
        MountedVolume volume;
        volume.rootPath = root;
        volume.name = name.toUpper();
        // The device name is built from the folder name; for example, north gives /dev/sdnorth1.
        volume.device = "/dev/sd" + name.toLatin1() + "1";
        volume.valid = volume.ready = true;
        mounted->append(volume);
        return volume;
    }

    static void click(PageHost& host, const char* button)
    {
        auto* target = host.page() ? host.page()->findChild<QPushButton*>(QLatin1String(button)) : nullptr;
        QVERIFY2(target && target->isEnabled(), button);
        QTest::mouseClick(target, Qt::LeftButton);
    }

private slots:
    void roadThroughTwoCards()
    {
        quietInternetProbe();
        VendorService service(VendorService::Sizes::small());
        QVERIFY(service.listen());
        qputenv("QUARLOUPDATE_SERVICE_URL", service.baseUrl().toString().toUtf8());
        Environment::change([&](Environment& e) {
            e.volumes = [this]() { return mounted.get(); };
            // Every root except / counts as removable, so only the cards reach the combo box and
            // its count stays 1.
            e.removable = [](const QString& root) { return root != QLatin1String("/"); };
        });

        auto* info = new ProductInfo;
        info->setProductInfo(service.record());
        // The service's small record must offer a card update and two card parts for this road to
        // run.
        QVERIFY(info->sdUpdateAvailable);
        QCOMPARE(info->subproductsSD.size(), 2);
        Core* core = Core::instance();
        core->setProductInformation(info);
        core->setCurrentSubproduct(0);

        PageHost host({QStringLiteral("InsertSDPage"), QStringLiteral("SDUpdatesAvailablePage"),
                       QStringLiteral("NoSDUpdatesAvailablePage"), QStringLiteral("DownloadMapSDPage"),
                       QStringLiteral("EjectSDPage"), QStringLiteral("InformNewSDVersionPage")});
        core->setPage(Core::InsertSDPageIndex);

        // First card: written with the North image.
        MountedVolume system;
        system.rootPath = QStringLiteral("/");
        system.device = "/dev/nvme0n1p2";
        system.valid = system.ready = true;
        mounted = {system};
        const MountedVolume north = insertCard(QStringLiteral("north"), 7101);
        QTRY_COMPARE(host.page()->findChild<ComboBox*>()->count(), 1);
        click(host, "ContinueButton");
        QTRY_COMPARE(core->currentPageIndex(), Core::SDUpdatesAvailablePageIndex);
        click(host, "UpdateNowButton");
        QTRY_COMPARE_WITH_TIMEOUT(core->currentPageIndex(), Core::EjectSDPageIndex, 15000);
        // After the update, the folder's image must equal the service's North file rather than the
        // starting image.
        QFile written(north.rootPath + QStringLiteral("/garmin/gmapsupp.img"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), service.file(QLatin1String(VendorService::northImagePath)));
        QVERIFY(core->successfulSDUpdate());

        // Ejected: the South card part is asked for; this one is skipped.
        mounted->removeLast();
        QTRY_COMPARE(core->currentPageIndex(), Core::InsertSDPageIndex);
        // The South card gets its own starting image; since this part is skipped, the image stays
        // as written.
        insertCard(QStringLiteral("south"), 7102);
        QTRY_COMPARE(host.page()->findChild<ComboBox*>()->count(), 1);
        click(host, "ContinueButton");
        QTRY_COMPARE(core->currentPageIndex(), Core::SDUpdatesAvailablePageIndex);
        // SKIP goes straight to the eject page without downloading.
        click(host, "SkipButton");
        QCOMPARE(core->currentPageIndex(), Core::EjectSDPageIndex);
        mounted->removeLast();

        // After the last card part: the new version is reported, then page 17.
        QTRY_COMPARE(core->currentPageIndex(), Core::InformNewSDVersionPageIndex);
        QTRY_VERIFY(host.page()->findChild<QPushButton*>(QStringLiteral("NextButton"))->isEnabled());
        click(host, "NextButton");
        QCOMPARE(core->currentPageIndex(), Core::ViewMapOnPCPageIndex);

        // Expects one transfer report (for North only), one new-version report, no request for the
        // South image and no answered box.
        QCOMPARE(service.requests(QLatin1String(VendorService::apiPath), QStringLiteral("transfer_sd")).size(), 1);
        QCOMPARE(service.requests(QLatin1String(VendorService::apiPath), QStringLiteral("update_info_sd")).size(), 1);
        QCOMPARE(service.requests(QLatin1String(VendorService::southImagePath)).size(), 0);
        QCOMPARE(answeredPopupCount(), 0);
        // These hooks capture this test's list, so they are cleared before the test returns.
        Environment::change([](Environment& e) {
            e.volumes = nullptr;
            e.removable = nullptr;
        });
    }
};

QUARLO_TEST_MAIN(TestCardRoad)
#include "tst_cardroad.moc"
