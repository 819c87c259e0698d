#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <functional>

class NeedHelpDialog;
class PopupDialog;

// Answers the message and help boxes that the code under test opens with
// exec(), like a user: it waits for the box on top of the modal stack, notes
// what it shows, then clicks one of its buttons by object name.
//
// Answers are queued and used in order; each waits up to the answer time-out
// (10 s unless changed) from the moment it is first in the queue. A box that
// does not come in time, or whose asked-for button is hidden, fails the
// running test function; a box without its button is closed with done(-1),
// so the test does not hang.
//
// Arm the answer before the code that opens the box:
//
//     auto box = answerNextPopup(PopupAnswer::Right);
//     QTest::mouseClick(page->findChild<QPushButton*>("NextButton"), Qt::LeftButton);
//     QTRY_VERIFY(box->answered);
//     QCOMPARE(box->header, QStringLiteral("ERROR"));
//     QVERIFY(box->text.contains("failed"));
//
//     const auto boxes = answerNextPopups({PopupAnswer::Right, PopupAnswer::Left});
//     ... // retry once, then give up
//     QTRY_COMPARE(pendingDialogAnswers(), 0);
//
//     auto help = closeNextHelpDialog(HelpAnswer::Ok, [](NeedHelpDialog* dialog) {
//         QVERIFY(dialog->findChild<QLabel*>("HelpPicture"));
//     });
//
// Only modal boxes are answered; the probe's non-modal connection warning is left alone.
// A modal box that no armed answer waits for fails the test at once (see below).
// Call resetDialogAnswers() in cleanup() to drop answers a test left unused.

enum class PopupAnswer { Left, Right };
enum class HelpAnswer { Ok, Close };

// What a box showed when it was answered.
struct AnsweredDialog
{
    bool answered = false;      // found and its button clicked
    QString header;             // as shown, upper-cased
    QString text;               // body of a message box, as set (break places left out)
    QString leftLabel;          // button labels as shown; empty when hidden
    QString rightLabel;
    bool needHelpShown = false; // message box extras
    bool warningShown = false;
    QString error;              // why it was not answered
};
using AnsweredDialogPtr = QSharedPointer<AnsweredDialog>;

// `inspect` runs on the box just before the click, for checks of your own.
AnsweredDialogPtr answerNextPopup(PopupAnswer answer, std::function<void(PopupDialog*)> inspect = {});
QList<AnsweredDialogPtr> answerNextPopups(const QList<PopupAnswer>& answers);
AnsweredDialogPtr closeNextHelpDialog(HelpAnswer answer = HelpAnswer::Ok,
                                      std::function<void(NeedHelpDialog*)> inspect = {});

// Message boxes answered since the start or the last reset.
int answeredPopupCount();
// Answers still waiting for their box.
int pendingDialogAnswers();
// Drops waiting answers and sets the count back to 0.
void resetDialogAnswers();
void setDialogAnswerTimeout(int ms);
// A modal box that opens while no answer waits for its kind fails the running
// test at once and is closed with done(-1). QUARLO_TEST_MAIN turns it on.
void failOnUnexpectedDialogs();
