#pragma once

#include "mountedvolume.h"

#include <QList>
#include <QString>

// The demo's memory cards: folders named in QUARLOUPDATE_DEMO_CARDS (separated
// by ':'), each a mounted, removable volume while it exists, so removing it
// ejects the card. Built into the demo's own program only: anyone could set
// the variable, and the shipped program must never take a folder for a card.
class DemoCards
{
public:
    static QList<MountedVolume> cards();
    // The real mount table with the cards added; the card pages' volume source.
    static QList<MountedVolume> volumes();
    static bool isCard(const QString& rootPath);
    // Puts the cards in place of the volume source, when the variable is set.
    static void install();
};
