#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// Measures the longest time the GUI thread's event loop goes without a turn,
// with a 5 ms timer: a call that blocks the thread shows as one long gap.
// It waits in an event loop of its own, which, unlike QTRY_VERIFY, does not
// sleep between turns.
class StallWatch : public QObject
{
public:
    StallWatch(); // measures from here
    // Runs the event loop until `condition` holds or `timeoutMs` has passed;
    // whether it holds.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000);
    qint64 longestMs() const { return longest; }

    // A gap this long means the thread waited on a held seam: the seams hold
    // for seconds, while a loaded machine under the sanitizers still leaves
    // gaps of 100 ms now and then between turns of a loop that never waits.
    static constexpr qint64 blockedMs = 500;

private:
    void tick();

    QTimer ticker;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
};
