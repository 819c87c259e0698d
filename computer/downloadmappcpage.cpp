#include "downloadmappcpage.h"

#include "diskextractor.h"
#include "environment.h"
#include "popupdialog.h"
#include "productinfo.h"
#include "ui_downloadmappcpage.h"
#include "webservice.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

struct DownloadMapPCPage::aInternals
{
    Ui_DownloadMapPCPage ui;
};

namespace {
QString downloadFolder()
{
    return Core::mapsInstallLocation() + QStringLiteral("/QuarloUpdateDownloads");
}

// True when `folder` lies strictly below `root`, both resolved; a map
// folder reached through a link or the root itself is never removed.
bool liesBelow(const QString& folder, const QString& root)
{
    const QString resolvedRoot = QFileInfo(root).canonicalFilePath();
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    return !resolvedRoot.isEmpty() && !resolved.isEmpty()
        && resolved.startsWith(resolvedRoot + QLatin1Char('/'))
        && QFileInfo(folder).absoluteFilePath() == resolved;
}

QString mapFolderOf(const QString& infoXml)
{
    return QFileInfo(infoXml).absolutePath();
}

// A map folder inside another one of the list moves with it.
bool insideAnother(const QString& folder, const QStringList& folders)
{
    return std::any_of(folders.cbegin(), folders.cend(),
                       [&folder](const QString& other) { return folder.startsWith(other + QLatin1Char('/')); });
}

// A free name beside `folder` for keeping it until its replacement is in.
QString asideName(const QString& folder)
{
    QString name = folder + QStringLiteral(".replaced");
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = folder + QStringLiteral(".replaced-%1").arg(n);
    return name;
}

bool renameFolder(const DownloadMapPCPage::Move& move)
{
    if (const auto rename = Environment::current().rename)
        return rename(move.from, move.to);
    return QDir().rename(move.from, move.to);
}
}

DownloadMapPCPage::DownloadMapPCPage(QWidget* parent, Qt::WindowFlags flags)
    : DownloadPage(parent, flags), d(new aInternals)
{
    d->ui.setupUi(this);
    const ProductInfo* record = Core::instance()->productInformation();

    Settings settings;
    settings.picture = QStringLiteral(":/images/image-download-to-pc.svg");
    settings.url = record ? record->subproductPC.mapUrl : QUrl();
    settings.freeSpacePath = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    settings.shortageMessage = tr("Not enough free space on main drive for download and installation.");
    settings.folderToEmpty = downloadFolder();
    settings.targetPath = QDir(downloadFolder()).absolutePath() + QStringLiteral("/map_file.zip");
    settings.fileTag = QStringLiteral("map_file.zip");
    settings.downloadText = d->ui.InfoLabel->text();
    settings.checkingText = tr("Verifying downloaded map...");
    settings.expectedMd5 = record ? record->subproductPC.md5 : QString();
    settings.giveUpPage = Core::MajorReleaseAvailablePageIndex;
    setupDownload({d->ui.PictureLabel, d->ui.InfoLabel, d->ui.ProgressBar, d->ui.DownloadedLabel, d->ui.TimeLabel},
                  settings);
}

DownloadMapPCPage::~DownloadMapPCPage()
{
    delete d;
}

void DownloadMapPCPage::handleMd5CheckResults(bool ok)
{
    // The keep-awake hold covers the download and the check, not the installation.
    Core::instance()->allowSleep();
    if (!ok) {
        askDownloadAgain();
        return;
    }
    d->ui.InfoLabel->setText(tr("Extracting map files..."));
    d->ui.ProgressBar->setRange(0, 0);

    auto* extractor = new QArchive::DiskExtractor(transfer().settings.targetPath, downloadFolder(), this, false);
    connect(extractor, &QArchive::DiskExtractor::finished, this, &DownloadMapPCPage::handleUnzipResults);
    connect(extractor, &QArchive::DiskExtractor::error, this, [this, extractor](short code) {
        // NO replaces the page, and the page's children with it: the extractor
        // is still inside its report and must outlive it.
        extractor->setParent(nullptr);
        extractor->deleteLater();
        if (code != QArchive::DiskExtractor::NoSpace) {
            askDownloadAgain();
            return;
        }
        // The map is sound, the disk is full: what was unpacked gives its room
        // back, and the shortage is told as the size probe tells it. Downloading
        // again at once would only fill the disk again, so the question after
        // it leads to a new probe or out.
        discardDownload();
        Core::instance()->showError(transfer().settings.shortageMessage);
        askAfterFailedProbe();
    });
    extractor->start();
}

