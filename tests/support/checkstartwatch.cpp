/*
 * Records Core's keep-awake state at the page's first md5CheckStarted only; later emissions are
 * ignored.
 */
#include "checkstartwatch.h"

#include "core.h"
#include "downloadpage.h"

CheckStartWatch::CheckStartWatch(DownloadPage* page)
{
    connect(page, &DownloadPage::md5CheckStarted, this, [this]() {
        if (started)
            return;
        started = true;
        heldAtStart = Core::instance()->isPreventingSleep();
    });
}
