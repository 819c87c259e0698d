/*
 * Serves one HTTP connection of the vendor service. Bytes from readyRead gather in input, and
 * processNext cuts off one complete request, asks the service for its answer and hands it to send.
 * send writes the head and sets body, sent, limit and end. pump then writes the body, per timer
 * tick when throttled or as the socket drains, and bodySent ends it by reading the next request,
 * closing or stalling. The busy flag keeps one request in flight, so pipelined ones wait in input.
 */
#include "serviceconnection.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {
// A head still without its blank line past 64 KiB is refused with 400.
const int maxHeadSize = 64 * 1024;
const qint64 chunkSize = 64 * 1024;
const int tickMs = 50;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 410: return "Gone";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

QString decoded(const QByteArray& raw)
{
    return QUrl::fromPercentEncoding(raw);
}
}

ServiceConnection::ServiceConnection(QTcpSocket* socket, VendorService* service)
    : QObject(service), socket(socket), service(service), throttleTimer(new QTimer(this))
{
    // The socket is owned by this connection and the connection by the service, so deleteLater on
    // disconnect frees both.
    socket->setParent(this);
    throttleTimer->setInterval(tickMs);
    connect(throttleTimer, &QTimer::timeout, this, &ServiceConnection::pump);
    connect(socket, &QTcpSocket::readyRead, this, [this]() {
        input += this->socket->readAll();
        processNext();
    });
    connect(socket, &QTcpSocket::bytesWritten, this, [this]() {
        // Unthrottled bodies are refilled as the socket drains; throttled ones move only on timer
        // ticks.
        if (bytesPerTick == 0)
            pump();
    });
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

void ServiceConnection::processNext()
{
    // While busy, new bytes only accumulate; bodySent calls back here once an answer ends with
    // Done.
    if (busy)
        return;
    const int headEnd = input.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (input.size() > maxHeadSize)
            sendError(400);
        return;
    }
    QList<QByteArray> lines = input.left(headEnd).split('\n');
    // Trimming removes the '\r' left by splitting on '\n'; "GET /x HTTP/1.1" gives three parts,
    // and a line that does not split into exactly three is refused.
    const QList<QByteArray> requestLine = lines.takeFirst().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
        sendError(400);
        return;
    }

    VendorService::Request request;
    request.method = requestLine.at(0);
    qint64 contentLength = 0;
    QByteArray connection;
    for (const QByteArray& line : qAsConst(lines)) {
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
        else if (name.compare("Connection", Qt::CaseInsensitive) == 0)
            connection = value.toLower();
    }
    // A request body is not used, but it must be skipped whole.
    const qint64 total = headEnd + 4 + qMax<qint64>(0, contentLength);
    // Waits for the whole body too: with the blank line found at headEnd 100 and Content-Length
    // 20, total is 124; a negative length counts as 0.
    if (input.size() < total)
        return;
    input.remove(0, int(total));

    QByteArray target = requestLine.at(1);
    if (!target.startsWith('/')) {
        const QUrl absolute = QUrl::fromEncoded(target);
        target = absolute.path(QUrl::FullyEncoded).toLatin1();
        if (absolute.hasQuery())
            target += '?' + absolute.query(QUrl::FullyEncoded).toLatin1();
    }
    const int mark = target.indexOf('?');
    // The path and each name and value are decoded only after splitting, so an encoded '&' or '='
    // stays inside its value; an item without '=' gets a null value.
    request.path = decoded(mark < 0 ? target : target.left(mark));
    if (mark >= 0) {
        // '+' stays '+': clients encode a blank as %20.
        for (const QByteArray& item : target.mid(mark + 1).split('&')) {
            if (item.isEmpty())
                continue;
            const int equals = item.indexOf('=');
            request.query.append({decoded(equals < 0 ? item : item.left(equals)),
                                  equals < 0 ? QString() : decoded(item.mid(equals + 1))});
        }
    }

    // HTTP/1.1 stays open unless the client says close; 1.0 stays open only when the client asks
    // for keep-alive.
    const bool keepAlive = requestLine.at(2) == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
    busy = true;
    send(service->answer(request), request.method == "HEAD", keepAlive);
}

