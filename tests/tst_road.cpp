/*
 * Drives the main window through the language choice and the roads that follow it, against a local
 * vendor service. Browser openings and program starts are caught instead of performed. Before the
 * window is built, initTestCase starts the service and points the application at it through an
 * environment variable. It also routes http, https and file openings to a UrlCatcher and swaps the
 * program launcher for one that records each start. Each test moves Core to the page it needs and
 * acts through named widgets on the current page. It then checks the page classes Core reports in
 * order, the texts shown, and what was opened or started; init and cleanup clear the recorded
 * state, dialog answers, map folders and translators between tests.
 */
#include "core.h"
#include "dialoganswerer.h"
#include "environment.h"
#include "mainwindow.h"
#include "productinfo.h"
#include "programlauncher.h"
#include "testsupport.h"
#include "urlcatcher.h"
#include "vendorservice.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTranslator>

namespace {
// Each call builds a fresh record in which only the format flag and firmware address are set and
// hands it to Core, so nothing from a previous test's record carries over.
void setRecord(bool pcFormat, const QUrl& firmware = QUrl())
{
    auto* record = new ProductInfo;
    record->pcFormat = pcFormat;
    record->updateGpsFirmwareUrl = firmware;
    Core::instance()->setProductInformation(record);
}
}


class TestRoad : public QObject
{
    Q_OBJECT

private:
    // Started in initTestCase; its base URL is what the application is told to use.
    VendorService service{VendorService::Sizes::small()};
    QScopedPointer<MainWindow> window;
    UrlCatcher browser;
    // Each entry holds the program and its arguments joined by '|', together with the launch mode.
    QList<QPair<QString, ProgramLauncher::Mode>> started;
    // Class names of the pages Core reports as current, in order; an empty entry stands for a null
    // page.
    QByteArrayList shownPages;

    QWidget* currentPage() const
    {
        // Expects the window to hold a stacked widget with this object name; its current widget is
        // the page on screen.
        return window->findChild<QStackedWidget*>(QStringLiteral("ContainerWidget"))->currentWidget();
    }
    QByteArray currentClass() const { return currentPage()->metaObject()->className(); }
    QByteArray lastShownPage() const { return shownPages.isEmpty() ? QByteArray("(none)") : shownPages.last(); }

    template<typename T = QPushButton>
    T* widget(const char* name) const
    {
        // Searches only the current page, so a widget of the same name on another page is never
        // returned.
        return currentPage()->findChild<T*>(QLatin1String(name));
    }

    void click(const char* button)
    {
        QPushButton* target = widget(button);
        QVERIFY2(target, button);
        QTest::mouseClick(target, Qt::LeftButton);
    }

    QImage logo() const { return window->findChild<QLabel*>(QStringLiteral("Logo"))->pixmap(Qt::ReturnByValue).toImage(); }
    // Sets the logo for one language code, copies it and puts the neutral logo back, so capturing
    // reference images leaves the window as it was.
    QImage logoFor(const QString& code)
    {
        window->setLogoImage(code);
        const QImage image = logo();
        window->setLogoImage(QString());
        return image;
    }

    void hover(QWidget* target, QEvent::Type type)
    {
        // Sent straight to the widget at (5, 5) with an old position of (-1, -1), so no real mouse
        // movement is needed.
        QHoverEvent event(type, QPointF(5, 5), QPointF(-1, -1));
        QCoreApplication::sendEvent(target, &event);
    }

