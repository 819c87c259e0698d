#include "workerthread.h"

#include <QMetaObject>
#include <QThread>

WorkerThread::WorkerThread(const QString& name)
    : thread(new QThread), context(new QObject)
{
    thread->setObjectName(name);
    context->moveToThread(thread);
    // The context goes on the thread itself as it finishes, taking with it
    // any job still queued.
    QObject::connect(thread, &QThread::finished, context, &QObject::deleteLater);
    thread->start();
}

WorkerThread::~WorkerThread()
{
    thread->quit();
    thread->wait();
    delete thread;
}

void WorkerThread::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(context, std::move(job), Qt::QueuedConnection);
}
