/*
 * Checks the pages at the end of the transfer road: the notice offering a newer major release, the
 * two transfer pages, and the start of the transfer program. Each test gets a fresh record marked
 * for computers, a launcher that records starts, and a PageHost holding the three pages; the host
 * lets Core show one of them and records the page indexes asked for afterwards. show() puts a page
 * up and clears that record, so visited() holds only where the page itself led. Core keeps the
 * program paths it finds for the whole run, so the tests that need no stored path come before
 * those that call storeMapInstallPath(), and the last test relies on a path stored earlier.
 */
#include "core.h"
#include "dialoganswerer.h"
#include "environment.h"
#include "needhelpdialog.h"
#include "pagehost.h"
#include "productinfo.h"
#include "programlauncher.h"
#include "testsupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

namespace {
// One recorded program start; the launch mode is not kept.
struct Start
{
    QString program;
    QStringList arguments;
};

// Installs the program at the lowest accepted version and asks Core about it, which makes Core
// find and keep its paths for the rest of the run.
void storeMapInstallPath()
{
    QVERIFY(installBaseCamp(QStringLiteral("4.6.2")));
    QVERIFY(Core::instance()->isGarminBaseCampInstalled());
}
}

// Core keeps the first Garmin program paths it finds for the whole run, so the
// tests that need none stored come before storeMapInstallPath().
class TestTransferToGPS : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and destroyed first in cleanup.
    std::unique_ptr<PageHost> host;
    QList<Start> starts;
    QList<QUrl> openedUrls;

    // Looks only inside the page the host currently holds.
    QPushButton* button(const QString& name) const { return host->page()->findChild<QPushButton*>(name); }
    // Edits the record that init installed; the notice's numbers come from here, with 2019 as the
    // first part of the current version and 2021 as the major release.
    void setRecord(bool pcFormat, bool majorRelease)
    {
        ProductInfo* info = Core::instance()->productInformation();
        info->pcFormat = pcFormat;
        info->majorProductReleaseAvailable = majorRelease;
        info->latestVersion = QVersionNumber(2019, 10, 0);
        info->majorProductReleaseVersion = 2021;
        info->majorProductReleaseUrl = QUrl(QStringLiteral("https://example.invalid/release"));
        info->changelogUrl = QUrl(QStringLiteral("https://example.invalid/changes"));
    }

    // These are the widgets the notice shows only when a major release is offered; a name that is
    // not found puts a null in the list.
    QList<QWidget*> noticeWidgets() const
    {
        QList<QWidget*> widgets;
        for (const char* name : {"HeaderLabel", "InfoLabel", "LearMoreButton", "SkipButton", "WhatsChangedButton"})
            widgets << host->page()->findChild<QWidget*>(QLatin1String(name));
        return widgets;
    }

    void show(Core::PageIndexes index)
    {
        Core::instance()->setPage(index);
        QVERIFY(host->page());
        // Cleared after the page is up, so visited() lists only the pages asked for by the page
        // itself.
        host->clear();
    }

public slots:
    // Registered as the https handler in majorReleaseNotice, so openings are recorded instead of
    // performed.
    void openUrl(const QUrl& url) { openedUrls << url; }

