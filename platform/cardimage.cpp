#include "cardimage.h"

#include <QFile>
#include <QFileInfo>

bool CardImage::hasFamilyId(const QString& path, int fid)
{
    // A pipe or a device would block the poll or never end; only plain files are images.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();

    unsigned char exponents[2];
    if (!file.seek(97) || file.read(reinterpret_cast<char*>(exponents), 2) != 2)
        return false;
    const unsigned shift = unsigned(exponents[0]) + exponents[1];
    // Where a block number lands; past every file for sums no real image has.
    const auto blockOffset = [shift](quint16 block) -> quint64 {
        if (block == 0)
            return 0;
        return shift >= 47 ? ~quint64(0) : quint64(block) << shift;
    };

    if (!file.seek(1024))
        return false;
    char entry[512];
    quint16 firstBlock = 0;
    // The directory ends where the first subfile's data begins: an image
    // without a TYP entry is read no further. Bounded by the size at opening
    // too, so a file that keeps growing still ends.
    quint64 directoryEnd = quint64(size);
    for (qint64 offset = 1024;; offset += 512) {
        if (quint64(offset) + 512 > directoryEnd || file.read(entry, 512) != 512)
            return false;
        const quint16 block = quint16(quint8(entry[32]) | (quint8(entry[33]) << 8));
        if (entry[0] != 0 && entry[9] == 'T' && entry[10] == 'Y' && entry[11] == 'P') {
            firstBlock = block;
            break;
        }
        if (entry[0] != 0 && block != 0 && block != 0xFFFF)
            directoryEnd = qMin(directoryEnd, blockOffset(block));
    }

    const quint64 start = blockOffset(firstBlock);
    if (start > quint64(size) || start + 47 + 2 > quint64(size))
        return false;
    const quint64 position = start + 47;
    unsigned char id[2];
    if (!file.seek(qint64(position)) || file.read(reinterpret_cast<char*>(id), 2) != 2)
        return false;
    return (id[0] | (id[1] << 8)) == fid;
}
