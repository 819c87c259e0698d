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
    // Not verified: the page text tells the user where to start it by hand.
    ProgramLauncher::openInstaller(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
                                   + QStringLiteral("/install_basecamp.pkg"));
}
