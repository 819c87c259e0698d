#pragma once

#include <QWidget>

class Ui_HighSpeedConnectionRequiredPage;

// Asks for a fast connection before the product record request.
class HighSpeedConnectionRequiredPage : public QWidget
{
    Q_OBJECT

public:
    explicit HighSpeedConnectionRequiredPage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~HighSpeedConnectionRequiredPage() override;

private:
    Ui_HighSpeedConnectionRequiredPage* ui;
};
