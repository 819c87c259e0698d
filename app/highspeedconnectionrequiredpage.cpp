/*
 * Shows a page with a speed picture and a warning icon; its Next button starts ProductInfoRequest,
 * and the page deletes the generated form it owns.
 */
#include "highspeedconnectionrequiredpage.h"

#include "productinforequest.h"
#include "ui_highspeedconnectionrequiredpage.h"

#include <QIcon>

HighSpeedConnectionRequiredPage::HighSpeedConnectionRequiredPage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), ui(new Ui_HighSpeedConnectionRequiredPage)
{
    ui->setupUi(this);
    ui->PictureLabel->setPixmap(QIcon(QStringLiteral(":/images/image-speed-connection.svg")).pixmap(QSize(230, 164)));
    ui->WarningLabel->setPixmap(QIcon(QStringLiteral(":/images/attention.svg")).pixmap(QSize(50, 43)));
    // The lambda captures nothing, and the page is the connection's context, so the connection
    // ends when the page is deleted.
    connect(ui->NextButton, &QPushButton::clicked, this, []() { ProductInfoRequest::start(); });
}

HighSpeedConnectionRequiredPage::~HighSpeedConnectionRequiredPage()
{
    delete ui;
}
