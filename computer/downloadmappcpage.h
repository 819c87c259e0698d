#pragma once

#include "downloadpage.h"

#include <functional>

// Page 25: downloads the computer map archive, checks it, unpacks it beside
// itself, replaces the product's installed maps and reports the new version.
class DownloadMapPCPage : public DownloadPage
{
    Q_OBJECT

public:
    // A folder rename of the installation; tests refuse one to see the rollback.
    struct Move
    {
        QString from;
        QString to;
    };
    using RenameFunction = std::function<bool(const QString& from, const QString& to)>;
    static void setRenameFunction(RenameFunction rename); // empty: QDir::rename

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
