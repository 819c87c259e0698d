/*
 * Runs a local HTTP service that serves a JSON product record, generated downloads and info pages,
 * with faults that tests attach to paths. The constructor creates a loopback QTcpServer whose
 * pending connections each go to a ServiceConnection; buildFiles fills `served` with generated
 * content for the current product, and buildRecord builds the record from the current port and the
 * digests of `served`. answer() turns one Request into a ServiceAnswer: it logs the request, takes
 * a matching fault, picks a body by path, then lets a fault status replace it. setFile,
 * setWrongMd5 and buildRecord all go through applyDigests, which keeps the record's md5 fields in
 * step with `served` and `wrongDigests`.
 */
#include "vendorservice.h"

#include "serviceconnection.h"
#include "servicecontent.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVersionNumber>

namespace {
const QByteArray jsonType = "application/json; charset=utf-8";
const QByteArray textType = "text/plain; charset=utf-8";
const QByteArray htmlType = "text/html; charset=utf-8";

struct CardPart
{
    const char* name;
    int fid;
    const char* imagePath;
};

// Fixed data for one product; mapFolders reads `folders` and `pcFids` by the same index, so
// `pcFids` must have at least as many items as `folders`.
struct ProductData
{
    QString name;
    const char* format;
    int region;
    QVersionNumber latest;
    QVersionNumber sd;
    QList<CardPart> cardParts;
    QStringList folders;      // map folder suffixes, one per family ID in `pcFids`
    QList<int> pcFids;
    bool majorRelease;
    int majorReleaseVersion;
};

// Any value other than ComputerProduct yields the card product; the computer product has no card
// parts, so its record's "subproducts_SD" is an empty array.
ProductData productData(VendorService::Product product)
{
    if (product == VendorService::ComputerProduct)
        return {QStringLiteral("QuarloMaps Pyrenees"), "PC", 4, QVersionNumber(2020, 1, 0), QVersionNumber(2020, 1, 0),
                {}, {QStringLiteral("East"), QStringLiteral("West")}, {7201, 7202}, false, 0};
    return {QStringLiteral("QuarloMaps Alps"), "SD", 3, QVersionNumber(2020, 1, 0), QVersionNumber(2019, 10, 0),
            {{"North", 7101, VendorService::northImagePath}, {"South", 7102, VendorService::southImagePath}},
            {QStringLiteral("North"), QStringLiteral("South")}, {7101, 7102}, true, 2021};
}

// For example, name "QuarloMaps Alps" and suffix "North" give folder "QuarloMaps Alps North.gmap",
// title "QuarloMaps Alps North 2020.1.0" and fid 7101.
QList<ServiceContent::MapFolder> mapFolders(const ProductData& data)
{
    QList<ServiceContent::MapFolder> folders;
    for (int i = 0; i < data.folders.size(); ++i) {
        const QString name = data.name + QLatin1Char(' ') + data.folders.at(i);
        folders.append({name + QStringLiteral(".gmap"), name + QLatin1Char(' ') + data.latest.toString(),
                        data.pcFids.at(i)});
    }
    return folders;
}

QString gpsDataName(const ProductData& data)
{
    return data.name + QStringLiteral(" Huts and Summits");
}

// The information pages the record points at: path and title.
const QList<QPair<const char*, const char*>> pages = {
    {"/pages/changelog.html", "What's new"},
    {"/pages/terms.html", "Terms of use"},
    {"/pages/exchange.html", "Exchange policy"},
    {"/pages/firmware.html", "Updating your GPS firmware"},
    {"/pages/gps-data.html", "Importing additional GPS data"},
    {"/pages/major-release.html", "The new major release"},
};

// Lower-case hex MD5, stored in each File by setFile and copied into the record by applyDigests.
QString digest(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}
}

VendorService::Sizes VendorService::Sizes::small()
{
    Sizes s;
    s.map = 24 * 1024;
    s.cardImage = 16 * 1024;
    s.gpsData = 4 * 1024;
    s.installer = 8 * 1024;
    return s;
}

// The first pair with `key` wins; a missing key gives a null string, so action() is empty for
// requests without one.
QString VendorService::Request::value(const QString& key) const
{
    for (const auto& item : query) {
        if (item.first == key)
            return item.second;
    }
    return QString();
}

VendorService::VendorService(QObject* parent)
    : VendorService(Sizes(), parent)
{
}

VendorService::VendorService(const Sizes& sizes, QObject* parent)
    : QObject(parent), sizes(sizes), server(new QTcpServer(this))
{
    // Registration lets Request travel through queued connections of requestReceived.
    qRegisterMetaType<VendorService::Request>();
    connect(server, &QTcpServer::newConnection, this, [this]() {
        // One newConnection signal can stand for several sockets, so the loop drains all of them.
        while (QTcpSocket* socket = server->nextPendingConnection())
            new ServiceConnection(socket, this);
    });
    // Files come first because buildRecord reads their digests; until listen() succeeds the
    // record's addresses carry port 0.
    buildFiles();
    buildRecord();
}

