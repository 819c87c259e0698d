#include "popupdialog.h"

#include "core.h"
#include "ui_popupdialog.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>

PopupDialog::PopupDialog(QWidget* parent, Qt::WindowFlags f)
    : QDialog(parent, f), ui(new Ui_PopupDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);

    ui->WarningPixmap->setPixmap(QIcon(QStringLiteral(":/images/attention.svg")).pixmap(QSize(50, 43)));
    ui->NeedHelpButton->hide();
    ui->InfoLabel->hide();
    ui->WarningPixmap->hide();

    connect(ui->LeftPopupButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->RightPopupButton, &QPushButton::clicked, this, &QDialog::accept);

    // The window that counted this box is the one told when it goes, so the
    // count stays balanced even if the main window appears or hides meanwhile.
    overlayWindow = Core::instance()->mainWindow();
    if (overlayWindow)
        QMetaObject::invokeMethod(overlayWindow, "setOverlayVisible", Q_ARG(bool, true));
}

PopupDialog::~PopupDialog()
{
    delete ui;
    if (overlayWindow)
        QMetaObject::invokeMethod(overlayWindow, "setOverlayVisible", Q_ARG(bool, false));
}

void PopupDialog::setHeader(const QString& text)
{
    QLabel* label = ui->PopupHeaderLabel;
    const QString shown = text.toUpper();
    // Headers carry no mark-up, and some are names from the product record.
    label->setTextFormat(Qt::PlainText);
    label->setText(shown);

    // Measure in the font the style sheet gives the header, not the unstyled one.
    label->ensurePolished();
    const QFont font = label->font();
    const qreal room = width() - 24;
    const int textWidth = QFontMetrics(font).horizontalAdvance(shown);
    if (textWidth > 0 && room / textWidth < 1) {
        // A font given in points has no pixel size of its own.
        const int pixelSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
        label->setStyleSheet(QStringLiteral("font-size: %1px;").arg(qRound(pixelSize * room / textWidth)));
    }

    if (text == tr("Error")) {
        QPalette palette;
        palette.setColor(QPalette::All, QPalette::WindowText, QColor(0xDC, 0x26, 0x2D));
        label->setPalette(palette);
    }
}

void PopupDialog::setText(const QString& text, Qt::TextFormat format)
{
    ui->TextLabel->setTextFormat(format);
    ui->TextLabel->setText(text);
}

void PopupDialog::setLeftButton(const QString& text)
{
    if (text.isEmpty()) {
        ui->LeftPopupButton->setText(QString());
        ui->LeftPopupButton->hide();
    } else {
        ui->LeftPopupButton->setText(text.toUpper());
    }
}

void PopupDialog::setRightButton(const QString& text)
{
    if (text.isEmpty())
        ui->RightPopupButton->hide();
    else
        ui->RightPopupButton->setText(text.toUpper());
}

void PopupDialog::setCloseApplication()
{
    setLeftButton(tr("EXIT APPLICATION"));
    setRightButton(QString());
    connect(this, &QDialog::rejected, QCoreApplication::instance(), &QCoreApplication::quit);
}

QPushButton* PopupDialog::enableNeedHelp()
{
    ui->NeedHelpButton->show();
    return ui->NeedHelpButton;
}

void PopupDialog::enableWarning()
{
    ui->WarningPixmap->show();
    ui->InfoLabel->show();
}

void PopupDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PopupDialog::centreOnMainWindow()
{
    if (QWidget* window = Core::instance()->mainWindow())
        move(pos() + window->geometry().center() - geometry().center());
}
