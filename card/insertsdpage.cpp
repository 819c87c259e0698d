#include "insertsdpage.h"
#include "ui_insertsdpage.h"

#include "cardcall.h"
#include "cardimage.h"
#include "core.h"
#include "drivepoller.h"
#include "mountedvolume.h"
#include "outsidetext.h"
#include "popupdialog.h"
#include "productinfo.h"
#include "removablemedia.h"
#include "volumesource.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace {
const ProductInfo::TSubproductSD* currentCardPart()
{
    Core* core = Core::instance();
    const ProductInfo* info = core->productInformation();
    if (!info || core->currentSubproduct() >= unsigned(info->subproductsSD.size()))
        return nullptr;
    return &info->subproductsSD.at(int(core->currentSubproduct()));
}
}

struct InsertSDPage::aInternals : public Ui_InsertSDPage
{
    QList<MountedVolume> knownVolumes;
    QTimer drivePollTimer;
    QStringList driveLabels;
    QStringList driveRootPaths;
    QList<MountedVolume> driveVolumes; // index-aligned too: the device CONTINUE hands on
    DrivePoller* poller = nullptr;     // a child of the page
    bool askingCard = false;           // CONTINUE's question to the card is on its way
};

InsertSDPage::InsertSDPage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), d(new aInternals)
{
    d->setupUi(this);
    d->drivePollTimer.setInterval(500);
    d->poller = new DrivePoller(this);

    const ProductInfo::TSubproductSD* part = currentCardPart();
    d->InfoLabel->setText(d->InfoLabel->text().arg(part ? OutsideText::rich(part->name) : QString()));

    connect(d->DrivesComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { d->ContinueButton->setEnabled(index != -1); });
    connect(d->NeedHelpButton, &QPushButton::clicked, this, &InsertSDPage::onNeedHelpClicked);
    connect(d->ContinueButton, &QPushButton::clicked, this, &InsertSDPage::onContinueClicked);
    connect(&d->drivePollTimer, &QTimer::timeout, this, &InsertSDPage::onDrivePollTimerTimeout);
    connect(d->poller, &DrivePoller::finished, this, &InsertSDPage::onDrivesPolled);
    d->ContinueButton->setEnabled(false);

    if (part)
        d->drivePollTimer.start();
    else
        QTimer::singleShot(0, this, &InsertSDPage::leaveWithoutCardPart);
}

InsertSDPage::~InsertSDPage()
{
    delete d;
}

// A record without this card part has nothing to look for: say so and end the
// card road as the ejection page does after its last card part.
void InsertSDPage::leaveWithoutCardPart()
{
    Core* core = Core::instance();
    core->showError(tr("No preprogrammed card is listed for this product."));
    core->setPage(core->successfulSDUpdate() ? Core::InformNewSDVersionPageIndex : Core::ViewMapOnPCPageIndex);
}

// The file-system half of the pass runs on the poller's thread; the list is
// updated when its result comes back, and the timer starts again then.
void InsertSDPage::onDrivePollTimerTimeout()
{
    d->drivePollTimer.stop();
    const ProductInfo::TSubproductSD* part = currentCardPart();
    if (!part)
        return;
    DrivePoller::Request request;
    request.findCards = true;
    request.fid = part->fid;
    request.listedRoots = d->driveRootPaths;
    d->poller->request(request);
}

bool InsertSDPage::isPolling() const
{
    return d->poller->busy();
}

bool InsertSDPage::isAskingCard() const
{
    return d->askingCard;
}

