#include "replytimeout.h"

#include <QBasicTimer>
#include <QNetworkReply>
#include <QTimerEvent>

ReplyTimeout::ReplyTimeout(QNetworkReply* reply, int ms)
    : QObject(reply), timer(new QBasicTimer)
{
    if (reply && reply->isRunning())
        timer->start(ms, this);
}

ReplyTimeout::~ReplyTimeout()
{
    if (timer->isActive())
        timer->stop();
    delete timer;
}

void ReplyTimeout::set(QNetworkReply* reply, int ms)
{
    // Without a reply there is nothing to watch and no owner.
    if (reply)
        new ReplyTimeout(reply, ms);
}

void ReplyTimeout::timerEvent(QTimerEvent* event)
{
    if (!timer->isActive() || event->timerId() != timer->timerId())
        return;
    // Stop first: a finished() handler may delete the reply, and this with it.
    timer->stop();
    auto* reply = static_cast<QNetworkReply*>(parent());
    if (reply && reply->isRunning())
        reply->abort();
}
