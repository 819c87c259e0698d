#pragma once

#include <QMutex>
#include <QMutexLocker>

// A test or demo replacement for a platform query. Polls read it on their own
// thread, so it is handed out as a copy under a lock. Keep instances as
// function-local statics: the demo sets one before main() runs.
template <typename Function>
class OverrideSlot
{
public:
    Function get()
    {
        QMutexLocker lock(&mutex);
        return value;
    }

    void set(Function function)
    {
        QMutexLocker lock(&mutex);
        value = std::move(function);
    }

private:
    QMutex mutex;
    Function value;
};
