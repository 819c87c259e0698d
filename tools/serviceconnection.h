#pragma once

#include "vendorservice.h"

#include <QByteArray>
#include <QObject>

class QTcpSocket;
class QTimer;

// What the service answers to one request, with the fault that shapes its delivery.
struct ServiceAnswer
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QByteArray location; // the Location header of a redirect
    VendorService::Fault fault;
};

// One client connection of the vendor service: reads HTTP/1.1 requests one after
// the other (pipelined ones wait their turn) and writes the answers, keeping the
// connection open unless the client or a fault closes it.
class ServiceConnection : public QObject
{
    Q_OBJECT

public:
    ServiceConnection(QTcpSocket* socket, VendorService* service);

private:
    enum class BodyEnd { Done, Close, Stall };

    void processNext();
    void sendError(int status);
    void send(const ServiceAnswer& answer, bool head, bool keepAlive);
    void pump();
    void bodySent();

    QTcpSocket* socket;
    VendorService* service;
    QTimer* throttleTimer;
    QByteArray input;
    bool busy = false;      // answering a request; later ones wait in `input`
    bool writing = false;   // the body is being written

    QByteArray body;
    qint64 sent = 0;
    qint64 limit = 0;
    qint64 bytesPerTick = 0;
    BodyEnd end = BodyEnd::Done;
};
