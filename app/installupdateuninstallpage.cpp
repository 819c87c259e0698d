/*
 * Shows the first choice page: Core::macOrPC() is filled into the info text's lowest-numbered
 * placeholder, and both buttons share one slot that picks the next page by which button sent the
 * click.
 */
#include "installupdateuninstallpage.h"

#include "core.h"
#include "ui_installupdateuninstallpage.h"

#include <QIcon>

InstallUpdateUninstallPage::InstallUpdateUninstallPage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), ui(new Ui_InstallUpdateUninstallPage)
{
    ui->setupUi(this);
    ui->PictureLabel->setPixmap(QIcon(QStringLiteral(":/images/install-uninstall-maps.svg")).pixmap(QSize(230, 164)));
    ui->InfoLabel->setText(ui->InfoLabel->text().arg(Core::macOrPC()));
    connect(ui->InstallUpdateButton, &QPushButton::clicked, this, &InstallUpdateUninstallPage::onButtonClicked);
    connect(ui->UninstallButton, &QPushButton::clicked, this, &InstallUpdateUninstallPage::onButtonClicked);
}

InstallUpdateUninstallPage::~InstallUpdateUninstallPage()
{
    delete ui;
}

void InstallUpdateUninstallPage::onButtonClicked()
{
    // sender() tells the buttons apart: InstallUpdateButton leads to the high-speed connection
    // page, and any other sender, including a direct call with no sender, leads to product
    // selection.
    Core::instance()->setPage(sender() == ui->InstallUpdateButton ? Core::HighSpeedConnectionRequiredPageIndex
                                                                 : Core::SelectProductsPageIndex);
}
