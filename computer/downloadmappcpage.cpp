#include "downloadmappcpage.h"

#include "diskextractor.h"
#include "productinfo.h"
#include "ui_downloadmappcpage.h"
#include "webservice.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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
    connect(extractor, &QArchive::DiskExtractor::error, this, [this, extractor](short) {
        // NO replaces the page, and the page's children with it: the extractor
        // is still inside its report and must outlive it.
        extractor->setParent(nullptr);
        extractor->deleteLater();
        askDownloadAgain();
    });
    extractor->start();
}

void DownloadMapPCPage::askDownloadAgain()
{
    if (askQuestion(tr("Error"), tr("The downloaded map is corrupt. Would you like to try downloading again?"),
                    tr("NO"), tr("YES")))
        QMetaObject::invokeMethod(this, "Download", Qt::DirectConnection);
    else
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
    QStringList downloaded = Core::getQuarloMapsInDirectory(downloads);
    const ProductInfo* record = Core::instance()->productInformation();
    const QList<int> fids = record ? record->subproductPC.fids : QList<int>();

    // A card product installs only the maps of its own family IDs.
    if (record && !record->pcFormat) {
        for (auto it = downloaded.begin(); it != downloaded.end();) {
            if (fids.contains(Core::getMapFID(*it))) {
                ++it;
                continue;
            }
            if (liesBelow(mapFolderOf(*it), downloads))
                QDir(mapFolderOf(*it)).removeRecursively();
            it = downloaded.erase(it);
        }
    }

    for (const QString& info : installed) {
        if (fids.contains(Core::getMapFID(info)) && liesBelow(mapFolderOf(info), mapsFolder))
            QDir(mapFolderOf(info)).removeRecursively();
    }

    for (const QString& info : qAsConst(downloaded)) {
        const QString folder = mapFolderOf(info);
        const QString target = mapsFolder + QLatin1Char('/') + QFileInfo(folder).fileName();
        // Never over an existing folder; a map that is not moved goes with the download folder.
        if (liesBelow(folder, downloads) && !QFileInfo::exists(target))
            QDir().rename(folder, target);
    }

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
