#pragma once

#include "downloadpage.h"

// Page 18: downloads the Garmin BaseCamp installer into the Downloads folder
// and checks it; a corrupt installer is downloaded again.
class DownloadBaseCampPage : public DownloadPage
{
    Q_OBJECT

public:
    explicit DownloadBaseCampPage(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~DownloadBaseCampPage() override;

public slots:
    void handleMd5CheckResults(bool ok) override;

private:
    struct aInternals;
    aInternals* d;
};
