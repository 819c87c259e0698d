/*
 * Parses the kernel's mount table and swap list into plain values. readAll() pulls a procfs file
 * in whole, and unescape() turns the table's octal escapes back into bytes. parse() builds one
 * volume per well-formed mountinfo line, and swapDevices() resolves each listed swap path to the
 * device number that holds it.
 */
#include "mounttable.h"

#include <QFile>
#include <QPair>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
// The table writes space, tab, newline and backslash in names as \ooo.
QByteArray unescape(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        // Needs three digits after the backslash, so "\040" becomes a space; a backslash too near
        // the end, or not followed by an octal number below 256, is copied as it is.
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return out;
}

QByteArray readAll(const QString& path)
{
    // procfs files report size 0: read until the end instead of by size.
    QFile file(path);
    // A file that cannot be opened gives empty data, which parse() and swapDevices() turn into an
    // empty list.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data;
    char chunk[16384];
    qint64 n;
    while ((n = file.read(chunk, sizeof chunk)) > 0)
        data.append(chunk, int(n));
    return data;
}
}

QList<MountedVolume> MountTable::read(const QString& mountInfoPath)
{
    return parse(readAll(mountInfoPath));
}

QList<MountedVolume> MountTable::parse(const QByteArray& mountInfo)
{
    // id parent MAJ:MIN root mount-point options [optional...] - type source super-options
    QList<MountedVolume> volumes;
    for (const QByteArray& line : mountInfo.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const int separator = fields.indexOf("-");
        // The "-" must come after the six fixed fields and be followed by type and source; other
        // lines, such as the empty one after the last newline, are skipped.
        if (fields.size() < 6 || separator < 6 || separator + 2 >= fields.size())
            continue;
        const QList<QByteArray> numbers = fields.at(2).split(':');
        bool majorOk = false, minorOk = false;
        MountedVolume volume;
        if (numbers.size() == 2) {
            volume.majorNumber = numbers.at(0).toUInt(&majorOk);
            volume.minorNumber = numbers.at(1).toUInt(&minorOk);
        }
        // A line whose MAJ:MIN field is not two numbers is skipped, so every volume returned
        // carries a known device number.
        if (!majorOk || !minorOk)
            continue;
        volume.rootPath = QFile::decodeName(unescape(fields.at(4)));
        volume.readOnly = fields.at(5).split(',').contains("ro");
        volume.fileSystemType = unescape(fields.at(separator + 1));
        volume.device = unescape(fields.at(separator + 2));
        volume.valid = volume.ready = true;
        volumes.append(volume);
    }
    return volumes;
}

QList<QPair<quint32, quint32>> MountTable::swapDevices(const QString& swapsPath)
{
    QList<QPair<quint32, quint32>> devices;
    const QList<QByteArray> lines = readAll(swapsPath).split('\n');
    for (int i = 1; i < lines.size(); ++i) { // the first line names the columns
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        if (fields.size() < 2)
            continue;
        struct stat info;
        if (::stat(unescape(fields.at(0)).constData(), &info) != 0)
            continue;
        // A swap partition names its own device in st_rdev; a swap file gives the device of the
        // file system that holds it in st_dev.
        const dev_t device = S_ISBLK(info.st_mode) ? info.st_rdev : info.st_dev;
        devices.append({major(device), minor(device)});
    }
    return devices;
}
