/*
 * Drives the view-map-on-PC question page inside a PageHost that records each page it visits. Each
 * case sets the installed program version with installBaseCamp and queues dialog answers with
 * answerNextPopup, whose callback runs while the dialog is shown. It then opens the page through
 * Core and waits for a second visit, the page the answer leads to. init and cleanup give every
 * case a fresh host and no queued answers.
 */
#include "core.h"
#include "dialoganswerer.h"
#include "pagehost.h"
#include "popupdialog.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

// Core keeps the Garmin program paths of its first successful look for the run,
// so the case that finds Garmin BaseCamp comes last.
class TestViewMapOnPC : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for every case in init, so the visit list starts empty each time.
    std::unique_ptr<PageHost> host;

    void checkQuestion(const AnsweredDialogPtr& box)
    {
        QVERIFY(box->answered);
        QCOMPARE(box->header, QStringLiteral("VIEW MAP ON PC?"));
        QCOMPARE(box->text, QStringLiteral("Would you like to be able to view your preprogrammed card on your PC in Garmin BaseCamp?"));
        QCOMPARE(box->leftLabel, QStringLiteral("NO"));
        QCOMPARE(box->rightLabel, QStringLiteral("YES"));
    }

private slots:
    void init()
    {
        host.reset(new PageHost({QStringLiteral("ViewMapOnPCPage")}));
    }

    void cleanup()
    {
        host.reset();
        resetDialogAnswers();
        // Returns to an empty version, the "none" state of the data rows, so the next case starts
        // without the program.
        QVERIFY(installBaseCamp(QString()));
    }

    void noLeadsOnWithoutLookingForBaseCamp()
    {
        QVERIFY(installBaseCamp(QStringLiteral("4.7")));
        auto box = answerNextPopup(PopupAnswer::Left);
        Core::instance()->setPage(Core::ViewMapOnPCPageIndex);
        QTRY_COMPARE(host->visited().size(), 2);
        checkQuestion(box);
        QCOMPARE(host->visited().last(), Core::MajorReleaseAvailablePageIndex);
        // The empty path shows that answering NO led on without a look for the program, even
        // though 4.7 was installed.
        QVERIFY(Core::instance()->getBaseCampExecutable().isEmpty());
    }

    void missingBaseCampTurnsTheQuestionIntoTheNotice_data()
    {
        // Rows pair an installed version with the notice's answer; 4.6.1 lies below the 4.6.2 the
        // notice names, so it counts as missing like no version at all.
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("next");
        QTest::newRow("none, NEXT") << "" << int(PopupAnswer::Right) << int(Core::DownloadBaseCampPageIndex);
        QTest::newRow("none, SKIP") << "" << int(PopupAnswer::Left) << int(Core::MajorReleaseAvailablePageIndex);
        QTest::newRow("4.6.1, NEXT") << "4.6.1" << int(PopupAnswer::Right) << int(Core::DownloadBaseCampPageIndex);
    }

    void missingBaseCampTurnsTheQuestionIntoTheNotice()
    {
        QFETCH(QString, version);
        QFETCH(int, answer);
        QFETCH(int, next);
        QVERIFY(installBaseCamp(version));
        QPointer<PopupDialog> first;
        QPoint movedTo;
        auto question = answerNextPopup(PopupAnswer::Right, [&](PopupDialog* dialog) {
            // Keeps the question's dialog and drags it, so the notice can be checked to reuse that
            // same box where the user left it.
            first = dialog;
            // Where the user dragged it; the notice must stay there.
            movedTo = dialog->pos() + QPoint(37, 23);
            dialog->move(movedTo);
        });
        QPoint noticeAt;
        bool sameBox = false;
        auto notice = answerNextPopup(PopupAnswer(answer), [&](PopupDialog* dialog) {
            sameBox = dialog == first;
            noticeAt = dialog->pos();
        });
        Core::instance()->setPage(Core::ViewMapOnPCPageIndex);
        QTRY_COMPARE(host->visited().size(), 2);
        checkQuestion(question);
        QVERIFY(notice->answered);
        QVERIFY(sameBox);
        QCOMPARE(noticeAt, movedTo);
        QCOMPARE(notice->header, QStringLiteral("GARMIN BASECAMP REQUIRED"));
        QCOMPARE(notice->text, QStringLiteral("Garmin BaseCamp (version 4.6.2 or higher) must be installed on your PC "
                                              "before you can install your map."));
        QCOMPARE(notice->leftLabel, QStringLiteral("SKIP"));
        QCOMPARE(notice->rightLabel, QStringLiteral("NEXT \u227B"));
        QCOMPARE(host->visited().last(), Core::PageIndexes(next));
        // The box goes away only after the notice is answered, not at once, hence the polling
        // check.
        QTRY_VERIFY(first.isNull());
    }

    void baseCampInstalledWhileAskingCounts()
    {
        // The program appears only while the question is on screen, at the lowest version the
        // notice accepts.
        auto box = answerNextPopup(PopupAnswer::Right,
                                   [](PopupDialog*) { QVERIFY(installBaseCamp(QStringLiteral("4.6.2"))); });
        Core::instance()->setPage(Core::ViewMapOnPCPageIndex);
        QTRY_COMPARE(host->visited().size(), 2);
        checkQuestion(box);
        QCOMPARE(host->visited().last(), Core::CloseGarminPageIndex);
        // A single answered popup shows that no notice followed, so the version was checked after
        // the answer rather than when the page opened.
        QCOMPARE(answeredPopupCount(), 1);
    }
};

QUARLO_TEST_MAIN(TestViewMapOnPC)
#include "tst_viewmaponpc.moc"
