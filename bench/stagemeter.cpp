#include "stagemeter.h"

#include <cstdio>

#include <sys/resource.h>

namespace {
const int tickMs = 2;
}

StageMeter::StageMeter(QObject* parent)
    : QObject(parent)
{
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(tickMs);
    connect(&ticker, &QTimer::timeout, this, &StageMeter::tick);
}

void StageMeter::start()
{
    longestStallMs = 0;
    clock.start();
    sinceTick.start();
    ticker.start();
}

void StageMeter::stop()
{
    elapsedNs = clock.nsecsElapsed();
    tick(); // a stall that lasted up to the end counts too
    ticker.stop();
}

void StageMeter::print() const
{
    // The process does nothing but the stage, so its peak is the stage's.
    std::printf("seconds=%.4f rss=%ld stall=%lld\n", double(elapsedNs) / 1e9, peakResidentKiB() / 1024,
                longestStallMs);
    std::fflush(stdout);
}

long StageMeter::peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void StageMeter::tick()
{
    longestStallMs = qMax(longestStallMs, sinceTick.restart() - tickMs);
}
