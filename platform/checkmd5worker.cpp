#include "checkmd5worker.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

namespace {

// libcrypto's MD5 keeps up with md5sum where QCryptographicHash falls behind.
// A block that stays in the processor's cache between read and hash: 64 KiB
// hashed a quarter faster than 128 KiB or 1 MiB here.
constexpr size_t blockSize = 64 * 1024;

struct DigestDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// The file's MD5 as lower-case hex; empty when the file cannot be read to its
// end or `interrupted` turns true first.
QString fileMd5(const QString& path, const std::function<bool()>& interrupted)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString();
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    const std::unique_ptr<EVP_MD_CTX, DigestDeleter> context(EVP_MD_CTX_new());
    bool ok = context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1;
    const std::unique_ptr<char[]> block(new char[blockSize]);
    while (ok) {
        if (interrupted()) {
            ok = false;
            break;
        }
        const ssize_t count = read(fd, block.get(), blockSize);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        ok = EVP_DigestUpdate(context.get(), block.get(), size_t(count)) == 1;
    }
    close(fd);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!ok || EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return QString();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
}

} // namespace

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
    // An interrupted or failed read never counts as a match.
    const QString digest = fileMd5(filePath, [this] { return isInterruptionRequested(); });
    emit resultReady(!digest.isEmpty() && digest == expectedMd5);
}
