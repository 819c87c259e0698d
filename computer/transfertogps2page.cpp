/*
 * Asks the user to connect the GPS unit. It then moves on to the page that starts MapInstall, or
 * skips to the GPS data download. The help button shows a picture of inserting the card.
 */
#include "transfertogps2page.h"

#include "core.h"
#include "ui_transfertogps2page.h"

#include <QLabel>
#include <QPixmap>

TransferToGPS2Page::TransferToGPS2Page(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(new Ui_TransferToGPS2Page)
{
    ui->setupUi(this);
    connect(ui->NextButton, &QPushButton::clicked, this, []() { Core::instance()->setPage(Core::TransferToGPS3PageIndex); });
    connect(ui->SkipButton, &QPushButton::clicked, this, []() { Core::instance()->setPage(Core::DownloadGPSDataPageIndex); });
    connect(ui->NeedHelpButton, &QPushButton::clicked, this, [this]() {
        // The help dialog deletes the label it was given, so each press builds a new one.
        const QPixmap picture(QStringLiteral(":/images/image-needhelp-insert-sd.png"));
        auto* label = new QLabel(this);
        // The label is 24 pixels larger each way than the picture, matching the 12-pixel margins
        // set below. For example, a 300 by 200 image gives a 324 by 224 label.
        label->setFixedSize(picture.width() + 24, picture.height() + 24);
        label->setPixmap(picture);
        label->setContentsMargins(12, 12, 12, 12);
        Core::instance()->showNeedHelp(label);
    });
}

TransferToGPS2Page::~TransferToGPS2Page()
{
    delete ui;
}
