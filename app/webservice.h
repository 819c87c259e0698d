#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkReply;
class QObject;

// Requests to the vendor's web service: GET <base>/api/v2/?action=<action>&key=value...
// Every value is percent-encoded, so a product name holding '&', '#' or '='
// cannot change the request.
class WebService
{
public:
    using Query = QList<QPair<QString, QString>>;

    // QUARLOUPDATE_SERVICE_URL overrides the built-in address.
    static QUrl baseUrl();
    // QUARLOUPDATE_PROBE_URL overrides the built-in Internet probe page.
    static QUrl probeUrl();

    static QUrl requestUrl(const QString& action, const Query& query);

    // Sends a request through Core::NAM(); only "get_info" always loads from the network.
    static QNetworkReply* get(const QString& action, const Query& query);

    // A version report: when it ends, `done` runs with `context` alive. A network
    // error first shows `failureText`, then the same report goes out once more,
    // unawaited, and the road goes on as after a sent report. The body is never read.
    // A report still unanswered after Environment::reportTimeoutMs is such an error.
    static void sendReport(const QString& action, const Query& query, QObject* context,
                           const QString& failureText, std::function<void()> done);
};
