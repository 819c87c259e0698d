/*
 * Copies one QStorageInfo's fields into a plain MountedVolume; the device numbers are not set here
 * and stay 0:0.
 */
#include "mountedvolume.h"

#include <QStorageInfo>

MountedVolume MountedVolume::fromStorageInfo(const QStorageInfo& storage)
{
    MountedVolume volume;
    volume.rootPath = storage.rootPath();
    volume.name = storage.name();
    volume.device = storage.device();
    volume.fileSystemType = storage.fileSystemType();
    volume.valid = storage.isValid();
    volume.ready = storage.isReady();
    volume.readOnly = storage.isReadOnly();
    return volume;
}
