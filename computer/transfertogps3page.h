#pragma once

#include <QWidget>

class Ui_TransferToGPS3Page;

// Starts Garmin MapInstall and waits until the user comes back.
class TransferToGPS3Page : public QWidget
{
    Q_OBJECT

public:
    explicit TransferToGPS3Page(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~TransferToGPS3Page() override;

public slots:
    void Initialization();

private:
    Ui_TransferToGPS3Page* ui;
};