void ServiceConnection::sendError(int status)
{
    // Staying busy stops any further request on a connection that is closing.
    busy = true;
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status)
                  + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
}

void ServiceConnection::send(const ServiceAnswer& answer, bool head, bool keepAlive)
{
    const VendorService::Fault& fault = answer.fault;
    // A stall with a negative stallAfter sends nothing, not even the head, and leaves busy set.
    if (fault.stall && fault.stallAfter < 0)
        return;

    // Without Content-Length, or with a planned drop, only closing marks the end of the body.
    const bool close = !keepAlive || fault.omitContentLength || fault.dropAfter >= 0;
    const QByteArray reason = fault.reason.isEmpty() ? reasonPhrase(answer.status) : fault.reason;
    QByteArray header = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason + "\r\n";
    if (!answer.contentType.isEmpty())
        header += "Content-Type: " + answer.contentType + "\r\n";
    if (!answer.location.isEmpty())
        header += "Location: " + answer.location + "\r\n";
    if (!fault.omitContentLength)
        header += "Content-Length: "
            + QByteArray::number(fault.announcedLength >= 0 ? fault.announcedLength : answer.body.size()) + "\r\n";
    header += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    socket->write(header);

    body = head ? QByteArray() : answer.body;
    sent = 0;
    limit = body.size();
    end = close ? BodyEnd::Close : BodyEnd::Done;
    // For example, a 1000-byte body with stallAfter 300 sends 300 bytes and then nothing while the
    // connection stays open; a stallAfter at or past the body's size changes nothing.
    if (fault.stall && fault.stallAfter < limit) {
        limit = fault.stallAfter;
        end = BodyEnd::Stall;
    }
    // A drop earlier than the stall wins: dropAfter 200 with stallAfter 300 sends 200 bytes and
    // closes.
    if (fault.dropAfter >= 0 && fault.dropAfter < limit) {
        limit = fault.dropAfter;
        end = BodyEnd::Close;
    }
    // For example, 3,145,728 bytes a second gives 157,286 bytes a tick; rates under 20 bytes a
    // second round up to 1 byte a tick.
    bytesPerTick = fault.bytesPerSecond > 0 ? qMax<qint64>(1, fault.bytesPerSecond * tickMs / 1000) : 0;
    if (bytesPerTick > 0 && sent < limit)
        throttleTimer->start();
    writing = true;
    pump();
}

void ServiceConnection::pump()
{
    if (!writing)
        return;
    if (socket->state() != QAbstractSocket::ConnectedState) {
        throttleTimer->stop();
        return;
    }
    if (bytesPerTick > 0) {
        if (sent < limit) {
            const qint64 n = qMin(bytesPerTick, limit - sent);
            socket->write(body.constData() + sent, n);
            sent += n;
        }
    } else {
        // Hand the socket a little at a time, so a slow client sees the body stream.
        while (sent < limit && socket->bytesToWrite() < 4 * chunkSize) {
            const qint64 n = qMin(chunkSize, limit - sent);
            socket->write(body.constData() + sent, n);
            sent += n;
        }
    }
    // An empty body, as for HEAD, ends here at once.
    if (sent >= limit)
        bodySent();
}

void ServiceConnection::bodySent()
{
    writing = false;
    throttleTimer->stop();
    body = QByteArray();
    // Stall keeps busy set and the socket open, so later requests on this connection are never
    // read.
    switch (end) {
    case BodyEnd::Done:
        busy = false;
        processNext();
        break;
    case BodyEnd::Close:
        socket->disconnectFromHost();
        break;
    case BodyEnd::Stall:
        break;
    }
}
