/*
 * Shows where the additional GPS data was put and how to import it, then leads on to the thank-you
 * page or opens the import instructions.
 */
#include "gpsdataextractedpage.h"

#include "core.h"
#include "outsidetext.h"
#include "productinfo.h"
#include "ui_gpsdataextractedpage.h"
#include "weblink.h"

GPSDataExtractedPage::GPSDataExtractedPage(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(new Ui_GPSDataExtractedPage)
{
    ui->setupUi(this);
    const ProductInfo* info = Core::instance()->productInformation();
    // %1 takes the data name from the product record, passed through OutsideText::rich. %2 takes
    // the platform word from Core::macOrPC(). The template text comes from the form.
    ui->InfoLabel->setText(ui->InfoLabel->text().arg(OutsideText::rich(info->additionalGpsDataName), Core::macOrPC()));
    connect(ui->NextButton, &QPushButton::clicked, this, []() { Core::instance()->setPage(Core::ThankYouPageIndex); });
    connect(ui->HowToImportButton, &QPushButton::clicked, this, []() {
        // The record is read when the button is pressed, so the link is whatever record Core holds
        // at that moment.
        WebLink::open(Core::instance()->productInformation()->additionalGpsDataInstructions);
    });
}

GPSDataExtractedPage::~GPSDataExtractedPage()
{
    delete ui;
}
