#include "callgate.h"
#include "cardcall.h"
#include "environment.h"
#include "testsupport.h"

#include <QProcess>
#include <QSharedPointer>
#include <QThread>

#include <atomic>
#include <optional>

namespace {
// What a call on a card told its caller.
struct Outcome
{
    bool done = false;
    std::optional<int> answer;
};

QSharedPointer<Outcome> ask(const QString& card, QObject* context, std::function<int()> call)
{
    auto outcome = QSharedPointer<Outcome>::create();
    CardCall::start<int>(card, context, std::move(call), [outcome](std::optional<int> answer) {
        outcome->done = true;
        outcome->answer = answer;
    });
    return outcome;
}

// Asks and waits for what comes back; -1 for no answer, -2 for nothing at all.
int answerOf(const QString& card, QObject* context, std::function<int()> call)
{
    const auto outcome = ask(card, context, std::move(call));
    if (!QTest::qWaitFor([outcome]() { return outcome->done; }, 10000))
        return -2;
    return outcome->answer.value_or(-1);
}
}

class TestCardCall : public QObject
{
    Q_OBJECT

private slots:
    void init() { Environment::change([](Environment& e) { e.cardAnswerMs = 200; }); }
    void cleanup() { Environment::reset(); }

    void answerComesBackOnTheCallersThread()
    {
        QThread* asked = nullptr;
        const auto outcome = ask(QStringLiteral("/media/quick"), this, [&asked]() {
            asked = QThread::currentThread();
            return 7;
        });
        QVERIFY(!outcome->done);
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->answer.value_or(-1), 7);
        QVERIFY(asked && asked != QThread::currentThread());
    }

    // A hung card gives no answer in time and holds one thread: it is not
    // asked again until that call returns. Other cards are not held back.
    void hungCardAskedAgainOnlyOnceItAnswers()
    {
        const auto gate = QSharedPointer<CallGate>::create();
        const QString hung = QStringLiteral("/media/hung");
        std::atomic<int> calls{0};
        const auto call = [gate, &calls]() {
            ++calls;
            gate->pass();
            return 1;
        };
        gate->close();
        const auto first = ask(hung, this, call);
        QTRY_VERIFY(first->done);
        QVERIFY(!first->answer);
        QVERIFY(gate->holding());

        const auto again = ask(hung, this, call);
        const auto other = ask(QStringLiteral("/media/other"), this, []() { return 2; });
        QTRY_VERIFY(again->done && other->done);
        QVERIFY(!again->answer);
        QCOMPARE(other->answer.value_or(-1), 2);
        QCOMPARE(calls.load(), 1);

        gate->open();
        // The late answer goes nowhere; once it has come, the card is asked again.
        QTRY_COMPARE(answerOf(hung, this, call), 1);
    }

    void noAnswerAfterTheCallerIsGone()
    {
        auto* caller = new QObject(this);
        const auto gate = QSharedPointer<CallGate>::create();
        gate->close();
        const auto outcome = ask(QStringLiteral("/media/gone"), caller, [gate]() {
            gate->pass();
            return 3;
        });
        QTRY_VERIFY(gate->holding());
        delete caller;
        gate->open();
        QTRY_VERIFY(!gate->holding());
        QTest::qWait(300);
        QVERIFY(!outcome->done);
    }

    // Nothing waits for a call that never returns, not even the end of the
    // program: run again as a child whose card never answers.
    void hungCallNeverHoldsTheExit()
    {
        if (qEnvironmentVariableIsSet("QUARLO_HUNG_CARD_CHILD")) {
            const auto outcome = ask(QStringLiteral("/media/dead"), this, []() {
                QThread::sleep(3600);
                return 0;
            });
            QTRY_VERIFY(outcome->done);
            QVERIFY(!outcome->answer);
            return;
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUARLO_HUNG_CARD_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("hungCallNeverHoldsTheExit")});
        QVERIFY(child.waitForStarted());
        const bool ended = child.waitForFinished(20000);
        if (!ended)
            child.kill();
        QVERIFY2(ended, "the program waited for a call that never returns");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
    }
};

QUARLO_TEST_MAIN(TestCardCall)
#include "tst_cardcall.moc"
