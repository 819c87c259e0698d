#include "drivepoller.h"

#include "drivepollworker.h"

#include <QThread>

DrivePoller::DrivePoller(QObject* parent)
    : QObject(parent), thread(new QThread), worker(new DrivePollWorker)
{
    qRegisterMetaType<DrivePoller::Request>();
    qRegisterMetaType<DrivePoller::Result>();
    thread->setObjectName(QStringLiteral("DrivePoller"));
    worker->moveToThread(thread);
    // Both go once the thread has ended, however long its last pass took.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(worker, &DrivePollWorker::scanned, this, &DrivePoller::onScanned);
    thread->start();
}

DrivePoller::~DrivePoller()
{
    // Not waited for: the worker's calls are not either. A result still on
    // its way has no receiver left and is dropped.
    thread->quit();
}

void DrivePoller::request(Request request)
{
    if (running) {
        next = std::move(request);
        pending = true;
        return;
    }
    send(request);
}

void DrivePoller::send(const Request& request)
{
    running = true;
    QMetaObject::invokeMethod(worker, "scan", Qt::QueuedConnection, Q_ARG(DrivePoller::Request, request));
}

void DrivePoller::onScanned(const DrivePoller::Result& result)
{
    if (pending) {
        pending = false;
        send(next);
    } else {
        running = false;
    }
    emit finished(result);
}