void DownloadMapPCPage::askDownloadAgain()
{
    if (PopupDialog::question(tr("Error"), tr("The downloaded map is corrupt. Would you like to try downloading again?"),
                              tr("NO"), tr("YES"))) {
        QMetaObject::invokeMethod(this, "Download", Qt::DirectConnection);
        return;
    }
    // Checked or not, an archive that did not install is of no use.
    discardDownload();
    Core::instance()->setPage(Core::MajorReleaseAvailablePageIndex);
}

void DownloadMapPCPage::handleUnzipResults()
{
    if (QObject* extractor = sender())
        extractor->deleteLater();
    d->ui.InfoLabel->setText(tr("Installing downloaded map..."));

    const QString mapsFolder = Core::mapsInstallLocation();
    const QString downloads = downloadFolder();
    const QStringList installed = Core::getInstalledQuarloMaps();
    const QStringList downloaded = Core::getQuarloMapsInDirectory(downloads);
    const ProductInfo* record = Core::instance()->productInformation();
    const QList<int> fids = record ? record->subproductPC.fids : QList<int>();

    // Canonical, as the discovered paths are, so that names compare.
    const QString mapsRoot = QFileInfo(mapsFolder).canonicalFilePath();
    QStringList oldFolders;
    for (const QString& info : installed) {
        const QString folder = mapFolderOf(info);
        if (fids.contains(Core::getMapFID(info)) && liesBelow(folder, mapsFolder) && !oldFolders.contains(folder))
            oldFolders.append(folder);
    }
    const QStringList productFolders = oldFolders;
    oldFolders.erase(std::remove_if(oldFolders.begin(), oldFolders.end(),
                                    [&](const QString& folder) { return insideAnother(folder, productFolders); }),
                     oldFolders.end());

    // Decide what comes in before touching anything. A card product takes only
    // maps of its own family IDs; a name held by another product's folder is
    // never taken over.
    QStringList newFolders;
    for (const QString& info : downloaded) {
        const QString folder = mapFolderOf(info);
        if ((!record || record->pcFormat || fids.contains(Core::getMapFID(info))) && liesBelow(folder, downloads))
            newFolders.append(folder);
    }
    QList<Move> moveIn;
    for (const QString& folder : qAsConst(newFolders)) {
        const QString target = mapsRoot + QLatin1Char('/') + QFileInfo(folder).fileName();
        if (insideAnother(folder, newFolders) || (QFileInfo::exists(target) && !oldFolders.contains(target)))
            continue;
        if (std::any_of(moveIn.cbegin(), moveIn.cend(), [&target](const Move& move) { return move.to == target; }))
            continue;
        moveIn.append({folder, target});
    }
    if (moveIn.isEmpty()) {
        askDownloadAgain();
        return;
    }

    // Swap: the old folders go aside, the new ones come in, and only then are
    // the old ones removed, so the installed maps are all old or all new.
    QList<Move> moves;
    for (const QString& folder : qAsConst(oldFolders))
        moves.append({folder, asideName(folder)});
    const int asides = moves.size();
    moves += moveIn;
    int done = 0;
    while (done < moves.size() && renameFolder(moves.at(done)))
        ++done;
    if (done < moves.size()) {
        while (done-- > 0) {
            const Move& move = moves.at(done);
            if (done < asides)
                renameFolder({move.to, move.from});
            else
                QDir(move.to).removeRecursively();
        }
        askDownloadAgain();
        return;
    }
    for (int i = 0; i < asides; ++i)
        QDir(moves.at(i).to).removeRecursively();

    QDir(downloads).removeRecursively();
    InformServer();
}

void DownloadMapPCPage::InformServer()
{
    const ProductInfo* record = Core::instance()->productInformation();
    const QVersionNumber version = record ? record->latestVersion : QVersionNumber();
    const WebService::Query query = {
        {QStringLiteral("pc_version_major"), QString::number(version.majorVersion())},
        {QStringLiteral("pc_version_minor"), QString::number(version.minorVersion())},
        {QStringLiteral("pc_version_update"), QString::number(version.microVersion())},
        {QStringLiteral("language"), Core::lang()},
    };
    WebService::sendReport(QStringLiteral("update_info_pc"), query, this,
                           tr("Updating new map version information failed."),
                           []() { Core::instance()->setPage(Core::InformNewPCVersionPageIndex); });
}
