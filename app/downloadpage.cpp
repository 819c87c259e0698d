/*
 * Runs a single file download for the download pages that derive from it: an optional HEAD probe
 * for the size, a streamed GET into a DownloadWriter, and an MD5 check on a worker thread.
 * AskFileSize() checks the address and asks for the size. onFileSizeReply() checks for three times
 * that much free space and calls Download(), which replaces any earlier attempt and wires the
 * reply to the writer. takeData() hands data over as the writer has room and finishes the writer
 * once the last reply has ended, after which onWriterDone() starts checkMD5(). A progress timer
 * updates the labels, and a stall timer turns silence into a reply error. Every failure leads to a
 * retry question or to the settings' give-up page, and the destructor stops replies and discards
 * any unchecked file.
 */
#include "downloadpage.h"

#include "checkmd5worker.h"
#include "downloadwriter.h"
#include "environment.h"
#include "popupdialog.h"
#include "replytimeout.h"
#include "weblink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QStorageInfo>
#include <QTimer>
#include <QTimerEvent>

#include <limits>

namespace {
// Qt's network thread may hold this much of a reply for the GUI thread; the
// writer's hand-off holds a few MiB more, so memory stays flat at any size.
constexpr qint64 readBufferSize = qint64(4) << 20;

// The shared texts, listed for lupdate in each download page's context.
[[maybe_unused]] const char* const sharedTexts[] = {
    QT_TRANSLATE_NOOP("DownloadMapPCPage", "Error"), QT_TRANSLATE_NOOP("DownloadMapPCPage", "NO"),
    QT_TRANSLATE_NOOP("DownloadMapPCPage", "YES"), QT_TRANSLATE_NOOP("DownloadMapPCPage", "%1 / %2 MB,"),
    QT_TRANSLATE_NOOP("DownloadMapPCPage", "estimated time: %1"), QT_TRANSLATE_NOOP("DownloadMapPCPage", "stalled"),
    QT_TRANSLATE_NOOP("DownloadMapPCPage", "Download failed. Would you like to try again?"),
    QT_TRANSLATE_NOOP("DownloadBaseCampPage", "Error"), QT_TRANSLATE_NOOP("DownloadBaseCampPage", "NO"),
    QT_TRANSLATE_NOOP("DownloadBaseCampPage", "YES"), QT_TRANSLATE_NOOP("DownloadBaseCampPage", "%1 / %2 MB,"),
    QT_TRANSLATE_NOOP("DownloadBaseCampPage", "estimated time: %1"), QT_TRANSLATE_NOOP("DownloadBaseCampPage", "stalled"),
    QT_TRANSLATE_NOOP("DownloadBaseCampPage", "Download failed. Would you like to try again?"),
    QT_TRANSLATE_NOOP("DownloadGPSDataPage", "Error"), QT_TRANSLATE_NOOP("DownloadGPSDataPage", "NO"),
    QT_TRANSLATE_NOOP("DownloadGPSDataPage", "YES"), QT_TRANSLATE_NOOP("DownloadGPSDataPage", "%1 / %2 MB,"),
    QT_TRANSLATE_NOOP("DownloadGPSDataPage", "estimated time: %1"), QT_TRANSLATE_NOOP("DownloadGPSDataPage", "stalled"),
    QT_TRANSLATE_NOOP("DownloadMapSDPage", "Error"), QT_TRANSLATE_NOOP("DownloadMapSDPage", "NO"),
    QT_TRANSLATE_NOOP("DownloadMapSDPage", "YES"), QT_TRANSLATE_NOOP("DownloadMapSDPage", "%1 / %2 MB,"),
    QT_TRANSLATE_NOOP("DownloadMapSDPage", "estimated time: %1"), QT_TRANSLATE_NOOP("DownloadMapSDPage", "stalled"),
    QT_TRANSLATE_NOOP("DownloadMapSDPage", "Download failed. Would you like to try again?"),
    QT_TRANSLATE_NOOP("DownloadMapPCPage", "%1 MB,"), QT_TRANSLATE_NOOP("DownloadBaseCampPage", "%1 MB,"),
    QT_TRANSLATE_NOOP("DownloadGPSDataPage", "%1 MB,"), QT_TRANSLATE_NOOP("DownloadMapSDPage", "%1 MB,"),
    QT_TRANSLATE_NOOP("DownloadMapPCPage", "The download address is not valid."),
    QT_TRANSLATE_NOOP("DownloadBaseCampPage", "The download address is not valid."),
    QT_TRANSLATE_NOOP("DownloadGPSDataPage", "The download address is not valid."),
    QT_TRANSLATE_NOOP("DownloadMapSDPage", "The download address is not valid."),
};

// Always goes to the network, never to a cache.
QNetworkRequest downloadRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
    return request;
}

