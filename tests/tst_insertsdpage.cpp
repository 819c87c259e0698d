/*
 * Exercises the page that lists inserted SD cards and lets the user continue with one, with the
 * mount table and the removable check replaced in initTestCase by hooks over the mounted and
 * removable lists. Cards are folders in a scratch directory holding a garmin/gmapsupp.img made for
 * a given fid, and the tests expect a card listed only when it is removable, valid, ready and
 * holds the image for the current card part. A pass starts with onDrivePollTimerTimeout and tests
 * wait until isPolling() turns false. Hung cards are made with CallGate, and StallWatch measures
 * that the window keeps running meanwhile.
 */
#include "callgate.h"
#include "combobox.h"
#include "core.h"
#include "dialoganswerer.h"
#include "environment.h"
#include "guarded.h"
#include "insertsdpage.h"
#include "mountedvolume.h"
#include "needhelpdialog.h"
#include "pagehost.h"
#include "popupdialog.h"
#include "productinfo.h"
#include "removablemedia.h"
#include "stallwatch.h"
#include "testsupport.h"
#include "vendorservice.h"
#include "volumesource.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <QTimer>

namespace {
QStringList rows(const QComboBox* box)
{
    QStringList texts;
    // Collects every row text in order, so whole lists can be compared at once.
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// Pixels clearly in `colour`, so anti-aliased text still counts.
int pixelsNear(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // All three channels must be within 60: red (255,0,0) and green (0,255,0) differ by
            // 255 in two channels, so no pixel counts for both colours.
            if (qAbs(c.red() - colour.red()) < 60 && qAbs(c.green() - colour.green()) < 60
                && qAbs(c.blue() - colour.blue()) < 60)
                ++count;
        }
    }
    return count;
}
}

class TestInsertSDPage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir scratch;
    Guarded<QList<MountedVolume>> mounted;
    Guarded<QStringList> removable;
    PageHost* host = nullptr;

    // A folder standing in for a mounted card, with an image of `fid` unless it is 0.
    QString card(const QString& name, int fid)
    {
        const QString root = scratch.filePath(name);
        // The garmin folder is made for every card, so a fid of 0 gives a card that lacks only the
        // image file.
        QDir().mkpath(root + QStringLiteral("/garmin"));
        if (fid) {
            QFile image(root + QStringLiteral("/garmin/gmapsupp.img"));
            if (image.open(QIODevice::WriteOnly))
                image.write(VendorService::cardImage(fid, 8 * 1024));
        }
        return root;
    }

    MountedVolume removableCard(const QString& name, int fid, const QString& label = QStringLiteral("GARMIN"))
    {
        const QString root = card(name, fid);
        // Adding the root here is what makes the replaced removable hook answer true for it.
        removable->append(root);
        // The device is "/dev/sd" followed by the card name; the default label GARMIN shows in the
        // row as " (GARMIN)".
        return mountedVolume(root, "/dev/sd" + name.toLatin1(), label);
    }

    QWidget* currentPage() const { return host->page(); }

    InsertSDPage* page() const { return qobject_cast<InsertSDPage*>(currentPage()); }
    ComboBox* drives() const { return currentPage()->findChild<ComboBox*>(QStringLiteral("DrivesComboBox")); }
    QPushButton* continueButton() const
    {
        return currentPage()->findChild<QPushButton*>(QStringLiteral("ContinueButton"));
    }

    // One pass, waited for: its file work runs on the poller's thread.
    void poll()
    {
        const QPointer<InsertSDPage> polled = page();
        // The QPointer lets the wait end if the page is deleted during the pass.
        polled->onDrivePollTimerTimeout();
        QTRY_VERIFY(!polled || !polled->isPolling());
    }

    Core::PageIndexes shownIndex() const { return Core::instance()->currentPageIndex(); }

