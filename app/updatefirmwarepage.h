#pragma once

#include <QWidget>

class Ui_UpdateFirmwarePage;

// Page 8: take the card out, update the firmware, then the road that fits the product.
class UpdateFirmwarePage : public QWidget
{
    Q_OBJECT

public:
    explicit UpdateFirmwarePage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~UpdateFirmwarePage() override;

public slots:
    void onNextButtonClicked();

private:
    Ui_UpdateFirmwarePage* ui;
};
