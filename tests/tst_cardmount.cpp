/*
 * Drives the card pages through a real tmpfs mounted at a folder in a temporary directory, with a
 * local VendorService answering the program's downloads and reports. initTestCase skips unless the
 * process runs as root and a trial mount succeeds. It then starts the service, points the program
 * at it through QUARLOUPDATE_SERVICE_URL, declares only the mount point removable and builds a
 * PageHost over four pages. init mounts a fresh card holding an image from
 * VendorService::cardImage and loads the service's record into Core, and cleanup undoes the page,
 * sleep and dialog state and unmounts. One test lets the write finish and then ejects; the other
 * pulls or covers the card while the image download runs.
 */
#include "combobox.h"
#include "core.h"
#include "dialoganswerer.h"
#include "environment.h"
#include "pagehost.h"
#include "productinfo.h"
#include "removablemedia.h"
#include "testsupport.h"
#include "vendorservice.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/mount.h>
#include <unistd.h>

// The card road on a real mount: a tmpfs stands in for the card, so the mount
// table, the device numbers and the folder a card leaves behind are the
// kernel's own. Needs root; skipped without it or where mounting is refused.
class TestCardMount : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir scratch;
    VendorService* service = nullptr;
    PageHost* host = nullptr;
    QString point;
    // Number of mounts currently stacked on point. An over-mount in the remount row makes it 2,
    // and unmountCard detaches once per count.
    int mounts = 0;

    bool mountCard()
    {
        // A failed mount counts nothing and returns false. MS_NOSUID and MS_NODEV keep setuid and
        // device files on the card from taking effect, and size=32m caps the tmpfs at 32 MiB.
        if (::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=32m") != 0)
            return false;
        // Counted before the image is written, so if a later step here fails, unmountCard still
        // undoes the mount.
        ++mounts;
        QFile image(point + QStringLiteral("/garmin/gmapsupp.img"));
        return QDir().mkpath(point + QStringLiteral("/garmin")) && image.open(QIODevice::WriteOnly)
            && image.write(VendorService::cardImage(7101, 8 * 1024)) > 0;
    }

    void unmountCard()
    {
        // MNT_DETACH detaches even while files stay open. The loop leaves mounts at 0 whatever
        // umount2 returns.
        for (; mounts > 0; --mounts)
            ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
    }

    int transferReports() const
    {
        // Counts the service's requests on the API path that carry transfer_sd; the tests expect 1
        // after a finished write and 0 after a failed one.
        return service->requests(QLatin1String(VendorService::apiPath), QStringLiteral("transfer_sd")).size();
    }

    void click(const char* button)
    {
        // A null page gives a null target, so QVERIFY2 fails with the button's name instead of
        // crashing. A disabled button fails the same way.
        auto* target = host->page() ? host->page()->findChild<QPushButton*>(QLatin1String(button)) : nullptr;
        QVERIFY2(target && target->isEnabled(), button);
        QTest::mouseClick(target, Qt::LeftButton);
    }

    // Page 9 finds the card in the real mount table; CONTINUE, then UPDATE NOW.
    void chooseCardAndUpdate()
    {
        Core::instance()->setPage(Core::InsertSDPageIndex);
        // The combo box holds one entry only once the program has found the mount; the wait allows
        // up to 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(host->page()->findChild<ComboBox*>()->count(), 1, 5000);
        click("ContinueButton");
        QTRY_COMPARE(Core::instance()->currentPageIndex(), Core::SDUpdatesAvailablePageIndex);
        QCOMPARE(Core::instance()->currentSDRoot(), point);
        click("UpdateNowButton");
        QCOMPARE(Core::instance()->currentPageIndex(), Core::DownloadMapSDPageIndex);
    }

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a card needs root");
        // canonicalPath resolves links in the temporary directory's path, so point is the same
        // string the program is expected to report as the card root.
        point = QDir(scratch.path()).canonicalPath() + QStringLiteral("/card");
        QVERIFY(QDir().mkpath(point));
        if (!mountCard())
            QSKIP("tmpfs cannot be mounted here");
        // The trial mount is undone here; each test mounts its own in init.
        unmountCard();

        service = new VendorService(VendorService::Sizes::small(), this);
        QVERIFY(service->listen());
        qputenv("QUARLOUPDATE_SERVICE_URL", service->baseUrl().toString().toUtf8());
        // A tmpfs lies on no bus; everything else about it is real.
        Environment::change([&](Environment& e) {
            // point is captured by value, so only the path set above counts as removable.
            e.removable = [point = point](const QString& root) { return root == point; };
        });
        host = new PageHost({QStringLiteral("InsertSDPage"), QStringLiteral("SDUpdatesAvailablePage"),
                             QStringLiteral("DownloadMapSDPage"), QStringLiteral("EjectSDPage")});
    }

    void cleanupTestCase()
    {
        delete host;
        Environment::reset();
    }

    void init()
    {
        // Each test starts on a fresh tmpfs holding only the starting image, so nothing left by an
        // earlier test can show.
        QVERIFY(mountCard());
        service->clearRequests();
        auto* info = new ProductInfo;
        info->setProductInfo(service->record());
        Core* core = Core::instance();
        core->setProductInformation(info);
        core->setCurrentSubproduct(0);
        core->setSuccessfulSDUpdate(false);
    }

    void cleanup()
    {
        resetDialogAnswers();
        Core::instance()->setPage(Core::PageIndexes(255));
        Core::instance()->allowSleep();
        unmountCard();
    }

    void cardWrittenThenEjected()
    {
        chooseCardAndUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(Core::instance()->currentPageIndex(), Core::EjectSDPageIndex, 15000);
        QFile written(point + QStringLiteral("/garmin/gmapsupp.img"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), service->file(QLatin1String(VendorService::northImagePath)));
        written.close();
        QVERIFY(Core::instance()->successfulSDUpdate());
        QCOMPARE(transferReports(), 1);

        // The mount point stays, but the card is gone: page 14 moves on.
        unmountCard();
        QTRY_COMPARE_WITH_TIMEOUT(Core::instance()->currentPageIndex(), Core::InsertSDPageIndex, 5000);
        // Leaving the eject page moves on from card part 0 to 1.
        QCOMPARE(Core::instance()->currentSubproduct(), 1u);
    }

    void cardPulledMountPointLeft_data()
    {
        QTest::addColumn<bool>("remount");
        QTest::newRow("pulled") << false;
        QTest::newRow("another file system mounted over it") << true;
    }

    void cardPulledMountPointLeft()
    {
        QFETCH(bool, remount);
        QTimer pull;
        // With a zero interval the timer fires on every pass of the event loop, so the card goes
        // right after the second request for the North image.
        connect(&pull, &QTimer::timeout, this, [this, &pull, remount]() {
            if (service->requests(QLatin1String(VendorService::northImagePath)).size() >= 2) { // HEAD, then GET
                pull.stop();
                if (remount)
                    mountCard();
                else
                    unmountCard();
            }
        });
        // The error box opened by the failed write is answered with its left button, and box keeps
        // its text.
        auto box = answerNextPopup(PopupAnswer::Left);
        chooseCardAndUpdate();
        pull.start(0);
        QTRY_COMPARE_WITH_TIMEOUT(Core::instance()->currentPageIndex(), Core::EjectSDPageIndex, 15000);
        QVERIFY(box->answered);
        QVERIFY2(box->text.endsWith(QStringLiteral("\n(E-9)")), qPrintable(box->text));
        QVERIFY(!Core::instance()->successfulSDUpdate());
        // A failed write must send no transfer report.
        QCOMPARE(transferReports(), 0);
        if (remount) {
            // The other file system still holds only what it was made with.
            QFile image(point + QStringLiteral("/garmin/gmapsupp.img"));
            QVERIFY(image.open(QIODevice::ReadOnly));
            QCOMPARE(image.readAll(), VendorService::cardImage(7101, 8 * 1024));
        } else {
            // Nothing landed on the computer's own disk.
            QVERIFY(QDir(point).isEmpty());
        }
    }
};

QUARLO_TEST_MAIN(TestCardMount)
#include "tst_cardmount.moc"
