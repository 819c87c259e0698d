#include "checkmd5worker.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

#include <memory>

CheckMd5Worker::CheckMd5Worker(QObject* parent, const QString& filePath, const QString& expectedMd5)
    : QThread(parent), filePath(filePath), expectedMd5(expectedMd5)
{
}

CheckMd5Worker::~CheckMd5Worker()
{
    // Never destroyed while its thread runs; an interrupted run ends within one block.
    requestInterruption();
    wait();
}

void CheckMd5Worker::release()
{
    requestInterruption();
    // Held by the application, so that a check still running at exit ends
    // before the program does.
    setParent(QCoreApplication::instance());
}

void CheckMd5Worker::run()
{
    bool result = false;
    QFile file(filePath);
    if (file.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Md5);
        constexpr qint64 blockSize = 1 << 20;
        const std::unique_ptr<char[]> block(new char[blockSize]);
        bool readFailed = false;
        while (!isInterruptionRequested()) {
            const qint64 count = file.read(block.get(), blockSize);
            if (count < 0)
                readFailed = true;
            if (count <= 0)
                break;
            hash.addData(block.get(), int(count));
        }
        // An interrupted or failed read never counts as a match.
        if (!readFailed && file.atEnd() && !isInterruptionRequested())
            result = QString::fromLatin1(hash.result().toHex()) == expectedMd5;
    }
    emit resultReady(result);
}
