#pragma once

#include <QWidget>

class Ui_InformNewSDVersionPage;

// Page 16: the card now holds the latest version; reports it, then NEXT.
class InformNewSDVersionPage : public QWidget
{
    Q_OBJECT

public:
    explicit InformNewSDVersionPage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~InformNewSDVersionPage() override;

public slots:
    void InformServer();

private:
    Ui_InformNewSDVersionPage* ui;
};
