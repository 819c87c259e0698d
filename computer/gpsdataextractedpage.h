#pragma once

#include <QWidget>

class Ui_GPSDataExtractedPage;

// Says where the additional GPS data went and how to import it.
class GPSDataExtractedPage : public QWidget
{
    Q_OBJECT

public:
    explicit GPSDataExtractedPage(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~GPSDataExtractedPage() override;

private:
    Ui_GPSDataExtractedPage* ui;
};
