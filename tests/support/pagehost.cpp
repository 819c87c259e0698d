#include "pagehost.h"

#include "core.h"
#include "mainwindow.h"

#include <QCoreApplication>
#include <QStackedWidget>

PageHost::PageHost()
    : mainWindow(new MainWindow)
{
    mainWindow->show();
    // The window asks for its first page through a queued call; let it pass.
    QCoreApplication::processEvents();
    QObject::connect(Core::instance(), &Core::currentPageChanged, mainWindow.get(), [this]() { ++swapCount; });
}

PageHost::~PageHost() = default;

MainWindow* PageHost::window() const
{
    return mainWindow.get();
}

QWidget* PageHost::page() const
{
    auto* stack = mainWindow->findChild<QStackedWidget*>(QStringLiteral("ContainerWidget"));
    QWidget* current = stack ? stack->currentWidget() : nullptr;
    return current && current->objectName() != QLatin1String("PlaceholderPage") ? current : nullptr;
}

QString PageHost::pageName() const
{
    QWidget* current = page();
    return current ? QString::fromLatin1(current->metaObject()->className()) : QString();
}

// A page class exists once its header does; the table needs no edit when pages arrive.
QString builtPageName(int index)
{
    switch (index) {
#if __has_include("chooselanguagepage.h")
    case 0:
        return QStringLiteral("ChooseLanguagePage");
#endif
#if __has_include("installupdateuninstallpage.h")
    case 1:
        return QStringLiteral("InstallUpdateUninstallPage");
#endif
#if __has_include("selectproductspage.h")
    case 2:
        return QStringLiteral("SelectProductsPage");
#endif
#if __has_include("uninstallingpage.h")
    case 3:
        return QStringLiteral("UninstallingPage");
#endif
#if __has_include("productsuninstalledpage.h")
    case 4:
        return QStringLiteral("ProductsUninstalledPage");
#endif
#if __has_include("highspeedconnectionrequiredpage.h")
    case 5:
        return QStringLiteral("HighSpeedConnectionRequiredPage");
#endif
#if __has_include("updatefirmwarepage.h")
    case 8:
        return QStringLiteral("UpdateFirmwarePage");
#endif
#if __has_include("insertsdpage.h")
    case 9:
        return QStringLiteral("InsertSDPage");
#endif
#if __has_include("sdupdatesavailablepage.h")
    case 11:
        return QStringLiteral("SDUpdatesAvailablePage");
#endif
#if __has_include("nosdupdatesavailablepage.h")
    case 12:
        return QStringLiteral("NoSDUpdatesAvailablePage");
#endif
#if __has_include("downloadmapsdpage.h")
    case 13:
        return QStringLiteral("DownloadMapSDPage");
#endif
#if __has_include("ejectsdpage.h")
    case 14:
        return QStringLiteral("EjectSDPage");
#endif
#if __has_include("informnewpcversionpage.h")
    case 15:
        return QStringLiteral("InformNewPCVersionPage");
#endif
#if __has_include("informnewsdversionpage.h")
    case 16:
        return QStringLiteral("InformNewSDVersionPage");
#endif
#if __has_include("viewmaponpcpage.h")
    case 17:
        return QStringLiteral("ViewMapOnPCPage");
#endif
#if __has_include("downloadbasecamppage.h")
    case 18:
        return QStringLiteral("DownloadBaseCampPage");
#endif
#if __has_include("installbasecamppage.h")
    case 19:
        return QStringLiteral("InstallBaseCampPage");
#endif
#if __has_include("closegarminpage.h")
    case 22:
        return QStringLiteral("CloseGarminPage");
#endif
#if __has_include("pcupdatesavailablepage.h")
    case 23:
        return QStringLiteral("PCUpdatesAvailablePage");
#endif
#if __has_include("nopcupdatesavailablepage.h")
    case 24:
        return QStringLiteral("NoPCUpdatesAvailablePage");
#endif
#if __has_include("downloadmappcpage.h")
    case 25:
        return QStringLiteral("DownloadMapPCPage");
#endif
#if __has_include("majorreleaseavailablepage.h")
    case 26:
        return QStringLiteral("MajorReleaseAvailablePage");
#endif
#if __has_include("transfertogps2page.h")
    case 27:
        return QStringLiteral("TransferToGPS2Page");
#endif
#if __has_include("transfertogps3page.h")
    case 28:
        return QStringLiteral("TransferToGPS3Page");
#endif
#if __has_include("downloadgpsdatapage.h")
    case 29:
        return QStringLiteral("DownloadGPSDataPage");
#endif
#if __has_include("gpsdataextractedpage.h")
    case 30:
        return QStringLiteral("GPSDataExtractedPage");
#endif
#if __has_include("thankyoupage.h")
    case 31:
        return QStringLiteral("ThankYouPage");
#endif
    default:
        return QString();
    }
}