// For example 1572864 bytes is 1.5 MiB, shown as "1.50".
QString megabytes(qint64 bytes)
{
    const float mb = float(bytes) / 1024.0f / 1024.0f;
    return QString::number(double(mb), 'f', 2);
}
}

DownloadPage::DownloadPage(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), t(new Transfer)
{
}

DownloadPage::~DownloadPage()
{
    // A running check may not die with the page: it finishes on its own and deletes itself.
    const auto workers = findChildren<CheckMd5Worker*>(QString(), Qt::FindDirectChildrenOnly);
    // release() is used instead of deletion for any check still running.
    for (CheckMd5Worker* worker : workers) {
        if (!worker->isFinished())
            worker->release();
    }
    // A download left running would go on with nobody to store it.
    for (const QPointer<QNetworkReply>& reply : qAsConst(t->replies)) {
        if (!reply)
            continue;
        // Disconnected first, so the signals the abort causes no longer reach a page that is being
        // destroyed.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    // Only a checked file is of use to anyone after the page.
    if (!t->fileChecked)
        discardDownload();
    retireWriter();
    delete t;
}

qint64 DownloadPage::freeBytes(const QString& path)
{
    // An Environment hook, when set, replaces the real free-space query.
    if (const auto freeSpace = Environment::current().freeSpace)
        return freeSpace(path);
    return QStorageInfo(path).bytesFree();
}

bool DownloadPage::isPlausibleSize(qint64 size)
{
    // The upper bound keeps 3 * size from overflowing qint64 in hasRoomFor().
    return size >= 0 && size <= std::numeric_limits<qint64>::max() / 3;
}

bool DownloadPage::hasRoomFor(qint64 freeBytes, qint64 size)
{
    // The room required is three times the file, so a 2 GiB file needs 6 GiB free; a zero size
    // always fits.
    return isPlausibleSize(size) && freeBytes >= 3 * size;
}

void DownloadPage::setupDownload(const Widgets& widgets, const Settings& settings)
{
    t->ui = widgets;
    t->settings = settings;
    t->ui.PictureLabel->setPixmap(QIcon(settings.picture).pixmap(QSize(230, 164), QIcon::Normal, QIcon::Off));
    t->ui.DownloadedLabel->hide();
    t->ui.TimeLabel->hide();
    // The 150 ms single shot is tied to this page, so it does not fire if the page is deleted
    // first.
    if (settings.probeOnStart)
        QTimer::singleShot(150, this, &DownloadPage::AskFileSize);
}

QString DownloadPage::patternText(const char* sourceText) const
{
    // Translates in the context of the runtime class, so each subclass gets the entry listed for
    // it in sharedTexts.
    return QCoreApplication::translate(metaObject()->className(), sourceText);
}

bool DownloadPage::refuseUnusableAddress()
{
    if (WebLink::isWebAddress(t->settings.url))
        return false;
    // Probing again could never succeed.
    const Core::PageIndexes giveUpPage = t->settings.giveUpPage;
    Core::instance()->showError(patternText("The download address is not valid."));
    Core::instance()->setPage(giveUpPage);
    return true;
}

void DownloadPage::askAfterFailedProbe()
{
    const Core::PageIndexes giveUpPage = t->settings.giveUpPage;
    // A YES answer calls AskFileSize() at once by name, which requires it to be invocable through
    // the meta-object.
    if (PopupDialog::question(patternText("Error"), failureText(), patternText("NO"), patternText("YES"))) {
        QMetaObject::invokeMethod(this, "AskFileSize", Qt::DirectConnection);
        return;
    }
    discardDownload();
    Core::instance()->setPage(giveUpPage);
}

QString DownloadPage::failureText() const
{
    return t->settings.failureText.isEmpty() ? patternText("Download failed. Would you like to try again?")
                                             : t->settings.failureText;
}

void DownloadPage::AskFileSize()
{
    // Reset first, so a refused address or a failed probe leaves no stale size.
    t->fileSize = 0;
    if (refuseUnusableAddress())
        return;
    QNetworkReply* reply = Core::instance()->NAM()->head(downloadRequest(t->settings.url));
    // A server that accepts and stays silent fails like any other probe.
    ReplyTimeout::set(reply, Environment::current().stallTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, &DownloadPage::onFileSizeReply);
    connect(reply, &QNetworkReply::errorOccurred, this, &DownloadPage::onReplyError);
}

void DownloadPage::onFileSizeReply()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply || reply->error() != QNetworkReply::NoError)
        return;
    // A missing Content-Length gives 0, which then fits on any disk. A length above the qint64
    // range turns negative here and counts as implausible.
    t->fileSize = qint64(reply->header(QNetworkRequest::ContentLengthHeader).toULongLong());
    reply->deleteLater();

    // A plausible size that does not fit shows the shortage message and probes again at once,
    // reading the free space anew. An implausible one goes on to the retry question.
    if (!hasRoomFor(freeBytes(t->settings.freeSpacePath), t->fileSize)) {
        Core::instance()->showError(t->settings.shortageMessage);
        // No disk could ever hold it: probing again would only repeat the box.
        if (!isPlausibleSize(t->fileSize))
            askAfterFailedProbe();
        else
            QMetaObject::invokeMethod(this, "AskFileSize", Qt::DirectConnection);
        return;
    }
    Download();
}

