#pragma once

#include <QWidget>

class Ui_PCUpdatesAvailablePage;

// Page 23: an update of the computer map is available.
class PCUpdatesAvailablePage : public QWidget
{
    Q_OBJECT

public:
    explicit PCUpdatesAvailablePage(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PCUpdatesAvailablePage() override;

private:
    Ui_PCUpdatesAvailablePage* ui;
};
