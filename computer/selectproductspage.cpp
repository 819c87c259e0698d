/*
 * Lets the user pick installed maps to remove. Each name Core reports becomes a checkable row, and
 * every check or uncheck updates a list of chosen names. After each change, the uninstall button
 * is enabled exactly when that list is non-empty. Pressing it hands the list to Core and switches
 * to the uninstalling page.
 */
#include "selectproductspage.h"

#include "core.h"
#include "ui_selectproductspage.h"

#include <QStandardItemModel>

// Inherits the form's widgets and adds the model and the selection, so the single pointer d
// carries all of the page's state.
struct SelectProductsPage::aInternals : public Ui_SelectProductsPage
{
    QScopedPointer<QStandardItemModel> model{new QStandardItemModel};
    QStringList selectedMaps; // in the order of checking
};

SelectProductsPage::SelectProductsPage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), d(new aInternals)
{
    d->setupUi(this);
    d->HeaderLabel->setText(d->HeaderLabel->text().arg(Core::macOrPC()));

    // Rows keep the order in which Core returned the names.
    for (const QString& name : Core::instance()->installedMaps()) {
        auto* item = new QStandardItem(name);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
        d->model->appendRow(item);
    }
    d->MapsListView->setModel(d->model.data());
    d->MapsListView->setUniformItemSizes(true);
    d->MapsListView->setSpacing(6);

    connect(d->model.data(), &QStandardItemModel::itemChanged, this, &SelectProductsPage::onTreeViewItemChanged);
    connect(d->BackButton, &QPushButton::clicked, this,
            []() { Core::instance()->setPage(Core::InstallUpdateUninstallPageIndex); });
    connect(d->UninstallButton, &QPushButton::clicked, this, &SelectProductsPage::prepareUninstall);
}

SelectProductsPage::~SelectProductsPage()
{
    // The view goes with the page's children, after the model; detach it first.
    d->MapsListView->setModel(nullptr);
    delete d;
}

void SelectProductsPage::onTreeViewItemChanged(QStandardItem* item)
{
    // Two rows with the same name share entries. Checking both appends the name twice, and
    // unchecking either one removes every copy.
    const int state = item->data(Qt::CheckStateRole).toInt();
    const QString name = item->text();
    if (state == Qt::Checked)
        d->selectedMaps.append(name);
    else
        d->selectedMaps.removeAll(name);
    d->UninstallButton->setEnabled(!d->selectedMaps.isEmpty());
}

void SelectProductsPage::prepareUninstall()
{
    // The list goes over in checking order, which is the order the uninstalling page removes the
    // maps in.
    Core::instance()->setMapsToUninstall(d->selectedMaps);
    Core::instance()->setPage(Core::UninstallingPageIndex);
}
