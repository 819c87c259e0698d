#pragma once

#include <QWidget>

class Ui_InstallBaseCampPage;

// Hands the downloaded Garmin BaseCamp installer to the desktop and waits for the user.
class InstallBaseCampPage : public QWidget
{
    Q_OBJECT

public:
    explicit InstallBaseCampPage(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~InstallBaseCampPage() override;

public slots:
    void RunInstaller();

private:
    Ui_InstallBaseCampPage* ui;
};
