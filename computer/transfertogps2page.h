#pragma once

#include <QWidget>

class Ui_TransferToGPS2Page;

// Tells the user to connect the GPS unit before Garmin MapInstall is started.
class TransferToGPS2Page : public QWidget
{
    Q_OBJECT

public:
    explicit TransferToGPS2Page(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~TransferToGPS2Page() override;

private:
    Ui_TransferToGPS2Page* ui;
};
