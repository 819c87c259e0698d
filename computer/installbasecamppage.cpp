#include "installbasecamppage.h"

#include "core.h"
#include "programlauncher.h"
#include "ui_installbasecamppage.h"

#include <QStandardPaths>
#include <QTimer>

InstallBaseCampPage::InstallBaseCampPage(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(new Ui_InstallBaseCampPage)
{
    ui->setupUi(this);
    connect(ui->ContinueButton, &QPushButton::clicked, this, []() { Core::instance()->setPage(Core::CloseGarminPageIndex); });
    QTimer::singleShot(150, this, &InstallBaseCampPage::RunInstaller);
}

InstallBaseCampPage::~InstallBaseCampPage()
{
    delete ui;
}

void InstallBaseCampPage::RunInstaller()
{
    // Once started it is not watched: the page text tells the user where to
    // start it by hand. Only a start that failed outright is told.
    if (!ProgramLauncher::openInstaller(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
                                        + QStringLiteral("/install_basecamp.pkg")))
        Core::instance()->showError(tr("The Garmin BaseCamp installer could not be started."));
}
