#pragma once

#include <QObject>

class DownloadPage;

// Notes whether the keep-awake hold is on at the moment a download page
// starts its MD5 check.
class CheckStartWatch : public QObject
{
public:
    explicit CheckStartWatch(DownloadPage* page);

    bool started = false;
    bool heldAtStart = false;
};
