/*
 * Holds the application-wide state and services that the wizard's pages share through one lazily
 * created singleton, deleted at static destruction. Pages move the wizard on with setPage(), which
 * builds the next page through the factory the program registers and announces it with
 * currentPageChanged(). Core owns the network manager, the keep-awake hold and the product
 * information, and keeps the maps, card and subproduct values that pages hand on to later pages.
 * It reads installed maps' Info.xml files and BaseCamp's bundle. It also runs a repeating Internet
 * probe that opens, places and removes a slow-connection warning, which an application-wide event
 * filter keeps clear of, and clickable above, any modal box.
 */
#include "core.h"

#include "needhelpdialog.h"
#include "plistreader.h"
#include "popupdialog.h"
#include "productinfo.h"
#include "replytimeout.h"
#include "sleepinhibitor.h"
#include "webservice.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>
#include <QScreen>
#include <QWindow>
#include <QStandardPaths>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <QWidget>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

struct Core::aInternals
{
    QStringList installedMaps;
    QStringList mapsToUninstall;
    QPointer<QNetworkAccessManager> networkManager;
    ProductInfo* productInformation = nullptr;
    QPointer<PopupDialog> slowConnectionPopup;
    QString currentSDRoot;
    MountedVolume currentSDVolume;
    // Mutable because the const isGarminBaseCampInstalled() fills this cache the first time it
    // succeeds.
    mutable QString baseCampExecutable;
    mutable QString mapInstallExecutable;
    QTimer pingTimer;
    unsigned int currentSubproduct = 0;
    bool successfulSDUpdate = false;
    PageIndexes pageIndex = ChooseLanguagePageIndex;
    PageFactory pageFactory = nullptr;
    SleepInhibitor sleepInhibitor{QStringLiteral("Performing sensitive file operations")};

    // Core owns the product information: it is deleted here and whenever setProductInformation()
    // replaces it.
    ~aInternals() { delete productInformation; }
};

Core* Core::Instance = nullptr;
CoreDestroyer Core::Destroyer;

// Runs when static objects are destroyed; core stays null if instance() was never called, and
// deleting null does nothing.
CoreDestroyer::~CoreDestroyer()
{
    delete core;
}

void CoreDestroyer::initialize(Core* c)
{
    core = c;
}

// Created on first use and not guarded by a lock, so the first call is expected on the GUI thread.
Core* Core::instance()
{
    if (!Instance) {
        Instance = new Core;
        Destroyer.initialize(Instance);
    }
    return Instance;
}

Core::Core()
    : QObject(nullptr), d(new aInternals)
{
    // Parented to the application object, not to Core, so the QPointer in aInternals turns null if
    // the application deletes it first.
    d->networkManager = new QNetworkAccessManager(QCoreApplication::instance());
    // Download hosts answer with redirects; never from https down to http.
    d->networkManager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);

    // Open the connection to the service early; nothing waits for it.
    const QUrl service = WebService::baseUrl();
    if (service.scheme() == QLatin1String("https")) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setProtocol(QSsl::SecureProtocols);
        // port(443) falls back to 443 when the service URL names no port.
        d->networkManager->connectToHostEncrypted(service.host(), quint16(service.port(443)), ssl);
    }

    // Single-shot: onPingInternet() restarts it after each reply, so each probe starts 10 s after
    // the previous one ended, and probes never overlap.
    d->pingTimer.setInterval(10000);
    d->pingTimer.setSingleShot(true);
    setObjectName(QStringLiteral("Core"));
    d->pingTimer.start();
    // The timer is the context object, so the lambda stops firing once the timer is destroyed with
    // aInternals.
    connect(&d->pingTimer, &QTimer::timeout, &d->pingTimer, [this]() { pingInternet(); }, Qt::DirectConnection);
}

Core::~Core()
{
    delete d;
}

void Core::setPageFactory(PageFactory factory)
{
    d->pageFactory = factory;
}

void Core::setPage(Core::PageIndexes index)
{
    d->pageIndex = index;
    // The index is recorded even when no factory is set or it returns nullptr, and the signal is
    // then sent with nullptr.
    QWidget* page = d->pageFactory ? d->pageFactory(index) : nullptr;
    emit currentPageChanged(page);
}

Core::PageIndexes Core::currentPageIndex() const
{
    return d->pageIndex;
}

QWidget* Core::mainWindow() const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Returns the first visible top-level widget with the object name "MainWindow", or nullptr
    // while none is shown.
    for (QWidget* widget : windows) {
        if (widget->isWindow() && widget->isVisible() && widget->objectName() == QLatin1String("MainWindow"))
            return widget;
    }
    return nullptr;
}

QNetworkAccessManager* Core::NAM() const
{
    return d->networkManager;
}

