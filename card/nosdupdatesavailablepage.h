#pragma once

#include <QWidget>

class Ui_NoSDUpdatesAvailablePage;

// Page 12: the card is up to date; it can be written again.
class NoSDUpdatesAvailablePage : public QWidget
{
    Q_OBJECT

public:
    explicit NoSDUpdatesAvailablePage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~NoSDUpdatesAvailablePage() override;

private:
    Ui_NoSDUpdatesAvailablePage* ui;
};
