/*
 * Builds the closing page: its buttons fetch a new product record, launch the installed mapping
 * program, open the learning-centre page or quit the program.
 */
#include "thankyoupage.h"

#include "core.h"
#include "productinforequest.h"
#include "programlauncher.h"
#include "ui_thankyoupage.h"
#include "weblink.h"
#include "webservice.h"

#include <QCoreApplication>

ThankYouPage::ThankYouPage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), ui(new Ui_ThankYouPage)
{
    ui->setupUi(this);
    // Core is asked once, at construction, so the launch button's visibility is not refreshed
    // later.
    ui->GarminBaseCampButton->setVisible(Core::instance()->isGarminBaseCampInstalled());

    // This returns at once while a request runs, so repeated clicks send one request.
    connect(ui->UpdateAnotherButton, &QPushButton::clicked, this, []() { ProductInfoRequest::start(); });
    connect(ui->GarminBaseCampButton, &QPushButton::clicked, this,
            []() { ProgramLauncher::startDetached(Core::instance()->getBaseCampExecutable()); });
    connect(ui->LearningCenterButton, &QPushButton::clicked, this, &ThankYouPage::onLearningCenterButtonClicked);
    connect(ui->ExitButton, &QPushButton::clicked, this, []() { QCoreApplication::quit(); });
}

ThankYouPage::~ThankYouPage()
{
    delete ui;
}

void ThankYouPage::onLearningCenterButtonClicked()
{
    // The vendor's site shares its host with the web service.
    QUrl page;
    // Only the host is taken from the service address: its scheme, port and path are not carried
    // over, and the page always uses https.
    page.setScheme(QStringLiteral("https"));
    page.setHost(WebService::baseUrl().host());
    page.setPath(QStringLiteral("/en/support/learning-center/"));
    WebLink::open(page);
}