QLatin1String Core::macOrPC()
{
#ifdef Q_OS_MACOS
    return QLatin1String("Mac");
#else
    return QLatin1String("PC");
#endif
}

QString Core::lang()
{
    // Only French gives FR; every other default locale gives EN.
    return QLocale().language() == QLocale::French ? QStringLiteral("FR") : QStringLiteral("EN");
}

QString Core::secondsToHumanTime(double seconds)
{
    // A zero speed gives an infinite or undefined estimate.
    if (!std::isfinite(seconds))
        return tr("unknown");
    // For example 3700 s is 61.67 min, which is 60 min or more, so it becomes floor(61.67 / 60) =
    // 1 hour and qRound64(61.67) % 60 = 2 minutes: "1 hrs 2 min".
    if (seconds < 60)
        return tr("%1 sec").arg(qRound(seconds));
    const double minutes = seconds / 60;
    if (minutes >= 1 && minutes < 60)
        return tr("%1 min").arg(qRound(minutes));
    return tr("%1 hrs %2 min").arg(qint64(std::floor(minutes / 60))).arg(qRound64(minutes) % 60);
}

void Core::preventSleep()
{
    d->sleepInhibitor.hold();
}

void Core::allowSleep()
{
    d->sleepInhibitor.release();
}

bool Core::isPreventingSleep() const
{
    return d->sleepInhibitor.isHeld();
}

const QStringList& Core::installedMaps() const
{
    return d->installedMaps;
}

void Core::setMapsToUninstall(const QStringList& maps)
{
    d->mapsToUninstall = maps;
}

QStringList& Core::mapsToUninstall()
{
    return d->mapsToUninstall;
}

void Core::setProductInformation(ProductInfo* info)
{
    // Handing in the pointer already held is ignored, so it is not deleted while still in use.
    if (info == d->productInformation)
        return;
    delete d->productInformation;
    d->productInformation = info;
}

ProductInfo* Core::productInformation() const
{
    return d->productInformation;
}

void Core::setCurrentSDRoot(const QString& root)
{
    d->currentSDRoot = root;
}

const QString& Core::currentSDRoot() const
{
    return d->currentSDRoot;
}

void Core::setCurrentSDVolume(const MountedVolume& volume)
{
    d->currentSDVolume = volume;
}

const MountedVolume& Core::currentSDVolume() const
{
    return d->currentSDVolume;
}

void Core::setCurrentSubproduct(unsigned int index)
{
    d->currentSubproduct = index;
}

unsigned int Core::currentSubproduct()
{
    return d->currentSubproduct;
}

void Core::setSuccessfulSDUpdate(bool success)
{
    d->successfulSDUpdate = success;
}

bool Core::successfulSDUpdate() const
{
    return d->successfulSDUpdate;
}

// ---- Installed maps -------------------------------------------------------

QString Core::mapsInstallLocation()
{
    // Only the program's own folder is replaced: the name may also appear
    // higher up, in the home path.
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString name = QCoreApplication::applicationName();
    const int slash = location.lastIndexOf(QLatin1Char('/'));
    // For example, if the location ends in "/<name>", where <name> is the application name in any
    // case, the last segment is replaced to give "<parent>/Garmin/Maps". A location whose last
    // segment differs, or an empty application name, is returned as it is.
    if (name.isEmpty() || location.midRef(slash + 1).compare(name, Qt::CaseInsensitive) != 0)
        return location;
    return location.left(slash + 1) + QStringLiteral("Garmin/Maps");
}

void Core::locateInstalledMaps()
{
    // Stores folder names only, not paths, unsorted; a missing location gives an empty list.
    d->installedMaps = QDir(mapsInstallLocation())
                           .entryList({QStringLiteral("QuarloMaps*")}, QDir::Dirs, QDir::NoSort);
}

QStringList Core::getQuarloMapsInDirectory(const QString& dir)
{
    QStringList found;
    QDirIterator it(dir, {QStringLiteral("Info.xml")}, QDir::NoFilter, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Canonical paths resolve symbolic links, so the "QuarloMaps" test applies to the real
        // location and may match in any segment of it.
        const QString path = QFileInfo(it.next()).canonicalFilePath();
        if (path.contains(QLatin1String("QuarloMaps")))
            found.append(path);
    }
    return found;
}

QStringList Core::getInstalledQuarloMaps()
{
    QStringList maps = getQuarloMapsInDirectory(mapsInstallLocation());
    // Drops any Info.xml under a path containing "QuarloUpdateDownloads", even if "QuarloMaps"
    // also appears in that path.
    maps.erase(std::remove_if(maps.begin(), maps.end(),
                              [](const QString& path) { return path.contains(QLatin1String("QuarloUpdateDownloads")); }),
               maps.end());
    return maps;
}