void DownloadPage::onReplyError()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    // Only deferred, so errorString() can still be read below. onFileSizeReply() ignores failed
    // replies, so a failure is handled once, here.
    reply->deleteLater();
    Core::instance()->showError(reply->errorString());
    askAfterFailedProbe();
}

void DownloadPage::Download()
{
    t->bytesTotal = 0;
    t->errorShown = false;
    t->replyEnded = false;
    t->fileChecked = false;

    // Each earlier reply is cut off from every receiver, set to delete itself when it finishes,
    // and only then aborted, so the finished signal that the abort causes cleans it up.
    for (const QPointer<QNetworkReply>& old : qAsConst(t->replies)) {
        if (!old)
            continue;
        old->disconnect();
        connect(old, &QNetworkReply::finished, old, &QObject::deleteLater);
        old->abort();
    }
    t->replies.clear();
    retireWriter();

    t->ui.DownloadedLabel->show();
    t->ui.TimeLabel->show();
    if (!t->settings.downloadText.isEmpty())
        t->ui.InfoLabel->setText(t->settings.downloadText);

    if (!t->settings.folderToEmpty.isEmpty()) {
        QDir(t->settings.folderToEmpty).removeRecursively();
        QDir().mkpath(t->settings.folderToEmpty);
    }

    // A file that cannot be made fails the download as a failed write does.
    QFile::remove(t->settings.targetPath);
    // The file is removed just above, so each attempt starts from an empty file. fileWritten lets
    // discardDownload() remove it later.
    auto* writer = new DownloadWriter(t->settings.targetPath, Environment::current().downloadWrite);
    t->writer = writer;
    t->fileWritten = true;
    // Both lambdas check that the writer is still the current one, so signals from a writer
    // retired by a retry are ignored.
    connect(writer, &DownloadWriter::roomAvailable, this, [this, writer]() {
        if (writer == t->writer && t->mainReply && t->replies.contains(t->mainReply))
            takeData(t->mainReply);
    });
    connect(writer, &DownloadWriter::done, this, [this, writer](bool ok) {
        if (writer == t->writer)
            onWriterDone(ok);
    });
    writer->start();

    QNetworkReply* reply = Core::instance()->NAM()->get(downloadRequest(t->settings.url));
    // Caps what the reply buffers, so reading stops while the writer is full.
    reply->setReadBufferSize(readBufferSize);
    // The tag lets takeData() tell its own reply from others: only replies whose FILENAME contains
    // the tag are written.
    if (!t->settings.fileTag.isEmpty())
        reply->setProperty("FILENAME", t->settings.targetPath);
    connect(reply, &QNetworkReply::readyRead, this, &DownloadPage::onNetworkReadyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &DownloadPage::onNetworkDownloadProgress);
    connect(reply, &QNetworkReply::finished, this, &DownloadPage::onNetworkDownloadFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &DownloadPage::onNetworkDownloadError);
    t->replies.append(reply);
    t->mainReply = reply;
    // Qt reports progress at most every 100 ms and only as data comes, so a
    // server that goes silent early would never start the tick: the time-out
    // also runs until the first progress report.
    t->stallTimer.start(Environment::current().stallTimeoutMs, this);

    Core::instance()->preventSleep();
}

