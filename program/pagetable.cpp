/*
 * Maps each page index of Core to a newly made page widget. Core receives this function through
 * setPageFactory in main and calls it whenever it needs a page. Every page is made without a
 * parent, so whoever receives the pointer must parent or delete it. An index with no case here
 * yields nullptr rather than a widget.
 */
#include "pagetable.h"

#include "chooselanguagepage.h"
#include "closegarminpage.h"
#include "downloadbasecamppage.h"
#include "downloadgpsdatapage.h"
#include "downloadmappcpage.h"
#include "downloadmapsdpage.h"
#include "ejectsdpage.h"
#include "gpsdataextractedpage.h"
#include "highspeedconnectionrequiredpage.h"
#include "informnewpcversionpage.h"
#include "informnewsdversionpage.h"
#include "insertsdpage.h"
#include "installbasecamppage.h"
#include "installupdateuninstallpage.h"
#include "majorreleaseavailablepage.h"
#include "nopcupdatesavailablepage.h"
#include "nosdupdatesavailablepage.h"
#include "pcupdatesavailablepage.h"
#include "productsuninstalledpage.h"
#include "sdupdatesavailablepage.h"
#include "selectproductspage.h"
#include "thankyoupage.h"
#include "transfertogps2page.h"
#include "transfertogps3page.h"
#include "uninstallingpage.h"
#include "updatefirmwarepage.h"
#include "viewmaponpcpage.h"

QWidget* PageTable::createPage(Core::PageIndexes index)
{
    switch (index) {
    case Core::ChooseLanguagePageIndex:
        return new ChooseLanguagePage;
    case Core::InstallUpdateUninstallPageIndex:
        return new InstallUpdateUninstallPage;
    case Core::SelectProductsPageIndex:
        return new SelectProductsPage;
    case Core::UninstallingPageIndex:
        return new UninstallingPage;
    case Core::ProductsUninstalledPageIndex:
        return new ProductsUninstalledPage;
    case Core::HighSpeedConnectionRequiredPageIndex:
        return new HighSpeedConnectionRequiredPage;
    case Core::UpdateFirmwarePageIndex:
        return new UpdateFirmwarePage;
    // The SD card pages are built with an explicit null parent and empty window flags; like every
    // other page, they come out unparented.
    case Core::InsertSDPageIndex:
        return new InsertSDPage(nullptr, Qt::WindowFlags());
    case Core::SDUpdatesAvailablePageIndex:
        return new SDUpdatesAvailablePage(nullptr, Qt::WindowFlags());
    case Core::NoSDUpdatesAvailablePageIndex:
        return new NoSDUpdatesAvailablePage(nullptr, Qt::WindowFlags());
    case Core::DownloadMapSDPageIndex:
        return new DownloadMapSDPage(nullptr, Qt::WindowFlags());
    case Core::EjectSDPageIndex:
        return new EjectSDPage(nullptr, Qt::WindowFlags());
    // The new-version pages differ: the SD variant takes the explicit parent and flags, and the PC
    // variant is built with its default constructor.
    case Core::InformNewPCVersionPageIndex:
        return new InformNewPCVersionPage;
    case Core::InformNewSDVersionPageIndex:
        return new InformNewSDVersionPage(nullptr, Qt::WindowFlags());
    case Core::ViewMapOnPCPageIndex:
        return new ViewMapOnPCPage;
    case Core::DownloadBaseCampPageIndex:
        return new DownloadBaseCampPage;
    case Core::InstallBaseCampPageIndex:
        return new InstallBaseCampPage;
    case Core::CloseGarminPageIndex:
        return new CloseGarminPage;
    case Core::PCUpdatesAvailablePageIndex:
        return new PCUpdatesAvailablePage;
    case Core::NoPCUpdatesAvailablePageIndex:
        return new NoPCUpdatesAvailablePage;
    case Core::DownloadMapPCPageIndex:
        return new DownloadMapPCPage;
    case Core::MajorReleaseAvailablePageIndex:
        return new MajorReleaseAvailablePage;
    case Core::TransferToGPS2PageIndex:
        return new TransferToGPS2Page;
    case Core::TransferToGPS3PageIndex:
        return new TransferToGPS3Page;
    case Core::DownloadGPSDataPageIndex:
        return new DownloadGPSDataPage;
    case Core::GPSDataExtractedPageIndex:
        return new GPSDataExtractedPage;
    case Core::ThankYouPageIndex:
        return new ThankYouPage;
    // A value without a case, such as an index added to Core but not listed here, gives nullptr,
    // so the caller must check for it before using the page.
    default:
        return nullptr;
    }
}