namespace {
pugi::xml_node infoRoot(pugi::xml_document& document, const QString& infoXmlPath)
{
    // The load result is not checked: a missing or broken file leaves an empty document, whose
    // first child is a null node whose children are null too.
    document.load_file(infoXmlPath.toUtf8().constData(), pugi::parse_default, pugi::encoding_auto);
    return document.root().first_child();
}
}

int Core::getMapFID(const QString& infoXmlPath)
{
    pugi::xml_document document;
    // With no ID element, or no readable file, the answer is -1; text such as "42" gives 42, and
    // "4x" fails toInt() and also gives -1.
    const pugi::xml_node id = infoRoot(document, infoXmlPath).child("ID");
    if (id.empty())
        return -1;
    bool ok = false;
    const int fid = QString::fromUtf8(id.child_value()).toInt(&ok, 10);
    return ok ? fid : -1;
}

QVersionNumber Core::getMapVersion(const QString& infoXmlPath)
{
    pugi::xml_document document;
    const QString name = QString::fromUtf8(infoRoot(document, infoXmlPath).child("SubProduct").child("Name").child_value());
    // The dots match any character; fromString() stops at the first other one, so "5 2020" reads as 5.
    QRegExp pattern(QStringLiteral("(\\d+(.\\d+){0,1}(.\\d+){0,1}){1,1}"), Qt::CaseSensitive, QRegExp::RegExp);
    // A name without any digit gives a null QVersionNumber.
    if (pattern.indexIn(name, 0) < 0)
        return QVersionNumber();
    return QVersionNumber::fromString(pattern.cap(0));
}

// ---- Garmin programs ------------------------------------------------------

bool Core::isGarminBaseCampInstalled() const
{
    const QString bundlePlist = QStringLiteral("Garmin BaseCamp.app/Contents/Info.plist");
    QString plistPath = QStringLiteral("/Applications/") + bundlePlist;
    // /Applications is tried first, then the Applications folder in the user's home.
    if (!QFile::exists(plistPath)) {
        plistPath = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QStringLiteral("//Applications/") + bundlePlist;
        if (!QFile::exists(plistPath))
            return false;
    }

    const QString version = PlistReader::stringValue(plistPath, QStringLiteral("CFBundleShortVersionString"));
    if (version.isEmpty())
        return false;
    // Versions older than 4.6.2 count as not installed, as does a bundle without a short version
    // string.
    if (QVersionNumber::compare(QVersionNumber::fromString(version), QVersionNumber(4, 6, 2)) < 0)
        return false;

    // The quoted paths of both BaseCamp and MapInstall are built from the folder where BaseCamp
    // was found; the two getters below return empty strings until this has succeeded once.
    if (d->baseCampExecutable.isEmpty()) {
        const QString folder = QString(plistPath).remove(bundlePlist, Qt::CaseSensitive);
        const QChar quote = QLatin1Char('"');
        d->baseCampExecutable = quote + folder + QStringLiteral("Garmin BaseCamp.app/Contents/MacOS/BaseCamp") + quote;
        d->mapInstallExecutable = quote + folder + QStringLiteral("Garmin MapInstall.app/Contents/MacOS/MapInstall") + quote;
    }
    return true;
}

const QString& Core::getBaseCampExecutable() const
{
    return d->baseCampExecutable;
}

const QString& Core::getMapInstallExecutable() const
{
    return d->mapInstallExecutable;
}

// ---- Dialogs and the Internet probe ----------------------------------------

void Core::showError(const QString& text, Qt::TextFormat format) const
{
    PopupDialog::information(tr("Error"), text, QStringLiteral("\u227A BACK"), format);
}

void Core::showNeedHelp(QWidget* widget) const
{
    // A null widget is ignored; otherwise the help dialog runs modally and is deleted as soon as
    // it closes.
    if (!widget)
        return;
    auto* dialog = new NeedHelpDialog;
    dialog->setHelpWidget(widget);
    dialog->exec();
    delete dialog;
}

namespace {
// Shared by every probe; setProbeTiming() changes it for the probes that follow.
int probeTimeoutMs = 10000;
}

void Core::setProbeTiming(int intervalMs, int timeoutMs)
{
    probeTimeoutMs = timeoutMs;
    // Restarting an active timer applies the new interval at once; a stopped timer keeps it for
    // its next start().
    QTimer& timer = instance()->d->pingTimer;
    timer.setInterval(intervalMs);
    if (timer.isActive())
        timer.start();
}

void Core::pingInternet()
{
    QNetworkAccessManager* manager = NAM();
    if (!manager)
        return;
    // The QPointer is null only if the manager has been deleted; ReplyTimeout turns a silent
    // server into a failed reply after probeTimeoutMs.
    QNetworkReply* reply = manager->get(QNetworkRequest(WebService::probeUrl()));
    ReplyTimeout::set(reply, probeTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, &Core::onPingInternet);
}

