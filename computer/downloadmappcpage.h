#pragma once

#include "downloadpage.h"

// Page 25: downloads the computer map archive, checks it, unpacks it beside
// itself, replaces the product's installed maps and reports the new version.
class DownloadMapPCPage : public DownloadPage
{
    Q_OBJECT

public:
    // A folder rename of the installation, done through Environment::rename;
    // tests refuse one to see the rollback.
    struct Move
    {
        QString from;
        QString to;
    };

    explicit DownloadMapPCPage(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~DownloadMapPCPage() override;

public slots:
    void handleMd5CheckResults(bool ok) override;
    void handleUnzipResults();
    void InformServer();

private:
    void askDownloadAgain();

    struct aInternals;
    aInternals* d;
};
