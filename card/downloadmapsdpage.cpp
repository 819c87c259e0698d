#include "downloadmapsdpage.h"
#include "ui_downloadmapsdpage.h"

#include "cardcall.h"
#include "environment.h"
#include "outsidetext.h"
#include "popupdialog.h"
#include "productinfo.h"
#include "replytimeout.h"
#include "volumesource.h"
#include "webservice.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {
QString temporaryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

QString cardImage(const QString& root)
{
    return root + QStringLiteral("/garmin/gmapsupp.img");
}

// Only the card that page 9 listed is written to: a mount point left behind
// by a pulled or unmounted card is a folder of the computer's own disk. Asks
// the card, so it runs on a CardCall.
bool cardStillThere(const QString& root, const MountedVolume& volume)
{
    return !root.isEmpty() && volume.rootPath == root && VolumeSource::stillMounted(volume);
}

// The card as the copy needs it: still there, and the room the image may take.
struct CardRoom
{
    bool there = false;
    qint64 bytes = 0;
};

ProductInfo::TSubproductSD currentCardPart()
{
    Core* core = Core::instance();
    const ProductInfo* info = core->productInformation();
    if (!info || core->currentSubproduct() >= unsigned(info->subproductsSD.size()))
        return ProductInfo::TSubproductSD();
    return info->subproductsSD.at(int(core->currentSubproduct()));
}
}

struct DownloadMapSDPage::aInternals : public Ui_DownloadMapSDPage
{
    std::unique_ptr<QtFileCopier> copier{new QtFileCopier(nullptr)};
    // This user's own folder (mode 0700) in the shared temporary location, so
    // no other user can take the image's name or change it before the copy.
    QTemporaryDir downloadFolder{temporaryFolder() + QStringLiteral("/quarloupdate-XXXXXX")};

    // Empty when the folder could not be made: then nothing can be written.
    QString downloadedImage() const
    {
        return downloadFolder.isValid() ? downloadFolder.filePath(QStringLiteral("gmapsupp.img")) : QString();
    }
};

DownloadMapSDPage::DownloadMapSDPage(QWidget* parent, Qt::WindowFlags f)
    : DownloadPage(parent, f), d(new aInternals)
{
    d->setupUi(this);
    if (const QtFileCopier::WriteFunction cardWrite = Environment::current().cardWrite)
        d->copier->setWriteFunction(cardWrite);

    const ProductInfo::TSubproductSD part = currentCardPart();
    Settings settings;
    settings.picture = QStringLiteral(":/images/image-download-to-sd.svg");
    settings.url = part.mapUrl;
    settings.freeSpacePath = temporaryFolder();
    settings.shortageMessage = tr("Not enough free space on main drive for download to temporary location.<br/>"
                                  "Temporary location: <b>%1</b>")
                                   .arg(OutsideText::rich(temporaryFolder()));
    settings.targetPath = d->downloadedImage();
    settings.fileTag = QStringLiteral("gmapsupp.img");
    settings.downloadText = d->InfoLabel->text();
    settings.checkingText = tr("Verifying downloaded map...");
    settings.expectedMd5 = part.md5;
    settings.giveUpPage = Core::EjectSDPageIndex;
    // The computer stays awake through the copy onto the card.
    settings.allowSleepWhenDownloaded = false;
    setupDownload({d->PictureLabel, d->InfoLabel, d->ProgressBar, d->DownloadedLabel, d->TimeLabel}, settings);

    connect(d->copier.get(), &QtFileCopier::dataTransferProgress, this, &DownloadMapSDPage::onCopyProgress);
    connect(d->copier.get(), &QtFileCopier::done, this, &DownloadMapSDPage::onCopyDone);
    connect(d->copier.get(), &QtFileCopier::error, this, &DownloadMapSDPage::onCopyError);
}

DownloadMapSDPage::~DownloadMapSDPage()
{
    delete d;
}

