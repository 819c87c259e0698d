// Copy throughput of QtFileCopier against one large file, fsync included.
#include "qtfilecopier.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 size = (argc > 1 ? QByteArray(argv[1]).toLongLong() : 512) * 1024 * 1024;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.img"));
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        const QByteArray block(1024 * 1024, 'q');
        for (qint64 written = 0; written < size; written += block.size())
            file.write(block);
    }

    QtFileCopier copier;
    QElapsedTimer clock;
    int reports = 0;
    QObject::connect(&copier, &QtFileCopier::dataTransferProgress, &app, [&] { ++reports; });
    QObject::connect(&copier, &QtFileCopier::done, &app, [&](bool error) {
        const double seconds = clock.elapsed() / 1000.0;
        std::printf("copy %lld MiB: %.2f s, %.0f MB/s, %d progress reports%s\n", size >> 20, seconds,
                    size / seconds / 1e6, reports, error ? ", FAILED" : "");
        app.exit(error ? 1 : 0);
    });
    clock.start();
    copier.copy(source, dir.filePath(QStringLiteral("copy.img")), QtFileCopier::Unattended | QtFileCopier::RecreateDestination);
    return app.exec();
}
