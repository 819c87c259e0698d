// MD5 throughput of CheckMd5Worker on a large temporary file.
// Usage: bench_md5 [size in MiB, default 1024]
#include "checkmd5worker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 mebibytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1024;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map_file.zip"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 i = 0; i < mebibytes; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        file.write(block);
    }
    file.close();

    QObject owner;
    auto* worker = new CheckMd5Worker(&owner, path, QStringLiteral("0123456789abcdef0123456789abcdef"));
    QElapsedTimer timer;
    timer.start();
    worker->start(QThread::InheritPriority);
    worker->wait();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("md5 of %lld MiB: %.2f s, %.0f MB/s\n", mebibytes, seconds, double(mebibytes << 20) / 1e6 / seconds);
    return 0;
}
