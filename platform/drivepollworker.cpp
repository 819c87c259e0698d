#include "drivepollworker.h"

#include "cardimage.h"
#include "removablemedia.h"
#include "volumesource.h"

#include <QFileInfo>

void DrivePollWorker::scan(const DrivePoller::Request& request)
{
    const QList<MountedVolume> table = request.volumesGiven ? request.volumes : VolumeSource::mountedVolumes();
    DrivePoller::Result result;
    for (MountedVolume volume : table) {
        if (request.findCards) {
            // Only removable candidates are asked anything: the others may be
            // network or FUSE mounts that block a statvfs for minutes.
            const bool removable = request.volumesGiven ? request.removableRoots.contains(volume.rootPath)
                                                        : RemovableMedia::isRemovable(volume, table);
            if (removable) {
                if (!request.volumesGiven)
                    VolumeSource::query(volume);
                if (volume.valid && volume.ready && !request.listedRoots.contains(volume.rootPath)
                    && imageMatches(volume.rootPath, request.fid))
                    result.usableRoots.append(volume.rootPath);
            }
            result.volumes.append(volume);
        } else if (!request.watchedRoot.isEmpty() && volume.rootPath == request.watchedRoot) {
            if (!request.volumesGiven)
                VolumeSource::query(volume);
            result.volumes.append(volume);
        }
    }
    emit scanned(result);
}

bool DrivePollWorker::imageMatches(const QString& rootPath, int fid)
{
    const QString path = rootPath + QStringLiteral("/garmin/gmapsupp.img");
    const QFileInfo info(path);
    if (!info.isFile()) {
        answers.remove(path);
        return false;
    }
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const auto known = answers.constFind(path);
    if (known != answers.constEnd() && known->size == size && known->modified == modified && known->fid == fid)
        return known->matches;
    const bool matches = CardImage::hasFamilyId(path, fid);
    answers.insert(path, Answer{size, modified, fid, matches});
    return matches;
}
