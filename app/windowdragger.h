#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Moves a frameless window while the left button is held after a press on
// its background or on any of its labels. Controls keep their presses:
// buttons and check boxes, lists, drop-down lists and text views, text
// fields, and labels that show a link. It watches the whole application, so pages and help
// widgets added later need nothing of their own.
class WindowDragger : public QObject
{
    Q_OBJECT

public:
    // The dragger is a child of the window and dies with it.
    explicit WindowDragger(QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isHandle(QWidget* widget) const;

    QWidget* window;
    QPoint dragOffset;
    bool dragging = false;
};
