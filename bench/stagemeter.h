#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Times one stage of the program and watches the event loop of the thread it
// lives on meanwhile: a timer ticks every few milliseconds, and the longest
// gap between two ticks beyond that period is the longest stall.
class StageMeter : public QObject
{
    Q_OBJECT

public:
    explicit StageMeter(QObject* parent = nullptr);

    void start();
    void stop();
    // One line for bench/run.sh: "seconds=<s> rss=<MiB> stall=<ms>".
    void print() const;

    qint64 longestStall() const { return longestStallMs; }
    // The process's peak resident memory so far.
    static long peakResidentKiB();

private:
    void tick();

    QTimer ticker;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    qint64 elapsedNs = 0;
    qint64 longestStallMs = 0;
};
