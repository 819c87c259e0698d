#pragma once

#include <QWidget>

class Ui_NoPCUpdatesAvailablePage;

// Page 24: the computer map is up to date.
class NoPCUpdatesAvailablePage : public QWidget
{
    Q_OBJECT

public:
    explicit NoPCUpdatesAvailablePage(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~NoPCUpdatesAvailablePage() override;

private:
    Ui_NoPCUpdatesAvailablePage* ui;
};
