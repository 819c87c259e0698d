/*
 * A precise 5 ms timer drives tick(), which keeps the longest gap seen between two turns of the
 * GUI thread's event loop. waitFor() runs a local event loop that checks its condition every
 * millisecond.
 */
#include "stallwatch.h"

#include <QDeadlineTimer>
#include <QEventLoop>

StallWatch::StallWatch()
{
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    connect(&ticker, &QTimer::timeout, this, &StallWatch::tick);
    sinceTick.start();
    ticker.start();
}

bool StallWatch::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer check;
    connect(&check, &QTimer::timeout, &loop, [&]() {
        // The loop ends on the condition or the deadline, whichever comes first, so the condition
        // is checked again below for the result.
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    check.start(1);
    // When the condition already holds, the loop is skipped.
    if (!condition())
        loop.exec();
    tick(); // a stall up to here counts too
    return condition();
}

void StallWatch::tick()
{
    longest = qMax(longest, sinceTick.restart());
}
