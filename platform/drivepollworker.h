#pragma once

#include "drivepoller.h"

#include <QDateTime>
#include <QHash>
#include <QObject>

#include <optional>

// The file-system half of a drive poll; lives on the poller's thread and asks
// each volume through a CardCall of its own.
class DrivePollWorker : public QObject
{
    Q_OBJECT

public slots:
    void scan(const DrivePoller::Request& request);

signals:
    void scanned(const DrivePoller::Result& result);

private:
    // A card image is read again only when its size or time changed.
    struct Answer
    {
        qint64 size;
        QDateTime modified;
        int fid;
        bool matches;
    };

    // What one volume told, asked on its own call.
    struct Probe
    {
        MountedVolume volume;
        bool imageAsked = false;
        std::optional<Answer> image; // empty: no image there
    };

    static Probe probe(const MountedVolume& volume, const QList<MountedVolume>& table, const DrivePoller::Request& request,
                       const std::optional<Answer>& known);

    QHash<QString, Answer> answers; // by image path; on the poller's thread only
};
