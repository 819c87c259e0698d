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
    auto* dialog = new PopupDialog;
    dialog->setLeftButton(tr("NO"));
    dialog->setRightButton(tr("YES"));
    dialog->setHeader(tr("View Map on %1?").arg(Core::macOrPC()));
    dialog->setText(tr("Would you like to be able to view your preprogrammed card on your %1 in Garmin BaseCamp?").arg(Core::macOrPC()));
    dialog->centreOnMainWindow();

    Core::PageIndexes next = Core::MajorReleaseAvailablePageIndex;
    if (dialog->exec() == 1) {
        if (core->isGarminBaseCampInstalled()) {
            next = Core::CloseGarminPageIndex;
        } else {
            // The same box, where it stands, becomes the notice.
            dialog->setHeader(tr("Garmin BaseCamp Required"));
            dialog->setText(tr("Garmin BaseCamp (version 4.6.2 or higher) must be installed on your %1 before you can install your map.")
                                .arg(Core::macOrPC()));
            dialog->setLeftButton(tr("SKIP"));
            dialog->setRightButton(tr("NEXT \u227B"));
            if (dialog->exec() == 1)
                next = Core::DownloadBaseCampPageIndex;
        }
    }
    core->setPage(next);
    delete dialog;
}
