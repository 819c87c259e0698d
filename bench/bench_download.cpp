// One download through the computer map page's download pattern (size probe,
// GET streamed to "map_file.zip", MD5 check), as the program runs it.
// Usage: bench_download URL MD5 FOLDER
// Prints: <download seconds> <peak resident KiB> <longest event-loop stall ms> <ok|bad>
// The download time runs from the size probe to the end of the GET; memory
// and stalls cover the whole run, the MD5 check included.
#include "core.h"
#include "downloadmappcpage.h"
#include "productinfo.h"
#include "resourceloader.h"
#include "stagemeter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {
struct Run
{
    QElapsedTimer clock;
    double downloadSeconds = 0;
    bool ok = false;
};
Run run;

// Page 25 without the installation: the bench ends with the check's result.
class BenchPage : public DownloadMapPCPage
{
public:
    void AskFileSize() override
    {
        run.clock.start();
        DownloadMapPCPage::AskFileSize();
    }

    void handleMd5CheckResults(bool ok) override
    {
        run.ok = ok;
        QCoreApplication::quit();
    }

protected:
    void downloadComplete() override
    {
        run.downloadSeconds = double(run.clock.nsecsElapsed()) / 1e9;
        DownloadMapPCPage::downloadComplete();
    }
};
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_download URL MD5 FOLDER\n");
        return 2;
    }
    // The download goes to the Garmin maps folder and the free-space rule
    // looks at the temporary folder: both inside FOLDER.
    const QByteArray folder = argv[3];
    qputenv("XDG_DATA_HOME", folder + "/data");
    qputenv("TMPDIR", folder);
    qputenv("XDG_RUNTIME_DIR", folder + "/runtime");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(QString::fromLocal8Bit(folder + "/runtime"));
    QFile::setPermissions(QString::fromLocal8Bit(folder + "/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    initQuarloUpdateResources();
    QApplication app(argc, argv);

    auto* record = new ProductInfo;
    record->subproductPC.mapUrl = QUrl(QString::fromLocal8Bit(argv[1]));
    record->subproductPC.md5 = QString::fromLatin1(argv[2]);
    Core::instance()->setProductInformation(record);

    // Memory and stalls over the whole run, the MD5 check included.
    StageMeter meter;
    meter.start();

    BenchPage page;
    // A failure would wait in its message box for ever.
    QTimer::singleShot(30 * 60 * 1000, &app, &QCoreApplication::quit);
    const int code = app.exec();

    meter.stop();
    std::printf("%.3f %ld %lld %s\n", run.downloadSeconds, StageMeter::peakResidentKiB(), meter.longestStall(),
                run.ok ? "ok" : "bad");
    return code;
}
