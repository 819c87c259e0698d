/*
 * Exercises the Core singleton and the MainWindow that shows its pages, using Qt Test private
 * slots that run in declaration order, several fed by _data tables. Core's state carries over from
 * slot to slot: its product record, sleep hold, current page and registered main window all
 * persist, so slots replace or reset what they touch. Core::setPage picks a page by index, and the
 * window's ContainerWidget stack keeps exactly one widget, falling back to a PlaceholderPage for
 * indices with no page class. Drag slots send mouse events either straight to the window or
 * through its QWindow, to compare both routings.
 */
#include "core.h"
#include "mainwindow.h"
#include "productinfo.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// A page that swaps itself away from one of its own slots.
class SelfReplacingPage : public QWidget
{
public:
    // Points at a flag owned by the test. leave() writes to it after the page may already be gone,
    // so the flag has to live outside the page.
    bool* stillAliveAfterCall = nullptr;
    void leave()
    {
        // The QPointer clears itself if the page is deleted, which is how leave() learns whether
        // setPage destroyed its own caller.
        QPointer<QWidget> self(this);
        // Taken first: the call may delete this page and its members with it.
        bool* alive = stillAliveAfterCall;
        // Index 200 has no page class, so the window swaps this page for the placeholder.
        // pageSwapDeletesTheOldPageInsideTheCall expects the old page to be deleted before this
        // call returns.
        Core::instance()->setPage(Core::PageIndexes(200));
        *alive = !self.isNull();
    }
};

// Counts its own deletions so a test can see a record freed.
class CountedRecord : public ProductInfo
{
public:
    // Keeps a pointer to a counter owned by the test, so the count outlives the record.
    explicit CountedRecord(int* deletions) : deletions(deletions) {}
    // Each destruction adds one, which lets productRecordOwnership count how many records Core has
    // freed.
    ~CountedRecord() override { ++*deletions; }
    int* deletions;
};
}

class TestCore : public QObject
{
    Q_OBJECT

private slots:
    // Every call to Core::instance() must return the same object, already named Core and already
    // holding a network access manager.
    void singleton()
    {
        Core* first = Core::instance();
        QCOMPARE(Core::instance(), first);
        QCOMPARE(first->objectName(), QStringLiteral("Core"));
        QVERIFY(first->NAM());
    }

