#pragma once

#include <QSemaphore>

#include <atomic>

// Stands in the way of a seam's calls like a card that has stopped answering:
// while closed, each call waits until the test opens it. Never longer than
// 3 s, so that a window blocked by it shows as a stall, not as a hung test.
// Hold it in a QSharedPointer that the seam captures: a call may return
// after the test.
class CallGate
{
public:
    void close() { closed = true; }
    void open()
    {
        closed = false;
        opened.release(1000);
    }
    // Called by the seam.
    void pass()
    {
        if (!closed)
            return;
        ++waiting;
        if (!opened.tryAcquire(1, 3000))
            closed = false;
        --waiting;
    }
    // A call is waiting at the gate.
    bool holding() const { return waiting > 0; }

private:
    std::atomic<bool> closed{false};
    std::atomic<int> waiting{0};
    QSemaphore opened;
};
