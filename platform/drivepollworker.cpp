/*
 * Answers one drive poll by asking each chosen volume on a call of its own and gathering the
 * answers into one result. scan() picks the volumes from the mount table and starts one CardCall
 * per volume running probe(). A shared pass counts the calls down, so scanned is emitted once,
 * after the last answer or timeout. probe() queries the volume and, for card searches, the card
 * image. The answers cache saves reading an unchanged image again.
 */
#include "drivepollworker.h"

#include "cardcall.h"
#include "cardimage.h"
#include "removablemedia.h"
#include "volumesource.h"

#include <QFileInfo>

#include <memory>

namespace {
QString imagePath(const QString& rootPath)
{
    return rootPath + QStringLiteral("/garmin/gmapsupp.img");
}

struct Pass
{
    DrivePoller::Result result;
    int waiting = 0;
};
}

void DrivePollWorker::scan(const DrivePoller::Request& request)
{
    // Reading the table touches no mounted file system; what follows does,
    // so each volume is asked on a call of its own.
    const QList<MountedVolume> table = VolumeSource::mountedVolumes();
    // Every completion callback shares this, so the result and its count outlive scan() until the
    // last callback has run.
    auto pass = std::make_shared<Pass>();
    for (const MountedVolume& volume : table) {
        if (request.findCards || (!request.watchedRoot.isEmpty() && volume.rootPath == request.watchedRoot))
            pass->result.volumes.append(volume);
    }
    pass->waiting = pass->result.volumes.size();
    // With no volume chosen, no call is started and nothing would ever count down, so the empty
    // result goes out here at once.
    if (pass->waiting == 0) {
        emit scanned(pass->result);
        return;
    }
    for (int i = 0; i < pass->result.volumes.size(); ++i) {
        const MountedVolume volume = pass->result.volumes.at(i);
        const QString image = imagePath(volume.rootPath);
        const auto cached = answers.constFind(image);
        const std::optional<Answer> known =
            cached != answers.constEnd() ? std::optional<Answer>(*cached) : std::nullopt;
        // The probe lambda captures volume, table, request and known by value, so it holds its own
        // copies of everything it reads.
        CardCall::start<Probe>(
            volume.rootPath, this, [volume, table, request, known]() { return probe(volume, table, request, known); },
            [this, pass, i, image](std::optional<Probe> found) {
                // Each callback writes only its own slot i, so volumes keep table order whatever
                // order the answers come in.
                MountedVolume& entry = pass->result.volumes[i];
                if (!found) {
                    // Not answered in time: gone, until it answers again.
                    entry.valid = entry.ready = false;
                } else {
                    entry = found->volume;
                    // A probe that looked for the image but found no file drops the cached answer;
                    // one that never looked leaves the cache as it was.
                    if (found->imageAsked && found->image)
                        answers.insert(image, *found->image);
                    else if (found->imageAsked)
                        answers.remove(image);
                    // Roots are appended as each answer arrives, so their order follows the
                    // answers rather than the table.
                    if (found->image && found->image->matches)
                        pass->result.usableRoots.append(entry.rootPath);
                }
                if (--pass->waiting == 0)
                    emit scanned(pass->result);
            });
    }
}

DrivePollWorker::Probe DrivePollWorker::probe(const MountedVolume& volume, const QList<MountedVolume>& table,
                                              const DrivePoller::Request& request, const std::optional<Answer>& known)
{
    Probe found;
    found.volume = volume;
    // Only removable candidates are asked anything: the others may be
    // network or FUSE mounts that block a statvfs for minutes.
    if (request.findCards && !RemovableMedia::isRemovable(volume, table))
        return found;
    VolumeSource::query(found.volume);
    if (!request.findCards || !found.volume.valid || !found.volume.ready
        || request.listedRoots.contains(volume.rootPath))
        return found;

    found.imageAsked = true;
    const QString path = imagePath(volume.rootPath);
    const QFileInfo info(path);
    if (!info.isFile())
        return found;
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    // The family id is part of the key, so the same unchanged file asked about with another fid is
    // read again.
    if (known && known->size == size && known->modified == modified && known->fid == request.fid)
        found.image = known;
    else
        found.image = Answer{size, modified, request.fid, CardImage::hasFamilyId(path, request.fid)};
    return found;
}
