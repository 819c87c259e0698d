#include "plistreader.h"

#include <QFile>

#include <plist/plist.h>

#include <memory>

namespace {
// Bundle property lists are a few kilobytes; anything far larger is not one.
constexpr qint64 maximumSize = 16 * 1024 * 1024;

struct PlistFree
{
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;
}

QString PlistReader::stringValue(const QString& plistPath, const QString& key)
{
    QFile file(plistPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Only what the file holds is allocated; a device or pipe reports size 0.
    const qint64 size = file.size();
    if (size <= 0 || size > maximumSize)
        return QString();
    const QByteArray data = file.read(size);
    if (data.isEmpty())
        return QString();

    plist_t parsed = nullptr;
    plist_from_memory(data.constData(), static_cast<uint32_t>(data.size()), &parsed);
    const PlistPtr root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return QString();

    const plist_t item = plist_dict_get_item(root.get(), key.toUtf8().constData());
    if (!item || plist_get_node_type(item) != PLIST_STRING)
        return QString();
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(item, &length);
    return text ? QString::fromUtf8(text, static_cast<int>(length)) : QString();
}
