/*
 * Shortly after construction, asks whether the card's map should also be viewable in Garmin
 * BaseCamp on this computer, and picks the next page from the answers. NO leads to the major
 * release page. YES with BaseCamp installed leads to the close-Garmin page. YES without BaseCamp
 * asks a second question, which leads to the BaseCamp download or keeps the default.
 */
#include "viewmaponpcpage.h"

#include "core.h"
#include "popupdialog.h"
#include "ui_viewmaponpcpage.h"

#include <QTimer>

ViewMapOnPCPage::ViewMapOnPCPage(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(new Ui_ViewMapOnPCPage)
{
    ui->setupUi(this);
    QTimer::singleShot(150, this, &ViewMapOnPCPage::initialization);
}

ViewMapOnPCPage::~ViewMapOnPCPage()
{
    delete ui;
}

void ViewMapOnPCPage::initialization()
{
    Core* core = Core::instance();
    PopupDialog box;
    // This default is kept whenever an answer is NO or SKIP.
    Core::PageIndexes next = Core::MajorReleaseAvailablePageIndex;
    if (box.ask(tr("View Map on %1?").arg(Core::macOrPC()),
                tr("Would you like to be able to view your preprogrammed card on your %1 in Garmin BaseCamp?").arg(Core::macOrPC()),
                tr("NO"), tr("YES"))) {
        if (core->isGarminBaseCampInstalled()) {
            next = Core::CloseGarminPageIndex;
        } else {
            // The same box, where it stands, becomes the notice.
            if (box.ask(tr("Garmin BaseCamp Required"),
                        tr("Garmin BaseCamp (version 4.6.2 or higher) must be installed on your %1 before you can install your map.")
                            .arg(Core::macOrPC()),
                        tr("SKIP"), tr("NEXT \u227B")))
                next = Core::DownloadBaseCampPageIndex;
        }
    }
    core->setPage(next);
}
