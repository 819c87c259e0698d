/*
 * Declares the closing page, whose slot opens the learning-centre page on the web service's host.
 */
#pragma once

#include <QWidget>

class Ui_ThankYouPage;

// Page 31, the end of every road.
class ThankYouPage : public QWidget
{
    Q_OBJECT

public:
    explicit ThankYouPage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~ThankYouPage() override;

public slots:
    void onLearningCenterButtonClicked();

private:
    Ui_ThankYouPage* ui;
};