VendorService::~VendorService() = default;

// Only the loopback address is bound; on failure the record keeps its old addresses.
bool VendorService::listen(quint16 port)
{
    if (!server->listen(QHostAddress::LocalHost, port)) {
        qWarning("VendorService: cannot listen on 127.0.0.1:%u: %s", port, qPrintable(server->errorString()));
        return false;
    }
    // The addresses embed the port, so the record is rebuilt here, which drops any edits made
    // through setRecord.
    buildRecord();
    return true;
}

quint16 VendorService::port() const
{
    return server->serverPort();
}

QUrl VendorService::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

QUrl VendorService::url(const QString& pathAndQuery) const
{
    // Plain string concatenation, so `pathAndQuery` must start with '/'; tolerant mode accepts
    // unencoded characters in it.
    return QUrl(baseUrl().toString() + pathAndQuery, QUrl::TolerantMode);
}

QUrl VendorService::probeUrl() const
{
    return url(QLatin1String(probePath));
}

// Generated paths are overwritten with the new product's content, while files that tests added at
// other paths stay served.
void VendorService::setProduct(Product product)
{
    currentProduct = product;
    buildFiles();
    buildRecord();
}

VendorService::Product VendorService::product() const
{
    return currentProduct;
}

// Each setFile also calls applyDigests for its path; the card images are built for both products,
// and their fids come from these literals rather than from `data`.
void VendorService::buildFiles()
{
    const ProductData data = productData(currentProduct);
    setFile(QLatin1String(mapPath), ServiceContent::mapArchive(mapFolders(data), sizes.map), "application/zip");
    setFile(QLatin1String(northImagePath), cardImage(7101, sizes.cardImage));
    setFile(QLatin1String(southImagePath), cardImage(7102, sizes.cardImage));
    setFile(QLatin1String(gpsDataPath), ServiceContent::gpsDataArchive(gpsDataName(data), sizes.gpsData),
            "application/zip");
    setFile(QLatin1String(installerPath), ServiceContent::installerPackage(sizes.installer));
    for (const auto& page : pages)
        setFile(QLatin1String(page.first), ServiceContent::page(QLatin1String(page.second)), htmlType);
}

// Each call replaces the whole record; md5() of a path that is not served gives an empty string
// here until applyDigests runs.
void VendorService::buildRecord()
{
    const ProductData data = productData(currentProduct);
    const auto address = [this](const char* path) { return url(QLatin1String(path)).toString(); };

    QJsonArray cardParts;
    for (const CardPart& part : data.cardParts) {
        cardParts.append(QJsonObject{{"name", QLatin1String(part.name)},
                                     {"map", address(part.imagePath)},
                                     {"md5", md5(QLatin1String(part.imagePath))},
                                     {"fid", part.fid}});
    }
    QJsonArray fids;
    for (int fid : data.pcFids)
        fids.append(fid);

    // The info-page addresses are taken from `pages` by index, so reordering `pages` changes which
    // key gets which page.
    QJsonObject record{
        {"product_name", data.name},
        {"format", QLatin1String(data.format)},
        {"region_id", data.region},
        {"latest_version_major", data.latest.majorVersion()},
        {"latest_version_minor", data.latest.minorVersion()},
        {"latest_version_update", data.latest.microVersion()},
        {"basecamp_pc_download", address(installerPath)},
        {"basecamp_pc_md5", md5(QLatin1String(installerPath))},
        {"basecamp_mac_download", address(installerPath)},
        {"basecamp_mac_md5", md5(QLatin1String(installerPath))},
        {"sd_version_major", data.sd.majorVersion()},
        {"sd_version_minor", data.sd.minorVersion()},
        {"sd_version_update", data.sd.microVersion()},
        {"subproducts_SD", cardParts},
        {"subproducts_PC", QJsonArray{QJsonObject{
                               {"map", address(mapPath)}, {"md5", md5(QLatin1String(mapPath))}, {"fid", fids}}}},
        {"changelog_url", address(pages.at(0).first)},
        {"terms_of_use_url", address(pages.at(1).first)},
        {"exchange_policy_url", address(pages.at(2).first)},
        {"update_gps_firmware_url", address(pages.at(3).first)},
        {"additional_gps_data_name", gpsDataName(data)},
        {"additional_gps_data_url", address(gpsDataPath)},
        {"additional_gps_data_instructions", address(pages.at(4).first)},
        {"major_product_release_available", data.majorRelease},
        {"major_product_release_url", address(pages.at(5).first)},
        {"major_product_release_version", data.majorReleaseVersion},
    };
    currentRecord = record;
    // Reapplies the wrong digests chosen through setWrongMd5, so they survive product switches and
    // listen().
    applyDigests();
}

