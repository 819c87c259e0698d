#pragma once

#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

// Keeps the computer from idle sleep while held. Asks both the desktop session
// (whose automatic suspend ignores logind locks) and systemd-logind. Every call
// is asynchronous and best effort: no bus or a refusal just means no hold.
class SleepInhibitor : public QObject
{
    Q_OBJECT

public:
    explicit SleepInhibitor(const QString& reason, QObject* parent = nullptr);
    ~SleepInhibitor() override;

    // A second hold() replaces the first.
    void hold();
    void release();
    bool isHeld() const { return held; }

private:
    void askLogind(quint64 generation);
    void askSession(quint64 generation);
    void askSessionFallback(quint64 generation, int step);
    static void closePortalRequest(const QDBusObjectPath& request);
    static void uninhibitSession(const QString& service, quint32 cookie);

    QString reason;
    bool held = false;
    quint64 generation = 0;
    QDBusUnixFileDescriptor logindLock;
    QDBusObjectPath portalRequest;
    QString sessionService;
    quint32 sessionCookie = 0;
};
