#pragma once

#include "mountedvolume.h"

#include <QList>
#include <QString>

#include <functional>

// The mounted volumes as the card pages see them: QStorageInfo's by default,
// or a list a test hands in, so cards can come and go without mounting.
class VolumeSource
{
public:
    using Provider = std::function<QList<MountedVolume>()>;

    static QList<MountedVolume> mountedVolumes();

    // The volume holding the path (the one with the longest matching root),
    // an invalid volume when none does.
    static MountedVolume volumeAt(const QString& path);

    static void setOverride(Provider provider);
    static void clearOverride();

    // The demo stands in for memory cards with folders named in
    // QUARLOUPDATE_DEMO_CARDS (separated by ':'); each counts as a mounted,
    // removable volume while it exists, so removing it ejects the card.
    static QList<MountedVolume> demoCards();
    static bool isDemoCard(const QString& rootPath);
};
