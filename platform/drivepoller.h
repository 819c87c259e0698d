#pragma once

#include "mountedvolume.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QStringList>

class DrivePollWorker;
class QThread;

// Runs the card pages' volume polls on a thread of its own, one pass at a
// time, and hands each pass's result back on the owner's thread. Each volume
// is asked on a call of its own with a bounded wait (CardCall): one that does
// not answer in time is reported as neither valid nor ready, so a hung card
// delays a pass by that wait at most and holds back none of the others.
class DrivePoller : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        // Cards: the removable volumes whose card image carries `fid`.
        bool findCards = false;
        int fid = -1;
        QStringList listedRoots; // already listed: not tested again
        // Watch: the volumes mounted at this root, asked whether they are ready.
        QString watchedRoot;
    };

    struct Result
    {
        QList<MountedVolume> volumes; // cards: every mount; watch: those at the root; in table order
        QStringList usableRoots;      // cards: removable, ready, unlisted, with the image
    };

    explicit DrivePoller(QObject* parent = nullptr);
    ~DrivePoller() override;

    // Starts a pass, or the next one as soon as the running pass ends.
    void request(Request request);
    // A pass is running or waiting.
    bool busy() const { return running; }

signals:
    void finished(const DrivePoller::Result& result);

private:
    void send(const Request& request);
    void onScanned(const DrivePoller::Result& result);

    QThread* thread;
    DrivePollWorker* worker; // lives on `thread`
    bool running = false;
    bool pending = false;
    Request next;
};

Q_DECLARE_METATYPE(DrivePoller::Request)
Q_DECLARE_METATYPE(DrivePoller::Result)
