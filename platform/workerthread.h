#pragma once

#include <QString>

#include <functional>

class QObject;
class QThread;

// A thread with an event loop of its own that runs posted jobs one after the
// other. Destroying it quits the loop and waits for the running job, so a job
// never outlives the object that posted it; jobs check their owner's cancel
// flag to end early.
class WorkerThread
{
public:
    explicit WorkerThread(const QString& name);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void post(std::function<void()> job);

private:
    QThread* thread;
    QObject* context; // lives on the thread; posted jobs are queued to it
};
