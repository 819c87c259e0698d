/*
 * Shows the result of an uninstall run by joining the per-map lines Core holds with HTML line
 * breaks, then leads to the thank-you page.
 */
#include "productsuninstalledpage.h"

#include "core.h"
#include "ui_productsuninstalledpage.h"

ProductsUninstalledPage::ProductsUninstalledPage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), ui(new Ui_ProductsUninstalledPage)
{
    ui->setupUi(this);
    ui->HeaderLabel->setText(ui->HeaderLabel->text().arg(Core::macOrPC()));
    // The lines already carry markup from the uninstalling page, so they are set as HTML.
    ui->TextBrowser->setHtml(Core::instance()->mapsToUninstall().join(QStringLiteral("<br>")));
    connect(ui->NextButton, &QPushButton::clicked, this, []() { Core::instance()->setPage(Core::ThankYouPageIndex); });
}

ProductsUninstalledPage::~ProductsUninstalledPage()
{
    delete ui;
}
