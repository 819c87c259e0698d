#pragma once

#include "downloadpage.h"
#include "qtfilecopier.h"

// Page 13: downloads the card part's image to the temporary folder, checks it
// and copies it onto the card, then reports the transfer.
class DownloadMapSDPage : public DownloadPage
{
    Q_OBJECT

public:
    explicit DownloadMapSDPage(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~DownloadMapSDPage() override;

public slots:
    void AskFileSize() override;
    void onFileSizeReply() override;
    void onReplyError() override;
    void handleMd5CheckResults(bool ok) override;
    void onCopyProgress(int id, qulonglong bytes);
    void onCopyDone(bool error);
    void onCopyError(int id, QtFileCopier::Error error, bool stopped);

private:
    // The card's answer before the download: whether it is still there, and its room for the image.
    void onCardRoom(bool there, qint64 bytes);
    bool askCopyAgain(QtFileCopier::Error error);

    struct aInternals;
    aInternals* d;
};