void Core::onPingInternet()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;

    if (reply->error() != QNetworkReply::NoError) {
        // The QPointer guard keeps a single warning open however many probes fail in a row.
        if (!d->slowConnectionPopup) {
            auto* popup = new PopupDialog;
            d->slowConnectionPopup = popup;
            popup->setHeader(tr("Error"));
            popup->setCloseApplication();
            popup->setText(tr("Your Internet connection is not performing at an optimal speed to complete the download. "
                              "Please check your connection. Download is still progressing at a lower speed behind "
                              "this message. Or...EXIT"));
            popup->setWindowFlags(popup->windowFlags() | Qt::WindowStaysOnTopHint);
            popup->setModal(false);
            popup->show();
            // Message boxes opened while it shows must stay visible, and it must stay clickable.
            qApp->installEventFilter(this);
            keepWarningReachable();
        }
    } else if (d->slowConnectionPopup) {
        // A successful probe removes the filter and deletes the warning, which resets the
        // QPointer, so the next failure opens a new one.
        qApp->removeEventFilter(this);
        d->slowConnectionPopup->hide();
        delete d->slowConnectionPopup;
    }

    reply->deleteLater();
    // The next probe is only timed once this reply is handled.
    d->pingTimer.start();
}

namespace {
// Where the connection warning goes: beside the main window if the screen has
// room, else at a screen edge; never over `avoid` (the open message box, or
// the main window's centre where every box is centred) when that can be had.
QPoint warningPlace(const QSize& size, const QRect& main, const QRect& screen, const QRect& avoid)
{
    const int gap = 8;
    const QPoint centred(main.center().x() - size.width() / 2, main.center().y() - size.height() / 2);
    // Candidates in order: above, below, right and left of the main window, then the screen's top,
    // bottom, left and right edges. For example, with the main window at 0,0 sized 800×600, a
    // 300×100 warning, an 8-pixel gap and a 1920×1080 screen, "above" starts at y = -108 and falls
    // off the screen, so "below" at 250,608 is taken.
    const QList<QPoint> places = {
        {centred.x(), main.top() - gap - size.height()},
        {centred.x(), main.bottom() + 1 + gap},
        {main.right() + 1 + gap, centred.y()},
        {main.left() - gap - size.width(), centred.y()},
        {centred.x(), screen.top()},
        {centred.x(), screen.bottom() + 1 - size.height()},
        {screen.left(), centred.y()},
        {screen.right() + 1 - size.width(), centred.y()},
    };
    for (const QPoint& place : places) {
        const QRect rect(place, size);
        if (screen.contains(rect) && !rect.intersects(avoid))
            return place;
    }
    // When no candidate fits, the warning goes to the screen's bottom edge, even over the avoided
    // area.
    return QPoint(centred.x(), screen.bottom() + 1 - size.height());
}
}

bool Core::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && d->slowConnectionPopup
        && watched->isWidgetType() && watched != d->slowConnectionPopup) {
        auto* widget = static_cast<QWidget*>(watched);
        // Only top-level windows that block other windows count. The repositioning waits for the
        // event loop, so it sees the state left once the show or hide has finished.
        if (widget->isWindow() && widget->windowModality() != Qt::NonModal)
            QTimer::singleShot(0, this, [this]() { keepWarningReachable(); });
    }
    return QObject::eventFilter(watched, event);
}

void Core::keepWarningReachable()
{
    PopupDialog* warning = d->slowConnectionPopup;
    if (!warning)
        return;
    // A modal box blocks every window but its own descendants: made the box's
    // transient child, the warning keeps taking clicks for EXIT APPLICATION.
    QWidget* box = QApplication::activeModalWidget();
    // No modal box other than the warning itself means box is null, and the transient parent below
    // is then cleared.
    if (box == warning)
        box = nullptr;
    QWindow* handle = warning->windowHandle();
    QWindow* boxHandle = box ? box->windowHandle() : nullptr;
    // Skipped when the box is already the warning's own descendant, which would otherwise make
    // each window the other's parent.
    if (handle && !(boxHandle && handle->isAncestorOf(boxHandle, QWindow::IncludeTransients)))
        handle->setTransientParent(boxHandle);

    QWidget* window = mainWindow();
    if (!window)
        return;
    const QRect main = window->frameGeometry();
    QScreen* screen = window->screen();
    const QRect area = screen ? screen->availableGeometry() : main;
    // With no box open, the 3×3 rectangle at the main window's centre stands for where a new box
    // would appear.
    const QRect avoid = box ? box->frameGeometry() : QRect(main.center() - QPoint(1, 1), QSize(3, 3));
    warning->move(warningPlace(warning->frameGeometry().size(), main, area, avoid));
}