    void chooseLanguageAgain()
    {
        // Earlier tests leave Core on other pages, so each language test starts by putting the
        // choice page back.
        Core::instance()->setPage(Core::ChooseLanguagePageIndex);
        QCOMPARE(currentClass(), QByteArray("ChooseLanguagePage"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(service.listen());
        // Set only after listen succeeded and before the window is built, so the application is
        // pointed at a running server.
        qputenv("QUARLOUPDATE_SERVICE_URL", service.baseUrl().toString().toUtf8());
        // QDesktopServices hands every URL of these schemes to the catcher's open slot, so nothing
        // opens a real browser or file.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &browser, "open");
        Environment::change([&](Environment& e) {
            // The launcher set here starts nothing and reports success, so the pages go on as if
            // the program had run.
            e.launcher = [this](const QString& program, const QStringList& arguments, ProgramLauncher::Mode mode) {
                started.append({(QStringList(program) + arguments).join(QLatin1Char('|')), mode});
                return true;
            };
        });
        // Connected before the window exists so that its first page change is recorded too.
        connect(Core::instance(), &Core::currentPageChanged, this, [this](QWidget* page) {
            shownPages.append(page ? QByteArray(page->metaObject()->className()) : QByteArray());
        });

        window.reset(new MainWindow);
        window->show();
        // The first page may appear only after later events, hence the retrying comparison.
        QTRY_COMPARE(currentClass(), QByteArray("ChooseLanguagePage"));
    }

    void cleanupTestCase()
    {
        Environment::reset();
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    void init()
    {
        resetDialogAnswers();
        browser.opened.clear();
        started.clear();
        shownPages.clear();
    }

    void cleanup()
    {
        QVERIFY(installBaseCamp(QString()));
        // Removing the maps folder keeps one test's map folders from steering the next test's
        // road.
        QDir(Core::mapsInstallLocation()).removeRecursively();
        // Back to English for the next test.
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale(QLocale::English, QLocale::AnyCountry));
        // Pages of other roads must not go on working behind the next test.
        Core::instance()->setPage(Core::PageIndexes(6));
    }

    void languageLeadsByInstalledMaps_data()
    {
        // Only folders named with the application's map prefix count as installed maps. Another
        // maker's folder, or a plain file with that prefix, leaves the road on the connection
        // page, while one or more such folders lead to the page offering install, update or
        // uninstall.
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("nothing installed") << QStringList() << QStringList() << QByteArray("HighSpeedConnectionRequiredPage");
        QTest::newRow("another maker's map") << QStringList{"TopoNorth"} << QStringList()
                                             << QByteArray("HighSpeedConnectionRequiredPage");
        QTest::newRow("a file, not a folder") << QStringList() << QStringList{"QuarloMapsNorth.img"}
                                              << QByteArray("HighSpeedConnectionRequiredPage");
        QTest::newRow("one map") << QStringList{"QuarloMapsNorth"} << QStringList() << QByteArray("InstallUpdateUninstallPage");
        QTest::newRow("two maps") << QStringList{"QuarloMapsNorth", "QuarloMapsSouth"} << QStringList()
                                  << QByteArray("InstallUpdateUninstallPage");
    }

    void languageLeadsByInstalledMaps()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        QFETCH(QByteArray, page);
        const QDir maps(Core::mapsInstallLocation());
        // The maps folder itself is created first, so a row with nothing in it still has an empty
        // folder to scan.
        QVERIFY(maps.mkpath(QStringLiteral(".")));
        for (const QString& folder : folders)
            QVERIFY(maps.mkpath(folder));
        for (const QString& name : files) {
            // Opening a file for writing creates it empty; it is closed when the object goes out
            // of scope.
            QFile file(maps.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        chooseLanguageAgain();

        click("EnglishButton");
        QCOMPARE(currentClass(), page);
        QCOMPARE(Core::lang(), QStringLiteral("EN"));
        // The connection page carries NextButton and the choice page carries InstallUpdateButton,
        // so the button that is read follows the expected page.
        QCOMPARE(widget("NextButton") ? widget("NextButton")->text() : widget("InstallUpdateButton")->text(),
                 page == "InstallUpdateUninstallPage" ? QStringLiteral("INSTALL / UPDATE") : QStringLiteral("NEXT ≻"));
    }

    void frenchChoiceSpeaksFrench()
    {
        chooseLanguageAgain();
        click("FrenchButton");
        QCOMPARE(Core::lang(), QStringLiteral("FR"));
        QCOMPARE(currentClass(), QByteArray("HighSpeedConnectionRequiredPage"));
        QCOMPARE(widget("NextButton")->text(), QStringLiteral("SUIVANT ≻"));
        QVERIFY2(widget<QLabel>("label_2")->text().contains(QStringLiteral("connexion Internet haut débit")),
                 qPrintable(widget<QLabel>("label_2")->text()));

        // Later pages and Core's own texts follow.
        Core::instance()->setPage(Core::ThankYouPageIndex);
        // The thank-you page is reached after the choice, so its texts come out in French too.
        QCOMPARE(widget("ExitButton")->text(), QStringLiteral("QUITTER"));
        QCOMPARE(Core::secondsToHumanTime(30), QStringLiteral("30 s"));
        QCOMPARE(QCoreApplication::translate("Core", "Error"), QStringLiteral("Erreur"));
    }

    void keyboardChoiceKeepsNeutralLogo()
    {
        const QImage neutral = logoFor(QString());
        chooseLanguageAgain();
        // A space key press activates the button without any hover, so the logo must stay the
        // neutral one captured first.
        QTest::keyClick(widget("FrenchButton"), Qt::Key_Space);
        QCOMPARE(currentClass(), QByteArray("HighSpeedConnectionRequiredPage"));
        QCOMPARE(Core::lang(), QStringLiteral("FR"));
        QCOMPARE(logo(), neutral);
    }

    void frenchWithoutCatalogueGoesOnInEnglish()
    {
        QTranslator installed;
        // If Qt's own translations folder holds a non-empty French catalogue, French would be
        // found there anyway and the test could not show the English fallback.
        if (installed.load(QStringLiteral("quarloupdate_fr"), QLibraryInfo::location(QLibraryInfo::TranslationsPath))
            && !installed.isEmpty())
            QSKIP("Qt's translations folder holds the French catalogue");
        const QByteArray folder = qgetenv("QUARLOUPDATE_TRANSLATIONS_DIR");
        // The variable is unset only across the click and restored right after, so later tests get
        // the catalogue folder back; without it the language code still becomes FR but the texts
        // stay English.
        qunsetenv("QUARLOUPDATE_TRANSLATIONS_DIR");
        chooseLanguageAgain();
        click("FrenchButton");
        qputenv("QUARLOUPDATE_TRANSLATIONS_DIR", folder);

        QCOMPARE(Core::lang(), QStringLiteral("FR"));
        QCOMPARE(currentClass(), QByteArray("HighSpeedConnectionRequiredPage"));
        QCOMPARE(widget("NextButton")->text(), QStringLiteral("NEXT ≻"));
    }

    void hoverShowsLanguageLogo()
    {
        // The reference images are captured first through logoFor, which restores the neutral logo
        // after each one.
        const QImage english = logoFor(QStringLiteral("en"));
        const QImage french = logoFor(QStringLiteral("fr"));
        const QImage neutral = logoFor(QString());
        chooseLanguageAgain();
        QCOMPARE(logo(), neutral);

        hover(widget("EnglishButton"), QEvent::HoverEnter);
        QCOMPARE(logo(), english);
        hover(widget("EnglishButton"), QEvent::HoverLeave);
        QCOMPARE(logo(), neutral);
        hover(widget("FrenchButton"), QEvent::HoverEnter);
        QCOMPARE(logo(), french);

        // The hovered choice stays for the rest of the run.
        click("FrenchButton");
        QCOMPARE(currentClass(), QByteArray("HighSpeedConnectionRequiredPage"));
        QCOMPARE(logo(), french);
        // Restores the neutral logo so the French one does not carry into the next test.
        window->setLogoImage(QString());
    }

    void roadChoice_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("install or update") << QByteArray("InstallUpdateButton") << QByteArray("HighSpeedConnectionRequiredPage");
        QTest::newRow("uninstall") << QByteArray("UninstallButton") << QByteArray("SelectProductsPage");
    }

    void roadChoice()
    {
        QFETCH(QByteArray, button);
        QFETCH(QByteArray, page);
        Core::instance()->setPage(Core::InstallUpdateUninstallPageIndex);
        QVERIFY(widget<QLabel>("InfoLabel")->text().contains(QStringLiteral("your PC?")));
        // Cleared after moving to the choice page, so only the page reached by the click is
        // counted; exactly one page must follow.
        shownPages.clear();
        click(button.constData());
        QCOMPARE(shownPages, QByteArrayList{page});
    }

    void firmwareNoticeLeadsByProduct_data()
    {
        QTest::addColumn<bool>("pcFormat");
        QTest::addColumn<QString>("baseCamp");
        QTest::addColumn<QByteArray>("page");
        // Card products go to the insert-card page whether or not the program is present, while
        // computer products need version 4.6.2 or later. The 4.6.10 row shows that versions
        // compare by number, since as text "4.6.10" sorts before "4.6.2".
        QTest::newRow("card product") << false << "" << QByteArray("InsertSDPage");
        QTest::newRow("card product, BaseCamp present") << false << "4.7" << QByteArray("InsertSDPage");
        QTest::newRow("computer product, BaseCamp 4.6.2") << true << "4.6.2" << QByteArray("CloseGarminPage");
        QTest::newRow("computer product, BaseCamp 4.6.10") << true << "4.6.10" << QByteArray("CloseGarminPage");
    }

    void firmwareNoticeLeadsByProduct()
    {
        QFETCH(bool, pcFormat);
        QFETCH(QString, baseCamp);
        QFETCH(QByteArray, page);
        if (!baseCamp.isEmpty())
            QVERIFY(installBaseCamp(baseCamp));
        setRecord(pcFormat);
        // Set to 3 so that the check below shows the click resets it to 0 for card products, while
        // computer products keep it.
        Core::instance()->setCurrentSubproduct(3);
        Core::instance()->setPage(Core::UpdateFirmwarePageIndex);
        shownPages.clear();

        click("NextButton");
        QCOMPARE(shownPages, QByteArrayList{page});
        QCOMPARE(Core::instance()->currentSubproduct(), pcFormat ? 3u : 0u);
        // None of these rows may raise the version question.
        QCOMPARE(answeredPopupCount(), 0);
    }

    void baseCampQuestion_data()
    {
        QTest::addColumn<QString>("baseCamp");
        // Each row lacks a high enough version: none is installed, the last part is too low, or
        // the third part is missing, as 4.6 orders below 4.6.2.
        QTest::newRow("missing") << QString();
        QTest::newRow("4.6.1 is too old") << "4.6.1";
        QTest::newRow("4.6 is too old") << "4.6";
    }

    void baseCampQuestion()
    {
        QFETCH(QString, baseCamp);
        if (!baseCamp.isEmpty())
            QVERIFY(installBaseCamp(baseCamp));
        setRecord(true);
        Core::instance()->setPage(Core::UpdateFirmwarePageIndex);
        QWidget* page = currentPage();
        shownPages.clear();

        bool pageHiddenBehindQuestion = false;
        // The callback runs while the question is open and records whether the page was hidden
        // behind it.
        auto back = answerNextPopup(PopupAnswer::Left, [&](PopupDialog*) { pageHiddenBehindQuestion = !page->isVisible(); });
        click("NextButton");
        QVERIFY(back->answered);
        QCOMPARE(back->header, QStringLiteral("GARMIN BASECAMP REQUIRED"));
        QCOMPARE(back->text, QStringLiteral("Garmin BaseCamp (version 4.6.2 or higher) must be installed on your PC "
                                            "before you can install your map."));
        QCOMPARE(back->leftLabel, QStringLiteral("≺ BACK"));
        QCOMPARE(back->rightLabel, QStringLiteral("NEXT ≻"));
        // After BACK the same page object is current and shown again, and no page change was
        // reported.
        QVERIFY(pageHiddenBehindQuestion);
        QCOMPARE(currentPage(), page);
        QVERIFY(page->isVisible());
        QVERIFY(shownPages.isEmpty());

        // A second click raises the question again, and NEXT goes on to the download page.
        auto next = answerNextPopup(PopupAnswer::Right);
        click("NextButton");
        QVERIFY(next->answered);
        QCOMPARE(shownPages, QByteArrayList{"DownloadBaseCampPage"});
    }

    void baseCampInstalledAfterBackGoesStraightOn()
    {
        QVERIFY(installBaseCamp(QStringLiteral("4.6.1")));
        setRecord(true);
        Core::instance()->setPage(Core::UpdateFirmwarePageIndex);
        shownPages.clear();
        auto back = answerNextPopup(PopupAnswer::Left);
        click("NextButton");
        QVERIFY(back->answered);

        // The installed version is checked again on each click, so after installing 4.6.2 the next
        // click goes on without a second question.
        QVERIFY(installBaseCamp(QStringLiteral("4.6.2")));
        click("NextButton");
        QCOMPARE(answeredPopupCount(), 1);
        QCOMPARE(shownPages, QByteArrayList{"CloseGarminPage"});
    }

    void firmwareButtonOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QUrl>("address");
        QTest::addColumn<bool>("opened");
        // Only http and https addresses are opened; an empty address or a local file is ignored,
        // and in every row the page stays.
        QTest::newRow("https") << QUrl("https://www.example.com/firmware?unit=5") << true;
        QTest::newRow("http") << QUrl("http://www.example.com/firmware") << true;
        QTest::newRow("empty") << QUrl() << false;
        QTest::newRow("local file") << QUrl("file:///usr/bin/xterm") << false;
    }

    void firmwareButtonOpensOnlyWebAddresses()
    {
        QFETCH(QUrl, address);
        QFETCH(bool, opened);
        setRecord(false, address);
        Core::instance()->setPage(Core::UpdateFirmwarePageIndex);
        QWidget* page = currentPage();
        click("UpdateFirmwareButton");
        QCOMPARE(browser.opened, opened ? QList<QUrl>{address} : QList<QUrl>());
        QCOMPARE(currentPage(), page);
    }

    void baseCampButtonFixedWhenBuilt()
    {
        Core::instance()->setPage(Core::ThankYouPageIndex);
        // Whether the button shows is settled when the page is built, so installing the program
        // afterwards leaves it hidden until the page is set again.
        QVERIFY(widget("GarminBaseCampButton")->isHidden());
        QVERIFY(installBaseCamp(QStringLiteral("4.6.2")));
        QVERIFY(widget("GarminBaseCampButton")->isHidden());

        // Setting the page again builds it anew, now with the program found.
        Core::instance()->setPage(Core::ThankYouPageIndex);
        QWidget* page = currentPage();
        QVERIFY(!widget("GarminBaseCampButton")->isHidden());
        click("GarminBaseCampButton");
        const QString program = QStandardPaths::writableLocation(QStandardPaths::HomeLocation)
            + QStringLiteral("//Applications/Garmin BaseCamp.app/Contents/MacOS/BaseCamp");
        // Exactly one detached start is recorded, and the joined string equals the path alone, so
        // no arguments were passed.
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().first, program);
        QCOMPARE(started.first().second, ProgramLauncher::Mode::Detached);
        QCOMPARE(currentPage(), page);
    }

