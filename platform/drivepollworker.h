#pragma once

#include "drivepoller.h"

#include <QDateTime>
#include <QHash>
#include <QObject>

// The file-system half of a drive poll; lives on the poller's thread.
class DrivePollWorker : public QObject
{
    Q_OBJECT

public slots:
    void scan(const DrivePoller::Request& request);

signals:
    void scanned(const DrivePoller::Result& result);

private:
    bool imageMatches(const QString& rootPath, int fid);

    // A card image is read again only when its size or time changed.
    struct Answer
    {
        qint64 size;
        QDateTime modified;
        int fid;
        bool matches;
    };
    QHash<QString, Answer> answers;
};
