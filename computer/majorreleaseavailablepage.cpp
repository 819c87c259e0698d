/*
 * Shortly after construction, decides whether to show a major release notice. If the product
 * record announces no release, it skips straight on. Otherwise it fills in the two versions and
 * reveals the notice widgets. Skipping, by button or automatically, hides the notice and picks the
 * next page. A record without pcFormat goes to the GPS data download. Any other record gets a
 * question about transferring the map now with Garmin MapInstall.
 */
#include "majorreleaseavailablepage.h"

#include "core.h"
#include "popupdialog.h"
#include "productinfo.h"
#include "ui_majorreleaseavailablepage.h"
#include "weblink.h"

#include <QTimer>

MajorReleaseAvailablePage::MajorReleaseAvailablePage(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(new Ui_MajorReleaseAvailablePage)
{
    ui->setupUi(this);
    // The notice stays hidden until Initialization has checked the record, so it never shows
    // before an automatic skip.
    setNoticeVisible(false);
    // Runs through the event loop, so a page change caused by an automatic skip happens after the
    // constructor has returned.
    QTimer::singleShot(50, this, &MajorReleaseAvailablePage::Initialization);

    connect(ui->LearMoreButton, &QPushButton::clicked, this, []() {
        WebLink::open(Core::instance()->productInformation()->majorProductReleaseUrl);
    });
    connect(ui->WhatsChangedButton, &QPushButton::clicked, this, []() {
        WebLink::open(Core::instance()->productInformation()->changelogUrl);
    });
    connect(ui->SkipButton, &QPushButton::clicked, this, &MajorReleaseAvailablePage::onSkipButtonClicked);
}

MajorReleaseAvailablePage::~MajorReleaseAvailablePage()
{
    delete ui;
}

void MajorReleaseAvailablePage::setNoticeVisible(bool visible)
{
    for (QWidget* widget : {static_cast<QWidget*>(ui->HeaderLabel), static_cast<QWidget*>(ui->InfoLabel),
                            static_cast<QWidget*>(ui->LearMoreButton), static_cast<QWidget*>(ui->SkipButton),
                            static_cast<QWidget*>(ui->WhatsChangedButton)})
        widget->setVisible(visible);
}

void MajorReleaseAvailablePage::Initialization()
{
    const ProductInfo* info = Core::instance()->productInformation();
    if (!info->majorProductReleaseAvailable) {
        onSkipButtonClicked();
        return;
    }
    // The two .arg calls fill the lowest-numbered placeholder first: first the current major
    // version, then the announced release version.
    ui->InfoLabel->setText(ui->InfoLabel->text().arg(info->latestVersion.majorVersion()).arg(info->majorProductReleaseVersion));
    setNoticeVisible(true);
}

void MajorReleaseAvailablePage::onSkipButtonClicked()
{
    setNoticeVisible(false);
    // Without pcFormat there is no question at all. The page goes straight to the GPS data
    // download, the same page the SKIP answer leads to.
    if (!Core::instance()->productInformation()->pcFormat) {
        Core::instance()->setPage(Core::DownloadGPSDataPageIndex);
        return;
    }

    const bool yes = PopupDialog::question(
        tr("Transfer To GPS"),
        tr("Would you like to transfer your map(s) now to your GPS using Garmin MapInstall? You can always do so later."),
        tr("SKIP"), tr("YES"));
    // A true answer starts the transfer steps. Any other answer goes to the GPS data download.
    Core::instance()->setPage(yes ? Core::TransferToGPS2PageIndex : Core::DownloadGPSDataPageIndex);
}