void DownloadPage::onNetworkReadyRead()
{
    if (auto* reply = qobject_cast<QNetworkReply*>(sender()))
        takeData(reply);
}

void DownloadPage::takeData(QNetworkReply* reply)
{
    if (!t->writer)
        return;
    // With no tag set, every reply counts as this page's own.
    const bool ours = t->settings.fileTag.isEmpty()
        || reply->property("FILENAME").toString().contains(t->settings.fileTag, Qt::CaseSensitive);
    // What does not fit stays in the reply, which then stops reading the
    // network until the writer has room.
    if (ours && t->writer->append(reply) < 0) {
        downloadFailed(reply);
        return;
    }
    // A reply is dropped only after it has finished and its own data has all been handed over. The
    // writer is finished only when no reply is left, and its done signal then reaches
    // onWriterDone().
    if (!t->replyEnded || (ours && reply->bytesAvailable() > 0))
        return;
    t->replies.removeAll(reply);
    reply->deleteLater();
    if (!t->replies.isEmpty())
        return;
    t->progressTimer.stop();
    t->stallTimer.stop();
    t->writer->finish();
}

void DownloadPage::onWriterDone(bool ok)
{
    // A full disk or a file that could not be made ends the download here.
    if (!ok) {
        downloadFailed(t->mainReply);
        return;
    }
    retireWriter();
    if (t->settings.allowSleepWhenDownloaded)
        Core::instance()->allowSleep();
    downloadComplete();
}

void DownloadPage::retireWriter()
{
    if (!t->writer)
        return;
    t->writer->disconnect(this);
    t->writer->release();
    t->writer = nullptr;
}

void DownloadPage::discardDownload()
{
    retireWriter();
    if (!t->fileWritten)
        return;
    t->fileWritten = false;
    t->fileChecked = false;
    QFile::remove(t->settings.targetPath);
    if (!t->settings.folderToEmpty.isEmpty())
        QDir(t->settings.folderToEmpty).removeRecursively();
}

void DownloadPage::onNetworkDownloadProgress(qint64 received, qint64 total)
{
    // A maximum of 0 means the bar is in busy mode; the first report turns it into a 0–100 bar.
    if (t->ui.ProgressBar->maximum() == 0)
        t->ui.ProgressBar->setMaximum(100);
    // The first report replaces the stall timer with the progress ticker and resets the speed
    // average.
    if (!t->progressTimer.isActive()) {
        t->stallTimer.stop();
        t->progressTimer.start(Environment::current().downloadTickMs, this);
        t->speed = 0;
        t->lastReceived = 0;
    }
    // For example 50 MiB of 100 MiB gives 50; working in double avoids overflowing received * 100.
    // An unknown total leaves the bar alone.
    if (total > 0)
        t->ui.ProgressBar->setValue(int(double(received) / double(total) * 100));
    t->bytesReceived = received;
    t->bytesTotal = total;
}

