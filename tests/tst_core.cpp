#include "core.h"
#include "mainwindow.h"
#include "productinfo.h"
#include "testsupport.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

namespace {
// A page that swaps itself away from one of its own slots.
class SelfReplacingPage : public QWidget
{
public:
    bool* stillAliveAfterCall = nullptr;
    void leave()
    {
        QPointer<QWidget> self(this);
        Core::instance()->setPage(Core::PageIndexes(200));
        *stillAliveAfterCall = !self.isNull();
    }
};

// Counts its own deletions so a test can see a record freed.
class CountedRecord : public ProductInfo
{
public:
    explicit CountedRecord(int* deletions) : deletions(deletions) {}
    ~CountedRecord() override { ++*deletions; }
    int* deletions;
};
}

class TestCore : public QObject
{
    Q_OBJECT

private slots:
    void singleton()
    {
        Core* first = Core::instance();
        QCOMPARE(Core::instance(), first);
        QCOMPARE(first->objectName(), QStringLiteral("Core"));
        QVERIFY(first->NAM());
    }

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
        QVERIFY(!Core::secondsToHumanTime(qQNaN()).isEmpty());
    }

    void language()
    {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(Core::lang(), QStringLiteral("FR"));
        QLocale::setDefault(QLocale(QLocale::German));
        QCOMPARE(Core::lang(), QStringLiteral("EN"));
        QLocale::setDefault(saved);
    }

    void productRecordOwnership()
    {
        Core* core = Core::instance();
        int deletions = 0;
        auto* first = new CountedRecord(&deletions);
        core->setProductInformation(first);
        core->setProductInformation(first);
        QCOMPARE(deletions, 0);
        QCOMPARE(core->productInformation(), first);

        core->setProductInformation(new ProductInfo);
        QCOMPARE(deletions, 1);
        core->setProductInformation(nullptr);
        QVERIFY(!core->productInformation());
    }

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
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("PlaceholderPage"));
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
        window.setOverlayVisible(true);
        window.setOverlayVisible(true);
        QVERIFY(overlay->isVisible());
        window.setOverlayVisible(false);
        QVERIFY(overlay->isVisible());
        window.setOverlayVisible(false);
        QVERIFY(!overlay->isVisible());
        QCOMPARE(overlay->size(), window.size());
    }

    void logoFollowsLanguage()
    {
        MainWindow window;
        auto* logo = window.findChild<QLabel*>(QStringLiteral("Logo"));
        window.setLogoImage(QStringLiteral("en"));
        const QImage english = logo->pixmap(Qt::ReturnByValue).toImage();
        window.setLogoImage(QStringLiteral("fr"));
        const QImage french = logo->pixmap(Qt::ReturnByValue).toImage();
        window.setLogoImage(QStringLiteral("de"));
        const QImage neutral = logo->pixmap(Qt::ReturnByValue).toImage();
        window.setLogoImage(QString());
        QCOMPARE(logo->pixmap(Qt::ReturnByValue).toImage(), neutral);
        QVERIFY(english != french);
        QVERIFY(english != neutral);
    }
};

QUARLO_TEST_MAIN(TestCore)
#include "tst_core.moc"
