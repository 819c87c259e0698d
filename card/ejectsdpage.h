#pragma once

#include "drivepoller.h"

#include <QWidget>

// Page 14: waits until the user has taken the card out, then goes on to the
// next card part or leaves the card road.
class EjectSDPage : public QWidget
{
    Q_OBJECT

public:
    explicit EjectSDPage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~EjectSDPage() override;

public slots:
    void onDrivePollTimerTimeout();

public:
    // A drive poll is running or waiting to run.
    bool isPolling() const;

private:
    void onCardPolled(const DrivePoller::Result& result);

    struct aInternals;
    aInternals* d;
};