private slots:
    void initTestCase()
    {
        // Both hooks stay in place for the whole run and read the lists on every call, so a case
        // changes the mount table just by assigning mounted.
        Environment::change([&](Environment& e) {
            e.volumes = [this]() { return mounted.get(); };
            e.removable = [this](const QString& root) { return removable.get().contains(root); };
        });
        quietInternetProbe();
        // One host for the whole run, deleted in cleanupTestCase.
        host = new PageHost({QStringLiteral("InsertSDPage")});
    }

    void cleanupTestCase()
    {
        delete host;
        Environment::reset();
    }

    void init()
    {
        mounted->clear();
        removable->clear();
        auto* info = new ProductInfo;
        // Two card parts, North with 7101 and South with 7102; part 0 is made current below, so
        // only 7101 images are expected to list.
        info->subproductsSD = {{QStringLiteral("North"), QUrl(), QString(), 7101},
                               {QStringLiteral("South"), QUrl(), QString(), 7102}};
        info->sdUpdateAvailable = true;
        Core::instance()->setProductInformation(info);
        Core::instance()->setCurrentSubproduct(0);
        Core::instance()->setCurrentSDRoot(QString());
        Core::instance()->setPage(Core::InsertSDPageIndex);
        QVERIFY(page());
    }

    void cleanup() { resetDialogAnswers(); }

    void namesTheCardPart_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 0 << "North";
        QTest::newRow("second") << 1 << "South";
    }

    void namesTheCardPart()
    {
        QFETCH(int, part);
        QFETCH(QString, name);
        Core::instance()->setCurrentSubproduct(unsigned(part));
        Core::instance()->setPage(Core::InsertSDPageIndex);
        const QString text = currentPage()->findChild<QLabel*>(QStringLiteral("InfoLabel"))->text();
        // The part's name must appear in bold in the info text; the full text is printed on
        // failure.
        QVERIFY2(text.contains(QStringLiteral("font-weight:600;\">%1</span>").arg(name)), qPrintable(text));
    }

    void nothingMounted()
    {
        QVERIFY(!continueButton()->isEnabled());
        poll();
        QCOMPARE(drives()->count(), 0);
        // With no rows there is no current row, so the index is -1 and CONTINUE stays disabled.
        QCOMPARE(drives()->currentIndex(), -1);
        QVERIFY(!continueButton()->isEnabled());
    }

    void placeholderInDisabledTextColour()
    {
        ComboBox box;
        QPalette palette = box.palette();
        // Text is red while enabled and green while disabled: an empty box must paint its
        // placeholder in the disabled colour only, a listed row in the enabled colour only.
        palette.setColor(QPalette::Active, QPalette::Text, Qt::red);
        palette.setColor(QPalette::Inactive, QPalette::Text, Qt::red);
        palette.setColor(QPalette::Disabled, QPalette::Text, Qt::green);
        box.setPalette(palette);
        box.resize(220, 30);
        const QImage empty = box.grab().toImage();
        // More than 10 pixels, so a few stray pixels cannot pass for drawn text.
        QVERIFY(pixelsNear(empty, Qt::green) > 10);
        QCOMPARE(pixelsNear(empty, Qt::red), 0);

        box.addItem(QStringLiteral("/media/card (GARMIN)"));
        const QImage listed = box.grab().toImage();
        QVERIFY(pixelsNear(listed, Qt::red) > 10);
        QCOMPARE(pixelsNear(listed, Qt::green), 0);
    }

    void pollRunsByItself()
    {
        mounted = {removableCard(QStringLiteral("timer"), 7101)};
        // No poll() here: the page's own timer must find the card within 3 s.
        QTRY_COMPARE_WITH_TIMEOUT(drives()->count(), 1, 3000);
    }

    void oneCard()
    {
        mounted = {removableCard(QStringLiteral("one"), 7101)};
        poll();
        // A row is the root path followed by the label in brackets.
        QCOMPARE(rows(drives()), QStringList{mounted->at(0).rootPath + QStringLiteral(" (GARMIN)")});
        QCOMPARE(drives()->currentIndex(), 0);
        QVERIFY(continueButton()->isEnabled());
    }

    void nameless()
    {
        mounted = {removableCard(QStringLiteral("nameless"), 7101, QString())};
        poll();
        // An empty label leaves just the root; assembleDriveModelItem is checked directly for the
        // labelled form.
        QCOMPARE(rows(drives()), QStringList{mounted->at(0).rootPath});
        QCOMPARE(assembleDriveModelItem(mountedVolume(QStringLiteral("/Volumes/GARMIN"), "d", QStringLiteral("GARMIN"))),
                 QStringLiteral("/Volumes/GARMIN (GARMIN)"));
    }

    void twoInOnePass()
    {
        const MountedVolume a = removableCard(QStringLiteral("a"), 7101, QStringLiteral("A"));
        const MountedVolume b = removableCard(QStringLiteral("b"), 7101, QStringLiteral("B"));
        mounted = {a, b};
        poll();
        // Both arrive in one pass yet list in reverse of mount order, b above a.
        QCOMPARE(rows(drives()), QStringList({b.rootPath + " (B)", a.rootPath + " (A)"}));
        QCOMPARE(drives()->currentIndex(), 0);

        // Nothing changed: no rebuild, the user's row stays.
        drives()->setCurrentIndex(1);
        poll();
        QCOMPARE(drives()->currentIndex(), 1);

        // A later card goes on top and becomes current.
        const MountedVolume c = removableCard(QStringLiteral("c"), 7101, QStringLiteral("C"));
        mounted->append(c);
        poll();
        QCOMPARE(rows(drives()), QStringList({c.rootPath + " (C)", b.rootPath + " (B)", a.rootPath + " (A)"}));
        QCOMPARE(drives()->currentIndex(), 0);
    }

    void sameRootListedOnce()
    {
        // Two file systems stacked on one mount point: the root is listed once.
        const MountedVolume a = removableCard(QStringLiteral("stacked"), 7101, QStringLiteral("A"));
        // b shares a's root but has another label and device.
        MountedVolume b = a;
        b.name = QStringLiteral("B");
        b.device = "/dev/sdz1";
        mounted = {a, b};
        poll();
        // Only the first entry, labelled A, is listed, and a second pass must not add B.
        QCOMPARE(rows(drives()), QStringList{a.rootPath + " (A)"});
        poll();
        QCOMPARE(drives()->count(), 1);
    }

    void listedCardRemoved()
    {
        const MountedVolume a = removableCard(QStringLiteral("ra"), 7101, QStringLiteral("A"));
        const MountedVolume b = removableCard(QStringLiteral("rb"), 7101, QStringLiteral("B"));
        mounted = {a, b};
        poll();
        // Dropping b leaves a as the only row, and it is current.
        mounted = {a};
        poll();
        QCOMPARE(rows(drives()), QStringList{a.rootPath + " (A)"});
        QCOMPARE(drives()->currentIndex(), 0);

        // Not ready counts as gone.
        mounted->first().ready = false;
        poll();
        QCOMPARE(drives()->count(), 0);
        QVERIFY(!continueButton()->isEnabled());
    }

    void removedCardRenamedMeanwhile()
    {
        // The label was made when the card was listed; removal must still keep
        // labels and roots together.
        const MountedVolume a = removableCard(QStringLiteral("na"), 7101, QStringLiteral("A"));
        const MountedVolume b = removableCard(QStringLiteral("nb"), 7101, QStringLiteral("B"));
        mounted = {a, b};
        poll();
        mounted->last().name = QStringLiteral("RENAMED");
        poll();
        // b leaves under its new name; the row labelled B must go with it, leaving only a.
        mounted = {a};
        poll();
        QCOMPARE(rows(drives()), QStringList{a.rootPath + " (A)"});
    }

    void unlistedVolumeRemovedRebuilds()
    {
        const MountedVolume a = removableCard(QStringLiteral("ua"), 7101, QStringLiteral("A"));
        const MountedVolume b = removableCard(QStringLiteral("ub"), 7101, QStringLiteral("B"));
        // The root disk is mounted but not removable, so it is never listed; its leaving still
        // changes the mount table.
        const MountedVolume disk = mountedVolume(QStringLiteral("/"), "/dev/nvme0n1p2");
        mounted = {disk, a, b};
        poll();
        drives()->setCurrentIndex(1);
        mounted = {a, b};
        poll();
        QCOMPARE(rows(drives()), QStringList({b.rootPath + " (B)", a.rootPath + " (A)"}));
        // Removing an unlisted volume rebuilds the list, so the user's choice of row 1 is lost and
        // row 0, b, is current again.
        QCOMPARE(drives()->currentIndex(), 0);
    }

    void imageAppearsWhileMounted()
    {
        const MountedVolume blank = removableCard(QStringLiteral("blank"), 0);
        mounted = {blank};
        poll();
        // Without gmapsupp.img the card is not listed.
        QCOMPARE(drives()->count(), 0);
        // Writes the image into the same folder while it stays mounted.
        card(QStringLiteral("blank"), 7101);
        poll();
        QCOMPARE(drives()->count(), 1);
        // Listed volumes are not tested again.
        QVERIFY(QFile::remove(blank.rootPath + QStringLiteral("/garmin/gmapsupp.img")));
        poll();
        QCOMPARE(drives()->count(), 1);
    }

    void onlyTheCardPartsImage()
    {
        // A 7102 image while part 0, with 7101, is current.
        mounted = {removableCard(QStringLiteral("south"), 7102)};
        poll();
        QCOMPARE(drives()->count(), 0);
    }

    void fixedDiskNeverListed()
    {
        const QString root = card(QStringLiteral("fixed"), 7101);
        // Never added to removable, so the hook answers false although the image is right; three
        // passes show it does not appear later.
        mounted = {mountedVolume(root, "/dev/sda1", QStringLiteral("DATA"))};
        for (int i = 0; i < 3; ++i)
            poll();
        QCOMPARE(drives()->count(), 0);
    }

    void invalidVolumeNotListed()
    {
        MountedVolume v = removableCard(QStringLiteral("invalid"), 7101);
        // Every other condition holds; valid set false alone keeps it out.
        v.valid = false;
        mounted = {v};
        poll();
        QCOMPARE(drives()->count(), 0);
    }

    // A pass stuck in a dead mount holds its own thread only: the window goes
    // on, and the page can be left without waiting for it.
    void stuckPassNeverBlocksTheWindow()
    {
        struct Gate
        {
            QSemaphore entered;
            QSemaphore open;
        };
        // Shared and captured by value, so a pass still stuck in the hook after the case ends
        // keeps both semaphores alive.
        const auto gate = QSharedPointer<Gate>::create();
        Environment::change([](Environment& e) { // the real mount table, asked on the poller's thread
            e.volumes = nullptr;
        });
        Environment::change([&](Environment& e) {
            e.removable = [gate](const QString&) {
                gate->entered.release();
                // Holds the pass for up to 30 s or until the release below, and then answers
                // false.
                gate->open.tryAcquire(1, 30000);
                return false;
            };
        });
        const QPointer<InsertSDPage> stuck = page();
        stuck->onDrivePollTimerTimeout();
        // A permit in entered shows the pass has reached the hook and is now held there.
        QTRY_VERIFY(gate->entered.available() > 0);
        QVERIFY(stuck->isPolling());

        bool ticked = false;
        // A zero-delay timer firing proves the event loop still runs while the pass is held.
        QTimer::singleShot(0, this, [&ticked]() { ticked = true; });
        QTRY_VERIFY(ticked);
        // Switching away while the pass is held must delete the page at once, which the QPointer
        // shows without waiting.
        Core::instance()->setPage(Core::PageIndexes(255));
        QVERIFY(!stuck);

        // Many permits free this pass and any other that reaches the hook; the usual hooks are
        // then put back for later cases.
        gate->open.release(1000);
        Environment::change([&](Environment& e) {
            e.removable = [this](const QString& root) { return removable.get().contains(root); };
            e.volumes = [this]() { return mounted.get(); };
        });
    }

    // A card that stops answering is left out of the list; the others are
    // listed beside it, and it comes back once it answers.
    void hungCardLeftOutOthersListed()
    {
        // The Scope puts back cardAnswerMs and the hooks when the case ends.
        const Environment::Scope restore;
        const auto gate = QSharedPointer<CallGate>::create();
        const MountedVolume hung = removableCard(QStringLiteral("hung"), 7101, QStringLiteral("HUNG"));
        const MountedVolume good = removableCard(QStringLiteral("good"), 7101, QStringLiteral("GOOD"));
        mounted = {hung, good};
        Environment::change([this, gate, hungRoot = hung.rootPath](Environment& e) {
            // A 200 ms limit on a card's answer; only the hung card's removable check goes through
            // the gate, which close() below shuts.
            e.cardAnswerMs = 200;
            e.removable = [this, gate, hungRoot](const QString& root) {
                if (root == hungRoot)
                    gate->pass();
                return removable.get().contains(root);
            };
        });
        gate->close();
        StallWatch watch;
        const QStringList goodOnly{good.rootPath + QStringLiteral(" (GOOD)")};
        QVERIFY(watch.waitFor([this, goodOnly]() { return rows(drives()) == goodOnly; }));
        // Later passes leave it out at once, while it still hangs.
        for (int i = 0; i < 3; ++i) {
            const QPointer<InsertSDPage> polled = page();
            polled->onDrivePollTimerTimeout();
            QVERIFY(watch.waitFor([polled]() { return !polled->isPolling(); }));
        }
        QCOMPARE(rows(drives()), goodOnly);
        // The hung card's check is still held in the gate after all these passes.
        QVERIFY(gate->holding());
        // The longest gap StallWatch measured must stay under its blockedMs bound; the measured
        // value is printed on failure.
        QVERIFY2(watch.longestMs() < StallWatch::blockedMs, qPrintable(QString::number(watch.longestMs())));

        gate->open();
        QVERIFY(watch.waitFor([this]() { return drives()->count() == 2; }));
        // Once it answers, the hung card is listed again, above the good one.
        QCOMPARE(rows(drives()), QStringList({hung.rootPath + QStringLiteral(" (HUNG)"), good.rootPath + QStringLiteral(" (GOOD)")}));
    }

    // CONTINUE's look-up on a card that does not answer: the window goes on,
    // a second click asks nothing more, and the card is not taken.
    void hungCardNotTaken()
    {
        const Environment::Scope restore;
        const MountedVolume card = removableCard(QStringLiteral("silent"), 7101);
        mounted = {card};
        poll();
        QCOMPARE(drives()->count(), 1);

        const auto gate = QSharedPointer<CallGate>::create();
        Environment::change([this, gate](Environment& e) {
            e.cardAnswerMs = 200;
            // The look-up on CONTINUE calls the volumes hook, which is held at the closed gate.
            e.volumes = [this, gate]() {
                gate->pass();
                return mounted.get();
            };
        });
        gate->close();
        StallWatch watch;
        QTest::mouseClick(continueButton(), Qt::LeftButton);
        // The first click starts the look-up; the second comes while it is still running.
        QVERIFY(page() && page()->isAskingCard());
        QTest::mouseClick(continueButton(), Qt::LeftButton);
        QVERIFY(watch.waitFor([this]() { return !page() || !page()->isAskingCard(); }));
        QVERIFY(gate->holding());
        QVERIFY2(watch.longestMs() < StallWatch::blockedMs, qPrintable(QString::number(watch.longestMs())));
        // The page stays and no card root is taken.
        QCOMPARE(shownIndex(), Core::InsertSDPageIndex);
        QCOMPARE(Core::instance()->currentSDRoot(), QString());
        gate->open();
    }

    // CONTINUE pressed again while the card is asked acts once.
    void continueTwiceActsOnce()
    {
        const Environment::Scope restore;
        MountedVolume card = removableCard(QStringLiteral("twice"), 7101);
        // A read-only card makes the look-up raise an error box, so the number of boxes counts how
        // many look-ups acted.
        card.readOnly = true;
        mounted = {card};
        poll();
        const auto gate = QSharedPointer<CallGate>::create();
        Environment::change([this, gate](Environment& e) {
            e.volumes = [this, gate]() {
                gate->pass();
                return mounted.get();
            };
        });
        gate->close();
        // A second box is answered too, so that one shows as a count, not as a hang.
        const auto boxes = answerNextPopups({PopupAnswer::Right, PopupAnswer::Right});
        QTest::mouseClick(continueButton(), Qt::LeftButton);
        QTest::mouseClick(continueButton(), Qt::LeftButton);
        // Opened only once the look-up is held, so both clicks fall within that one look-up.
        QTRY_VERIFY(gate->holding());
        gate->open();
        QTRY_VERIFY(boxes.first()->answered);
        QTRY_VERIFY(!page()->isAskingCard());
        // 200 ms gives any second look-up time to raise its box before the count is checked.
        QTest::qWait(200);
        QCOMPARE(answeredPopupCount(), 1);
        QCOMPARE(boxes.first()->text, QStringLiteral("Please disable read-only mode."));
    }

    void continueLeadsOn_data()
    {
        QTest::addColumn<bool>("updateAvailable");
        QTest::addColumn<int>("next");
        QTest::newRow("newer version") << true << int(Core::SDUpdatesAvailablePageIndex);
        QTest::newRow("up to date") << false << int(Core::NoSDUpdatesAvailablePageIndex);
    }

    void continueLeadsOn()
    {
        QFETCH(bool, updateAvailable);
        QFETCH(int, next);
        Core::instance()->productInformation()->sdUpdateAvailable = updateAvailable;
        const MountedVolume a = removableCard(QStringLiteral("go"), 7101);
        // The root disk beside the card is not removable and must not be chosen.
        mounted = {a, mountedVolume(QStringLiteral("/"), "/dev/nvme0n1p2")};
        poll();
        QTest::mouseClick(continueButton(), Qt::LeftButton);
        QTRY_COMPARE(Core::instance()->currentSDRoot(), a.rootPath);
        // currentSDVolume must be the card's whole mounted entry, not just its root.
        QCOMPARE(Core::instance()->currentSDVolume(), a);
        QCOMPARE(int(shownIndex()), next);
    }

    void readOnlyCard()
    {
        MountedVolume a = removableCard(QStringLiteral("locked"), 7101);
        a.readOnly = true;
        mounted = {a};
        poll();

        // Its Need Help? is clicked while the message is open, as a user would.
        QTimer helpClicker;
        helpClicker.setInterval(10);
        connect(&helpClicker, &QTimer::timeout, this, [&helpClicker]() {
            // The message box is modal, so the timer finds it as the active modal widget and
            // clicks its Need Help button once, then stops.
            auto* box = qobject_cast<PopupDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            helpClicker.stop();
            QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("NeedHelpButton")), Qt::LeftButton);
        });
        helpClicker.start();
        bool helpPicture = false;
        auto help = closeNextHelpDialog(HelpAnswer::Ok, [&helpPicture](NeedHelpDialog* dialog) {
            // The help opened from the box must show the read-only picture in one of its labels.
            const QImage expected = QPixmap(QStringLiteral(":/images/sd-disable-read-only.png")).toImage();
            for (QLabel* label : dialog->findChildren<QLabel*>())
                helpPicture = helpPicture || label->pixmap(Qt::ReturnByValue).toImage() == expected;
        });
        auto box = answerNextPopup(PopupAnswer::Right);

        QTest::mouseClick(continueButton(), Qt::LeftButton);
        QTRY_VERIFY(box->answered);
        QVERIFY(help->answered);
        QVERIFY(helpPicture);
        QCOMPARE(box->header, QStringLiteral("ERROR"));
        QCOMPARE(box->text, QStringLiteral("Please disable read-only mode."));
        // A single button: the left label is empty and the right one reads "≺ BACK".
        QCOMPARE(box->leftLabel, QString());
        QCOMPARE(box->rightLabel, QStringLiteral("\u227A BACK"));
        QVERIFY(box->needHelpShown);

        // Nothing changed; once writable, CONTINUE goes on.
        QCOMPARE(shownIndex(), Core::InsertSDPageIndex);
        QCOMPARE(Core::instance()->currentSDRoot(), QString());
        QCOMPARE(drives()->count(), 1);
        // Clearing readOnly in the mount table, with no new poll, is enough for the next CONTINUE.
        mounted->first().readOnly = false;
        QTest::mouseClick(continueButton(), Qt::LeftButton);
        QTRY_COMPARE(Core::instance()->currentSDRoot(), a.rootPath);
    }

    void needHelpPicture()
    {
        QImage shown;
        auto help = closeNextHelpDialog(HelpAnswer::Close, [&shown](NeedHelpDialog* dialog) {
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (!label->pixmap(Qt::ReturnByValue).isNull())
                    shown = label->pixmap(Qt::ReturnByValue).toImage();
            }
        });
        QTest::mouseClick(currentPage()->findChild<QPushButton*>(QStringLiteral("NeedHelpButton")), Qt::LeftButton);
        QTRY_VERIFY(help->answered);
        // The page's own Need Help must show the insert-card picture, taken from the last label
        // that has a pixmap.
        QCOMPARE(shown, QPixmap(QStringLiteral(":/images/image-needhelp-insert-sd.png")).toImage());
    }

    void recordWithoutCardPart_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<bool>("cardWritten");
        QTest::addColumn<int>("next");
        QTest::newRow("no card part") << 0 << false << int(Core::ViewMapOnPCPageIndex);
        QTest::newRow("index past the list, card written") << 1 << true << int(Core::InformNewSDVersionPageIndex);
    }

    void recordWithoutCardPart()
    {
        QFETCH(int, parts);
        QFETCH(bool, cardWritten);
        QFETCH(int, next);
        ProductInfo* info = Core::instance()->productInformation();
        // Cutting the list to parts entries and making index parts current points past its end: 0
        // parts leaves none, and 1 part with index 1 is one past it.
        info->subproductsSD = info->subproductsSD.mid(0, parts);
        Core::instance()->setCurrentSubproduct(unsigned(parts));
        Core::instance()->setSuccessfulSDUpdate(cardWritten);
        auto box = answerNextPopup(PopupAnswer::Right);
        Core::instance()->setPage(Core::InsertSDPageIndex);
        QTRY_VERIFY(box->answered);
        QCOMPARE(box->header, QStringLiteral("ERROR"));
        QVERIFY(!box->text.isEmpty());
        // Where it goes depends on the card-written flag: written leads to the new-version notice,
        // otherwise to viewing the map on the PC.
        QTRY_COMPARE(int(shownIndex()), next);
        Core::instance()->setSuccessfulSDUpdate(false);
        // With no card part current, even a card holding a 7101 image is not usable.
        QVERIFY(!InsertSDPage::driveIsUsabeForQuarloUpdate(card(QStringLiteral("nopart"), 7101)));
    }
};

QUARLO_TEST_MAIN(TestInsertSDPage)
#include "tst_insertsdpage.moc"
