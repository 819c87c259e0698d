#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <utility>

// A value that a test changes on its own thread while the card pages ask for
// it on theirs (the Environment functions run where a card is asked).
// `value = {...}` and `value->append(...)` change it under the lock, for the
// whole expression; `value.get()` reads a copy.
template <typename T>
class Guarded
{
public:
    class Access
    {
    public:
        Access(QMutex& mutex, T& value)
            : lock(&mutex), value(value)
        {
        }
        T* operator->() { return &value; }

    private:
        QMutexLocker lock;
        T& value;
    };

    Guarded& operator=(T value)
    {
        QMutexLocker lock(&mutex);
        this->value = std::move(value);
        return *this;
    }
    T get() const
    {
        QMutexLocker lock(&mutex);
        return value;
    }
    Access operator->() { return Access(mutex, value); }

private:
    mutable QMutex mutex;
    T value;
};
