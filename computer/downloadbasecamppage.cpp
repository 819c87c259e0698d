/*
 * Configures the shared download page to fetch the Mac BaseCamp installer to install_basecamp.pkg
 * in the Downloads folder and to check its MD5. handleMd5CheckResults takes the outcome. A match
 * leads to the BaseCamp install page. A mismatch is told to the user, the form's text and the
 * progress range are restored, and the download starts again at once.
 */
#include "downloadbasecamppage.h"

#include "popupdialog.h"
#include "productinfo.h"
#include "ui_downloadbasecamppage.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QStandardPaths>

struct DownloadBaseCampPage::aInternals
{
    Ui_DownloadBaseCampPage ui;
    // This is kept because the download replaces the info label's text.
    QString downloadText; // the form's, shown again before a new download
};

namespace {
// The volume test needs a path that exists; the applications folder may not yet.
QString nearestExistingFolder(QString path)
{
    // Walks up one parent at a time. For example, a missing /Applications/Sub under an existing
    // /Applications gives /Applications. The absolute path of a root is the root itself, which
    // ends the loop, and an empty path comes back empty.
    while (!path.isEmpty() && !QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}
}

DownloadBaseCampPage::DownloadBaseCampPage(QWidget* parent, Qt::WindowFlags flags)
    : DownloadPage(parent, flags), d(new aInternals)
{
    d->ui.setupUi(this);
    d->downloadText = d->ui.InfoLabel->text();
    const ProductInfo* record = Core::instance()->productInformation();
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // A file that cannot be written would only show up later as a corrupt installer.
    QDir().mkpath(downloads);

    Settings settings;
    settings.picture = QStringLiteral(":/images/image-download-basecamp.svg");
    settings.url = record ? record->baseCampMacDownload : QUrl();
    settings.freeSpacePath = nearestExistingFolder(
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation).value(0, downloads));
    settings.shortageMessage = tr("Not enough free space on main drive for download and installation.");
    settings.targetPath = downloads + QStringLiteral("/install_basecamp.pkg");
    settings.checkingText = tr("Verifying downloaded installer...");
    settings.expectedMd5 = record ? record->baseCampMacMd5 : QString();
    settings.giveUpPage = Core::MajorReleaseAvailablePageIndex;
    settings.allowSleepWhenDownloaded = true;
    setupDownload({d->ui.PictureLabel, d->ui.InfoLabel, d->ui.ProgressBar, d->ui.DownloadedLabel, d->ui.TimeLabel},
                  settings);
}

DownloadBaseCampPage::~DownloadBaseCampPage()
{
    delete d;
}

void DownloadBaseCampPage::handleMd5CheckResults(bool ok)
{
    if (ok) {
        Core::instance()->setPage(Core::InstallBaseCampPageIndex);
        return;
    }
    PopupDialog::information(tr("Error"), tr("The downloaded installer is corrupt."), tr("\u227A BACK"));
    // Restores the text saved at construction, since the check replaced it with the verifying
    // text.
    d->ui.InfoLabel->setText(d->downloadText);
    // The bar gets a 0 to 100 range again before the new transfer reports progress.
    d->ui.ProgressBar->setRange(0, 100);
    // Download is found by name through the meta-object and runs at once, inside this handler.
    QMetaObject::invokeMethod(this, "Download", Qt::DirectConnection);
}
