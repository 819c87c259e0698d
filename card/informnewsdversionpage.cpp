/*
 * Fills the label with the product name and latest version. Once the event loop runs, it reports
 * that version to the web service. NEXT stays disabled until the report's callback enables it, and
 * then leads to the map-viewing page.
 */
#include "informnewsdversionpage.h"
#include "ui_informnewsdversionpage.h"

#include "core.h"
#include "outsidetext.h"
#include "productinfo.h"
#include "webservice.h"

#include <QTimer>

InformNewSDVersionPage::InformNewSDVersionPage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), ui(new Ui_InformNewSDVersionPage)
{
    ui->setupUi(this);
    const ProductInfo* info = Core::instance()->productInformation();
    if (info)
        ui->InfoLabel->setText(
            ui->InfoLabel->text().arg(OutsideText::rich(info->productName), info->latestVersion.toString()));

    connect(ui->NextButton, &QPushButton::clicked, this,
            []() { Core::instance()->setPage(Core::ViewMapOnPCPageIndex); });
    ui->NextButton->setEnabled(false);
    // Deferred with a zero timeout so the report starts after the constructor returns.
    QTimer::singleShot(0, this, &InformNewSDVersionPage::InformServer);
}

InformNewSDVersionPage::~InformNewSDVersionPage()
{
    delete ui;
}

void InformNewSDVersionPage::InformServer()
{
    const ProductInfo* info = Core::instance()->productInformation();
    // A null version yields 0 for each part, so 0.0.0 is sent.
    const QVersionNumber version = info ? info->latestVersion : QVersionNumber();
    const WebService::Query query{
        {QStringLiteral("sd_version_major"), QString::number(version.majorVersion())},
        {QStringLiteral("sd_version_minor"), QString::number(version.minorVersion())},
        {QStringLiteral("sd_version_update"), QString::number(version.microVersion())},
        {QStringLiteral("language"), Core::lang()},
    };
    // This callback is the only place that enables NEXT.
    WebService::sendReport(QStringLiteral("update_info_sd"), query, this,
                           tr("Updating new map version information failed."),
                           [this]() { ui->NextButton->setEnabled(true); });
}
