#pragma once

#include <QObject>

// Notes whether the keep-awake hold is on at the moment a download page
// starts its MD5 check. The check's thread is the first helper object the
// page takes as a child after it is built; it is still being constructed when
// the page hears of it, so it is known by that order, not by its class.
class CheckStartWatch : public QObject
{
public:
    explicit CheckStartWatch(QObject* page);

    bool started = false;
    bool heldAtStart = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
