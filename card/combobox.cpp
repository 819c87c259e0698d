/*
 * Paints the drive combo box by hand so its label can differ from the current text. The style
 * draws the box itself, and the icon and text are then placed inside the edit-field rectangle,
 * clipped to it. The option is a local copy, so replacing its text changes only what is painted.
 */
#include "combobox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void ComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));

    QStyleOptionComboBox option;
    initStyleOption(&option);
    // This call draws the box and its arrow; the icon and text are drawn by hand below.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    QRect label = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.save();
    // The clip keeps a long label out of the arrow area, and the restore after drawing lifts it
    // again.
    painter.setClipRect(label);

    if (!option.currentIcon.isNull()) {
        const QIcon::Mode mode = (option.state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap = option.currentIcon.pixmap(option.iconSize, mode, QIcon::Off);
        QRect iconRect(label);
        // The icon slot is the icon's width plus 4 px, so a 16 px icon takes 20 px, and the text
        // is then shifted by those 20 px to the right, or to the left for right-to-left layouts.
        iconRect.setWidth(option.iconSize.width() + 4);
        iconRect = QStyle::alignedRect(option.direction, Qt::AlignLeft | Qt::AlignVCenter, iconRect.size(), label);
        if (option.editable)
            painter.fillRect(iconRect, option.palette.brush(QPalette::Base));
        style()->drawItemPixmap(&painter, iconRect, Qt::AlignCenter, pixmap);
        if (option.direction == Qt::RightToLeft)
            label.translate(-option.iconSize.width() - 4, 0);
        else
            label.translate(option.iconSize.width() + 4, 0);
    }

    // An index of -1 means an empty list or no chosen row.
    if (currentIndex() == -1) {
        option.currentText = tr("No drive detected");
        painter.setPen(option.palette.color(QPalette::Disabled, QPalette::Text));
    }

    style()->drawItemText(&painter, label.adjusted(1, 0, -1, 0),
                          QStyle::visualAlignment(option.direction, Qt::AlignLeft | Qt::AlignVCenter),
                          option.palette, option.state & QStyle::State_Enabled, option.currentText,
                          QPalette::NoRole);
    painter.restore();
}
