#pragma once

#include "downloadpage.h"

// Page 29: offers the product's additional GPS data, downloads the archive
// into the Downloads folder and unpacks it there.
class DownloadGPSDataPage : public DownloadPage
{
    Q_OBJECT

public:
    explicit DownloadGPSDataPage(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~DownloadGPSDataPage() override;

public slots:
    void Initialization();
    void onUnzipFinished();

protected:
    void downloadComplete() override;

private:
    struct aInternals;
    aInternals* d;
};
