/*
 * Runs the uninstall pages through their widgets against a real maps folder. Each test starts from
 * three map folders that have an Info.xml and one bare folder, rescans them and builds fresh pages
 * in a PageHost. Tests tick rows in the list with the keyboard and press the page buttons. They
 * then compare the core's page index, its result lines, the text shown and what is left on disk.
 * Removal goes through the removeMap hook of Environment; some tests replace it with a refusing or
 * slow function, and cleanup clears it again.
 */
#include "core.h"
#include "environment.h"
#include "pagehost.h"
#include "testsupport.h"
#include "worker.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextBrowser>
#include <QThread>

#include <atomic>

namespace {
// Status fragments added after each map name in the core's result lines. The text browser shows
// them without the tags, as in "QuarloMapsA: Success".
const QString success = QStringLiteral(": <b>Success</b>");
const QString failure = QStringLiteral(": <font color=\"red\">Error (Maybe it is protected?)</font>");

QString mapFolder(const QString& name)
{
    // Paths are built under the core's install location, which init empties before each test.
    return Core::mapsInstallLocation() + QLatin1Char('/') + name;
}

void makeMap(const QString& name)
{
    // The Product1 subfolder gives each map a non-empty tree, so removing a map means removing its
    // contents as well.
    QVERIFY(QDir().mkpath(mapFolder(name) + QStringLiteral("/Product1")));
    QFile info(mapFolder(name) + QStringLiteral("/Info.xml"));
    QVERIFY(info.open(QIODevice::WriteOnly));
    info.write("<MapProduct/>");
}

// Toggles a row's box from the keyboard, as a user does.
void toggle(QListView* view, const QString& name)
{
    // Searches from row 0 for at most one row whose shown text equals the name exactly.
    const QModelIndexList found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    view->setCurrentIndex(found.first());
    // Space on the current row flips its check box, so toggling a name twice leaves it as it was.
    QTest::keyClick(view, Qt::Key_Space);
}

QStringList rowStates(QListView* view)
{
    QStringList rows;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        // Each row becomes name=state with the raw Qt::CheckState value, so an unchecked row reads
        // "QuarloMapsA=0" and a checked one "QuarloMapsA=2".
        rows << index.data().toString() + QLatin1Char('=') + QString::number(index.data(Qt::CheckStateRole).toInt());
    }
    return rows;
}
}

class TestUninstall : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init and released by cleanup, so every test sees newly built pages.
    std::unique_ptr<PageHost> host;

    template <class Widget>
    Widget* find(const QString& name) const { return host->page()->findChild<Widget*>(name); }
    QListView* listView() const { return find<QListView>(QStringLiteral("MapsListView")); }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }

    // Checks the names in order on page 2, uninstalls and waits for page 4.
    void uninstall(const QStringList& clicks)
    {
        Core::instance()->setPage(Core::SelectProductsPageIndex);
        for (const QString& name : clicks)
            toggle(listView(), name);
        QTest::mouseClick(button(QStringLiteral("UninstallButton")), Qt::LeftButton);
        // The switch to the uninstalling page must happen at once on the click. QTRY_COMPARE then
        // polls the event loop until the work ends on the results page.
        QCOMPARE(Core::instance()->currentPageIndex(), Core::UninstallingPageIndex);
        QTRY_COMPARE(Core::instance()->currentPageIndex(), Core::ProductsUninstalledPageIndex);
    }

