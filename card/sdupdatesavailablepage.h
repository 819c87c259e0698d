#pragma once

#include <QWidget>

class Ui_SDUpdatesAvailablePage;

// Page 11: a newer map exists for the card.
class SDUpdatesAvailablePage : public QWidget
{
    Q_OBJECT

public:
    explicit SDUpdatesAvailablePage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~SDUpdatesAvailablePage() override;

private:
    Ui_SDUpdatesAvailablePage* ui;
};
