#pragma once

#include <QComboBox>

// The drive list: a plain combo box that shows a grey "No drive detected"
// while no row is current.
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
