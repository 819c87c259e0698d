// Makes the benchmark's inputs in a folder, each only when missing:
// random.bin (1 GiB of random bytes), maps-deflate.zip and maps-stored.zip
// (the same map-like tree of a few thousand files in nested folders, about
// 900 MiB unpacked) and maps.size (the unpacked byte count).
// Usage: bench_inputs FOLDER
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>

namespace {

// 6 × 30 × 30 gives 5400 tiles plus 187 folder entries. Tiles average about 168 KiB, about 886 MiB
// in all.
const int products = 6;
const int regionsPerProduct = 30;
const int tilesPerRegion = 30;

bool writeRandomFile(const QString& path, qint64 size)
{
    // QSaveFile replaces the path only on commit, so an interrupted run leaves no file for the
    // exists check in main to skip.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Fixed seed: the same bytes on every run.
    QRandomGenerator random(1);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 written = 0; written < size; written += block.size()) {
        // fillRange counts 32-bit words, so 262144 words fill the 1 MiB block; 1 GiB is exactly
        // 1024 blocks.
        random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        if (file.write(block) != block.size())
            return false;
    }
    return file.commit();
}

// Four bits of entropy a byte: packs to a little over half, with real work
// for inflate, about as map tiles do.
void fillTile(QRandomGenerator& random, QByteArray* data)
{
    // One 32-bit draw fills four bytes, which is why tile sizes are rounded down to a multiple of
    // 4 before this runs.
    for (int i = 0; i + 4 <= data->size(); i += 4) {
        const quint32 bits = random.generate();
        for (int j = 0; j < 4; ++j)
            (*data)[i + j] = char('A' + ((bits >> (8 * j)) & 0x0F));
    }
}

// A null data pointer makes a directory entry: mode 0755, size zero and no data written.
bool addEntry(archive* writer, const QByteArray& name, const QByteArray* data)
{
    archive_entry* entry = archive_entry_new();
    archive_entry_copy_pathname(entry, name.constData());
    archive_entry_set_filetype(entry, data ? AE_IFREG : AE_IFDIR);
    archive_entry_set_perm(entry, data ? 0644 : 0755);
    archive_entry_set_size(entry, data ? data->size() : 0);
    // Every entry gets the same fixed time.
    archive_entry_set_mtime(entry, 1700000000, 0);
    bool ok = archive_write_header(writer, entry) == ARCHIVE_OK;
    if (ok && data)
        ok = archive_write_data(writer, data->constData(), size_t(data->size())) == data->size();
    // The entry is freed whether the header and data writes succeeded or not.
    archive_entry_free(entry);
    return ok;
}

qint64 writeMaps(const QString& path, const char* compression)
{
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    archive_write_set_format_option(writer, "zip", "compression", compression);
    // Written under a .part name and renamed only after a clean close.
    bool ok = archive_write_open_filename(writer, QFile::encodeName(path + QStringLiteral(".part")).constData())
              == ARCHIVE_OK;
    // Each call starts its own generator with seed 2, so the deflate and stored archives hold
    // identical tiles and the same total.
    QRandomGenerator random(2);
    QByteArray data;
    qint64 total = 0;
    ok = ok && addEntry(writer, "QuarloMaps/", nullptr);
    for (int p = 0; ok && p < products; ++p) {
        const QByteArray product = "QuarloMaps/Product" + QByteArray::number(p) + '/';
        ok = addEntry(writer, product, nullptr);
        for (int r = 0; ok && r < regionsPerProduct; ++r) {
            const QByteArray region = product + "Region" + QByteArray::number(r) + '/';
            ok = addEntry(writer, region, nullptr);
            for (int t = 0; ok && t < tilesPerRegion; ++t) {
                // Sizes fall in [16 KiB, 320 KiB). Masking with ~3 rounds down, so 70003 becomes
                // 70000.
                data.resize(int(random.bounded(16 * 1024, 320 * 1024)) & ~3);
                fillTile(random, &data);
                total += data.size();
                ok = addEntry(writer, region + QByteArray::number(63240000 + t) + ".img", &data);
            }
        }
    }
    // Close runs even after a failed step. The archive counts as good only if both the close and
    // every earlier step succeeded.
    ok = archive_write_close(writer) == ARCHIVE_OK && ok;
    archive_write_free(writer);
    ok = ok && QFile::rename(path + QStringLiteral(".part"), path);
    // Returns -1 on failure, since a real total is never negative.
    return ok ? total : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_inputs FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    const QString random = folder.filePath(QStringLiteral("random.bin"));
    if (!QFile::exists(random) && !writeRandomFile(random, qint64(1) << 30))
        return 1;
    qint64 unpacked = 0;
    for (const char* compression : {"deflate", "store"}) {
        const QString zip = folder.filePath(QStringLiteral("maps-%1.zip").arg(QLatin1String(compression)));
        if (QFile::exists(zip))
            continue;
        std::printf("making %s\n", qPrintable(zip));
        std::fflush(stdout);
        unpacked = writeMaps(zip, compression);
        if (unpacked < 0)
            return 1;
    }
    // maps.size is written only when this run made a zip. Both archives give the same total, so
    // either one's count serves.
    if (unpacked > 0) {
        QFile size(folder.filePath(QStringLiteral("maps.size")));
        if (!size.open(QIODevice::WriteOnly) || size.write(QByteArray::number(unpacked) + '\n') < 0)
            return 1;
    }
    return 0;
}
