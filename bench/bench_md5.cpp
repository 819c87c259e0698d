// One MD5 check of a file, as the download pages run it: on its own thread
// while the main event loop keeps turning.
// Usage: bench_md5 FILE EXPECTED_MD5
#include "checkmd5worker.h"
#include "stagemeter.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_md5 FILE EXPECTED_MD5\n");
        return 2;
    }
    StageMeter meter;
    bool matched = false;
    auto* worker = new CheckMd5Worker(&app, QString::fromLocal8Bit(argv[1]), QString::fromLatin1(argv[2]));
    QObject::connect(worker, &CheckMd5Worker::resultReady, &app, [&](bool result) { matched = result; });
    QObject::connect(worker, &QThread::finished, &app, [&] {
        meter.stop();
        app.quit();
    });
    meter.start();
    worker->start();
    app.exec();
    worker->wait();
    if (!matched) {
        std::fprintf(stderr, "bench_md5: the digest does not match\n");
        return 1;
    }
    meter.print();
    return 0;
}
