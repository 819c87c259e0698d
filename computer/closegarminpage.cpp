/*
 * Kills BaseCamp, then either asks whether to install the map on the computer or goes straight to
 * a search for an installed map of the product. That map's version picks the next page. The loader
 * animation is started but stays hidden, along with the info label. Initialization runs from the
 * event loop 50 ms after construction, through a single-shot timer.
 */
#include "closegarminpage.h"

#include "core.h"
#include "popupdialog.h"
#include "productinfo.h"
#include "programlauncher.h"
#include "ui_closegarminpage.h"

#include <QMovie>
#include <QTimer>

CloseGarminPage::CloseGarminPage(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(new Ui_CloseGarminPage)
{
    ui->setupUi(this);
    auto* movie = new QMovie(QStringLiteral(":/images/loader.gif"), QByteArray(), this);
    ui->MovieLabel->setMovie(movie);
    movie->start();
    ui->InfoLabel->hide();
    ui->MovieLabel->hide();
    QTimer::singleShot(50, this, &CloseGarminPage::Initialization);
}

CloseGarminPage::~CloseGarminPage()
{
    delete ui;
}

void CloseGarminPage::Initialization()
{
    // BaseCamp reads the maps folder that is about to change.
    ProgramLauncher::killAll(QStringLiteral("BaseCamp"));

    const ProductInfo* record = Core::instance()->productInformation();
    // Without a record, or for a product already in computer format, no question is asked.
    if (!record || record->pcFormat) {
        checkIfMapIsInstalled();
        return;
    }

    // A true answer goes on to the map search; any other leads to the major release page.
    if (PopupDialog::question(tr("Install Map on %1?").arg(Core::macOrPC()),
                              tr("Would you like to install the map on your %1 without having to insert the preprogrammed card every time?")
                                  .arg(Core::macOrPC()),
                              tr("NO"), tr("YES"), Qt::AutoText, PopupDialog::LongWorkWarning))
        checkIfMapIsInstalled();
    else
        Core::instance()->setPage(Core::MajorReleaseAvailablePageIndex);
}

void CloseGarminPage::checkIfMapIsInstalled()
{
    const ProductInfo* record = Core::instance()->productInformation();
    // Without a record the FID list is empty, so no map matches and the download page follows.
    const QList<int> fids = record ? record->subproductPC.fids : QList<int>();

    QString found;
    const QStringList maps = Core::getInstalledQuarloMaps();
    for (const QString& info : maps) {
        const int fid = Core::getMapFID(info);
        // Only the first map of the product counts.
        if (fid != -1 && fids.contains(fid)) {
            found = info;
            break;
        }
    }
    if (found.isEmpty()) {
        Core::instance()->setPage(Core::DownloadMapPCPageIndex);
        return;
    }

    const QVersionNumber version = Core::getMapVersion(found);
    if (QWidget* window = Core::instance()->mainWindow())
        window->setProperty("PC_MAP_VERSION", version.segmentCount() > 0 ? version.toString() : QString());
    // A version with no segments, or a missing record, counts as up to date. For example, 2.3
    // against a latest 2.4 compares below zero and leads to the updates page, while 2.4 or an
    // empty version leads to the no-updates page.
    const bool older = version.segmentCount() > 0 && record
        && QVersionNumber::compare(version, record->latestVersion) < 0;
    Core::instance()->setPage(older ? Core::PCUpdatesAvailablePageIndex : Core::NoPCUpdatesAvailablePageIndex);
}