private slots:
    void init()
    {
        // Clears anything left by an earlier test, including a linked folder or a folder added
        // during a test.
        QDir(Core::mapsInstallLocation()).removeRecursively();
        for (const char* name : {"QuarloMapsA", "QuarloMapsB", "QuarloMapsC"})
            makeMap(QString::fromLatin1(name));
        // A folder without Info.xml next to the maps; tests expect it to be neither listed nor
        // removed.
        QVERIFY(QDir().mkpath(mapFolder(QStringLiteral("OtherMaker"))));
        // Rescans after the disk is set up, so the pages are built from exactly these folders.
        Core::instance()->locateInstalledMaps();
        host.reset(new PageHost({QStringLiteral("SelectProductsPage"), QStringLiteral("UninstallingPage"),
                                 QStringLiteral("ProductsUninstalledPage")}));
    }

    void cleanup()
    {
        host.reset();
        // Restores the default removal, so a replaced hook does not carry over into the next test.
        Environment::change([](Environment& e) { e.removeMap = nullptr; });
    }

    void listsTheInstalledMapsUnchecked()
    {
        Core::instance()->setPage(Core::SelectProductsPageIndex);
        QStringList expected;
        for (const QString& name : Core::instance()->installedMaps())
            expected << name + QStringLiteral("=0");
        QCOMPARE(rowStates(listView()), expected);
        // Exactly three entries, which shows OtherMaker is not among the installed maps.
        QCOMPARE(expected.size(), 3);
        const QModelIndex first = listView()->model()->index(0, 0);
        // Rows are checkable and enabled, but not selectable or editable.
        QCOMPARE(listView()->model()->flags(first), Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        QCOMPARE(find<QLabel>(QStringLiteral("HeaderLabel"))->text(),
                 QStringLiteral("Select Maps to Uninstall from ") + Core::macOrPC());
    }

    void uninstallNeedsACheckedBox()
    {
        Core::instance()->setPage(Core::SelectProductsPageIndex);
        QPushButton* uninstall = button(QStringLiteral("UninstallButton"));
        // Uninstall is enabled while any box is ticked. Ticking A enables it, swapping A for C
        // keeps it enabled, and unticking C disables it again.
        QVERIFY(!uninstall->isEnabled());
        toggle(listView(), QStringLiteral("QuarloMapsA"));
        QVERIFY(uninstall->isEnabled());
        toggle(listView(), QStringLiteral("QuarloMapsC"));
        toggle(listView(), QStringLiteral("QuarloMapsA"));
        QVERIFY(uninstall->isEnabled());
        toggle(listView(), QStringLiteral("QuarloMapsC"));
        QVERIFY(!uninstall->isEnabled());
    }

    void removesInTheOrderOfChecking()
    {
        // B is ticked, A is ticked, B is unticked and B is ticked again. The final order of
        // ticking is therefore A, then B, and the results follow that order.
        uninstall({QStringLiteral("QuarloMapsB"), QStringLiteral("QuarloMapsA"), QStringLiteral("QuarloMapsB"),
                   QStringLiteral("QuarloMapsB")});
        const QStringList lines{QStringLiteral("QuarloMapsA") + success, QStringLiteral("QuarloMapsB") + success};
        QCOMPARE(Core::instance()->mapsToUninstall(), lines);
        QCOMPARE(find<QTextBrowser>(QStringLiteral("TextBrowser"))->toPlainText(),
                 QStringLiteral("QuarloMapsA: Success\nQuarloMapsB: Success"));
        // Only the checked folders are gone; C keeps its Info.xml and the unrelated folder stays.
        QVERIFY(!QFile::exists(mapFolder(QStringLiteral("QuarloMapsA"))));
        QVERIFY(!QFile::exists(mapFolder(QStringLiteral("QuarloMapsB"))));
        QVERIFY(QFile::exists(mapFolder(QStringLiteral("QuarloMapsC")) + QStringLiteral("/Info.xml")));
        QVERIFY(QFile::exists(mapFolder(QStringLiteral("OtherMaker"))));

        // Next on the results page leads to the thank-you page.
        QTest::mouseClick(button(QStringLiteral("NextButton")), Qt::LeftButton);
        QCOMPARE(Core::instance()->currentPageIndex(), Core::ThankYouPageIndex);
    }

    void failuresAndVanishedFolders_data()
    {
        QTest::addColumn<QString>("protectedMap");
        QTest::addColumn<QString>("vanishedMap");
        QTest::addColumn<QStringList>("lines");
        // Each row names at most one map the hook refuses and at most one folder deleted
        // beforehand. A folder that is already gone still reports success.
        QTest::newRow("first protected") << "QuarloMapsA" << ""
                                         << QStringList{"QuarloMapsA" + failure, "QuarloMapsB" + success};
        QTest::newRow("last protected") << "QuarloMapsB" << ""
                                        << QStringList{"QuarloMapsA" + success, "QuarloMapsB" + failure};
        QTest::newRow("already gone") << "" << "QuarloMapsA"
                                      << QStringList{"QuarloMapsA" + success, "QuarloMapsB" + success};
    }

    void failuresAndVanishedFolders()
    {
        QFETCH(QString, protectedMap);
        QFETCH(QString, vanishedMap);
        QFETCH(QStringList, lines);
        // Tests run as root, which removes any folder whatever its mode; stand in for a refusal.
        const QString refused = protectedMap.isEmpty() ? QString() : mapFolder(protectedMap);
        Environment::change([&](Environment& e) {
            e.removeMap = [refused](const QString& path) { return path != refused && QDir(path).removeRecursively(); };
        });
        if (!vanishedMap.isEmpty())
            QVERIFY(QDir(mapFolder(vanishedMap)).removeRecursively());

        uninstall({QStringLiteral("QuarloMapsA"), QStringLiteral("QuarloMapsB")});
        QCOMPARE(Core::instance()->mapsToUninstall(), lines);
        const QString html = find<QTextBrowser>(QStringLiteral("TextBrowser"))->toHtml();
        // The red font of the failure fragment appears in the HTML as #ff0000, and only when a
        // removal was refused.
        QCOMPARE(html.contains(QLatin1String("#ff0000")), !protectedMap.isEmpty());
        for (const QString& name : {QStringLiteral("QuarloMapsA"), QStringLiteral("QuarloMapsB")})
            QCOMPARE(QFile::exists(mapFolder(name)), name == protectedMap);
    }

    void aLinkedMapFolderLosesOnlyTheLink()
    {
        QTemporaryDir elsewhere;
        QFile kept(elsewhere.path() + QStringLiteral("/kept.img"));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.close();
        // The map folder is a symbolic link to a temporary folder that holds one file, and the
        // rescan lists the link as a map.
        QVERIFY(QFile::link(elsewhere.path(), mapFolder(QStringLiteral("QuarloMapsLinked"))));
        Core::instance()->locateInstalledMaps();

        uninstall({QStringLiteral("QuarloMapsLinked")});
        QCOMPARE(Core::instance()->mapsToUninstall(), QStringList{QStringLiteral("QuarloMapsLinked") + success});
        // The link is gone but the file in its target survives, so the removal did not follow the
        // link into the target.
        QVERIFY(!QFileInfo::exists(mapFolder(QStringLiteral("QuarloMapsLinked"))));
        QVERIFY(kept.exists());
    }

    void backAndReturnShowsTheSameNamesUnchecked()
    {
        Core::instance()->setPage(Core::SelectProductsPageIndex);
        const QStringList before = rowStates(listView());
        toggle(listView(), QStringLiteral("QuarloMapsB"));
        // A map added on disk while the page is open must not show up on return.
        makeMap(QStringLiteral("QuarloMapsD"));
        QTest::mouseClick(button(QStringLiteral("BackButton")), Qt::LeftButton);
        QCOMPARE(Core::instance()->currentPageIndex(), Core::InstallUpdateUninstallPageIndex);

        Core::instance()->setPage(Core::SelectProductsPageIndex);
        // The rows and their states match the earlier snapshot, so neither the tick on B nor the
        // new folder carries over, and Uninstall is disabled again.
        QCOMPARE(rowStates(listView()), before);
        QVERIFY(!button(QStringLiteral("UninstallButton"))->isEnabled());
    }

    void leavingWaitsForTheRemovalInProgress()
    {
        // Atomics, because the hook is still running while the test thread reads these flags.
        std::atomic<bool> entered{false};
        std::atomic<bool> finished{false};
        Environment::change([&](Environment& e) {
            e.removeMap = [&](const QString&) {
                entered = true;
                // The pause keeps the removal in progress long enough for the test to try leaving
                // the page part-way through.
                QThread::msleep(300);
                finished = true;
                return true;
            };
        });
        Core::instance()->setPage(Core::SelectProductsPageIndex);
        toggle(listView(), QStringLiteral("QuarloMapsA"));
        QTest::mouseClick(button(QStringLiteral("UninstallButton")), Qt::LeftButton);
        QTRY_VERIFY(entered);
        QVERIFY(!finished);
        // setPage must block until the running removal returns, so finished is already true on the
        // next line.
        Core::instance()->setPage(Core::PageIndexes(200));
        QVERIFY(finished);
        // The host recorded the uninstalling page and then index 200, and never reached the
        // results page.
        QCOMPARE(host->visited(), (QList<Core::PageIndexes>{Core::SelectProductsPageIndex, Core::UninstallingPageIndex,
                                                            Core::PageIndexes(200)}));
    }
};

QUARLO_TEST_MAIN(TestUninstall)
#include "tst_uninstall.moc"
