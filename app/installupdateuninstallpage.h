#pragma once

#include <QWidget>

class Ui_InstallUpdateUninstallPage;

// Page 1: install or update a map, or uninstall installed ones.
class InstallUpdateUninstallPage : public QWidget
{
    Q_OBJECT

public:
    explicit InstallUpdateUninstallPage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~InstallUpdateUninstallPage() override;

public slots:
    void onButtonClicked();

private:
    Ui_InstallUpdateUninstallPage* ui;
};
