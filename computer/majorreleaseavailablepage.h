#pragma once

#include <QWidget>

class Ui_MajorReleaseAvailablePage;

// Where every computer road joins: the major release notice when the record
// announces one, then the question whether to transfer the map to the GPS unit.
class MajorReleaseAvailablePage : public QWidget
{
    Q_OBJECT

public:
    explicit MajorReleaseAvailablePage(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MajorReleaseAvailablePage() override;

public slots:
    void Initialization();
    void onSkipButtonClicked();

private:
    void setNoticeVisible(bool visible);

    Ui_MajorReleaseAvailablePage* ui;
};