void DownloadPage::progressTick()
{
    const qint64 deltaBytes = t->bytesReceived - t->lastReceived;
    const double delta = double(deltaBytes);
    if (t->speed == 0)
        t->speed = delta;
    // Speed is bytes per tick, blended 40% old and 60% new: 1000 then a 2000-byte tick gives 1600.
    // A zero average is first set to the tick's amount, so the first blend equals it.
    t->speed = t->speed * 0.4 + delta * 0.6;

    // The counter as it stood before this tick decides, so the first tick with progress still says "stalled".
    const bool stalled = t->stalled_counter >= 6;
    // At zero speed the estimate is infinite or, with nothing left, undefined, which
    // secondsToHumanTime() shows as "unknown".
    if (t->bytesTotal > 0) {
        t->ui.DownloadedLabel->setText(
            patternText("%1 / %2 MB,").arg(megabytes(t->bytesReceived), megabytes(t->bytesTotal)));
        const qint64 left = qMax<qint64>(0, t->bytesTotal - t->bytesReceived);
        const QString time = stalled ? patternText("stalled") : Core::secondsToHumanTime(double(left) / t->speed);
        t->ui.TimeLabel->setText(patternText("estimated time: %1").arg(time));
    } else {
        // Without a known total there is nothing to estimate.
        t->ui.DownloadedLabel->setText(patternText("%1 MB,").arg(megabytes(t->bytesReceived)));
        t->ui.TimeLabel->setText(stalled ? patternText("estimated time: %1").arg(patternText("stalled")) : QString());
    }

    t->lastReceived = t->bytesReceived;
    // The stall time-out runs from the first tick without data, not from the latest one, and any
    // data stops it again.
    if (deltaBytes != 0) {
        t->stallTimer.stop();
        t->stalled_counter = 0;
    } else {
        if (!t->stallTimer.isActive())
            t->stallTimer.start(Environment::current().stallTimeoutMs, this);
        ++t->stalled_counter;
    }
}

void DownloadPage::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == t->progressTimer.timerId()) {
        progressTick();
    } else if (event->timerId() == t->stallTimer.timerId()) {
        t->stallTimer.stop();
        // Handled exactly as a network failure of the reply.
        if (t->mainReply)
            emit t->mainReply->errorOccurred(QNetworkReply::TimeoutError);
    } else {
        QWidget::timerEvent(event);
    }
}

void DownloadPage::onNetworkDownloadFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    // Failed replies are left to onNetworkDownloadError(); only a clean end marks the reply as
    // ended and drains what remains.
    if (!reply || reply->error() != QNetworkReply::NoError)
        return;
    t->replyEnded = true;
    takeData(reply);
}

void DownloadPage::onNetworkDownloadError()
{
    downloadFailed(qobject_cast<QNetworkReply*>(sender()));
}

void DownloadPage::downloadFailed(QNetworkReply* reply)
{
    // Nothing more of this attempt is written; the partial file waits for the answer.
    retireWriter();
    // Disconnecting first keeps the abort's own signals from calling this method again.
    if (reply) {
        reply->disconnect(this);
        t->replies.removeAll(reply);
        // Nothing more of it can be stored; a reply that already failed is left as it is.
        if (reply->isRunning() && reply->error() == QNetworkReply::NoError)
            reply->abort();
    }
    // A second failure in the same attempt only cleans up its reply; Download() clears the flag
    // for the next attempt.
    if (t->errorShown) {
        if (reply)
            reply->deleteLater();
        return;
    }
    t->errorShown = true;
    t->progressTimer.stop();
    t->stallTimer.stop();
    Core::instance()->allowSleep();

    const Core::PageIndexes giveUpPage = t->settings.giveUpPage;
    const bool retry = PopupDialog::question(patternText("Error"), failureText(), patternText("NO"), patternText("YES"));
    if (reply)
        reply->deleteLater();
    if (retry) {
        // Retrying calls Download() at once, which starts a new writer and a new reply.
        QMetaObject::invokeMethod(this, "Download", Qt::DirectConnection);
        return;
    }
    discardDownload();
    Core::instance()->setPage(giveUpPage);
}

void DownloadPage::downloadComplete()
{
    checkMD5();
}

void DownloadPage::checkMD5()
{
    t->ui.InfoLabel->setText(t->settings.checkingText);
    // A range of 0 to 0 shows a busy bar while the check runs; the first progress report of a
    // later download restores the 0–100 range.
    t->ui.ProgressBar->setRange(0, 0);
    t->ui.DownloadedLabel->hide();
    t->ui.TimeLabel->hide();

    auto* worker = new CheckMd5Worker(this, t->settings.targetPath, t->settings.expectedMd5);
    connect(worker, &CheckMd5Worker::resultReady, this, [this](bool ok) {
        // Only a passed check keeps the file when the page is destroyed; a failed one leaves
        // fileChecked false and the file is removed.
        t->fileChecked = ok;
        handleMd5CheckResults(ok);
    });
    // The worker deletes itself once its thread ends, whether or not the page still exists.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::InheritPriority);
    emit md5CheckStarted();
}

// Receives the check's result after fileChecked has been set; this version does nothing with it.
void DownloadPage::handleMd5CheckResults(bool)
{
}
