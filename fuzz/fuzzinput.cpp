/*
 * Writes one fuzz input to a named file in the temp directory, replacing any earlier one, and
 * returns its path for the target to read.
 */
#include "fuzzinput.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

QString FuzzInput::write(const uint8_t* data, size_t size, const QString& name)
{
    // A name with a folder part, such as sandbox/archive.bin, needs that folder to exist already.
    // Otherwise the open fails and the run aborts.
    const QString path = QDir::temp().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort(); // a harness fault, not a finding
    return path;
}