    // The rows pin the rounding at each unit boundary. 59.5 s rounds to 60 sec rather than
    // switching to minutes. 89.9 s rounds down to 1 min, while 90 s rounds up to 2 min. 60.5 min
    // reads 1 hrs 1 min.
    void secondsToHumanTime_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.4 s") << 0.4 << "0 sec";
        QTest::newRow("59.5 s") << 59.5 << "60 sec";
        QTest::newRow("60 s") << 60.0 << "1 min";
        QTest::newRow("89.9 s") << 89.9 << "1 min";
        QTest::newRow("90 s") << 90.0 << "2 min";
        QTest::newRow("59.5 min") << 59.5 * 60 << "60 min";
        QTest::newRow("60 min") << 3600.0 << "1 hrs 0 min";
        QTest::newRow("60.5 min") << 60.5 * 60 << "1 hrs 1 min";
        QTest::newRow("119.5 min") << 119.5 * 60 << "1 hrs 0 min";
        QTest::newRow("120 min") << 7200.0 << "2 hrs 0 min";
    }

    void secondsToHumanTime()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(Core::secondsToHumanTime(seconds), text);
    }

    void secondsToHumanTimeWithoutSpeed()
    {
        // A download that has not moved yet divides by a zero speed.
        QVERIFY(!Core::secondsToHumanTime(qInf()).isEmpty());
        // NaN, like infinity, must still produce some text; the exact wording is left open.
        QVERIFY(!Core::secondsToHumanTime(qQNaN()).isEmpty());
    }

    // Core::lang() maps the default locale to an upper-case code. French gives FR, and a language
    // it does not handle, such as German, falls back to EN.
    void language()
    {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(Core::lang(), QStringLiteral("FR"));
        QLocale::setDefault(QLocale(QLocale::German));
        QCOMPARE(Core::lang(), QStringLiteral("EN"));
        // Restores the locale taken on entry, so later slots see the original default.
        QLocale::setDefault(saved);
    }

    // Core owns the product record. Setting the same pointer again keeps it alive, and a new
    // record frees the old one, so deletions goes from 0 to 1. Setting nullptr frees the current
    // record and leaves none, so deletions goes from 1 to 2.
    void productRecordOwnership()
    {
        Core* core = Core::instance();
        int deletions = 0;
        auto* first = new CountedRecord(&deletions);
        core->setProductInformation(first);
        // The same pointer twice: deleting it here would leave Core holding a freed record.
        core->setProductInformation(first);
        QCOMPARE(deletions, 0);
        QCOMPARE(core->productInformation(), first);

        core->setProductInformation(new CountedRecord(&deletions));
        QCOMPARE(deletions, 1);
        core->setProductInformation(nullptr);
        QCOMPARE(deletions, 2);
        QVERIFY(!core->productInformation());
    }

    // Holds are not counted: one allowSleep ends two preventSleep calls.
    void secondSleepHoldReplacesTheFirst()
    {
        Core* core = Core::instance();
        core->preventSleep();
        core->preventSleep();
        QVERIFY(core->isPreventingSleep());
        core->allowSleep();
        QVERIFY(!core->isPreventingSleep());
    }

    // Right after show() the stack holds only the placeholder, and the logo is already drawn. The
    // first real page arrives once the event loop runs, which QTRY_COMPARE drives, and it takes
    // the placeholder's place rather than joining it.
    void placeholderUntilTheLoopRuns()
    {
        MainWindow window;
        window.show();
        auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("ContainerWidget"));
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("PlaceholderPage"));
        QVERIFY(!window.findChild<QLabel*>(QStringLiteral("Logo"))->pixmap(Qt::ReturnByValue).isNull());
        QTRY_COMPARE(QByteArray(stack->currentWidget()->metaObject()->className()), QByteArray("ChooseLanguagePage"));
        QCOMPARE(stack->count(), 1);
    }

    // Maps each page index that has a page class to the class name the window should show. Gaps in
    // the numbering are covered by pagesWithoutClassShowThePlaceholder.
    void everyPageOfTheTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("pageClass");
        const QList<QPair<int, const char*>> table{
            {0, "ChooseLanguagePage"}, {1, "InstallUpdateUninstallPage"}, {2, "SelectProductsPage"},
            {3, "UninstallingPage"}, {4, "ProductsUninstalledPage"}, {5, "HighSpeedConnectionRequiredPage"},
            {8, "UpdateFirmwarePage"}, {9, "InsertSDPage"}, {11, "SDUpdatesAvailablePage"},
            {12, "NoSDUpdatesAvailablePage"}, {13, "DownloadMapSDPage"}, {14, "EjectSDPage"}, {15, "InformNewPCVersionPage"},
            {16, "InformNewSDVersionPage"}, {17, "ViewMapOnPCPage"}, {18, "DownloadBaseCampPage"},
            {19, "InstallBaseCampPage"}, {22, "CloseGarminPage"}, {23, "PCUpdatesAvailablePage"},
            {24, "NoPCUpdatesAvailablePage"}, {25, "DownloadMapPCPage"}, {26, "MajorReleaseAvailablePage"},
            {27, "TransferToGPS2Page"}, {28, "TransferToGPS3Page"}, {29, "DownloadGPSDataPage"},
            {30, "GPSDataExtractedPage"}, {31, "ThankYouPage"}};
        // Each row is named after its class, so a failure report names the page.
        for (const auto& row : table)
            QTest::newRow(row.second) << row.first << QByteArray(row.second);
    }

    void everyPageOfTheTable()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, pageClass);
        // A fresh record with one SD subproduct is installed before the window is built. Core
        // frees the record from the previous row when this one replaces it, as
        // productRecordOwnership shows.
        auto* record = new ProductInfo;
        record->subproductsSD.append(ProductInfo::TSubproductSD());
        Core::instance()->setProductInformation(record);
        MainWindow window;
        window.show();
        auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("ContainerWidget"));

        Core::instance()->setPage(Core::PageIndexes(index));
        // A count of 1 shows that the placeholder was removed rather than left stacked under the
        // new page.
        QCOMPARE(stack->count(), 1);
        QCOMPARE(QByteArray(stack->currentWidget()->metaObject()->className()), pageClass);
        // Gone again before its first step could run.
        Core::instance()->setPage(Core::PageIndexes(6));
        // Index 6 has no page class, so the placeholder comes back.
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("PlaceholderPage"));
    }

    // mainWindow() stays null until show(), and only then reports this window. The width may range
    // from 352 to 395, while the height is fixed at 505.
    void mainWindowOnlyOnceShown()
    {
        MainWindow window;
        QVERIFY(!Core::instance()->mainWindow());
        window.show();
        QCOMPARE(Core::instance()->mainWindow(), &window);
        QCOMPARE(window.windowTitle(), QStringLiteral("QuarloUpdate 2.1.1.0"));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!window.windowIcon().isNull());
        QCOMPARE(window.minimumSize(), QSize(352, 505));
        QCOMPARE(window.maximumSize(), QSize(395, 505));
    }

    void pagesWithoutClassShowThePlaceholder_data()
    {
        QTest::addColumn<int>("index");
        // These are indices skipped by the page table, plus 32 and 255, which lie past its end.
        for (int index : {6, 7, 10, 20, 21, 32, 255})
            QTest::newRow(qPrintable(QString::number(index))) << index;
    }

    void pagesWithoutClassShowThePlaceholder()
    {
        QFETCH(int, index);
        MainWindow window;
        window.show();
        auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("ContainerWidget"));
        QWidget* placeholder = window.findChild<QWidget*>(QStringLiteral("PlaceholderPage"));
        QVERIFY(stack && placeholder);

        Core::instance()->setPage(Core::PageIndexes(index));
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->currentWidget(), placeholder);
        // A second swap to nothing must not delete the placeholder.
        Core::instance()->setPage(Core::PageIndexes(index));
        QCOMPARE(stack->currentWidget(), placeholder);
    }

    // Feeds pages to the window directly through onCurrentPageChanged, then lets a page call
    // Core::setPage from its own method. The slot checks that the old page is deleted within that
    // call and that the placeholder survives every swap.
    void pageSwapDeletesTheOldPageInsideTheCall()
    {
        MainWindow window;
        window.show();
        auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("ContainerWidget"));
        auto* page = new SelfReplacingPage;
        bool alive = true;
        page->stillAliveAfterCall = &alive;
        window.onCurrentPageChanged(page);
        QCOMPARE(stack->currentWidget(), page);

        page->leave();
        QVERIFY(!alive);
        QCOMPARE(stack->count(), 1);
        // Held in a QPointer, so the later check can see whether the placeholder was deleted.
        QPointer<QWidget> placeholder = stack->currentWidget();
        QCOMPARE(placeholder->objectName(), QStringLiteral("PlaceholderPage"));

        // A real page takes the placeholder's place without deleting it.
        auto* next = new QWidget;
        window.onCurrentPageChanged(next);
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->currentWidget(), next);
        QVERIFY(placeholder);
        // nullptr means no page, and the kept placeholder is shown again.
        window.onCurrentPageChanged(nullptr);
        QCOMPARE(stack->currentWidget(), placeholder.data());
    }

    // A press on the logo or on the bare page background drags the window. A press on the disabled
    // button does not, even though every event goes to the window itself.
    void mainWindowDrags_data()
    {
        QTest::addColumn<QString>("handle");
        QTest::addColumn<bool>("moves");
        QTest::newRow("logo") << "Logo" << true;
        QTest::newRow("page background") << "Page" << true;
        QTest::newRow("disabled push button, which passes the press on") << "PageButton" << false;
    }

    void mainWindowDrags()
    {
        QFETCH(QString, handle);
        QFETCH(bool, moves);
        MainWindow window;
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("Page"));
        auto* layout = new QVBoxLayout(page);
        auto* pageButton = new QPushButton(QStringLiteral("NEXT"), page);
        pageButton->setObjectName(QStringLiteral("PageButton"));
        pageButton->setEnabled(false);
        layout->addStretch();
        layout->addWidget(pageButton);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        // After page 0 came, so the test page stays.
        window.onCurrentPageChanged(page);

        auto* target = window.findChild<QWidget*>(handle);
        QVERIFY(target);
        // The point is at the target's mid-width, four pixels below its top edge.
        const QPoint global = target->mapToGlobal(QPoint(target->width() / 2, 4));
        // Confirms that no other widget covers that point, so each row really tests the widget it
        // names.
        QCOMPARE(QApplication::widgetAt(global), target);
        // Sends each event straight to the window, with both its window-local and its global
        // position, bypassing the widget under the pointer.
        auto send = [&window](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, window.mapFromGlobal(at), at, button, buttons, Qt::NoModifier);
            QApplication::sendEvent(&window, &event);
        };
        const QPoint start = window.pos();
        send(QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, global + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        // A 30,20 move must shift a dragging window by the same amount, for example from (100,100)
        // to (130,120), and must leave the window alone otherwise.
        QCOMPARE(window.pos(), moves ? start + QPoint(30, 20) : start);
        send(QEvent::MouseButtonRelease, global + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
        // After the release the window stays put.
        send(QEvent::MouseMove, global + QPoint(60, 40), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window.pos(), moves ? start + QPoint(30, 20) : start);
    }

    // Through the window system, as a real pointer: the widget under the
    // pointer gets the press and, by its implicit grab, every move after it.
    void mainWindowDragsFromPageText_data()
    {
        // Rich and plain labels pass the press on and drag the window. A label with a link, a
        // check box and a list keep the press for themselves.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("moves");
        QTest::newRow("rich text label") << "rich" << true;
        QTest::newRow("plain label") << "plain" << true;
        QTest::newRow("label with a link") << "link" << false;
        QTest::newRow("check box") << "check" << false;
        QTest::newRow("list") << "list" << false;
    }

    void mainWindowDragsFromPageText()
    {
        QFETCH(QString, kind);
        QFETCH(bool, moves);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();

        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        QWidget* handle = nullptr;
        bool clicked = false;
        if (kind == QLatin1String("rich") || kind == QLatin1String("plain") || kind == QLatin1String("link")) {
            auto* label = new QLabel(page);
            if (kind == QLatin1String("rich"))
                label->setText(QStringLiteral("<html><body><p>Your map is <b>up to date</b>.</p></body></html>"));
            else if (kind == QLatin1String("plain"))
                label->setText(QStringLiteral("Your map is up to date."));
            else
                label->setText(QStringLiteral("<a href=\"https://learn.quarlomaps.example/\">Learn more</a>"));
            // Each control sets clicked when it acts on a click, so the slot can show that a drag
            // did not swallow the press.
            connect(label, &QLabel::linkActivated, this, [&clicked]() { clicked = true; });
            handle = label;
        } else if (kind == QLatin1String("check")) {
            auto* box = new QCheckBox(QStringLiteral("Map"), page);
            connect(box, &QCheckBox::clicked, this, [&clicked]() { clicked = true; });
            handle = box;
        } else {
            auto* list = new QListWidget(page);
            list->addItems({QStringLiteral("QuarloMaps North"), QStringLiteral("QuarloMaps South")});
            connect(list, &QListWidget::itemClicked, this, [&clicked]() { clicked = true; });
            handle = list;
        }
        layout->addWidget(handle);
        layout->addStretch();
        window.onCurrentPageChanged(page);
        QCoreApplication::processEvents();

        // On the first line of text, the link's included.
        const QPoint at = handle->mapTo(&window, QPoint(6, qMin(8, handle->height() / 2)));
        QWidget* under = window.childAt(at);
        // A list's items sit in a child viewport, so the widget under the point may be a child of
        // the handle. The class name is printed if the check fails.
        QVERIFY2(under == handle || under->parentWidget() == handle, under->metaObject()->className());

        QWindow* system = window.windowHandle();
        const QPoint start = window.pos();
        // QTest on the QWindow routes through the window system, so the widget under the point
        // receives the press and the implicit grab.
        QTest::mousePress(system, Qt::LeftButton, Qt::NoModifier, at);
        // Window coordinates: once the window follows, the pointer is back at `at`.
        QTest::mouseMove(system, at + QPoint(30, 20));
        QCOMPARE(window.pos(), moves ? start + QPoint(30, 20) : start);
        // Released where the pointer now sits in window coordinates. That is back at `at` if the
        // window followed, or 30,20 further on if it stayed.
        QTest::mouseRelease(system, Qt::LeftButton, Qt::NoModifier, moves ? at : at + QPoint(30, 20));

        // Controls keep their clicks.
        QTest::mouseClick(system, Qt::LeftButton, Qt::NoModifier, at);
        // Dragging kinds never report a click, while the others must. In both cases the click
        // leaves the window where the drag put it.
        QCOMPARE(clicked, !moves);
        QCOMPARE(window.pos(), moves ? start + QPoint(30, 20) : start);
    }

    // The click is queued with a zero timer, so it lands once exec() is running. The 10 s guard
    // ends a loop whose click got lost with code 1 instead of hanging, so an exit code of 0 shows
    // that the close button ended the loop.
    void closeButtonEndsTheLoop()
    {
        MainWindow window;
        window.show();
        auto* close = window.findChild<QToolButton*>(QStringLiteral("CloseButton"));
        QTimer::singleShot(0, close, [close]() { QTest::mouseClick(close, Qt::LeftButton); });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, []() { QCoreApplication::exit(1); });
        guard.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!window.isVisible());
    }

    void overlayCountsDialogs()
    {
        MainWindow window;
        window.show();
        QWidget* overlay = nullptr;
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (child->inherits("OverlayWidget"))
                overlay = child;
        }
        QVERIFY(overlay);
        QVERIFY(!overlay->isVisible());
        // Two shows need two hides: the overlay stays up until every request is withdrawn, and it
        // is sized to the whole window.
        window.setOverlayVisible(true);
        window.setOverlayVisible(true);
        QVERIFY(overlay->isVisible());
        window.setOverlayVisible(false);
        QVERIFY(overlay->isVisible());
        window.setOverlayVisible(false);
        QVERIFY(!overlay->isVisible());
        QCOMPARE(overlay->size(), window.size());
    }

    // German and an empty language both fall back to the neutral logo.
    void logoFollowsLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("picture");
        QTest::newRow("en") << "en" << ":/images/logo-en.svg";
        QTest::newRow("fr") << "fr" << ":/images/logo-fr.svg";
        QTest::newRow("other language") << "de" << ":/images/logo-no.svg";
        QTest::newRow("none") << "" << ":/images/logo-no.svg";
    }

    void logoFollowsLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, picture);
        MainWindow window;
        auto* logo = window.findChild<QLabel*>(QStringLiteral("Logo"));
        // Sets a different language first, so the second call has to change the pixmap rather than
        // leave one drawn earlier.
        window.setLogoImage(lang == QLatin1String("en") ? QStringLiteral("fr") : QStringLiteral("en"));
        window.setLogoImage(lang);
        // Renders the expected resource at the logo label's size, so the two images compare pixel
        // for pixel.
        const QImage expected = QIcon(picture).pixmap(logo->size(), QIcon::Normal, QIcon::Off).toImage();
        QVERIFY(!expected.isNull());
        QCOMPARE(logo->pixmap(Qt::ReturnByValue).toImage(), expected);
    }
};

QUARLO_TEST_MAIN(TestCore)
#include "tst_core.moc"
