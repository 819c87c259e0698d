// One copy of a file as the card road makes it: on the copier's thread, on
// the device when it reports success.
// Usage: bench_copy SOURCE DESTINATION
#include "qtfilecopier.h"
#include "stagemeter.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_copy SOURCE DESTINATION\n");
        return 2;
    }
    StageMeter meter;
    QtFileCopier copier;
    bool failed = true;
    QObject::connect(&copier, &QtFileCopier::done, &app, [&](bool error) {
        meter.stop();
        failed = error;
        app.quit();
    });
    meter.start();
    if (copier.copy(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                    QtFileCopier::Unattended | QtFileCopier::RecreateDestination) < 0)
        return 1;
    app.exec();
    if (failed) {
        std::fprintf(stderr, "bench_copy: the copy failed\n");
        return 1;
    }
    meter.print();
    return 0;
}
