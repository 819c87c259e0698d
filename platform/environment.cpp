#include "environment.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
// Function-local, so that the demo can set it before main() runs.
struct Store
{
    QMutex mutex;
    Environment value;
};

Store& store()
{
    static Store instance;
    return instance;
}
}

Environment Environment::current()
{
    QMutexLocker lock(&store().mutex);
    return store().value;
}

void Environment::set(const Environment& environment)
{
    // The old functions die outside the lock: their captures may be anything.
    Environment old = environment;
    QMutexLocker lock(&store().mutex);
    std::swap(store().value, old);
}

void Environment::change(const std::function<void(Environment&)>& edit)
{
    Environment value = current();
    edit(value);
    set(value);
}

void Environment::reset()
{
    set(Environment());
}

Environment::Scope::Scope()
    : saved(new Environment(current()))
{
}

Environment::Scope::~Scope()
{
    set(*saved);
}
