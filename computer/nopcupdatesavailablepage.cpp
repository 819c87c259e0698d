/*
 * Tells the user the computer map is already current. It shows the installed version, kept as a
 * property on the main window, beside the latest version from the product record. It then offers a
 * reinstall or moving on.
 */
#include "nopcupdatesavailablepage.h"

#include "core.h"
#include "productinfo.h"
#include "ui_nopcupdatesavailablepage.h"

#include <QIcon>

NoPCUpdatesAvailablePage::NoPCUpdatesAvailablePage(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(new Ui_NoPCUpdatesAvailablePage)
{
    ui->setupUi(this);
    // The SVG is rendered at a fixed 230 by 164 pixels.
    ui->PictureLabel->setPixmap(QIcon(QStringLiteral(":/images/image-version-up-to-date.svg")).pixmap(QSize(230, 164)));
    ui->InfoLabelTop->setText(ui->InfoLabelTop->text().arg(Core::macOrPC()));
    QWidget* window = Core::instance()->mainWindow();
    const ProductInfo* record = Core::instance()->productInformation();
    // %1 is the installed version and %2 the latest one. A missing main window or record leaves
    // its placeholder empty.
    ui->InfoLabel->setText(ui->InfoLabel->text().arg(window ? window->property("PC_MAP_VERSION").toString() : QString(),
                                                     record ? record->latestVersion.toString() : QString()));

    // Reinstalling goes back through the same computer map download that an update uses.
    connect(ui->ReinstallButton, &QPushButton::clicked, this,
            []() { Core::instance()->setPage(Core::DownloadMapPCPageIndex); });
    connect(ui->NextButton, &QPushButton::clicked, this,
            []() { Core::instance()->setPage(Core::MajorReleaseAvailablePageIndex); });
}

NoPCUpdatesAvailablePage::~NoPCUpdatesAvailablePage()
{
    delete ui;
}
