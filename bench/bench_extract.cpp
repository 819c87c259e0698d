// Extraction throughput of QArchive::DiskExtractor on a zip of many map-like
// files, on its own thread and on the caller's.
#include "diskextractor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>

namespace {

bool writeZip(const QString& path, int files, int fileSize)
{
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    bool ok = archive_write_open_filename(writer, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    QByteArray data(fileSize, Qt::Uninitialized);
    for (int i = 0; ok && i < files; ++i) {
        // Half random, half repeated: packs about as well as map tiles do.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(data.data()), fileSize / 8);
        archive_entry* entry = archive_entry_new();
        archive_entry_copy_pathname(entry, QStringLiteral("QuarloMaps/tile%1.img").arg(i).toUtf8().constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, fileSize);
        ok = archive_write_header(writer, entry) == ARCHIVE_OK
             && archive_write_data(writer, data.constData(), size_t(fileSize)) == fileSize;
        archive_entry_free(entry);
    }
    ok = archive_write_close(writer) == ARCHIVE_OK && ok;
    archive_write_free(writer);
    return ok;
}

double run(QCoreApplication& app, const QString& archivePath, const QString& output, bool singleThreaded)
{
    QDir(output).removeRecursively();
    QDir().mkpath(output);
    QArchive::DiskExtractor extractor(archivePath, output, nullptr, singleThreaded);
    QElapsedTimer clock;
    QObject::connect(&extractor, &QArchive::DiskExtractor::finished, &app, [&] { app.exit(0); });
    QObject::connect(&extractor, &QArchive::DiskExtractor::error, &app, [&] { app.exit(1); });
    clock.start();
    extractor.start();
    const int failed = app.exec();
    return failed ? -1 : clock.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int files = argc > 1 ? QByteArray(argv[1]).toInt() : 256;
    const int fileSize = 1024 * 1024;
    QTemporaryDir dir;
    const QString archivePath = dir.filePath(QStringLiteral("map_file.zip"));
    if (!writeZip(archivePath, files, fileSize))
        return 1;
    const double megabytes = double(files) * fileSize / 1e6;
    for (const bool singleThreaded : {false, true}) {
        const double seconds = run(app, archivePath, dir.filePath(QStringLiteral("out")), singleThreaded);
        if (seconds < 0)
            return 1;
        std::printf("extract %d x 1 MiB (%s): %.2f s, %.0f MB/s\n", files,
                    singleThreaded ? "caller's thread" : "own thread", seconds, megabytes / seconds);
    }
    return 0;
}
