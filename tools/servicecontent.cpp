/*
 * Builds the vendor service's generated content from seeded noise, so equal arguments give equal
 * filler, and archive entries share one fixed time. zip writes entries through libarchive into a
 * QByteArray. mapArchive and gpsDataArchive fill zip with generated files. cardImage lays out a
 * disk image with a three-entry directory followed by noise filler. installerPackage and page give
 * a package and an HTML page.
 */
#include "servicecontent.h"

#include <QtEndian>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {
// 2020-01-01: fixed entry times keep archives byte-identical between runs.
const time_t entryTime = 1577836800;

// Image layout: directory from 1024, entries of 512 bytes.
const int directoryOffset = 1024;
const int entrySize = 512;
// Each directory entry lists up to 240 block numbers, which bounds how many blocks one subfile can
// use.
const int blocksPerEntry = 240;
const int typHeaderLength = 0x5B;

quint64 fnv1a(const QByteArray& data)
{
    quint64 hash = 14695981039346656037ull;
    for (char c : data) {
        hash ^= quint8(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Rounds up to a multiple of unit: roundUp(91, 512) = 512, roundUp(2560, 1024) = 3072, and
// roundUp(0, u) = 0.
qint64 roundUp(qint64 value, qint64 unit)
{
    return (value + unit - 1) / unit * unit;
}

// These writers fill bytes in place; the range must already lie inside data, since nothing is
// grown.
void put16(QByteArray& data, qint64 offset, quint16 value)
{
    qToLittleEndian(value, data.data() + offset);
}

void put32(QByteArray& data, qint64 offset, quint32 value)
{
    qToLittleEndian(value, data.data() + offset);
}

void putText(QByteArray& data, qint64 offset, const QByteArray& text)
{
    std::copy(text.begin(), text.end(), data.begin() + offset);
}

// One directory entry: flag, name, type, size, and the list of blocks it uses.
void putEntry(QByteArray& image, int index, const QByteArray& name, const QByteArray& type,
              quint32 size, bool headerEntry, qint64 firstBlock, qint64 blockCount)
{
    // Entry i starts at 1024 + 512 × i, so the three entries end at 2560.
    const qint64 at = directoryOffset + qint64(index) * entrySize;
    image[int(at)] = 1;
    // Name and type are padded with blanks or cut to 8 and 3 bytes.
    putText(image, at + 0x01, name.leftJustified(8, ' ', true));
    putText(image, at + 0x09, type.leftJustified(3, ' ', true));
    put32(image, at + 0x0C, size);
    image[int(at + 0x10)] = headerEntry ? 3 : 0;
    // 240 little-endian block numbers from 0x20 take 480 bytes, up to the entry's end at 0x200;
    // used slots count up from firstBlock, and the rest hold 0xFFFF.
    for (int i = 0; i < blocksPerEntry; ++i)
        put16(image, at + 0x20 + 2 * i, i < blockCount ? quint16(firstBlock + i) : 0xFFFF);
}

la_ssize_t appendToArray(struct archive*, void* client, const void* buffer, size_t length)
{
    // Keeps every byte and reports the full length, so libarchive never sees a short write.
    static_cast<QByteArray*>(client)->append(static_cast<const char*>(buffer), int(length));
    return la_ssize_t(length);
}

struct ArchiveWriteDeleter
{
    void operator()(struct archive* a) const { archive_write_free(a); }
};
struct EntryDeleter
{
    void operator()(struct archive_entry* e) const { archive_entry_free(e); }
};
}

QByteArray ServiceContent::noise(const QByteArray& seed, qint64 size)
{
    QByteArray data(int(size), Qt::Uninitialized);
    // Or-ing in 1 keeps the state nonzero, since xorshift started from zero stays zero.
    quint64 state = fnv1a(seed) | 1;
    for (int i = 0; i < data.size(); i += 8) {
        // xorshift64*
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        const quint64 word = state * 2685821657736338717ull;
        // Each word gives 8 bytes, low byte first, and the last word is cut short when size is not
        // a multiple of 8.
        for (int k = 0; k < 8 && i + k < data.size(); ++k)
            data[i + k] = char(word >> (8 * k));
    }
    return data;
}

QByteArray ServiceContent::zip(const QList<Entry>& entries)
{
    QByteArray out;
    std::unique_ptr<struct archive, ArchiveWriteDeleter> a(archive_write_new());
    // One byte per last block stops libarchive from padding the output.
    if (archive_write_set_format_zip(a.get()) != ARCHIVE_OK
        || archive_write_set_bytes_in_last_block(a.get(), 1) != ARCHIVE_OK
        || archive_write_open2(a.get(), &out, nullptr, appendToArray, nullptr, nullptr) != ARCHIVE_OK) {
        qWarning("ServiceContent: cannot start a ZIP archive: %s", archive_error_string(a.get()));
        return {};
    }
    for (const Entry& item : entries) {
        const bool folder = item.first.endsWith(QLatin1Char('/'));
        std::unique_ptr<struct archive_entry, EntryDeleter> entry(archive_entry_new());
        archive_entry_set_pathname_utf8(entry.get(), item.first.toUtf8().constData());
        archive_entry_set_filetype(entry.get(), folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry.get(), folder ? 0755 : 0644);
        archive_entry_set_size(entry.get(), folder ? 0 : item.second.size());
        archive_entry_set_mtime(entry.get(), entryTime, 0);
        // Warnings are accepted; only worse results give up, returning an empty array like the
        // other failures.
        if (archive_write_header(a.get(), entry.get()) < ARCHIVE_WARN
            || (!folder && !item.second.isEmpty()
                && archive_write_data(a.get(), item.second.constData(), size_t(item.second.size())) < 0)) {
            qWarning("ServiceContent: cannot write %s: %s", qPrintable(item.first), archive_error_string(a.get()));
            return {};
        }
    }
    // Closing writes the ZIP central directory, so out is complete only after it.
    if (archive_write_close(a.get()) != ARCHIVE_OK) {
        qWarning("ServiceContent: cannot finish a ZIP archive: %s", archive_error_string(a.get()));
        return {};
    }
    return out;
}

QByteArray ServiceContent::cardImage(int fid, qint64 size)
{
    // The smallest block size whose 240 block numbers per entry cover the filler.
    const qint64 directoryEnd = directoryOffset + 3 * entrySize;
    // For size 1 << 20, block 512 needs 2042 filler blocks, 1024 needs 1020, 2048 needs 509, 4096
    // needs 254 and 8192 needs 126, so exponent 13 is chosen; data starts at 8192, the filler at
    // 16384, and the image is exactly 1,048,576 bytes.
    int exponent = 9;
    qint64 block = 0, dataStart = 0, fillerStart = 0, fillerLength = 0;
    for (;; ++exponent) {
        block = qint64(1) << exponent;
        dataStart = roundUp(directoryEnd, block);
        fillerStart = dataStart + roundUp(typHeaderLength, block);
        // A size at or below fillerStart gives no filler, and the image is then longer than asked:
        // size 0 yields 3072 bytes.
        fillerLength = qMax<qint64>(0, size - fillerStart);
        if (roundUp(fillerLength, block) / block <= blocksPerEntry)
            break;
    }

    QByteArray image(int(fillerStart), '\0');
    putText(image, 0x10, QByteArrayLiteral("DSKIMG"));
    putText(image, 0x41, QByteArrayLiteral("GARMIN"));
    putText(image, 0x49, QByteArrayLiteral("QuarloMaps card").leftJustified(20, ' '));
    image[0x61] = char(9);
    // Stores the block size as its exponent above 9, so 8192 gives 4.
    image[0x62] = char(exponent - 9);
    image[0x1FE] = char(0x55);
    image[0x1FF] = char(0xAA);

    // The fid is cut to 16 bits and zero-padded: 1234 gives "00001234".
    const QByteArray name = QByteArray::number(quint16(fid)).rightJustified(8, '0');
    // Entry 0 covers everything before the data, with size dataStart; entry 1 gets one block for
    // the TYP header, and entry 2 gets the filler's blocks starting right after it.
    putEntry(image, 0, QByteArray(), QByteArray(), quint32(dataStart), true, 0, dataStart / block);
    putEntry(image, 1, name, QByteArrayLiteral("TYP"), typHeaderLength, false, dataStart / block, 1);
    putEntry(image, 2, name, QByteArrayLiteral("RGN"), quint32(fillerLength), false, fillerStart / block,
             roundUp(fillerLength, block) / block);

    // TYP subfile: common header, then the family and product IDs.
    put16(image, dataStart, typHeaderLength);
    putText(image, dataStart + 0x02, QByteArrayLiteral("GARMIN TYP"));
    image[int(dataStart + 0x0C)] = 1;
    put16(image, dataStart + 0x0E, 120);
    image[int(dataStart + 0x11)] = 1;
    put16(image, dataStart + 0x15, 1252);
    put16(image, dataStart + 0x2F, quint16(fid));
    put16(image, dataStart + 0x31, 1);

    // Seeded by the subfile name, so one fid always gets the same filler.
    image += noise("RGN" + name, fillerLength);
    return image;
}

QByteArray ServiceContent::infoXml(const MapFolder& folder)
{
    const QString id = QString::number(folder.fid);
    // The product is the name up to its first '.', so "Alps.gmap" gives "Alps"; product and title
    // are HTML-escaped.
    const QString product = folder.name.section(QLatin1Char('.'), 0, 0);
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<MapProduct xmlns=\"http://www.garmin.com/xmlschemas/MapProduct/v1\">\n"
               "  <Name>%1</Name>\n"
               "  <ID>%2</ID>\n"
               "  <SubProduct>\n"
               "    <Name>%3</Name>\n"
               "    <ID>%2</ID>\n"
               "    <Directory>Product1</Directory>\n"
               "  </SubProduct>\n"
               "</MapProduct>\n")
        .arg(product.toHtmlEscaped(), id, folder.title.toHtmlEscaped())
        .toUtf8();
}

QByteArray ServiceContent::mapArchive(const QList<MapFolder>& folders, qint64 size)
{
    QList<Entry> entries;
    // Size is split evenly between the folders, less 4096 each and at least 1024, so 10 MiB over 2
    // folders gives 5,238,784 bytes per image; no folders give an archive with no entries.
    const qint64 share = folders.isEmpty() ? 0 : qMax<qint64>(1024, size / folders.size() - 4096);
    for (const MapFolder& folder : folders) {
        const QString root = folder.name + QLatin1Char('/');
        const QString id = QString::number(folder.fid);
        // Five entries per folder: the folder, Info.xml, Product1/, the .tdb and the image named
        // after the fid plus "0001".
        entries << Entry(root, {}) << Entry(root + QStringLiteral("Info.xml"), infoXml(folder))
                << Entry(root + QStringLiteral("Product1/"), {})
                << Entry(root + QStringLiteral("Product1/%1.tdb").arg(id), noise("TDB" + id.toUtf8(), 2048))
                << Entry(root + QStringLiteral("Product1/") + id + QStringLiteral("0001.img"), noise("IMG" + id.toUtf8(), share));
    }
    return zip(entries);
}

QByteArray ServiceContent::gpsDataArchive(const QString& folder, qint64 size)
{
    // Waypoints are added while the text is shorter than size / 2, so each of the two files runs a
    // little past half of size; a size under twice the opening lines gives no waypoints.
    const auto gpx = [size](const char* kind, int salt) {
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<gpx version=\"1.1\" creator=\"QuarloMaps\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
        for (int i = 0; text.size() < size / 2; ++i) {
            // Latitudes stay within 45.000–45.999 and longitudes within 6.000–7.998; i = 0 with
            // salt 1 gives 45.001 and 6.002.
            const double lat = 45.0 + ((i * 37 + salt) % 1000) / 1000.0;
            const double lon = 6.0 + ((i * 53 + salt) % 1000) / 500.0;
            text += QStringLiteral("  <wpt lat=\"%1\" lon=\"%2\"><name>%3 %4</name></wpt>\n")
                        .arg(lat, 0, 'f', 5).arg(lon, 0, 'f', 5).arg(QLatin1String(kind)).arg(i + 1)
                        .toUtf8();
        }
        return text + "</gpx>\n";
    };
    const QString root = folder + QLatin1Char('/');
    return zip({Entry(root, {}),
                Entry(root + QStringLiteral("Huts.gpx"), gpx("Hut", 1)),
                Entry(root + QStringLiteral("Summits.gpx"), gpx("Summit", 7)),
                Entry(root + QStringLiteral("POI/"), {}),
                Entry(root + QStringLiteral("POI/Viewpoints.csv"),
                      "6.86470,45.83260,\"Viewpoint 1\"\n7.65860,45.97640,\"Viewpoint 2\"\n")});
}

QByteArray ServiceContent::installerPackage(qint64 size)
{
    // Seeded by a fixed name, so every package of one size has the same bytes.
    QByteArray data = noise("install_basecamp.pkg", size);
    // A package starts with its archive signature.
    const QByteArray magic("xar!");
    // Only the first four bytes are replaced, fewer when size is below 4.
    std::copy(magic.begin(), magic.begin() + qMin<int>(magic.size(), data.size()), data.begin());
    return data;
}

QByteArray ServiceContent::page(const QString& title)
{
    // The escaped title fills both the page title and the heading.
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body><h1>%1</h1></body></html>\n")
        .arg(title.toHtmlEscaped())
        .toUtf8();
}
