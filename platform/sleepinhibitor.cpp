/*
 * Holds off idle sleep through two requests sent at once: a logind inhibitor lock on the system
 * bus, and a session-side inhibit tried first through the desktop portal, then the GNOME session
 * manager, then the PowerManagement service. Each request carries the generation current when it
 * was sent. A reply arriving after release() or a newer hold() has moved the generation on is
 * undone at once rather than stored. release() drops whatever was stored: the logind descriptor,
 * the portal request path, or the session service with its cookie.
 */
#include "sleepinhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {
// The service names are also markers: sessionService holds one of them, and uninhibitSession picks
// its path and method from it.
const char* const gnomeService = "org.gnome.SessionManager";
const char* const powerService = "org.freedesktop.PowerManagement";
}

SleepInhibitor::SleepInhibitor(const QString& reason, QObject* parent)
    : QObject(parent), reason(reason)
{
}

SleepInhibitor::~SleepInhibitor()
{
    release();
}

void SleepInhibitor::hold()
{
    // Dropping the earlier hold first means at most one set of handles is ever stored, and it
    // moves the generation on, so late replies to the earlier hold get undone.
    release();
    held = true;
    const quint64 current = ++generation;
    askLogind(current);
    askSession(current);
}

void SleepInhibitor::release()
{
    held = false;
    ++generation; // answers still on their way are released as they come
    logindLock = QDBusUnixFileDescriptor(); // closing the descriptor ends the lock
    if (!portalRequest.path().isEmpty())
        closePortalRequest(portalRequest);
    portalRequest = QDBusObjectPath();
    if (!sessionService.isEmpty())
        uninhibitSession(sessionService, sessionCookie);
    sessionService.clear();
    sessionCookie = 0;
}

void SleepInhibitor::closePortalRequest(const QDBusObjectPath& request)
{
    QDBusConnection::sessionBus().asyncCall(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), request.path(),
        QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close")));
}

void SleepInhibitor::uninhibitSession(const QString& service, quint32 cookie)
{
    // Any service other than gnomeService is taken for the PowerManagement one, whose method is
    // spelled UnInhibit.
    const bool gnome = service == QLatin1String(gnomeService);
    QDBusMessage call = QDBusMessage::createMethodCall(
        service,
        gnome ? QStringLiteral("/org/gnome/SessionManager") : QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
        gnome ? QStringLiteral("org.gnome.SessionManager") : QStringLiteral("org.freedesktop.PowerManagement.Inhibit"),
        gnome ? QStringLiteral("Uninhibit") : QStringLiteral("UnInhibit"));
    call << cookie;
    QDBusConnection::sessionBus().asyncCall(call);
}

void SleepInhibitor::askLogind(quint64 current)
{
    QDBusConnection system = QDBusConnection::systemBus();
    // Without a system bus there is no logind lock, but the session side is still asked.
    if (!system.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    // The arguments are what (sleep and idle), who, why and mode; block holds them off outright
    // rather than only delaying them.
    call << QStringLiteral("sleep:idle") << QStringLiteral("QuarloUpdate") << reason << QStringLiteral("block");
    // The watcher is parented to this, and this is the connection context, so a reply never
    // reaches a destroyed inhibitor.
    auto* watcher = new QDBusPendingCallWatcher(system.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, current](QDBusPendingCallWatcher* w) {
        QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
        // A stale descriptor is not kept; only the current generation's reply becomes the lock.
        if (current == generation && reply.isValid())
            logindLock = reply.value();
        w->deleteLater();
    });
}

void SleepInhibitor::askSession(quint64 current)
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
    QVariantMap options;
    options.insert(QStringLiteral("reason"), reason);
    call << QString() << 4u << options; // 4: suspend
    auto* watcher = new QDBusPendingCallWatcher(session.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, current](QDBusPendingCallWatcher* w) {
        QDBusPendingReply<QDBusObjectPath> reply = *w;
        w->deleteLater();
        // A stale portal request already exists on the bus, so it is closed at once.
        if (current != generation) {
            if (reply.isValid())
                closePortalRequest(reply.value());
            return;
        }
        // If the portal refuses or is absent, the session services are tried in turn, starting at
        // step 0.
        if (reply.isValid())
            portalRequest = reply.value();
        else
            askSessionFallback(current, 0);
    });
}

void SleepInhibitor::askSessionFallback(quint64 current, int step)
{
    QDBusMessage call;
    QString service;
    // Step 0 asks the GNOME session manager and step 1 the PowerManagement service. Any later step
    // returns, which leaves the session side without a hold.
    if (step == 0) {
        service = QLatin1String(gnomeService);
        call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/gnome/SessionManager"),
                                              QStringLiteral("org.gnome.SessionManager"), QStringLiteral("Inhibit"));
        call << QStringLiteral("QuarloUpdate") << 0u << reason << 8u; // 8: idle
    } else if (step == 1) {
        service = QLatin1String(powerService);
        call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
                                              QStringLiteral("org.freedesktop.PowerManagement.Inhibit"), QStringLiteral("Inhibit"));
        call << QStringLiteral("QuarloUpdate") << reason;
    } else {
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, current, step, service](QDBusPendingCallWatcher* w) {
        QDBusPendingReply<quint32> reply = *w;
        w->deleteLater();
        // A cookie granted after the generation moved on is handed back to the service that gave
        // it.
        if (current != generation) {
            if (reply.isValid())
                uninhibitSession(service, reply.value());
            return;
        }
        if (reply.isValid()) {
            sessionService = service;
            sessionCookie = reply.value();
        } else {
            askSessionFallback(current, step + 1);
        }
    });
}
