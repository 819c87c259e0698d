// The product record: JSON from the web service, an object or an array of them.
#include "productinfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

namespace {
void parse(const QJsonValue& value)
{
    ProductInfo record;
    try {
        record.setProductInfo(value.toObject());
    } catch (const QString&) {
        // A malformed record is refused with a message; that is the expected way out.
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    if (document.isObject())
        parse(document.object());
    for (const QJsonValue& element : document.array())
        parse(element);
    return 0;
}
