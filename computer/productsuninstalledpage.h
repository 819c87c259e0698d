#pragma once

#include <QWidget>

class Ui_ProductsUninstalledPage;

// One result line per map the uninstall page worked on.
class ProductsUninstalledPage : public QWidget
{
    Q_OBJECT

public:
    explicit ProductsUninstalledPage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~ProductsUninstalledPage() override;

private:
    Ui_ProductsUninstalledPage* ui;
};
