// One extraction of an archive into an empty folder, on the extractor's own
// thread as the map download runs it.
// Usage: bench_extract ARCHIVE OUTPUT_FOLDER
#include "diskextractor.h"
#include "stagemeter.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_extract ARCHIVE OUTPUT_FOLDER\n");
        return 2;
    }
    StageMeter meter;
    QArchive::DiskExtractor extractor(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    int failure = 0;
    QObject::connect(&extractor, &QArchive::DiskExtractor::finished, &app, [&] {
        meter.stop();
        app.quit();
    });
    QObject::connect(&extractor, &QArchive::DiskExtractor::error, &app, [&](short code) {
        failure = code;
        app.quit();
    });
    meter.start();
    extractor.start();
    app.exec();
    if (failure) {
        std::fprintf(stderr, "bench_extract: error %d\n", failure);
        return 1;
    }
    meter.print();
    return 0;
}
