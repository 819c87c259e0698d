#include "ejectsdpage.h"
#include "ui_ejectsdpage.h"

#include "core.h"
#include "productinfo.h"
#include "volumesource.h"

#include <QIcon>
#include <QTimer>

struct EjectSDPage::aInternals : public Ui_EjectSDPage
{
    QTimer drivePollTimer;
};

EjectSDPage::EjectSDPage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), d(new aInternals)
{
    d->setupUi(this);
    d->drivePollTimer.setInterval(500);
    d->PictureLabel->setPixmap(QIcon(QStringLiteral(":/images/image-eject-sd.svg"))
                                   .pixmap(QSize(230, 164), QIcon::Normal, QIcon::Off));

    QFont font = d->InfoLabel->font();
    font.setWeight(QFont::Bold);
    d->InfoLabel->setFont(font);
    font.setWeight(QFont::Normal);
    font.setPixelSize(12);
    d->StaticLabel->setFont(font);

    connect(&d->drivePollTimer, &QTimer::timeout, this, &EjectSDPage::onDrivePollTimerTimeout);
    d->drivePollTimer.start();
}

EjectSDPage::~EjectSDPage()
{
    delete d;
}

void EjectSDPage::onDrivePollTimerTimeout()
{
    Core* core = Core::instance();
    const QString& root = core->currentSDRoot();
    for (const MountedVolume& volume : VolumeSource::mountedVolumes()) {
        if (volume.rootPath == root && volume.valid && volume.ready)
            return;
    }

    d->drivePollTimer.stop();
    const unsigned next = core->currentSubproduct() + 1;
    core->setCurrentSubproduct(next);
    const ProductInfo* info = core->productInformation();
    if (info && next < unsigned(info->subproductsSD.size()))
        core->setPage(Core::InsertSDPageIndex);
    else
        core->setPage(core->successfulSDUpdate() ? Core::InformNewSDVersionPageIndex : Core::ViewMapOnPCPageIndex);
}