    void learningCenterOnServiceHost()
    {
        Core::instance()->setPage(Core::ThankYouPageIndex);
        QWidget* page = currentPage();
        click("LearningCenterButton");
        // The address is built on the service's host, here the local address, with https and the
        // English path.
        QCOMPARE(browser.opened, QList<QUrl>{QUrl("https://127.0.0.1/en/support/learning-center/")});
        QCOMPARE(currentPage(), page);
    }

    void updateAnotherProductStartsAgain()
    {
        setRecord(true);
        Core::instance()->setPage(Core::ThankYouPageIndex);
        click("UpdateAnotherButton");
        // The page change after the click may arrive later, hence the retry; the record's computer
        // flag must come back cleared.
        QTRY_COMPARE(currentClass(), QByteArray("UpdateFirmwarePage"));
        QVERIFY(!Core::instance()->productInformation()->pcFormat);
    }

    void exitEndsTheProgram()
    {
        Core::instance()->setPage(Core::ThankYouPageIndex);
        QSignalSpy quitting(QCoreApplication::instance(), &QCoreApplication::aboutToQuit);
        // The click is queued to run once exec() has started the loop, so quitting from it ends
        // this very exec call.
        QTimer::singleShot(0, widget("ExitButton"), [this]() { click("ExitButton"); });
        // The guard ends the loop with code 1 after ten seconds, so a missing quit fails the
        // comparison instead of hanging the run.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, []() { QCoreApplication::exit(1); });
        guard.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        // aboutToQuit must fire exactly once.
        QCOMPARE(quitting.count(), 1);
    }
};

QUARLO_TEST_MAIN(TestRoad)
#include "tst_road.moc"
