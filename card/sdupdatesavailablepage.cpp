/*
 * Shows the card's map version and the latest one. From here there are three ways on: the
 * what's-changed button opens the changelog, skip goes to the eject page, and update goes through
 * the card download page.
 */
#include "sdupdatesavailablepage.h"
#include "ui_sdupdatesavailablepage.h"

#include "core.h"
#include "productinfo.h"
#include "weblink.h"

SDUpdatesAvailablePage::SDUpdatesAvailablePage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), ui(new Ui_SDUpdatesAvailablePage)
{
    ui->setupUi(this);
    const ProductInfo* info = Core::instance()->productInformation();
    // Without a product record, the info text keeps the form's placeholders unfilled.
    if (info)
        ui->InfoLabel->setText(ui->InfoLabel->text().arg(info->sdVersion.toString(), info->latestVersion.toString()));

    connect(ui->WhatsChangedButton, &QPushButton::clicked, this, []() {
        // The record is looked up again at click time, so no link opens when there is none by
        // then.
        if (const ProductInfo* record = Core::instance()->productInformation())
            WebLink::open(record->changelogUrl);
    });
    connect(ui->SkipButton, &QPushButton::clicked, this,
            []() { Core::instance()->setPage(Core::EjectSDPageIndex); });
    connect(ui->UpdateNowButton, &QPushButton::clicked, this,
            []() { Core::instance()->setPage(Core::DownloadMapSDPageIndex); });
}

SDUpdatesAvailablePage::~SDUpdatesAvailablePage()
{
    delete ui;
}
