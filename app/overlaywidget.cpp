/*
 * Paints a translucent grey cover sized to its parent and kept above the parent's other children
 * by watching the parent's events.
 */
#include "overlaywidget.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>

OverlayWidget::OverlayWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Clicks on the cover stop here instead of propagating to the window.
    setAttribute(Qt::WA_NoMousePropagation);
    if (parent) {
        parent->installEventFilter(this);
        resize(parent->size());
        raise();
    }
}

OverlayWidget::~OverlayWidget() = default;

bool OverlayWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::ChildAdded)
            raise(); // stay above children added later
        else if (event->type() == QEvent::Resize)
            resize(static_cast<QResizeEvent*>(event)->size());
    }
    // Never filters anything out: the parent still receives every event.
    return false;
}

void OverlayWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(212, 212, 212, 218));
}
