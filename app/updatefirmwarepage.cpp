/*
 * Shows the firmware step. One button opens the record's firmware address, and Next takes a card
 * product to card insertion and a computer product to the close-program step when the mapping
 * program is present, or otherwise asks about downloading it first.
 */
#include "updatefirmwarepage.h"

#include "core.h"
#include "popupdialog.h"
#include "productinfo.h"
#include "ui_updatefirmwarepage.h"
#include "weblink.h"

#include <QIcon>

UpdateFirmwarePage::UpdateFirmwarePage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), ui(new Ui_UpdateFirmwarePage)
{
    ui->setupUi(this);
    ui->WarningLabel->setPixmap(QIcon(QStringLiteral(":/images/attention.svg")).pixmap(QSize(50, 43)));
    connect(ui->UpdateFirmwareButton, &QPushButton::clicked, this, []() {
        // Nothing opens without a stored record, or when its address is not http or https with a
        // host.
        if (const ProductInfo* record = Core::instance()->productInformation())
            WebLink::open(record->updateGpsFirmwareUrl);
    });
    connect(ui->NextButton, &QPushButton::clicked, this, &UpdateFirmwarePage::onNextButtonClicked);
}

UpdateFirmwarePage::~UpdateFirmwarePage()
{
    delete ui;
}

void UpdateFirmwarePage::onNextButtonClicked()
{
    Core* core = Core::instance();
    const ProductInfo* record = core->productInformation();
    // With no record stored, Next does nothing.
    if (!record)
        return;

    if (!record->pcFormat) {
        // A card product always starts at its first map part, index 0.
        core->setCurrentSubproduct(0);
        core->setPage(Core::InsertSDPageIndex);
        return;
    }
    if (core->isGarminBaseCampInstalled()) {
        core->setPage(Core::CloseGarminPageIndex);
        return;
    }

    // The page hides while the question is open. The right button moves on to the download page;
    // the left one shows this page again.
    hide();
    if (PopupDialog::question(tr("Garmin BaseCamp Required"),
                              tr("Garmin BaseCamp (version 4.6.2 or higher) must be installed on your %1 before you can "
                                 "install your map.").arg(Core::macOrPC()),
                              tr("≺ BACK"), tr("NEXT ≻")))
        core->setPage(Core::DownloadBaseCampPageIndex);
    else
        show();
}
