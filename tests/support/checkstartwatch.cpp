#include "checkstartwatch.h"

#include "core.h"

#include <QChildEvent>

CheckStartWatch::CheckStartWatch(QObject* page)
{
    page->installEventFilter(this);
}

bool CheckStartWatch::eventFilter(QObject*, QEvent* event)
{
    if (!started && event->type() == QEvent::ChildAdded
        && !static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
        started = true;
        heldAtStart = Core::instance()->isPreventingSleep();
    }
    return false;
}
