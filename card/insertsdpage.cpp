#include "insertsdpage.h"
#include "ui_insertsdpage.h"

#include "core.h"
#include "mountedvolume.h"
#include "popupdialog.h"
#include "productinfo.h"
#include "removablemedia.h"
#include "volumesource.h"

#include <QFile>
#include <QFileInfo>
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
};

InsertSDPage::InsertSDPage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), d(new aInternals)
{
    d->setupUi(this);
    d->drivePollTimer.setInterval(500);

    const ProductInfo::TSubproductSD* part = currentCardPart();
    d->InfoLabel->setText(d->InfoLabel->text().arg(part ? part->name.toHtmlEscaped() : QString()));

    connect(d->DrivesComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { d->ContinueButton->setEnabled(index != -1); });
    connect(d->NeedHelpButton, &QPushButton::clicked, this, &InsertSDPage::onNeedHelpClicked);
    connect(d->ContinueButton, &QPushButton::clicked, this, &InsertSDPage::onContinueClicked);
    connect(&d->drivePollTimer, &QTimer::timeout, this, &InsertSDPage::onDrivePollTimerTimeout);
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

void InsertSDPage::onDrivePollTimerTimeout()
{
    d->drivePollTimer.stop();

    QList<MountedVolume> volumes = VolumeSource::mountedVolumes();
    bool changed = false;
    for (auto it = volumes.begin(); it != volumes.end();) {
        if (!it->valid || !it->ready) {
            it = volumes.erase(it);
            continue;
        }
        const QString& root = it->rootPath;
        if (!d->driveRootPaths.contains(root) && driveIsRemovable(root) && driveIsUsabeForQuarloUpdate(root)) {
            d->driveLabels.prepend(assembleDriveModelItem(*it));
            d->driveRootPaths.prepend(root);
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
    const int row = d->DrivesComboBox->currentIndex();
    const QString root = row >= 0 && row < d->driveRootPaths.size() ? d->driveRootPaths.at(row) : QString();
    if (root.isEmpty() || VolumeSource::volumeAt(root).readOnly) {
        auto* box = new PopupDialog;
        box->setLeftButton(QString());
        box->setRightButton(tr("\u227A BACK"));
        box->setHeader(tr("Error"));
        box->setText(tr("Please disable read-only mode."));
        connect(box->enableNeedHelp(), &QPushButton::clicked, box, []() {
            auto* help = new QLabel;
            help->setPixmap(QPixmap(QStringLiteral(":/images/sd-disable-read-only.png")));
            help->setAlignment(Qt::AlignCenter);
            help->setContentsMargins(12, 12, 12, 12);
            Core::instance()->showNeedHelp(help);
        });
        box->centreOnMainWindow();
        box->exec();
        delete box;
        return;
    }

    Core* core = Core::instance();
    core->setCurrentSDRoot(root);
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
    const QString name = QString::fromUtf8(path);
    // A pipe or a device would block the poll or never end; only plain files are images.
    if (!QFileInfo(name).isFile())
        return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();

    unsigned char exponents[2];
    if (!file.seek(97) || file.read(reinterpret_cast<char*>(exponents), 2) != 2)
        return false;
    const unsigned shift = unsigned(exponents[0]) + exponents[1];

    if (!file.seek(1024))
        return false;
    char entry[512];
    quint16 firstBlock = 0;
    // Bounded by the size at opening, so a file that keeps growing still ends.
    for (qint64 offset = 1024;; offset += 512) {
        if (offset + 512 > size || file.read(entry, 512) != 512)
            return false;
        if (entry[0] != 0 && entry[9] == 'T' && entry[10] == 'Y' && entry[11] == 'P') {
            firstBlock = quint16(quint8(entry[32]) | (quint8(entry[33]) << 8));
            break;
        }
    }

    // Exponent sums too large for any real image put the header past every file,
    // except for block 0, which begins at the start whatever the block size.
    quint64 position = 47;
    if (firstBlock != 0) {
        if (shift >= 47)
            return false;
        position += quint64(firstBlock) << shift;
    }
    if (position + 2 > quint64(size))
        return false;
    unsigned char id[2];
    if (!file.seek(qint64(position)) || file.read(reinterpret_cast<char*>(id), 2) != 2)
        return false;
    return (id[0] | (id[1] << 8)) == fid;
}

QString assembleDriveModelItem(const MountedVolume& volume)
{
    if (!volume.name.isEmpty())
        return QStringLiteral("%1 (%2)").arg(volume.rootPath, volume.name);
    return QStringLiteral("%1").arg(volume.rootPath);
}
