#pragma once

#include <QWidget>

class QStandardItem;

// Lists the installed map folders with check boxes, in the order they were found.
class SelectProductsPage : public QWidget
{
    Q_OBJECT

public:
    explicit SelectProductsPage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~SelectProductsPage() override;

public slots:
    void prepareUninstall();
    void onTreeViewItemChanged(QStandardItem* item);

private:
    struct aInternals;
    aInternals* d;
};
