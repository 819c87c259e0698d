#include "webservice.h"

#include "core.h"
#include "environment.h"
#include "replytimeout.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

namespace {
// The vendor's real address is not ours to know; this reserved name never resolves.
const char* const defaultServiceUrl = "https://service.quarlomaps.example";
const char* const defaultProbeUrl = "http://connectivity-check.ubuntu.com/";

QUrl urlFromEnvironment(const char* name, const char* fallback)
{
    const QByteArray value = qgetenv(name);
    return QUrl(QString::fromUtf8(value.isEmpty() ? QByteArray(fallback) : value), QUrl::TolerantMode);
}
}

QUrl WebService::baseUrl()
{
    return urlFromEnvironment("QUARLOUPDATE_SERVICE_URL", defaultServiceUrl);
}

QUrl WebService::probeUrl()
{
    return urlFromEnvironment("QUARLOUPDATE_PROBE_URL", defaultProbeUrl);
}

QUrl WebService::requestUrl(const QString& action, const Query& query)
{
    QUrl url = baseUrl();
    QString path = url.path();
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/api/v2/"));

    // QUrlQuery leaves '&', '=', '#' and '+' alone in values; encode them by hand.
    auto encode = [](const QString& text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    QString encoded = QStringLiteral("action=") + encode(action);
    for (const auto& item : query)
        encoded += QLatin1Char('&') + encode(item.first) + QLatin1Char('=') + encode(item.second);
    url.setQuery(encoded, QUrl::StrictMode);
    return url;
}

QNetworkReply* WebService::get(const QString& action, const Query& query)
{
    QNetworkRequest request(requestUrl(action, query));
    if (action == QLatin1String("get_info"))
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return Core::instance()->NAM()->get(request);
}

void WebService::sendReport(const QString& action, const Query& query, QObject* context,
                            const QString& failureText, std::function<void()> done)
{
    QNetworkReply* reply = get(action, query);
    ReplyTimeout::set(reply, Environment::current().reportTimeoutMs);
    // Released even when the page is gone before the reply ends.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // The message waits for the end of the reply: shown from the error signal,
    // its event loop would let the reply finish, and the road go on, under it.
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, action, query, failureText, done, context]() {
        const QPointer<QObject> alive(context);
        if (reply->error() != QNetworkReply::NoError) {
            Core::instance()->showError(failureText);
            // The second attempt belongs to no page: it only releases itself.
            QNetworkReply* again = get(action, query);
            QObject::connect(again, &QNetworkReply::finished, again, &QObject::deleteLater);
        }
        if (alive)
            done();
    });
}