private slots:
    void init()
    {
        auto* info = new ProductInfo;
        info->pcFormat = true;
        Core::instance()->setProductInformation(info);
        starts.clear();
        Environment::change([&](Environment& e) {
            e.launcher = [this](const QString& program, const QStringList& arguments, ProgramLauncher::Mode) {
                starts.append({program, arguments});
                return true;
            };
        });
        // The host is built after the record and the launcher, so its pages see both from the
        // start.
        host.reset(new PageHost({QStringLiteral("MajorReleaseAvailablePage"), QStringLiteral("TransferToGPS2Page"),
                                 QStringLiteral("TransferToGPS3Page")}));
    }

    void cleanup()
    {
        // The host and its pages go before the launcher is removed, so nothing they do at teardown
        // starts a program.
        host.reset();
        Environment::change([](Environment& e) { e.launcher = nullptr; });
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        openedUrls.clear();
        resetDialogAnswers();
    }

    void withoutMajorReleaseTheRoadGoesOnAtOnce_data()
    {
        QTest::addColumn<bool>("pcFormat");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("next");
        // Without a major release, card products go straight to the download page. Computer
        // products are asked first: YES leads to the first transfer page and SKIP to the download
        // page. An answer of -1 means no question is expected.
        QTest::newRow("card") << false << -1 << int(Core::DownloadGPSDataPageIndex);
        QTest::newRow("computer, YES") << true << int(PopupAnswer::Right) << int(Core::TransferToGPS2PageIndex);
        QTest::newRow("computer, SKIP") << true << int(PopupAnswer::Left) << int(Core::DownloadGPSDataPageIndex);
    }

    void withoutMajorReleaseTheRoadGoesOnAtOnce()
    {
        QFETCH(bool, pcFormat);
        QFETCH(int, answer);
        QFETCH(int, next);
        setRecord(pcFormat, false);
        AnsweredDialogPtr box;
        if (answer >= 0)
            box = answerNextPopup(PopupAnswer(answer), [this](PopupDialog*) {
                for (QWidget* widget : noticeWidgets())
                    QVERIFY(widget->isHidden());
            });
        show(Core::MajorReleaseAvailablePageIndex);
        for (QWidget* widget : noticeWidgets())
            QVERIFY(widget->isHidden());
        // The page moves on by itself after being shown, possibly after the question, hence the
        // retrying comparison.
        QTRY_COMPARE(host->visited(), QList<Core::PageIndexes>{Core::PageIndexes(next)});
        QCOMPARE(answeredPopupCount(), answer >= 0 ? 1 : 0);
        if (box) {
            QCOMPARE(box->header, QStringLiteral("TRANSFER TO GPS"));
            QCOMPARE(box->text, QStringLiteral("Would you like to transfer your map(s) now to your GPS using Garmin MapInstall? "
                                               "You can always do so later."));
            QCOMPARE(box->leftLabel, QStringLiteral("SKIP"));
            QCOMPARE(box->rightLabel, QStringLiteral("YES"));
        }
    }

    void majorReleaseNotice()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        setRecord(true, true);
        show(Core::MajorReleaseAvailablePageIndex);
        // The notice may appear only after the page settles, so its first widget is awaited before
        // all of them are checked.
        QTRY_VERIFY(!noticeWidgets().constFirst()->isHidden());
        for (QWidget* widget : noticeWidgets())
            QVERIFY(!widget->isHidden());
        const QString text = host->page()->findChild<QLabel*>(QStringLiteral("InfoLabel"))->text();
        QVERIFY2(text.contains(QLatin1String("Your version: <span style=\" font-weight:600;\">2019</span><br/>")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("Available version: <span style=\" font-weight:600;\">2021</span></p>")), qPrintable(text));

        QTest::mouseClick(button(QStringLiteral("LearMoreButton")), Qt::LeftButton);
        QTest::mouseClick(button(QStringLiteral("WhatsChangedButton")), Qt::LeftButton);
        // The two buttons open the release address and then the changes address, in click order.
        QCOMPARE(openedUrls, (QList<QUrl>{Core::instance()->productInformation()->majorProductReleaseUrl,
                                          Core::instance()->productInformation()->changelogUrl}));
        // The short wait lets any delayed page change show up before the check that none happened.
        QTest::qWait(100);
        QVERIFY(host->visited().isEmpty());
        QCOMPARE(answeredPopupCount(), 0);
    }

    void skipOnTheNotice_data()
    {
        // Same rows, because SKIP on the notice must take the roads the page takes when no major
        // release is offered.
        withoutMajorReleaseTheRoadGoesOnAtOnce_data();
    }

    void skipOnTheNotice()
    {
        QFETCH(bool, pcFormat);
        QFETCH(int, answer);
        QFETCH(int, next);
        setRecord(pcFormat, true);
        show(Core::MajorReleaseAvailablePageIndex);
        QTRY_VERIFY(!button(QStringLiteral("SkipButton"))->isHidden());
        if (answer >= 0)
            answerNextPopup(PopupAnswer(answer));
        QTest::mouseClick(button(QStringLiteral("SkipButton")), Qt::LeftButton);
        QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::PageIndexes(next)});
        QCOMPARE(answeredPopupCount(), answer >= 0 ? 1 : 0);
    }

    void eachHelpPressBuildsANewPicture()
    {
        show(Core::TransferToGPS2PageIndex);
        const QSize picture = QPixmap(QStringLiteral(":/images/image-needhelp-insert-sd.png")).size();
        QVERIFY(!picture.isEmpty());
        QList<QPointer<QLabel>> shown;
        QList<QSize> sizes;
        for (int press = 0; press < 2; ++press) {
            // Each press builds a new dialog; the callback finds the labels whose pixmap has the
            // picture's size and records each label and its size.
            auto help = closeNextHelpDialog(HelpAnswer::Ok, [&](NeedHelpDialog* dialog) {
                for (QLabel* label : dialog->findChildren<QLabel*>()) {
                    if (label->pixmap(Qt::ReturnByValue).size() == picture) {
                        shown << label;
                        sizes << label->size();
                    }
                }
            });
            QTest::mouseClick(button(QStringLiteral("NeedHelpButton")), Qt::LeftButton);
            QVERIFY(help->answered);
            QCOMPARE(shown.size(), press + 1);
            // The QPointer is null once the answered dialog and its label are gone.
            QVERIFY(shown.last().isNull()); // gone with its dialog
        }
        // Both presses give a label 24 pixels wider and taller than the picture, the same size
        // each time.
        QCOMPARE(sizes, (QList<QSize>{picture + QSize(24, 24), picture + QSize(24, 24)}));
        QVERIFY(host->visited().isEmpty());
    }

    void transferPageButtons_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("next");
        QTest::newRow("27 NEXT") << int(Core::TransferToGPS2PageIndex) << "NextButton" << int(Core::TransferToGPS3PageIndex);
        QTest::newRow("27 SKIP") << int(Core::TransferToGPS2PageIndex) << "SkipButton" << int(Core::DownloadGPSDataPageIndex);
        QTest::newRow("28 CONTINUE") << int(Core::TransferToGPS3PageIndex) << "ContinueButton" << int(Core::DownloadGPSDataPageIndex);
    }

    void transferPageButtons()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        QFETCH(int, next);
        show(Core::PageIndexes(page));
        QTest::mouseClick(this->button(button), Qt::LeftButton);
        QCOMPARE(host->visited().value(0), Core::PageIndexes(next));
    }

    void mapInstallPageText()
    {
        show(Core::TransferToGPS3PageIndex);
        const QString text = host->page()->findChild<QLabel*>(QStringLiteral("InfoLabel"))->text();
        QVERIFY(text.contains(QLatin1String("please run it from the Applications folder.</p>")));
    }

    void nothingToStartIsTold_data()
    {
        QTest::addColumn<bool>("pathStored");
        // Either no program path is stored yet, which holds only while this row runs before any
        // test stores one, or a path is stored but the launcher refuses to start it.
        QTest::newRow("no stored path") << false;
        QTest::newRow("start refused") << true;
    }

    void nothingToStartIsTold()
    {
        QFETCH(bool, pathStored);
        if (pathStored) {
            storeMapInstallPath();
            Environment::change([&](Environment& e) {
                e.launcher = [](const QString&, const QStringList&, ProgramLauncher::Mode) { return false; };
            });
        }
        auto box = answerNextPopup(PopupAnswer::Right);
        show(Core::TransferToGPS3PageIndex);
        // The error question appears after the page is up, hence the retry; it is answered with
        // the right button.
        QTRY_VERIFY(box->answered);
        QCOMPARE(box->header, QStringLiteral("ERROR"));
        QCOMPARE(box->text, QStringLiteral("Garmin MapInstall could not be started."));
        // The page's road stays: its text says how to start it by hand.
        QVERIFY(host->visited().isEmpty());
        // CONTINUE still leads on to the download page after the error.
        QTest::mouseClick(button(QStringLiteral("ContinueButton")), Qt::LeftButton);
        QCOMPARE(host->visited(), QList<Core::PageIndexes>{Core::DownloadGPSDataPageIndex});
    }

    void mapInstallStartedWithTheStoredPath()
    {
        storeMapInstallPath();
        show(Core::TransferToGPS3PageIndex);
        // The start happens some time after the page is shown rather than during show(), hence the
        // retry.
        QTRY_COMPARE(starts.size(), 1);
        const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
        QCOMPARE(starts[0].program, home + QStringLiteral("//Applications/Garmin MapInstall.app/Contents/MacOS/MapInstall"));
        QVERIFY(starts[0].arguments.isEmpty());
        // After the wait there is still only one start, and the page has not moved on by itself.
        QTest::qWait(300);
        QCOMPARE(starts.size(), 1);
        QVERIFY(host->visited().isEmpty());
    }

    void continueBeforeTheStartStartsNothing()
    {
        // Relies on a path stored by an earlier test, since Core keeps it for the whole run.
        QVERIFY(!Core::instance()->getMapInstallExecutable().isEmpty());
        show(Core::TransferToGPS3PageIndex);
        // Leaving at once, before the start takes place, must mean that no start happens even
        // after the wait.
        QTest::mouseClick(button(QStringLiteral("ContinueButton")), Qt::LeftButton);
        QTest::qWait(300);
        QVERIFY(starts.isEmpty());
    }
};

QUARLO_TEST_MAIN(TestTransferToGPS)
#include "tst_transfertogps.moc"
