/*
 * Shows the up-to-date picture and fills the info text with the card's map version and the latest
 * one. The reinstall button leads to the card download page, and the next button leads to the
 * eject page.
 */
#include "nosdupdatesavailablepage.h"
#include "ui_nosdupdatesavailablepage.h"

#include "core.h"
#include "productinfo.h"

#include <QIcon>

NoSDUpdatesAvailablePage::NoSDUpdatesAvailablePage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), ui(new Ui_NoSDUpdatesAvailablePage)
{
    ui->setupUi(this);
    // The SVG is rendered once, at 230×164, into a fixed pixmap for the label.
    ui->PictureLabel->setPixmap(QIcon(QStringLiteral(":/images/image-version-up-to-date.svg"))
                                    .pixmap(QSize(230, 164), QIcon::Normal, QIcon::Off));
    const ProductInfo* info = Core::instance()->productInformation();
    // Without a product record, the info text keeps the form's placeholders unfilled.
    if (info)
        ui->InfoLabel->setText(ui->InfoLabel->text().arg(info->sdVersion.toString(), info->latestVersion.toString()));

    // The lambdas capture nothing, and with the page as context they are dropped with it.
    connect(ui->ReinstallButton, &QPushButton::clicked, this,
            []() { Core::instance()->setPage(Core::DownloadMapSDPageIndex); });
    connect(ui->NextButton, &QPushButton::clicked, this,
            []() { Core::instance()->setPage(Core::EjectSDPageIndex); });
}

NoSDUpdatesAvailablePage::~NoSDUpdatesAvailablePage()
{
    delete ui;
}
