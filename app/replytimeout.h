#pragma once

#include <QObject>

class QBasicTimer;
class QNetworkReply;

// Aborts a reply still running after the given time. The reply owns it, so a
// reply that ends first takes it along and nothing is aborted.
class ReplyTimeout : public QObject
{
    Q_OBJECT

public:
    ReplyTimeout(QNetworkReply* reply, int ms);
    ~ReplyTimeout() override;

    static void set(QNetworkReply* reply, int ms);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer* timer;
};
