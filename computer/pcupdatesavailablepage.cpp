/*
 * Offers an update of the computer map. The label gets the platform word, the installed version
 * and the latest version. The buttons show the changelog, skip to the major release page or start
 * the download.
 */
#include "pcupdatesavailablepage.h"

#include "core.h"
#include "productinfo.h"
#include "ui_pcupdatesavailablepage.h"
#include "weblink.h"

namespace {
// Reads the PC_MAP_VERSION property of the main window. The result is empty when there is no main
// window or the property is not set.
QString installedVersion()
{
    QWidget* window = Core::instance()->mainWindow();
    return window ? window->property("PC_MAP_VERSION").toString() : QString();
}
}

PCUpdatesAvailablePage::PCUpdatesAvailablePage(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(new Ui_PCUpdatesAvailablePage)
{
    ui->setupUi(this);
    const ProductInfo* record = Core::instance()->productInformation();
    ui->InfoLabel->setText(ui->InfoLabel->text().arg(Core::macOrPC(), installedVersion(),
                                                     record ? record->latestVersion.toString() : QString()));

    connect(ui->WhatsChangedButton, &QPushButton::clicked, this, []() {
        // The record is looked up again at click time. With no record, the button does nothing.
        if (const ProductInfo* info = Core::instance()->productInformation())
            WebLink::open(info->changelogUrl);
    });
    connect(ui->SkipButton, &QPushButton::clicked, this,
            []() { Core::instance()->setPage(Core::MajorReleaseAvailablePageIndex); });
    connect(ui->UpdateNowButton, &QPushButton::clicked, this,
            []() { Core::instance()->setPage(Core::DownloadMapPCPageIndex); });
}

PCUpdatesAvailablePage::~PCUpdatesAvailablePage()
{
    delete ui;
}
