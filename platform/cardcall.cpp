#include "cardcall.h"

#include "environment.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

namespace {
// Neither is ever destroyed: a call still hung at exit may return while the
// program's statics are being torn down, and the global pool would wait for it.
struct Registry
{
    QMutex mutex;
    QHash<QString, int> overdue; // per card, the calls past their wait that have not returned
};

Registry& registry()
{
    static Registry* instance = new Registry;
    return *instance;
}

QThreadPool* pool()
{
    static QThreadPool* instance = [] {
        auto* created = new QThreadPool;
        // Each hung card keeps one thread; the rest stay free for the others.
        created->setMaxThreadCount(32);
        return created;
    }();
    return instance;
}

struct Channel
{
    QString card;
    // Under the registry's lock: the caller's side, null once it is gone,
    // and how far the call has come.
    QObject* relay = nullptr;
    bool returned = false;
    bool overdue = false;
    // On the caller's thread only.
    bool settled = false;
    std::function<void(bool)> done;
};

void settle(const std::shared_ptr<Channel>& channel, bool answered)
{
    if (channel->settled)
        return;
    channel->settled = true;
    if (!answered) {
        QMutexLocker lock(&registry().mutex);
        if (!channel->returned) {
            channel->overdue = true;
            ++registry().overdue[channel->card];
        }
    }
    // The relay goes, and with it a late answer or the timer; `done` may
    // delete the caller, so nothing of the channel is touched after it.
    if (channel->relay)
        channel->relay->deleteLater();
    const std::function<void(bool)> done = std::move(channel->done);
    channel->done = nullptr;
    if (done)
        done(answered);
}
}

void CardCall::run(const QString& card, QObject* context, std::function<void()> call,
                   std::function<void(bool answered)> done)
{
    auto channel = std::make_shared<Channel>();
    channel->card = card;
    channel->done = std::move(done);
    auto* relay = new QObject(context);
    channel->relay = relay;
    // The caller's own functions die on the caller's thread, with the relay.
    QObject::connect(relay, &QObject::destroyed, [channel]() {
        {
            QMutexLocker lock(&registry().mutex);
            channel->relay = nullptr;
        }
        channel->done = nullptr;
    });
    auto* timer = new QTimer(relay);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, relay, [channel]() { settle(channel, false); });

    {
        QMutexLocker lock(&registry().mutex);
        if (registry().overdue.contains(card)) {
            // Not asked at all: no answer, on the next turn.
            channel->returned = true;
            lock.unlock();
            timer->start(0);
            return;
        }
    }
    timer->start(Environment::current().cardAnswerMs);
    pool()->start([channel, call = std::move(call)]() {
        call();
        QMutexLocker lock(&registry().mutex);
        channel->returned = true;
        if (channel->overdue && --registry().overdue[channel->card] == 0)
            registry().overdue.remove(channel->card);
        if (channel->relay)
            QMetaObject::invokeMethod(
                channel->relay, [channel]() { settle(channel, true); }, Qt::QueuedConnection);
    });
}
