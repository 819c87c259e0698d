#pragma once

#include "core.h"

#include <QBasicTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class DownloadWriter;
class QLabel;
class QNetworkReply;
class QProgressBar;

// What the download pages share: the size probe by HEAD, the free-space rule,
// the GET streamed into a file by a writer thread, the 1 s tick with size,
// estimate and "stalled", the stall time-out, the once-per-attempt failure
// question and the MD5 check. A page builds its form, then hands the common
// widgets and its settings to setupDownload(); what it does after the
// download or the check it does in downloadComplete() or
// handleMd5CheckResults().
//
// A download that is given up is not left behind: NO to a question of the
// pattern removes the file (and the folder emptied for it), and so does
// leaving the page before the file has passed its MD5 check.
//
// The steps are slots of this class, so invoking "AskFileSize" or "Download"
// by name works on every page. Texts of the pattern are translated in the
// context of the page's own class.
class DownloadPage : public QWidget
{
    Q_OBJECT

public:
    ~DownloadPage() override;

    // Environment's free-space answer for the volume holding `path`.
    static qint64 freeBytes(const QString& path);

    // The free-space rule: three times `size` fits into `freeBytes`. A size
    // that cannot be real (negative, or whose triple overflows) never fits.
    static bool hasRoomFor(qint64 freeBytes, qint64 size);
    static bool isPlausibleSize(qint64 size);

    // One progress tick: the size and time labels and the stall watch. Run by
    // the tick timer every interval; tests call it to drive the arithmetic.
    void progressTick();

public slots:
    virtual void AskFileSize();
    virtual void onFileSizeReply();
    virtual void onReplyError();
    void Download();
    void onNetworkReadyRead();
    void onNetworkDownloadProgress(qint64 received, qint64 total);
    void onNetworkDownloadFinished();
    void onNetworkDownloadError();
    // Receives the MD5 check's result; pages that check override it.
    virtual void handleMd5CheckResults(bool ok);

signals:
    // The MD5 check's thread has just started.
    void md5CheckStarted();

protected:
    // The form's widgets of the same object names.
    struct Widgets
    {
        QLabel* PictureLabel = nullptr;
        QLabel* InfoLabel = nullptr;
        QProgressBar* ProgressBar = nullptr;
        QLabel* DownloadedLabel = nullptr;
        QLabel* TimeLabel = nullptr;
    };

    // A page's values of the pattern. Texts come translated by the page.
    struct Settings
    {
        QString picture;                  // resource shown in PictureLabel at 230 x 164
        QUrl url;                         // the size probe's and the download's address
        QString freeSpacePath;            // its volume must have 3 x the size free
        QString shortageMessage;          // shown when it has not
        QString folderToEmpty;            // removed and made again before each download; empty: none
        QString targetPath;               // the file that receives the download
        QString fileTag;                  // the reply's "FILENAME" must contain it; empty: no property, no test
        QString downloadText;             // InfoLabel at each download start; empty: left as it is
        QString checkingText;             // InfoLabel during the MD5 check
        QString expectedMd5;
        QString failureText;              // empty: "Download failed. Would you like to try again?"
        Core::PageIndexes giveUpPage = Core::MajorReleaseAvailablePageIndex; // NO to the failure question
        bool allowSleepWhenDownloaded = false; // else the keep-awake hold lasts until the page releases it
        bool probeOnStart = true;         // probe 150 ms after construction; else the page starts itself
    };

    // The state of the current download, shared with the pages.
    struct Transfer
    {
        Widgets ui;
        Settings settings;
        DownloadWriter* writer = nullptr; // of the current attempt, writing the target
        QBasicTimer stallTimer;
        QBasicTimer progressTimer;
        QList<QPointer<QNetworkReply>> replies;
        QPointer<QNetworkReply> mainReply;
        bool replyEnded = false;  // the GET has finished; what it still holds goes to the writer
        bool fileWritten = false; // the target holds this page's download
        bool fileChecked = false; // ... and it passed its MD5 check
        qint64 bytesReceived = 0;
        qint64 bytesTotal = 0;
        qint64 fileSize = 0;
        qint64 lastReceived = 0;
        double speed = 0;
        bool errorShown = false;
        quint8 stalled_counter = 0;
    };

    DownloadPage(QWidget* parent, Qt::WindowFlags flags);

    // Called once by the page's constructor, after its form is built.
    void setupDownload(const Widgets& widgets, const Settings& settings);
    Transfer& transfer() { return *t; }

    // The download is in its file, closed; by default the MD5 check starts.
    virtual void downloadComplete();
    void checkMD5();
    // Stops the writer and removes what this page's download left: the
    // target and the folder emptied for it. For a NO that gives up.
    void discardDownload();

    // A text of the pattern in the page's translation context.
    QString patternText(const char* sourceText) const;

    // An address that cannot be fetched: its box once, then the NO road of
    // the failure question. False when the address is usable.
    bool refuseUnusableAddress();
    // After a failed size probe's box: the failure question; YES probes
    // again, NO leaves by the page's NO road.
    void askAfterFailedProbe();
    // Ends the download as failed: the failure question, once per attempt.
    void downloadFailed(QNetworkReply* reply);
    QString failureText() const;

    void timerEvent(QTimerEvent* event) override;

private:
    // Hands what the reply holds to the writer, as far as it has room; once
    // the reply has ended and given everything, the writer closes the file.
    void takeData(QNetworkReply* reply);
    void onWriterDone(bool ok);
    // Stops the current writer without waiting for it.
    void retireWriter();

    Transfer* t;
};
