/*
 * Builds a frameless, draggable help dialog with the background image, into which a page places
 * its own help widget. While the dialog exists it holds one count on the main window's overlay,
 * raised in the constructor and released in the destructor on the same window it was raised on.
 */
#include "needhelpdialog.h"

#include "core.h"
#include "ui_needhelpdialog.h"
#include "windowdragger.h"

#include <QPointer>
#include <QTimer>

struct NeedHelpDialog::aInternals : public Ui_NeedHelpDialog
{
    // The window whose overlay this dialog raised, told again when it goes.
    QPointer<QWidget> overlayWindow;
};

NeedHelpDialog::NeedHelpDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), d(new aInternals)
{
    d->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    new WindowDragger(this);

    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(QStringLiteral(":/images/background.png"))));
    setPalette(palette);

    // Centre once exec() has shown the dialog grown to its help widget.
    QTimer::singleShot(0, this, [this]() {
        if (QWidget* window = Core::instance()->mainWindow())
            move(window->geometry().center() - QPoint(width() / 2, height() / 2));
    });

    d->overlayWindow = Core::instance()->mainWindow();
    if (d->overlayWindow)
        QMetaObject::invokeMethod(d->overlayWindow, "setOverlayVisible", Q_ARG(bool, true));
}

NeedHelpDialog::~NeedHelpDialog()
{
    // Copied before d is deleted, since d holds the pointer; if the window is gone meanwhile, the
    // QPointer is null and the call is skipped.
    const QPointer<QWidget> window = d->overlayWindow;
    delete d;
    if (window)
        QMetaObject::invokeMethod(window, "setOverlayVisible", Q_ARG(bool, false));
}

void NeedHelpDialog::setHelpWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->setParent(d->ContainerWidget);
    d->ContainerWidget->layout()->addWidget(widget);
}