// Sets the digests of the record that belong to `onlyPath` (empty: to any served
// file): the file's own, or a wrong one for the paths in `wrongDigests`.
void VendorService::applyDigests(const QString& onlyPath)
{
    // Only the address's path is compared, so host and port do not matter; a path not in `served`
    // keeps whatever digest the record holds. A wrong digest is the MD5 of the file bytes plus
    // "wrong", which is well-formed hex but differs from the file's digest.
    const auto fix = [this, &onlyPath](QJsonObject& object, const char* addressKey, const char* md5Key) {
        const QString path = QUrl(object.value(QLatin1String(addressKey)).toString()).path();
        if (!served.contains(path) || (!onlyPath.isEmpty() && path != onlyPath))
            return;
        object.insert(QLatin1String(md5Key),
                      wrongDigests.contains(path) ? digest(served.value(path).data + "wrong") : md5(path));
    };
    // QJsonArray and QJsonObject hand out copies, so each part is written back with replace and
    // the array reinserted; a missing key ends up as an empty array.
    const auto fixList = [&fix](QJsonObject& record, const char* key) {
        QJsonArray parts = record.value(QLatin1String(key)).toArray();
        for (int i = 0; i < parts.size(); ++i) {
            QJsonObject part = parts.at(i).toObject();
            fix(part, "map", "md5");
            parts.replace(i, part);
        }
        record.insert(QLatin1String(key), parts);
    };
    fixList(currentRecord, "subproducts_SD");
    fixList(currentRecord, "subproducts_PC");
    fix(currentRecord, "basecamp_pc_download", "basecamp_pc_md5");
    fix(currentRecord, "basecamp_mac_download", "basecamp_mac_md5");
}

QJsonObject VendorService::record() const
{
    return currentRecord;
}

// Stored as given; digests in it change only when a later setFile or setWrongMd5 touches a path it
// references.
void VendorService::setRecord(const QJsonObject& record)
{
    currentRecord = record;
}

// The separate flag lets an empty body be served instead of the record.
void VendorService::setRecordBody(const QByteArray& body)
{
    recordBody = body;
    recordBodySet = true;
}

void VendorService::clearRecordBody()
{
    recordBody.clear();
    recordBodySet = false;
}

// Only digests that point at `path` are rewritten; the choice persists in `wrongDigests` across
// rebuilds.
void VendorService::setWrongMd5(const QString& path, bool wrong)
{
    if (wrong)
        wrongDigests.insert(path);
    else
        wrongDigests.remove(path);
    applyDigests(path);
}

void VendorService::setFile(const QString& path, const QByteArray& data, const QByteArray& contentType)
{
    served.insert(path, {data, contentType, digest(data)});
    applyDigests(path);
}

// The record keeps the old digest for `path`, and the path then answers 404.
void VendorService::removeFile(const QString& path)
{
    served.remove(path);
}

QByteArray VendorService::file(const QString& path) const
{
    return served.value(path).data;
}

QString VendorService::md5(const QString& path) const
{
    return served.value(path).md5;
}

QStringList VendorService::files() const
{
    // QHash order is arbitrary, so the list is sorted for stable output.
    QStringList paths = served.keys();
    paths.sort();
    return paths;
}

// Finds the both-methods entry for `key` or appends a default one, so the shorthands merge into a
// single fault and leave method-specific ones alone. The reference stays valid only until `faults`
// changes.
VendorService::Fault& VendorService::faultFor(const QString& key)
{
    for (FaultEntry& entry : faults) {
        if (entry.key == key && entry.fault.method.isEmpty())
            return entry.fault;
    }
    faults.append({key, Fault()});
    return faults.last().fault;
}

// At most one entry per key and method; a match is replaced in place, keeping its position.
void VendorService::setFault(const QString& key, const Fault& fault)
{
    for (FaultEntry& entry : faults) {
        if (entry.key == key && entry.fault.method == fault.method) {
            entry.fault = fault;
            return;
        }
    }
    faults.append({key, fault});
}

// Drops every method's entry for exactly `key`; faults on prefix keys stay.
void VendorService::clearFault(const QString& key)
{
    faults.erase(std::remove_if(faults.begin(), faults.end(), [&key](const FaultEntry& e) { return e.key == key; }),
                 faults.end());
}

void VendorService::clearFaults()
{
    faults.clear();
}

// A count of 0 makes takeFault skip the entry while leaving it in `faults`.
void VendorService::setStatus(const QString& key, int status, int times)
{
    Fault& fault = faultFor(key);
    fault.status = status;
    fault.times = times;
}

