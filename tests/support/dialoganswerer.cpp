/*
 * Queues answers for modal message and help boxes and clicks them as they appear, from a 5 ms
 * poller owned by one DialogAnswerer parented to the application. Each public function enqueues a
 * PendingAnswer and returns its shared record. poll() looks only at the head answer and starts its
 * deadline the first time it sees it; when the top modal box is of the matching kind, it copies
 * the box's texts into the record and posts the click. UnexpectedDialogWatch, an application-wide
 * event filter, closes modal boxes shown under an exec() loop while no queued answer is of their
 * kind.
 */
#include "dialoganswerer.h"

#include "needhelpdialog.h"
#include "popupdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPointer>
#include <QQueue>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {

// One queued answer: the kind of box it wants, the button to click, an optional hook, the record
// handed back to the test, and a deadline that starts only when the answer reaches the head of the
// queue (`waiting`).
struct PendingAnswer
{
    bool help = false;
    QString buttonName;
    std::function<void(QDialog*)> inspect;
    AnsweredDialogPtr record;
    QDeadlineTimer deadline;
    bool waiting = false;
};

// The text a named child would show: empty when the child is missing, hidden within the box, or
// neither a label nor a button.
QString shownText(QDialog* box, const char* name)
{
    auto* widget = box->findChild<QWidget*>(QLatin1String(name));
    if (!widget || !widget->isVisibleTo(box))
        return QString();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    return QString();
}

bool shown(QDialog* box, const char* name)
{
    auto* widget = box->findChild<QWidget*>(QLatin1String(name));
    return widget && widget->isVisibleTo(box);
}

class DialogAnswerer : public QObject
{
public:
    // Created on first use and parented to the application; the QPointer lets a new one be made if
    // the old one was deleted with its parent.
    static DialogAnswerer* instance()
    {
        static QPointer<DialogAnswerer> answerer;
        if (!answerer)
            answerer = new DialogAnswerer(QCoreApplication::instance());
        return answerer;
    }

    AnsweredDialogPtr enqueue(bool help, const QString& buttonName, std::function<void(QDialog*)> inspect)
    {
        PendingAnswer answer;
        answer.help = help;
        answer.buttonName = buttonName;
        answer.inspect = std::move(inspect);
        // The record is shared: the test keeps a pointer while poll() and the posted click fill it
        // in later.
        answer.record = AnsweredDialogPtr::create();
        queue.enqueue(answer);
        // Starts polling only when needed; poll() stops the timer itself once the queue is empty.
        if (!poller.isActive())
            poller.start();
        return answer.record;
    }

    // Leaves clicksInFlight alone: a click already posted still runs and decrements it.
    void reset()
    {
        queue.clear();
        popups = 0;
        poller.stop();
    }

    QQueue<PendingAnswer> queue;
    int clicksInFlight = 0;
    int popups = 0;
    // Read when an answer reaches the head of the queue, so a change affects only answers whose
    // deadline has not yet started.
    int timeoutMs = 10000;

private:
    explicit DialogAnswerer(QObject* parent)
        : QObject(parent)
    {
        poller.setInterval(5);
        connect(&poller, &QTimer::timeout, this, &DialogAnswerer::poll);
    }

    // The test function fails only when one is running; outside a test, the failure shows only in
    // the record and the log.
    static void fail(const AnsweredDialogPtr& record, const QString& why)
    {
        record->error = why;
        qWarning("DialogAnswerer: %s", qPrintable(why));
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    }

    void poll()
    {
        if (queue.isEmpty()) {
            poller.stop();
            return;
        }
        PendingAnswer& next = queue.head();
        if (!next.waiting) {
            next.deadline = QDeadlineTimer(timeoutMs);
            next.waiting = true;
        }

        // Only the box on top of the modal stack can take a user's click.
        QWidget* top = QApplication::activeModalWidget();
        // The top modal widget is cast to the kind the head answer wants; a box of the other kind
        // counts as no box, so the answer keeps waiting behind it.
        QDialog* box = next.help ? static_cast<QDialog*>(qobject_cast<NeedHelpDialog*>(top))
                                 : static_cast<QDialog*>(qobject_cast<PopupDialog*>(top));
        // A box stays on top until its own answer has run.
        if (box && busy.contains(box))
            return;
        if (!box || !box->isVisible()) {
            // Only a missing box times out; once a matching box is up, the answer is taken even
            // after its deadline.
            if (next.deadline.hasExpired()) {
                const PendingAnswer expired = queue.dequeue();
                fail(expired.record, QStringLiteral("no %1 came within %2 ms")
                                         .arg(expired.help ? QStringLiteral("help dialog") : QStringLiteral("message box"))
                                         .arg(timeoutMs));
            }
            return;
        }

        // Dequeued before the click, so the next answer can start its deadline and match a box
        // that this click opens.
        const PendingAnswer answer = queue.dequeue();
        AnsweredDialog& record = *answer.record;
        record.header = shownText(box, "PopupHeaderLabel");
        // As set: without the places the box lets long words break.
        record.text = shownText(box, "TextLabel").remove(QChar(0x200B));
        record.leftLabel = shownText(box, "LeftPopupButton");
        record.rightLabel = shownText(box, "RightPopupButton");
        record.needHelpShown = shown(box, "NeedHelpButton");
        record.warningShown = shown(box, "InfoLabel");

        // The hook and the click run from a timer of their own: a button that
        // opens another box with exec() must not block this poller.
        busy.append(box);
        ++clicksInFlight;
        // The box may be destroyed before the posted call runs; the QPointer lets answerBox see
        // that.
        QPointer<QDialog> target = box;
        QTimer::singleShot(0, this, [this, target, answer]() {
            answerBox(target, answer);
            // removeAll(nullptr) drops entries whose box was deleted and turned null by its
            // QPointer.
            busy.removeAll(target);
            busy.removeAll(nullptr);
            --clicksInFlight;
        });
    }

