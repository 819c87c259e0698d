/*
 * Offers the product's additional GPS data, downloads it as additional_gps_data.zip into the
 * Downloads folder, unpacks it there and deletes the archive. The download widgets start hidden.
 * Initialization runs 150 ms after construction and either leaves for the thank-you page or shows
 * the widgets and starts the size query. After the transfer, downloadComplete starts a disk
 * extractor. Its finished signal leads to the extracted page, and its error signal to a question
 * about downloading again.
 */
#include "downloadgpsdatapage.h"

#include "diskextractor.h"
#include "outsidetext.h"
#include "popupdialog.h"
#include "productinfo.h"
#include "ui_downloadgpsdatapage.h"

#include <QDir>
#include <QStandardPaths>
#include <QTimer>

struct DownloadGPSDataPage::aInternals
{
    Ui_DownloadGPSDataPage ui;
};

namespace {
// Read at each call, so the archive path and the unpack folder are always the same Downloads
// folder.
QString downloadsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString archivePath()
{
    return downloadsFolder() + QStringLiteral("/additional_gps_data.zip");
}
}

DownloadGPSDataPage::DownloadGPSDataPage(QWidget* parent, Qt::WindowFlags flags)
    : DownloadPage(parent, flags), d(new aInternals)
{
    d->ui.setupUi(this);
    const ProductInfo* record = Core::instance()->productInformation();
    // The record's name joins mark-up below.
    const QString name = record ? OutsideText::rich(record->additionalGpsDataName) : QString();

    Settings settings;
    settings.picture = QStringLiteral(":/images/image-download-to-pc.svg");
    settings.url = record ? record->additionalGpsDataUrl : QUrl();
    // Free space is checked on the first standard Downloads location, or on the writable one when
    // the list is empty.
    settings.freeSpacePath = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0, downloadsFolder());
    settings.shortageMessage = tr("Not enough free space on main drive for download and unpacking.");
    settings.targetPath = archivePath();
    settings.failureText = tr("The download of <b>%1</b> failed.\nWould you like to try again?").arg(name);
    settings.giveUpPage = Core::ThankYouPageIndex;
    settings.allowSleepWhenDownloaded = true;
    // With this off, the size query waits for the user's answer: Initialization calls AskFileSize
    // itself.
    settings.probeOnStart = false;
    setupDownload({d->ui.PictureLabel, d->ui.InfoLabel, d->ui.ProgressBar, d->ui.DownloadedLabel, d->ui.TimeLabel},
                  settings);

    // The form text takes the escaped name as its %1.
    d->ui.InfoLabel->setText(d->ui.InfoLabel->text().arg(name));
    // Hidden until the offer is accepted; the downloaded and time labels are not shown again in
    // Initialization.
    for (QWidget* widget : {static_cast<QWidget*>(d->ui.PictureLabel), static_cast<QWidget*>(d->ui.InfoLabel),
                            static_cast<QWidget*>(d->ui.ProgressBar), static_cast<QWidget*>(d->ui.DownloadedLabel),
                            static_cast<QWidget*>(d->ui.TimeLabel)})
        widget->hide();
    QTimer::singleShot(150, this, &DownloadGPSDataPage::Initialization);
}

DownloadGPSDataPage::~DownloadGPSDataPage()
{
    delete d;
}

void DownloadGPSDataPage::Initialization()
{
    const ProductInfo* record = Core::instance()->productInformation();
    // A missing record or an empty URL leaves nothing to offer, so the page moves on without
    // asking.
    if (!record || record->additionalGpsDataUrl.isEmpty()) {
        Core::instance()->setPage(Core::ThankYouPageIndex);
        return;
    }
    // One pass, so a "%2" inside the name stays as it is.
    const bool yes = PopupDialog::question(record->additionalGpsDataName,
                                           tr("Your map comes with <b>%1</b>. Would you like to download them to your %2?")
                                               .arg(OutsideText::rich(record->additionalGpsDataName), Core::macOrPC()),
                                           tr("SKIP"), tr("YES"));
    if (!yes) {
        Core::instance()->setPage(Core::ThankYouPageIndex);
        return;
    }
    d->ui.PictureLabel->show();
    d->ui.InfoLabel->show();
    d->ui.ProgressBar->show();
    // The folder is created only once the download goes ahead.
    QDir().mkpath(downloadsFolder());
    AskFileSize();
}

void DownloadGPSDataPage::downloadComplete()
{
    // The extractor is a child of the page, so it is deleted with the page unless it is released
    // first.
    auto* extractor = new QArchive::DiskExtractor(archivePath(), downloadsFolder(), this, true);
    connect(extractor, &QArchive::DiskExtractor::finished, this, &DownloadGPSDataPage::onUnzipFinished);
    connect(extractor, &QArchive::DiskExtractor::error, this, [this, extractor](short) {
        // Still inside the extractor's report: it must outlive this handler and the page.
        extractor->setParent(nullptr);
        extractor->deleteLater();
        const bool again = PopupDialog::question(
            tr("Error"), tr("The downloaded data is corrupt. Would you like to try downloading again?"), tr("NO"), tr("YES"));
        // Download is found by name through the meta-object and runs at once, inside the error
        // handler.
        if (again)
            QMetaObject::invokeMethod(this, "Download", Qt::DirectConnection);
        else
            Core::instance()->setPage(Core::ThankYouPageIndex);
    });
    extractor->start();
}

void DownloadGPSDataPage::onUnzipFinished()
{
    // When the slot is called directly, sender() is null and nothing is released. Otherwise the
    // extractor is detached and deleted later, as in the error path, because it is still inside
    // its own report.
    if (QObject* extractor = sender()) {
        extractor->setParent(nullptr);
        extractor->deleteLater();
    }
    // Only the archive is removed; the unpacked files stay in the Downloads folder.
    QFile::remove(archivePath());
    Core::instance()->setPage(Core::GPSDataExtractedPageIndex);
}
