/*
 * Watches for the chosen card to leave, then moves on. A half-second timer asks a DrivePoller
 * about the current card root. The timer stops while a poll runs and restarts only when the result
 * still lists the card, so at most one poll is in flight and polling ends once the card is gone.
 * The card-part counter advances before the next page is chosen.
 */
#include "ejectsdpage.h"
#include "ui_ejectsdpage.h"

#include "core.h"
#include "productinfo.h"

#include <QIcon>
#include <QTimer>

struct EjectSDPage::aInternals : public Ui_EjectSDPage
{
    QTimer drivePollTimer;
    // Deleted with the page through its parent, not by the destructor.
    DrivePoller* poller = nullptr; // a child of the page
};

EjectSDPage::EjectSDPage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), d(new aInternals)
{
    d->setupUi(this);
    d->drivePollTimer.setInterval(500);
    d->poller = new DrivePoller(this);
    d->PictureLabel->setPixmap(QIcon(QStringLiteral(":/images/image-eject-sd.svg"))
                                   .pixmap(QSize(230, 164), QIcon::Normal, QIcon::Off));

    QFont font = d->InfoLabel->font();
    font.setWeight(QFont::Bold);
    d->InfoLabel->setFont(font);
    font.setWeight(QFont::Normal);
    font.setPixelSize(12);
    d->StaticLabel->setFont(font);

    connect(&d->drivePollTimer, &QTimer::timeout, this, &EjectSDPage::onDrivePollTimerTimeout);
    connect(d->poller, &DrivePoller::finished, this, &EjectSDPage::onCardPolled);
    d->drivePollTimer.start();
}

EjectSDPage::~EjectSDPage()
{
    delete d;
}

// The card's volume is asked on the poller's thread; the timer rests while it is.
void EjectSDPage::onDrivePollTimerTimeout()
{
    d->drivePollTimer.stop();
    DrivePoller::Request request;
    request.watchedRoot = Core::instance()->currentSDRoot();
    d->poller->request(request);
}

bool EjectSDPage::isPolling() const
{
    return d->poller->busy();
}

void EjectSDPage::onCardPolled(const DrivePoller::Result& result)
{
    Core* core = Core::instance();
    const QString& root = core->currentSDRoot();
    // Root, valid and ready must all match; a root still listed but not ready counts as removed.
    for (const MountedVolume& volume : result.volumes) {
        if (volume.rootPath == root && volume.valid && volume.ready) {
            d->drivePollTimer.start();
            return;
        }
    }

    // With two card parts and index 1, next is 2, which is not below 2, so the card pages end. The
    // success flag picks between the new-version page and the map-viewing page. Without product
    // information, no further part is assumed.
    const unsigned next = core->currentSubproduct() + 1;
    core->setCurrentSubproduct(next);
    const ProductInfo* info = core->productInformation();
    if (info && next < unsigned(info->subproductsSD.size()))
        core->setPage(Core::InsertSDPageIndex);
    else
        core->setPage(core->successfulSDUpdate() ? Core::InformNewSDVersionPageIndex : Core::ViewMapOnPCPageIndex);
}
