#pragma once

#include <QWidget>

class Ui_CloseGarminPage;

// Page 22: closes Garmin BaseCamp, then routes by the installed map's version.
class CloseGarminPage : public QWidget
{
    Q_OBJECT

public:
    explicit CloseGarminPage(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CloseGarminPage() override;

public slots:
    void Initialization();

private:
    void checkIfMapIsInstalled();

    Ui_CloseGarminPage* ui;
};
