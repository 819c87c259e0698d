#pragma once

#include "mountedvolume.h"

#include <QLatin1String>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVersionNumber>

class QNetworkAccessManager;
class QWidget;
class ProductInfo;
class Core;

// Deletes the singleton at static destruction, after main() has returned.
class CoreDestroyer
{
public:
    ~CoreDestroyer();
    void initialize(Core* core);

private:
    Core* core = nullptr;
};

class Core : public QObject
{
    Q_OBJECT

public:
    enum PageIndexes : quint8 {
        ChooseLanguagePageIndex = 0,
        InstallUpdateUninstallPageIndex = 1,
        SelectProductsPageIndex = 2,
        UninstallingPageIndex = 3,
        ProductsUninstalledPageIndex = 4,
        HighSpeedConnectionRequiredPageIndex = 5,
        UpdateFirmwarePageIndex = 8,
        InsertSDPageIndex = 9,
        SDUpdatesAvailablePageIndex = 11,
        NoSDUpdatesAvailablePageIndex = 12,
        DownloadMapSDPageIndex = 13,
        EjectSDPageIndex = 14,
        InformNewPCVersionPageIndex = 15,
        InformNewSDVersionPageIndex = 16,
        ViewMapOnPCPageIndex = 17,
        DownloadBaseCampPageIndex = 18,
        InstallBaseCampPageIndex = 19,
        CloseGarminPageIndex = 22,
        PCUpdatesAvailablePageIndex = 23,
        NoPCUpdatesAvailablePageIndex = 24,
        DownloadMapPCPageIndex = 25,
        MajorReleaseAvailablePageIndex = 26,
        TransferToGPS2PageIndex = 27,
        TransferToGPS3PageIndex = 28,
        DownloadGPSDataPageIndex = 29,
        GPSDataExtractedPageIndex = 30,
        ThankYouPageIndex = 31
    };
    Q_ENUM(PageIndexes)

    // Builds the page of a number, or nullptr for a number without one.
    using PageFactory = QWidget* (*)(Core::PageIndexes index);

    static Core* instance();
    ~Core() override;

    // The pages live above this library; the program hands their table over at start-up.
    void setPageFactory(PageFactory factory);
    void setPage(Core::PageIndexes index);
    // The number of the last setPage() call, whether it built a page or not.
    Core::PageIndexes currentPageIndex() const;

    QWidget* mainWindow() const;
    QNetworkAccessManager* NAM() const;

    static QLatin1String macOrPC();
    static QString lang();
    static QString secondsToHumanTime(double seconds);

    // Tests shorten the Internet probe's 10 s wait and 10 s time-out.
    static void setProbeTiming(int intervalMs, int timeoutMs);

    void preventSleep();
    void allowSleep();
    // True while a keep-awake hold taken by preventSleep() has not been released.
    bool isPreventingSleep() const;

    // Road state handed from page to page.
    const QStringList& installedMaps() const;
    void setMapsToUninstall(const QStringList& maps);
    QStringList& mapsToUninstall();
    void setProductInformation(ProductInfo* info);
    ProductInfo* productInformation() const;
    void setCurrentSDRoot(const QString& root);
    const QString& currentSDRoot() const;
    // The volume page 9 listed at the card root, so that later steps write
    // only while that very card is still mounted there.
    void setCurrentSDVolume(const MountedVolume& volume);
    const MountedVolume& currentSDVolume() const;
    void setCurrentSubproduct(unsigned int index);
    unsigned int currentSubproduct();
    void setSuccessfulSDUpdate(bool success);
    bool successfulSDUpdate() const;

    // Installed maps and their Info.xml files.
    static QString mapsInstallLocation();
    void locateInstalledMaps();
    static QStringList getQuarloMapsInDirectory(const QString& dir);
    static QStringList getInstalledQuarloMaps();
    static int getMapFID(const QString& infoXmlPath);
    static QVersionNumber getMapVersion(const QString& infoXmlPath);

    // Garmin programs.
    bool isGarminBaseCampInstalled() const;
    const QString& getBaseCampExecutable() const;
    const QString& getMapInstallExecutable() const;

signals:
    void currentPageChanged(QWidget* _newCurrentPage);

public slots:
    // Plain text unless the caller's own text carries mark-up: most errors
    // shown here are the server's words or a reply's error string.
    void showError(const QString& text, Qt::TextFormat format = Qt::PlainText) const;
    void showNeedHelp(QWidget* widget) const;
    void onPingInternet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Core();
    void pingInternet();
    void keepWarningReachable();

    struct aInternals;
    aInternals* d;

    static Core* Instance;
    static CoreDestroyer Destroyer;
};