void DownloadMapSDPage::AskFileSize()
{
    Transfer& t = transfer();
    for (const QPointer<QNetworkReply>& old : qAsConst(t.replies)) {
        if (!old)
            continue;
        old->disconnect();
        connect(old, &QNetworkReply::finished, old, &QObject::deleteLater);
        old->abort();
    }
    t.replies.clear();
    t.errorShown = false;
    t.bytesTotal = 0;

    // No address: no card image to fetch, on to the ejection.
    if (t.settings.url.isEmpty()) {
        Core::instance()->setPage(Core::EjectSDPageIndex);
        return;
    }
    if (refuseUnusableAddress())
        return;
    QNetworkRequest request(t.settings.url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
    QNetworkReply* reply = Core::instance()->NAM()->head(request);
    // A server that accepts and stays silent fails like any other probe.
    ReplyTimeout::set(reply, Environment::current().stallTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, &DownloadMapSDPage::onFileSizeReply);
    connect(reply, &QNetworkReply::errorOccurred, this, &DownloadMapSDPage::onReplyError);
    t.replies.append(reply);
}

void DownloadMapSDPage::onFileSizeReply()
{
    Transfer& t = transfer();
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    t.replies.removeAll(reply);
    if (reply->error() != QNetworkReply::NoError)
        return;
    t.bytesTotal += qint64(reply->header(QNetworkRequest::ContentLengthHeader).toULongLong());
    reply->deleteLater();
    if (!t.replies.isEmpty())
        return;

    Core* core = Core::instance();
    if (!hasRoomFor(freeBytes(temporaryFolder()), t.bytesTotal)) {
        core->showError(t.settings.shortageMessage, Qt::RichText);
        // No disk could ever hold it: probing again would only repeat the box.
        if (!isPlausibleSize(t.bytesTotal))
            askAfterFailedProbe();
        else
            AskFileSize();
        return;
    }
    // A card that does not answer in time counts as gone.
    const QString root = core->currentSDRoot();
    const MountedVolume volume = core->currentSDVolume();
    CardCall::start<CardRoom>(
        root, this,
        [root, volume]() {
            CardRoom room;
            room.there = cardStillThere(root, volume);
            if (room.there) {
                // The copy replaces the card's image, so its space counts as free.
                const QFileInfo current(cardImage(root));
                room.bytes = freeBytes(root) + (current.isFile() ? current.size() : 0);
            }
            return room;
        },
        [this](std::optional<CardRoom> room) {
            const CardRoom found = room.value_or(CardRoom());
            onCardRoom(found.there, found.bytes);
        });
}

void DownloadMapSDPage::onCardRoom(bool there, qint64 bytes)
{
    Transfer& t = transfer();
    Core* core = Core::instance();
    if (!there) {
        if (askCopyAgain(QtFileCopier::DestinationRemoveFailed))
            AskFileSize();
        else
            core->setPage(Core::EjectSDPageIndex);
        return;
    }
    if (bytes < t.bytesTotal) {
        core->showError(tr("Not enough free space on selected drive."));
        core->setPage(Core::InsertSDPageIndex);
        return;
    }
    t.bytesTotal = 0;
    Download();
}

void DownloadMapSDPage::onReplyError()
{
    Transfer& t = transfer();
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    t.replies.removeAll(reply);
    if (t.errorShown) {
        reply->deleteLater();
        return;
    }
    t.errorShown = true;
    reply->deleteLater();
    Core::instance()->showError(reply->errorString());
    askAfterFailedProbe();
}

void DownloadMapSDPage::handleMd5CheckResults(bool ok)
{
    Core* core = Core::instance();
    if (!ok) {
        core->allowSleep();
        if (PopupDialog::question(tr("Error"), tr("The downloaded map is corrupt. Would you like to try downloading again?"),
                                  tr("NO"), tr("YES")))
            QMetaObject::invokeMethod(this, "Download", Qt::DirectConnection);
        else
            core->setPage(Core::EjectSDPageIndex);
        return;
    }

    d->InfoLabel->setText(tr("Transferring new map to preprogrammed card..."));
    d->ProgressBar->setRange(0, 100);
    d->ProgressBar->setValue(0);
    d->DownloadedLabel->hide();
    d->TimeLabel->hide();
    transfer().fileSize = QFileInfo(d->downloadedImage()).size();

    // Asked off the GUI thread, and so answered later, as the copier's own
    // errors are: each YES starts from an empty stack. A card that does not
    // answer in time counts as gone.
    const QString root = core->currentSDRoot();
    const MountedVolume volume = core->currentSDVolume();
    CardCall::start<bool>(
        root, this, [root, volume]() { return cardStillThere(root, volume); },
        [this, root](std::optional<bool> there) {
            if (!there.value_or(false)) {
                onCopyError(-1, QtFileCopier::DestinationRemoveFailed, false);
                return;
            }
            // Only inside a card that is still there: a root made anew would
            // put the image on the computer's own disk and call it a success.
            // Asked apart, so that a check answered too late writes nothing.
            CardCall::start<bool>(
                root, this,
                [root]() {
                    // Its result is not needed: a failure shows as the copy's error.
                    const QDir folder(root);
                    if (folder.exists())
                        folder.mkdir(QStringLiteral("garmin"));
                    return true;
                },
                [this, root](std::optional<bool> answered) {
                    if (!answered) {
                        onCopyError(-1, QtFileCopier::DestinationRemoveFailed, false);
                        return;
                    }
                    d->copier->copy(d->downloadedImage(), cardImage(root),
                                    QtFileCopier::Unattended | QtFileCopier::RecreateDestination);
                });
        });
}

void DownloadMapSDPage::onCopyProgress(int, qulonglong bytes)
{
    const qint64 size = transfer().fileSize;
    d->ProgressBar->setValue(size > 0 ? int(double(bytes) / double(size) * 100) : 100);
}

bool DownloadMapSDPage::askCopyAgain(QtFileCopier::Error error)
{
    const QString text = tr("The transfer to preprogrammed card failed. Would you like to try again?")
        + QStringLiteral("\n(E-%1)").arg(int(error));
    return PopupDialog::question(tr("Error"), text, tr("NO"), tr("YES"));
}

void DownloadMapSDPage::onCopyError(int, QtFileCopier::Error error, bool)
{
    if (askCopyAgain(error)) {
        // The copy runs again with the computer still kept awake.
        handleMd5CheckResults(true);
        return;
    }
    Core::instance()->allowSleep();
    Core::instance()->setPage(Core::EjectSDPageIndex);
}

void DownloadMapSDPage::onCopyDone(bool error)
{
    if (error)
        return;
    const ProductInfo* info = Core::instance()->productInformation();
    const QVersionNumber version = info ? info->sdVersion : QVersionNumber();
    const WebService::Query query{
        {QStringLiteral("product_name_sd"), currentCardPart().name},
        {QStringLiteral("sd_version_major"), QString::number(version.majorVersion())},
        {QStringLiteral("sd_version_minor"), QString::number(version.minorVersion())},
        {QStringLiteral("sd_version_update"), QString::number(version.microVersion())},
        {QStringLiteral("language"), Core::lang()},
    };
    WebService::sendReport(QStringLiteral("transfer_sd"), query, this,
                           tr("Updating new map version information failed."), []() {
                               Core* core = Core::instance();
                               core->setSuccessfulSDUpdate(true);
                               core->allowSleep();
                               core->setPage(Core::EjectSDPageIndex);
                           });
}
