#pragma once

#include <QWidget>

class Ui_InformNewPCVersionPage;

// Page 15: the new computer map is installed.
class InformNewPCVersionPage : public QWidget
{
    Q_OBJECT

public:
    explicit InformNewPCVersionPage(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~InformNewPCVersionPage() override;

private:
    Ui_InformNewPCVersionPage* ui;
};
