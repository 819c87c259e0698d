// The archive extractor, into a fresh folder: whatever the archive holds,
// nothing may appear beside that folder and no link may lead out of it.
#include "diskextractor.h"
#include "fuzzinput.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {
// Every file of a run lives under one fixed folder in the temp directory, which is rebuilt for
// each input.
QString sandbox()
{
    return QDir::temp().filePath(QStringLiteral("sandbox"));
}

// Aborting turns an escape into a crash that the fuzzer records, with the offending path printed
// first.
void fail(const QString& what)
{
    std::fprintf(stderr, "extractor escaped its folder: %s\n", qPrintable(what));
    std::abort();
}

// Entries may come without any permission for their owner; give them back so
// the folder can be emptied for the next input.
void removeTree(const QString& path)
{
    const QFileInfo info(path);
    // Links are removed as entries and never followed, so cleanup stays inside the sandbox.
    if (info.isDir() && !info.isSymLink()) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QFileInfoList entries =
            QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo& entry : entries)
            removeTree(entry.filePath());
        QDir().rmdir(path);
    } else {
        QFile::remove(path);
    }
}

void checkLinks(const QString& folder, const QString& root)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink()) {
            // A link passes when its cleaned target is the root or starts with root plus a slash.
            // For example, with root /tmp/sandbox/out, a link to /tmp/sandbox/outside fails even
            // though it shares the prefix.
            const QString target = QDir::cleanPath(entry.symLinkTarget());
            if (target != root && !target.startsWith(root + QLatin1Char('/')))
                fail(entry.filePath() + QStringLiteral(" -> ") + target);
        } else if (entry.isDir()) {
            checkLinks(entry.filePath(), root);
        }
    }
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QDir box(sandbox());
    const QString out = box.filePath(QStringLiteral("out"));
    const QString outside = box.filePath(QStringLiteral("outside"));
    removeTree(box.path());
    if (!QDir().mkpath(out) || !QDir().mkpath(outside))
        std::abort();
    const QString archive = FuzzInput::write(data, size, QStringLiteral("sandbox/archive.bin"));
    // The canonical extraction folder is both the destination and the prefix that link targets are
    // checked against.
    const QString root = QFileInfo(out).canonicalFilePath();

    // The extractor reports through signals, so a local event loop waits until it emits either
    // finished or error.
    QEventLoop loop;
    auto* extractor = new QArchive::DiskExtractor(archive, root, nullptr, true);
    QObject::connect(extractor, &QArchive::DiskExtractor::finished, &loop, &QEventLoop::quit);
    QObject::connect(extractor, &QArchive::DiskExtractor::error, &loop, &QEventLoop::quit);
    extractor->start();
    loop.exec();
    delete extractor;

    // entryList sorts by name by default, so the check needs exactly these three names in this
    // order. Any extra entry beside out fails the run.
    const QStringList beside = box.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (beside != QStringList{QStringLiteral("archive.bin"), QStringLiteral("out"), QStringLiteral("outside")})
        fail(beside.join(QLatin1Char(' ')));
    // outside is a decoy folder next to out. Anything written into it means a path climbed out of
    // out and back down.
    if (!QDir(outside).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        fail(outside);
    checkLinks(root, root);
    return 0;
}
