#include "transfertogps3page.h"

#include "core.h"
#include "programlauncher.h"
#include "ui_transfertogps3page.h"

#include <QTimer>

TransferToGPS3Page::TransferToGPS3Page(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(new Ui_TransferToGPS3Page)
{
    ui->setupUi(this);
    connect(ui->ContinueButton, &QPushButton::clicked, this,
            []() { Core::instance()->setPage(Core::DownloadGPSDataPageIndex); });
    ui->InfoLabel->setText(ui->InfoLabel->text().arg(tr("Applications folder")));
    QTimer::singleShot(100, this, &TransferToGPS3Page::Initialization);
}

TransferToGPS3Page::~TransferToGPS3Page()
{
    delete ui;
}

void TransferToGPS3Page::Initialization()
{
    // Once started it is not watched: the text tells the user where to start
    // it by hand. Only a start that failed outright is told.
    if (!ProgramLauncher::startDetached(Core::instance()->getMapInstallExecutable()))
        Core::instance()->showError(tr("Garmin MapInstall could not be started."));
}
