#include "windowdragger.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

WindowDragger::WindowDragger(QWidget* window)
    : QObject(window), window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool WindowDragger::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window)
        return false;

    // An event a child passes on comes here once more for each parent; the
    // widget under the pointer decides every time, so each answer agrees.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPos();
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        dragging = isHandle(window->childAt(window->mapFromGlobal(global)));
        if (dragging)
            dragOffset = global - window->pos();
        return dragging;
    case QEvent::MouseMove:
        // A label with rich text would take the moves for itself.
        if (!dragging || !(mouse->buttons() & Qt::LeftButton))
            return false;
        window->move(global - dragOffset);
        return true;
    default:
        if (!dragging || mouse->button() != Qt::LeftButton)
            return false;
        dragging = false;
        return true;
    }
}

bool WindowDragger::isHandle(QWidget* widget) const
{
    for (; widget && widget != window; widget = widget->parentWidget()) {
        // The overlay keeps every press to itself while a box is open.
        if (widget->testAttribute(Qt::WA_NoMousePropagation))
            return false;
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractScrollArea*>(widget)
            || qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget))
            return false;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if ((label->textInteractionFlags() & Qt::LinksAccessibleByMouse)
                && label->text().contains(QLatin1String("href"), Qt::CaseInsensitive))
                return false;
        }
    }
    return true;
}
