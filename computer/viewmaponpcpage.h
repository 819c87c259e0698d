#pragma once

#include <QWidget>

class Ui_ViewMapOnPCPage;

// Asks the owner of a card whether to view its map on this computer too.
class ViewMapOnPCPage : public QWidget
{
    Q_OBJECT

public:
    explicit ViewMapOnPCPage(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ViewMapOnPCPage() override;

public slots:
    void initialization();

private:
    Ui_ViewMapOnPCPage* ui;
};
