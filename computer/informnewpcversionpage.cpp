/*
 * Tells the user that the new computer map is installed, filling the label from the product
 * record, and hands on to the major release page.
 */
#include "informnewpcversionpage.h"

#include "core.h"
#include "outsidetext.h"
#include "productinfo.h"
#include "ui_informnewpcversionpage.h"

InformNewPCVersionPage::InformNewPCVersionPage(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(new Ui_InformNewPCVersionPage)
{
    ui->setupUi(this);
    // If there is no record, the name and version placeholders are left empty instead of failing.
    const ProductInfo* record = Core::instance()->productInformation();
    // In one pass, so a marker inside the product name stays as it is.
    ui->InfoLabel->setText(ui->InfoLabel->text().arg(record ? OutsideText::rich(record->productName) : QString(),
                                                     Core::macOrPC(),
                                                     record ? record->latestVersion.toString() : QString()));
    // Every way out of this page goes to the major release page, where the question about
    // transferring to the GPS unit is asked.
    connect(ui->NextButton, &QPushButton::clicked, this,
            []() { Core::instance()->setPage(Core::MajorReleaseAvailablePageIndex); });
}

InformNewPCVersionPage::~InformNewPCVersionPage()
{
    delete ui;
}