    // The hook runs on the still-open box before the click; if the box is gone, the error uses the
    // header captured at poll time.
    void answerBox(const QPointer<QDialog>& box, const PendingAnswer& answer)
    {
        if (box && answer.inspect)
            answer.inspect(box);
        if (!box) {
            fail(answer.record, QStringLiteral("box \"%1\" went away before its answer").arg(answer.record->header));
            return;
        }
        auto* button = box->findChild<QAbstractButton*>(answer.buttonName);
        if (!button || !button->isVisibleTo(box)) {
            fail(answer.record, QStringLiteral("box \"%1\" has no visible %2").arg(answer.record->header, answer.buttonName));
            // done(-1) makes the box's exec() return, so the code under test goes on and the test
            // does not hang.
            box->done(-1);
            return;
        }
        // mouseClick sends a press and a release like a user; answered is set only after it
        // returns, which may be after a box opened by the click has closed.
        QTest::mouseClick(button, Qt::LeftButton);
        answer.record->answered = true;
        // Only message boxes count toward answeredPopupCount().
        if (!answer.help)
            ++popups;
    }

    QTimer poller;
    QList<QPointer<QDialog>> busy;
};

// Fails the running test at once when a modal box opens that no answer
// waits for: nobody would ever close it, and the test would hang in it.
class UnexpectedDialogWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Considers only Show events of modal PopupDialog or NeedHelpDialog widgets; the event is
        // never consumed.
        if (event->type() != QEvent::Show)
            return false;
        auto* box = qobject_cast<QDialog*>(watched);
        const bool help = qobject_cast<NeedHelpDialog*>(watched) != nullptr;
        if (!box || (!help && !qobject_cast<PopupDialog*>(watched)) || box->windowModality() == Qt::NonModal)
            return false;
        // Looked at from the next event loop started after the show, which is
        // the box's own exec(): a box that a test only shows is no concern of
        // this watch.
        QPointer<QDialog> shownBox = box;
        const int level = QThread::currentThread()->loopLevel();
        QTimer::singleShot(0, this, [shownBox, help, level]() {
            // Nothing is done when the box has closed or been deleted, when no deeper loop runs,
            // or when any queued answer, not only the head one, is of this kind.
            if (!shownBox || !shownBox->isVisible() || QThread::currentThread()->loopLevel() <= level
                || expected(help))
                return;
            const QString why = QStringLiteral("unexpected %1 \"%2\": %3")
                                    .arg(help ? QStringLiteral("help dialog") : QStringLiteral("message box"),
                                         shownText(shownBox, "PopupHeaderLabel"), shownText(shownBox, "TextLabel"));
            qWarning("DialogAnswerer: %s", qPrintable(why));
            // done(-1) ends the box's exec(), so the failure can be reported instead of the test
            // blocking.
            shownBox->done(-1);
            if (QTest::currentTestFunction())
                QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        });
        return false;
    }

private:
    static bool expected(bool help)
    {
        for (const PendingAnswer& answer : qAsConst(DialogAnswerer::instance()->queue)) {
            if (answer.help == help)
                return true;
        }
        return false;
    }
};

} // namespace

// Installs the filter on the application once; the watch is parented to the application, and a new
// one is made if it was deleted.
void failOnUnexpectedDialogs()
{
    static QPointer<UnexpectedDialogWatch> watch;
    if (!watch) {
        watch = new UnexpectedDialogWatch(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watch);
    }
}

AnsweredDialogPtr answerNextPopup(PopupAnswer answer, std::function<void(PopupDialog*)> inspect)
{
    std::function<void(QDialog*)> hook;
    if (inspect)
        hook = [inspect](QDialog* box) { inspect(static_cast<PopupDialog*>(box)); };
    // Left maps to LeftPopupButton and Right to RightPopupButton; the hook casts back to
    // PopupDialog because poll() hands it only boxes of that kind.
    return DialogAnswerer::instance()->enqueue(
        false, answer == PopupAnswer::Left ? QStringLiteral("LeftPopupButton") : QStringLiteral("RightPopupButton"),
        hook);
}

QList<AnsweredDialogPtr> answerNextPopups(const QList<PopupAnswer>& answers)
{
    QList<AnsweredDialogPtr> records;
    // Queued in list order, so the boxes are answered in the order they appear.
    for (PopupAnswer answer : answers)
        records.append(answerNextPopup(answer));
    return records;
}

AnsweredDialogPtr closeNextHelpDialog(HelpAnswer answer, std::function<void(NeedHelpDialog*)> inspect)
{
    std::function<void(QDialog*)> hook;
    if (inspect)
        hook = [inspect](QDialog* dialog) { inspect(static_cast<NeedHelpDialog*>(dialog)); };
    // Ok clicks OkButton, Close clicks CloseButton.
    return DialogAnswerer::instance()->enqueue(
        true, answer == HelpAnswer::Ok ? QStringLiteral("OkButton") : QStringLiteral("CloseButton"), hook);
}

int answeredPopupCount()
{
    return DialogAnswerer::instance()->popups;
}

int pendingDialogAnswers()
{
    DialogAnswerer* answerer = DialogAnswerer::instance();
    // Includes clicks that are posted but have not run, so a count of 0 means the last answer has
    // actually clicked.
    return answerer->queue.size() + answerer->clicksInFlight;
}

void resetDialogAnswers()
{
    DialogAnswerer::instance()->reset();
}

void setDialogAnswerTimeout(int ms)
{
    DialogAnswerer::instance()->timeoutMs = ms;
}