void InsertSDPage::onDrivesPolled(const DrivePoller::Result& result)
{
    QList<MountedVolume> volumes = result.volumes;
    bool changed = false;
    for (auto it = volumes.begin(); it != volumes.end();) {
        if (!it->valid || !it->ready) {
            it = volumes.erase(it);
            continue;
        }
        const QString& root = it->rootPath;
        if (!d->driveRootPaths.contains(root) && result.usableRoots.contains(root)) {
            d->driveLabels.prepend(assembleDriveModelItem(*it));
            d->driveRootPaths.prepend(root);
            d->driveVolumes.prepend(*it);
            changed = true;
        }
        d->knownVolumes.removeAll(*it);
        ++it;
    }

    // What is left went away since the last pass. Remove by position, so labels
    // and root paths stay aligned whatever the volume's name is now.
    changed = changed || !d->knownVolumes.isEmpty();
    for (const MountedVolume& gone : qAsConst(d->knownVolumes)) {
        int index;
        while ((index = d->driveRootPaths.indexOf(gone.rootPath)) >= 0) {
            d->driveRootPaths.removeAt(index);
            d->driveLabels.removeAt(index);
            d->driveVolumes.removeAt(index);
        }
    }

    if (changed) {
        d->DrivesComboBox->clear();
        d->DrivesComboBox->addItems(d->driveLabels);
    }

    d->knownVolumes = volumes;
    d->drivePollTimer.start();
}

void InsertSDPage::onContinueClicked()
{
    // One question at a time: a second click waits for the first one's answer.
    if (d->askingCard)
        return;
    const int row = d->DrivesComboBox->currentIndex();
    const QString root = row >= 0 && row < d->driveRootPaths.size() ? d->driveRootPaths.at(row) : QString();
    if (root.isEmpty()) {
        takeCard(root, MountedVolume(), false);
        return;
    }

    // Asked off the GUI thread. A card that does not answer in time is not
    // taken, and the next poll leaves it out as it does a card that is gone.
    const MountedVolume chosen = d->driveVolumes.at(row);
    d->askingCard = true;
    CardCall::start<bool>(
        root, this, [root]() { return VolumeSource::volumeAt(root).readOnly; },
        [this, root, chosen](std::optional<bool> readOnly) {
            d->askingCard = false;
            if (readOnly)
                takeCard(root, chosen, *readOnly);
        });
}

void InsertSDPage::takeCard(const QString& root, const MountedVolume& volume, bool readOnly)
{
    if (root.isEmpty() || readOnly) {
        PopupDialog::information(tr("Error"), tr("Please disable read-only mode."), tr("\u227A BACK"), Qt::AutoText, []() {
            auto* help = new QLabel;
            help->setPixmap(QPixmap(QStringLiteral(":/images/sd-disable-read-only.png")));
            help->setAlignment(Qt::AlignCenter);
            help->setContentsMargins(12, 12, 12, 12);
            Core::instance()->showNeedHelp(help);
        });
        return;
    }

    Core* core = Core::instance();
    core->setCurrentSDRoot(root);
    core->setCurrentSDVolume(volume);
    const ProductInfo* info = core->productInformation();
    core->setPage(info && info->sdUpdateAvailable ? Core::SDUpdatesAvailablePageIndex
                                                  : Core::NoSDUpdatesAvailablePageIndex);
}

void InsertSDPage::onNeedHelpClicked()
{
    auto* help = new QLabel(this);
    const QPixmap picture(QStringLiteral(":/images/image-needhelp-insert-sd.png"));
    help->setPixmap(picture);
    help->setFixedSize(picture.width() + 24, picture.height() + 24);
    help->setContentsMargins(12, 12, 12, 12);
    Core::instance()->showNeedHelp(help);
}

bool InsertSDPage::driveIsRemovable(const QString& rootPath)
{
    return RemovableMedia::isRemovable(rootPath);
}

bool InsertSDPage::driveIsUsabeForQuarloUpdate(const QString& rootPath)
{
    if (rootPath.isEmpty())
        return false;
    const ProductInfo::TSubproductSD* part = currentCardPart();
    if (!part)
        return false;
    const QString image = rootPath + QStringLiteral("/garmin/gmapsupp.img");
    if (!QFile::exists(image))
        return false;
    return checkFID(image.toUtf8(), part->fid);
}

bool InsertSDPage::checkFID(const QByteArray& path, int fid)
{
    return CardImage::hasFamilyId(QString::fromUtf8(path), fid);
}

QString assembleDriveModelItem(const MountedVolume& volume)
{
    if (!volume.name.isEmpty())
        return QStringLiteral("%1 (%2)").arg(OutsideText::plain(volume.rootPath), OutsideText::plain(volume.name));
    return OutsideText::plain(volume.rootPath);
}