void VendorService::setStall(const QString& key, qint64 afterBytes)
{
    Fault& fault = faultFor(key);
    fault.stall = true;
    fault.stallAfter = afterBytes;
}

void VendorService::setDrop(const QString& key, qint64 afterBytes)
{
    faultFor(key).dropAfter = afterBytes;
}

void VendorService::setNoContentLength(const QString& key)
{
    faultFor(key).omitContentLength = true;
}

void VendorService::setThrottle(const QString& key, qint64 bytesPerSecond)
{
    faultFor(key).bytesPerSecond = bytesPerSecond;
}

// The fault's count is left as it was, so by default the redirect answers every request until
// cleared.
void VendorService::setRedirect(const QString& key, const QString& target, int status)
{
    Fault& fault = faultFor(key);
    fault.status = status;
    fault.location = target;
}

// Keys run from most to least specific. For example "/files/north/gmapsupp.img" gives itself,
// "/files/north/", "/files/" and "/"; "/api/v2/?action=get_info" comes first for the API path, and
// the exact path also reappears as its own prefix.
VendorService::Fault VendorService::takeFault(const Request& request)
{
    QStringList keys;
    if (request.path == QLatin1String(apiPath))
        keys << request.path + QStringLiteral("?action=") + request.action();
    keys << request.path;
    for (int slash = request.path.lastIndexOf(QLatin1Char('/')); slash >= 0;
         slash = slash > 0 ? request.path.lastIndexOf(QLatin1Char('/'), slash - 1) : -1)
        keys << request.path.left(slash + 1);

    for (const QString& key : qAsConst(keys)) {
        // A fault for this method comes before one for both.
        for (const QByteArray& method : {request.method, QByteArray()}) {
            for (int i = 0; i < faults.size(); ++i) {
                FaultEntry& entry = faults[i];
                if (entry.key != key || entry.fault.method != method || entry.fault.times == 0)
                    continue;
                const Fault fault = entry.fault;
                // The copy keeps the count from before the decrement; an entry whose count reaches
                // 0 is removed, and -1 is never decremented.
                if (entry.fault.times > 0 && --entry.fault.times == 0)
                    faults.removeAt(i);
                return fault;
            }
        }
    }
    return Fault();
}

// Every request is logged and signalled before any fault or method check.
ServiceAnswer VendorService::answer(const Request& request)
{
    log.append(request);
    emit requestReceived(request);

    ServiceAnswer answer;
    answer.fault = takeFault(request);
    answer.contentType = textType;
    if (request.method != "GET" && request.method != "HEAD") {
        answer.status = 405;
        answer.body = "Method Not Allowed";
    } else if (request.path == QLatin1String(apiPath)) {
        // Actions other than "get_info", including none, are answered with plain "OK".
        if (request.action() != QLatin1String("get_info")) {
            answer.body = "OK";
        } else if (recordBodySet) {
            answer.body = recordBody;
        } else {
            answer.contentType = jsonType;
            answer.body = QJsonDocument(currentRecord).toJson(QJsonDocument::Compact);
        }
    } else if (request.path == QLatin1String(probePath)) {
        answer.contentType = htmlType;
        answer.body = "<html><body>OK</body></html>\n";
    } else if (served.contains(request.path)) {
        const File& file = served[request.path];
        answer.contentType = file.contentType;
        answer.body = file.data;
    } else {
        answer.status = 404;
        answer.body = "Not Found";
    }
    // A fault status replaces the whole answer, even a 404 or 405, while a status of 0 leaves the
    // body alone; other fault fields pass along in answer.fault.
    if (answer.fault.status != 0) {
        answer.status = answer.fault.status;
        answer.contentType = textType;
        answer.body = "Error " + QByteArray::number(answer.status);
        if (!answer.fault.location.isEmpty()) {
            const QString target = answer.fault.location;
            // A target starting with '/' is resolved against this service's base address, and any
            // other target is used as given; the Location is set for any status once a target
            // exists.
            answer.location = (target.startsWith(QLatin1Char('/')) ? url(target) : QUrl(target)).toEncoded();
            answer.body = "Moved to " + answer.location;
        }
    }
    return answer;
}

QList<VendorService::Request> VendorService::requests() const
{
    return log;
}

// The path must match exactly; an empty `action` matches requests with any action or none.
QList<VendorService::Request> VendorService::requests(const QString& path, const QString& action) const
{
    QList<Request> found;
    for (const Request& request : log) {
        if (request.path == path && (action.isEmpty() || request.action() == action))
            found.append(request);
    }
    return found;
}

void VendorService::clearRequests()
{
    log.clear();
}

QByteArray VendorService::cardImage(int fid, qint64 size)
{
    return ServiceContent::cardImage(fid, size);
}

QByteArray VendorService::zip(const QList<QPair<QString, QByteArray>>& entries)
{
    return ServiceContent::zip(entries);
}
