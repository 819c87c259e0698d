/*
 * Reads the service's product record from a JSON object into ProductInfo's public fields. Small
 * helpers turn a missing or wrongly typed value into an empty text, 0, false, an empty address or
 * version 0.0.0 instead of failing. Only the two map-part lists are strict: an SD entry that is
 * not an object, or a PC list whose first element is not an object, throws the translated
 * "corrupted" text as a QString. The update flag is worked out last, from the two versions read
 * before it.
 */
#include "productinfo.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

#include <cmath>
#include <limits>

namespace {
// Any value that is not a string gives the fallback, including a missing key or null.
QString toText(const QJsonValue& value, const QString& fallback = QString())
{
    return value.isString() ? value.toString() : fallback;
}

// Only whole numbers that fit an int count; fractions and other types read as 0.
int toInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // Examples: 3.0 gives 3; 3.5 truncates to 3, which differs, so it gives 0; 3e10 is above the
    // int range, so it gives 0; NaN never equals its truncation, so it gives 0.
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

bool toBoolean(const QJsonValue& value)
{
    // Only JSON true counts: the string "true" or the number 1 reads as false.
    return value.isBool() && value.toBool();
}

QUrl toAddress(const QJsonValue& value)
{
    const QString text = toText(value);
    // A missing, empty or non-string value gives an empty QUrl. Tolerant mode lets QUrl correct
    // common mistakes in the text instead of rejecting it.
    return text.isEmpty() ? QUrl() : QUrl(text, QUrl::TolerantMode);
}

QVersionNumber toVersion(const QJsonObject& object, const QString& prefix)
{
    // Example: prefix "latest_version_" reads latest_version_major, latest_version_minor and
    // latest_version_update; {major: 2, minor: 5} with no update gives 2.5.0.
    return QVersionNumber(toInteger(object.value(prefix + QStringLiteral("major"))),
                          toInteger(object.value(prefix + QStringLiteral("minor"))),
                          toInteger(object.value(prefix + QStringLiteral("update"))));
}

QString corrupted()
{
    return QObject::tr("Corrupted product info detected");
}
}

ProductInfo::ProductInfo() = default;

ProductInfo::~ProductInfo() = default;

void ProductInfo::setProductInfo(const QJsonObject& object)
{
    productName = toText(object.value(QStringLiteral("product_name")));
    // A missing or non-string "format" falls back to "SD". Only a string other than exactly "SD"
    // marks a computer product, so "sd" in lower case counts as one.
    pcFormat = toText(object.value(QStringLiteral("format")), QStringLiteral("SD")) != QLatin1String("SD");
    regionId = toInteger(object.value(QStringLiteral("region_id")));
    latestVersion = toVersion(object, QStringLiteral("latest_version_"));
    baseCampPcDownload = toAddress(object.value(QStringLiteral("basecamp_pc_download")));
    baseCampPcMd5 = toText(object.value(QStringLiteral("basecamp_pc_md5")));
    baseCampMacDownload = toAddress(object.value(QStringLiteral("basecamp_mac_download")));
    baseCampMacMd5 = toText(object.value(QStringLiteral("basecamp_mac_md5")));
    sdVersion = toVersion(object, QStringLiteral("sd_version_"));

    // A missing or non-array key reads as an empty array, and then no parts are added.
    const QJsonArray sdParts = object.value(QStringLiteral("subproducts_SD")).toArray();
    for (const QJsonValue& element : sdParts) {
        if (!element.isObject())
            throw corrupted();
        const QJsonObject part = element.toObject();
        // Each part is appended first and then filled in place through the reference to the last
        // element.
        subproductsSD.append(TSubproductSD());
        TSubproductSD& last = subproductsSD.last();
        last.name = toText(part.value(QStringLiteral("name")));
        last.mapUrl = toAddress(part.value(QStringLiteral("map")));
        last.md5 = toText(part.value(QStringLiteral("md5")));
        last.fid = toInteger(part.value(QStringLiteral("fid")));
    }

    const QJsonArray pcParts = object.value(QStringLiteral("subproducts_PC")).toArray();
    // Only the first element of the PC list is read; any later elements are ignored.
    if (!pcParts.isEmpty()) {
        if (!pcParts.first().isObject())
            throw corrupted();
        const QJsonObject part = pcParts.first().toObject();
        subproductPC.mapUrl = toAddress(part.value(QStringLiteral("map")));
        subproductPC.md5 = toText(part.value(QStringLiteral("md5")));
        const QJsonValue fid = part.value(QStringLiteral("fid"));
        // fid may be one number or an array of them. Each element goes through toInteger, so [12,
        // "x"] gives the ids 12 and 0.
        if (fid.isArray()) {
            const QJsonArray fids = fid.toArray();
            for (const QJsonValue& id : fids)
                subproductPC.fids.append(toInteger(id));
        } else {
            subproductPC.fids.append(toInteger(fid));
        }
    }

    changelogUrl = toAddress(object.value(QStringLiteral("changelog_url")));
    termsOfUseUrl = toAddress(object.value(QStringLiteral("terms_of_use_url")));
    exchangePolicyUrl = toAddress(object.value(QStringLiteral("exchange_policy_url")));
    updateGpsFirmwareUrl = toAddress(object.value(QStringLiteral("update_gps_firmware_url")));
    additionalGpsDataName = toText(object.value(QStringLiteral("additional_gps_data_name")));
    additionalGpsDataUrl = toAddress(object.value(QStringLiteral("additional_gps_data_url")));
    additionalGpsDataInstructions = toAddress(object.value(QStringLiteral("additional_gps_data_instructions")));
    majorProductReleaseAvailable = toBoolean(object.value(QStringLiteral("major_product_release_available")));
    majorProductReleaseUrl = toAddress(object.value(QStringLiteral("major_product_release_url")));
    majorProductReleaseVersion = toInteger(object.value(QStringLiteral("major_product_release_version")));
    // Example: latest 2.5.0 against sd 2.4.9 compares above 0, so this is true. With no sd_version
    // keys, the SD version is 0.0.0, so any non-zero latest version also sets it.
    sdUpdateAvailable = QVersionNumber::compare(latestVersion, sdVersion) > 0;
}
