#include "drivepoller.h"

#include "drivepollworker.h"
#include "removablemedia.h"
#include "volumesource.h"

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
    // Not waited for: a pass blocked in a dead mount would freeze the window.
    // Its result has no receiver left and is dropped.
    thread->quit();
}

void DrivePoller::request(Request request)
{
    if (VolumeSource::hasOverride()) {
        request.volumesGiven = true;
        request.volumes = VolumeSource::mountedVolumes();
        request.removableRoots.clear();
        for (const MountedVolume& volume : qAsConst(request.volumes)) {
            if (request.findCards && RemovableMedia::isRemovable(volume, request.volumes))
                request.removableRoots.append(volume.rootPath);
        }
    }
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
