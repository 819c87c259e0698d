/*
 * Exercises VendorService, a local HTTP server, through a real QNetworkAccessManager. Each test
 * starts a new server, sends requests and compares status, headers and bytes with what the server
 * says it serves. Fetch wraps one reply and collects its body as it arrives. The helpers below it
 * read a card image, unpack a zip and parse an Info.xml, so the record's addresses, digests and
 * family IDs can be checked against the files themselves. Other tests switch on the server's
 * faults (set statuses, dropped or stalled connections, throttling, missing lengths, replaced
 * record bodies, wrong digests) and check that each one affects only what it was set for.
 */
#include "productinfo.h"
#include "testsupport.h"
#include "vendorservice.h"
#include "webservice.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QXmlStreamReader>
#include <QtEndian>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {
using Query = QList<QPair<QString, QString>>;

// One request and what came back, read as it arrives.
class Fetch
{
public:
    // The request is sent at once. Only "HEAD" gets special handling; any other method string
    // becomes a GET.
    Fetch(QNetworkAccessManager* nam, const QUrl& url, const QByteArray& method = "GET",
          const QList<QPair<QByteArray, QByteArray>>& headers = {})
    {
        QNetworkRequest request(url);
        // AlwaysNetwork makes every answer come from the server and never from a cache, so
        // repeated requests after a fault change really reach the server.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        // Pipelining is allowed, so several requests may share one connection.
        request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
        for (const auto& header : headers)
            request.setRawHeader(header.first, header.second);
        reply = method == "HEAD" ? nam->head(request) : nam->get(request);
        // Appends each chunk as it arrives and counts the signals, which the throttle test uses to
        // see the body arrive in steps. The reply is the context object, so the connection ends
        // with the reply.
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [this]() {
            body += reply->readAll();
            ++chunks;
        });
    }
    Fetch(const Fetch&) = delete;
    Fetch& operator=(const Fetch&) = delete;
    ~Fetch()
    {
        // Disconnecting first stops the lambda, which captures this, from running on a destroyed
        // Fetch while the abort is processed.
        QObject::disconnect(reply, nullptr, nullptr, nullptr);
        reply->abort();
        reply->deleteLater();
    }

    // Returns true if the reply ends within ms. After a timeout, whatever has arrived so far stays
    // in body, which the stall test compares.
    bool wait(int ms = 10000)
    {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // The finished signal may have fired before the spy existed, so isFinished is checked
        // first.
        const bool ok = reply->isFinished() || finished.wait(ms);
        // Picks up bytes that arrived after the last readyRead.
        if (reply->isOpen())
            body += reply->readAll();
        return ok;
    }
    int status() const { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }

    QNetworkReply* reply;
    QByteArray body;
    int chunks = 0;   // readyRead signals
};

// Family ID check of a card image, read the way the card page reads it.
bool imageCarriesFid(const QByteArray& image, int fid)
{
    // Reads two bytes at offset 97 and adds them into a shift. It then walks 512-byte entries from
    // offset 1024 until one has a non-zero first byte and TYP at bytes 9 to 11. That entry's
    // little-endian word at byte 32, shifted left, plus 47 is where the two-byte ID is read.
    QBuffer file;
    file.setData(image);
    file.open(QIODevice::ReadOnly);
    char exponents[2];
    if (!file.seek(97) || file.read(exponents, 2) != 2)
        return false;
    const int shift = quint8(exponents[0]) + quint8(exponents[1]);
    // Shifts above 40 end the check as not found, which keeps the shifted offset well inside
    // qint64.
    if (shift > 40 || !file.seek(1024))
        return false;
    for (;;) {
        const QByteArray entry = file.read(512);
        // Running out of whole entries without a match means no ID was found.
        if (entry.size() < 512)
            return false;
        if (entry.at(0) != 0 && entry.mid(9, 3) == "TYP") {
            const qint64 first = qFromLittleEndian<quint16>(entry.constData() + 32);
            // For example, bytes 9 and 0 give shift 9, and a word of 3 gives (3 << 9) + 47 = 1583.
            if (!file.seek((first << shift) + 47))
                return false;
            const QByteArray value = file.read(2);
            return value.size() == 2 && qFromLittleEndian<quint16>(value.constData()) == fid;
        }
    }
}

QMap<QString, QByteArray> unzip(const QByteArray& zip)
{
    QMap<QString, QByteArray> entries;
    // The unique_ptr with archive_read_free frees the reader on every return path.
    std::unique_ptr<struct archive, int (*)(struct archive*)> a(archive_read_new(), archive_read_free);
    archive_read_support_format_zip(a.get());
    if (archive_read_open_memory(a.get(), zip.constData(), size_t(zip.size())) != ARCHIVE_OK)
        return entries;
    struct archive_entry* entry = nullptr;
    while (archive_read_next_header(a.get(), &entry) == ARCHIVE_OK) {
        // Entries of size 0, such as directories, are stored as empty arrays without a read.
        QByteArray data(int(archive_entry_size(entry)), '\0');
        // A short read discards everything read so far, so a partly readable archive gives an
        // empty map.
        if (!data.isEmpty() && archive_read_data(a.get(), data.data(), size_t(data.size())) != data.size())
            return {};
        entries.insert(QString::fromUtf8(archive_entry_pathname(entry)), data);
    }
    return entries;
}

// ID and SubProduct/Name of an "Info.xml".
QPair<int, QString> mapIdentity(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    // -1 and an empty name remain if the elements are absent.
    QPair<int, QString> identity(-1, QString());
    // Names of the open elements, from the root down.
    QStringList path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path << reader.name().toString();
            // ID must be a direct child of the root. Name counts only inside a SubProduct that
            // sits directly under the root.
            if (path == QStringList{path.first(), QStringLiteral("ID")})
                identity.first = reader.readElementText().toInt();
            else if (path.mid(1) == QStringList{QStringLiteral("SubProduct"), QStringLiteral("Name")})
                identity.second = reader.readElementText();
            else
                continue;
            // readElementText consumes the end tag, so the matched name is popped here; otherwise
            // the path would grow by one for each match. Unmatched start tags skip this and are
            // popped at their end tag.
            path.removeLast();
        } else if (reader.isEndElement()) {
            path.removeLast();
        }
    }
    return identity;
}

QString md5Of(const QByteArray& data)
{
    // QByteArray::toHex gives lower-case hex, the form the record's digests are compared in.
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}
}

class TestVendorService : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<VendorService> service;
    // Created after the server listens and released before it.
    std::unique_ptr<QNetworkAccessManager> nam;

    std::unique_ptr<Fetch> fetch(const QString& path, const QByteArray& method = "GET")
    {
        // Paths passed here may carry a query string, as the API requests do.
        return std::make_unique<Fetch>(nam.get(), service->url(path), method);
    }
    QJsonObject servedRecord()
    {
        auto info = fetch(QStringLiteral("/api/v2/?action=get_info"));
        // A timed-out request yields an empty object, which fails any comparison with the real
        // record.
        return info->wait() ? info->json() : QJsonObject();
    }

private slots:
    void init()
    {
        // A new server for each test, so faults, edits and the request log never carry over.
        service = std::make_unique<VendorService>(VendorService::Sizes::small());
        QVERIFY(service->listen());
        nam = std::make_unique<QNetworkAccessManager>();
    }

    void cleanup()
    {
        // The manager, which owns its replies, is destroyed before the server they talk to.
        nam.reset();
        service.reset();
    }

    void recordDescribesServedFiles_data()
    {
        QTest::addColumn<VendorService::Product>("product");
        QTest::addColumn<int>("cardParts");
        // The card product lists two card parts. The computer product lists none, and only it
        // reports PC format.
        QTest::newRow("card") << VendorService::CardProduct << 2;
        QTest::newRow("computer") << VendorService::ComputerProduct << 0;
    }

    void recordDescribesServedFiles()
    {
        QFETCH(VendorService::Product, product);
        QFETCH(int, cardParts);
        service->setProduct(product);
        const QJsonObject record = servedRecord();
        // The record served over HTTP equals the server's own copy.
        QCOMPARE(record, service->record());
        for (const char* key : {"product_name", "format", "region_id", "latest_version_major", "latest_version_minor",
                                "latest_version_update", "basecamp_pc_download", "basecamp_pc_md5",
                                "basecamp_mac_download", "basecamp_mac_md5", "sd_version_major", "sd_version_minor",
                                "sd_version_update", "subproducts_SD", "subproducts_PC", "changelog_url",
                                "terms_of_use_url", "exchange_policy_url", "update_gps_firmware_url",
                                "additional_gps_data_name", "additional_gps_data_url",
                                "additional_gps_data_instructions", "major_product_release_available",
                                "major_product_release_url", "major_product_release_version"})
            QVERIFY2(record.contains(QLatin1String(key)), key);

        ProductInfo info;
        info.setProductInfo(record);
        // Parsing the record through ProductInfo, as the client does, must give the format, part
        // count and card update flag that fit the product.
        QCOMPARE(info.pcFormat, product == VendorService::ComputerProduct);
        QCOMPARE(info.subproductsSD.size(), cardParts);
        QCOMPARE(info.sdUpdateAvailable, product == VendorService::CardProduct);

        // Every address is ours and every digest is that of the served bytes.
        QList<QPair<QUrl, QString>> downloads{{info.subproductPC.mapUrl, info.subproductPC.md5},
                                              {info.baseCampMacDownload, info.baseCampMacMd5},
                                              {info.baseCampPcDownload, info.baseCampPcMd5}};
        // The number of distinct IDs must equal the number of parts, so no two parts share an ID.
        QSet<int> cardFids;
        for (const ProductInfo::TSubproductSD& part : qAsConst(info.subproductsSD)) {
            downloads.append({part.mapUrl, part.md5});
            cardFids.insert(part.fid);
            Fetch image(nam.get(), part.mapUrl);
            QVERIFY(image.wait());
            QVERIFY(imageCarriesFid(image.body, part.fid));
        }
        QCOMPARE(cardFids.size(), cardParts);
        for (const auto& download : qAsConst(downloads)) {
            // Every download address points at the local server.
            QCOMPARE(download.first.host(), QStringLiteral("127.0.0.1"));
            Fetch file(nam.get(), download.first);
            QVERIFY(file.wait());
            QCOMPARE(file.status(), 200);
            QCOMPARE(md5Of(file.body), download.second);
        }
        // Each linked page must answer 200 with some content.
        for (const QUrl& page : {info.changelogUrl, info.termsOfUseUrl, info.exchangePolicyUrl,
                                 info.updateGpsFirmwareUrl, info.additionalGpsDataInstructions,
                                 info.majorProductReleaseUrl, info.additionalGpsDataUrl}) {
            Fetch fetched(nam.get(), page);
            QVERIFY(fetched.wait());
            QVERIFY2(fetched.status() == 200 && !fetched.body.isEmpty(), qPrintable(page.toString()));
        }

        // The map archive holds one folder per family ID, each at the latest version.
        Fetch map(nam.get(), info.subproductPC.mapUrl);
        QVERIFY(map.wait());
        const QMap<QString, QByteArray> entries = unzip(map.body);
        QSet<int> archiveFids;
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (!it.key().endsWith(QLatin1String("/Info.xml")))
                continue;
            // Each Info.xml sits in a folder whose name starts with QuarloMaps.
            QVERIFY(it.key().startsWith(QLatin1String("QuarloMaps")));
            const QPair<int, QString> identity = mapIdentity(it.value());
            archiveFids.insert(identity.first);
            // Each SubProduct name ends in a space followed by the latest version string.
            QVERIFY2(identity.second.endsWith(QLatin1Char(' ') + info.latestVersion.toString()),
                     qPrintable(identity.second));
        }
        // The IDs found in the archive are exactly the ones the record lists for the PC map.
        QCOMPARE(archiveFids, QSet<int>(info.subproductPC.fids.cbegin(), info.subproductPC.fids.cend()));
        // The GPS data download is itself a non-empty zip.
        QVERIFY(!unzip(service->file(QLatin1String(VendorService::gpsDataPath))).isEmpty());
    }

    void headGivesLengthWithoutBody_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* path : {VendorService::mapPath, VendorService::northImagePath, VendorService::southImagePath,
                                 VendorService::gpsDataPath, VendorService::installerPath})
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    void headGivesLengthWithoutBody()
    {
        QFETCH(QString, path);
        auto head = fetch(path, "HEAD");
        QVERIFY(head->wait());
        QCOMPARE(head->status(), 200);
        // HEAD reports the same length that a GET returns.
        QCOMPARE(head->reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(),
                 qint64(service->file(path).size()));
        QVERIFY(head->body.isEmpty());
        // The kept-alive connection serves the next request whole.
        auto get = fetch(path);
        QVERIFY(get->wait());
        QCOMPARE(get->body, service->file(path));
    }

    void plainPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        // The probe answers 200 and the other two paths answer 404. The API path without a slash
        // before its query is not recognised.
        QTest::newRow("probe") << QString::fromLatin1(VendorService::probePath) << 200;
        QTest::newRow("unknown") << QStringLiteral("/files/other.zip") << 404;
        QTest::newRow("api without slash") << QStringLiteral("/api/v2?action=get_info") << 404;
    }

    void plainPaths()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        auto reply = fetch(path);
        QVERIFY(reply->wait());
        QCOMPARE(reply->status(), status);
        // Even the 404 answers carry a body.
        QVERIFY(!reply->body.isEmpty());
        // QNetworkReply sets an error for the 404s even though a body arrived.
        QCOMPARE(reply->reply->error() == QNetworkReply::NoError, status == 200);
    }

    void requestsAreLoggedInOrder_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<Query>("query");
        QTest::addColumn<bool>("record");
        // The query pairs are sent in order and must be logged in that order. The transfer_sd name
        // contains &, =, #, +, / and a non-ASCII letter, all of which must survive encoding and
        // decoding.
        QTest::newRow("get_info") << QStringLiteral("get_info") << Query{{"language", "FR"}, {"quarloupdate_version", "2.1.1"}} << true;
        QTest::newRow("update_info_pc") << QStringLiteral("update_info_pc")
                                        << Query{{"pc_version_major", "2020"}, {"pc_version_minor", "1"},
                                                 {"pc_version_update", "0"}, {"language", "EN"}}
                                        << false;
        QTest::newRow("transfer_sd") << QStringLiteral("transfer_sd")
                                     << Query{{"product_name_sd", "North & South=#1 +x/é"}, {"sd_version_major", "2019"},
                                              {"sd_version_minor", "10"}, {"sd_version_update", "0"},
                                              {"language", "EN"}}
                                     << false;
        QTest::newRow("update_info_sd") << QStringLiteral("update_info_sd")
                                        << Query{{"sd_version_major", "2020"}, {"sd_version_minor", "1"},
                                                 {"sd_version_update", "0"}, {"language", "FR"}}
                                        << false;
    }

    void requestsAreLoggedInOrder()
    {
        QFETCH(QString, action);
        QFETCH(Query, query);
        QFETCH(bool, record);
        // The request URL below is built after this variable is set to the server's base address,
        // so the request goes to this server.
        qputenv("QUARLOUPDATE_SERVICE_URL", service->baseUrl().toEncoded());
        QSignalSpy received(service.get(), &VendorService::requestReceived);
        auto reply = std::make_unique<Fetch>(nam.get(), WebService::requestUrl(action, query));
        QVERIFY(reply->wait());
        QCOMPARE(reply->status(), 200);
        if (record)
            QCOMPARE(reply->json(), service->record());
        else
            QCOMPARE(reply->body, QByteArray("OK"));

        QCOMPARE(service->requests().size(), 1);
        QCOMPARE(received.size(), 1);
        const VendorService::Request logged = received.first().first().value<VendorService::Request>();
        QCOMPARE(logged.method, QByteArray("GET"));
        QCOMPARE(logged.path, QString::fromLatin1(VendorService::apiPath));
        // action comes first in the logged query, followed by the given pairs in their original
        // order.
        const Query expected = Query{{QStringLiteral("action"), action}} + query;
        QCOMPARE(logged.query, expected);
        // Filtering the log by path and action finds the same single request.
        QCOMPARE(service->requests(QLatin1String(VendorService::apiPath), action).size(), 1);
        service->clearRequests();
        QVERIFY(service->requests().isEmpty());
    }

    void statusFault_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("faulty");
        QTest::addColumn<QString>("spared");
        QTest::addColumn<int>("status");
        const QString map = QLatin1String(VendorService::mapPath);
        // The action key matches a request that carries an extra query item, the path key matches
        // its exact file, and the prefix key matches a file beneath it. Each row's spared request
        // is not affected.
        QTest::newRow("action") << QStringLiteral("/api/v2/?action=update_info_pc")
                                << QStringLiteral("/api/v2/?action=update_info_pc&language=EN")
                                << QStringLiteral("/api/v2/?action=get_info") << 500;
        QTest::newRow("path") << map << map << QString::fromLatin1(VendorService::installerPath) << 404;
        QTest::newRow("prefix") << QStringLiteral("/files/north/") << QString::fromLatin1(VendorService::northImagePath)
                                << QString::fromLatin1(VendorService::southImagePath) << 503;
    }

    void statusFault()
    {
        QFETCH(QString, key);
        QFETCH(QString, faulty);
        QFETCH(QString, spared);
        QFETCH(int, status);
        // The status applies to the next two matching requests only.
        service->setStatus(key, status, 2);
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto failed = fetch(faulty);
            QVERIFY(failed->wait());
            QCOMPARE(failed->status(), status);
            // A failure status also sets an error on the reply.
            QVERIFY(failed->reply->error() != QNetworkReply::NoError);
        }
        auto other = fetch(spared);
        QVERIFY(other->wait());
        QCOMPARE(other->status(), 200);
        // Used up after two requests.
        auto again = fetch(faulty);
        QVERIFY(again->wait());
        // This third matching request comes after the count has run out, so it is served normally.
        QCOMPARE(again->status(), 200);
    }

    void faultForOneMethod()
    {
        const QString path = QLatin1String(VendorService::mapPath);
        VendorService::Fault fault;
        // The fault is limited to GET, so HEAD on the same path still answers 200.
        fault.method = "GET";
        fault.status = 500;
        service->setFault(path, fault);
        auto head = fetch(path, "HEAD");
        QVERIFY(head->wait());
        QCOMPARE(head->status(), 200);
        auto get = fetch(path);
        QVERIFY(get->wait());
        QCOMPARE(get->status(), 500);
        // Clearing the fault restores normal service for GET.
        service->clearFault(path);
        auto cleared = fetch(path);
        QVERIFY(cleared->wait());
        QCOMPARE(cleared->status(), 200);
    }

    void missingContentLength()
    {
        const QString path = QLatin1String(VendorService::mapPath);
        // Neither HEAD nor GET carries a length. GET still completes without error and delivers
        // the whole file.
        service->setNoContentLength(path);
        auto head = fetch(path, "HEAD");
        QVERIFY(head->wait());
        QVERIFY(!head->reply->header(QNetworkRequest::ContentLengthHeader).isValid());
        auto get = fetch(path);
        QVERIFY(get->wait());
        QCOMPARE(get->reply->error(), QNetworkReply::NoError);
        QVERIFY(!get->reply->header(QNetworkRequest::ContentLengthHeader).isValid());
        QCOMPARE(get->body, service->file(path));
    }

    void dropMidBody()
    {
        const QString path = QLatin1String(VendorService::northImagePath);
        // The connection closes after 1000 bytes of body, so the reply ends in error having
        // received exactly those bytes.
        service->setDrop(path, 1000);
        auto get = fetch(path);
        QVERIFY(get->wait());
        QVERIFY(get->reply->error() != QNetworkReply::NoError);
        QCOMPARE(get->body, service->file(path).left(1000));
    }

    void stall_data()
    {
        QTest::addColumn<qint64>("after");
        // -1 stalls before any header, 0 right after the headers, and 100 after that many body
        // bytes.
        QTest::newRow("before headers") << qint64(-1);
        QTest::newRow("after headers") << qint64(0);
        QTest::newRow("mid body") << qint64(100);
    }

    void stall()
    {
        QFETCH(qint64, after);
        const QString path = QLatin1String(VendorService::mapPath);
        service->setStall(path, after);
        auto stalled = fetch(path);
        // A 300 ms wait must time out.
        QVERIFY(!stalled->wait(300));
        // A status exists only once the headers have been sent.
        QCOMPARE(stalled->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid(), after >= 0);
        // qMax turns -1 into 0, so the before-headers case expects no body, while after = 100
        // expects the first 100 bytes.
        QCOMPARE(stalled->body, service->file(path).left(int(qMax<qint64>(0, after))));
        // The stalled request is logged once even though it is never answered.
        QCOMPARE(service->requests(path).size(), 1);

        // Others are still served while it hangs, and the client can give up on it.
        auto probe = fetch(QLatin1String(VendorService::probePath));
        QVERIFY(probe->wait());
        QCOMPARE(probe->status(), 200);
        // Aborting ends the reply with OperationCanceledError, so the client is not stuck waiting.
        stalled->reply->abort();
        QVERIFY(stalled->wait());
        QCOMPARE(stalled->reply->error(), QNetworkReply::OperationCanceledError);
    }

    void throttleSpreadsTheBody()
    {
        const QString path = QLatin1String(VendorService::installerPath);
        // The throttle rate is set for this path only.
        service->setThrottle(path, 40 * 1024);
        auto get = fetch(path);
        QVERIFY(get->wait());
        QCOMPARE(get->body, service->file(path));
        // 8 KB at 2 KB per tick arrives in steps.
        QVERIFY2(get->chunks >= 3, qPrintable(QString::number(get->chunks)));
    }

    void recordBodyReplacesRecord_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The bodies include plain text, empty JSON, broken JSON and no bytes at all; each is
        // served exactly as given with status 200.
        QTest::newRow("error text") << QByteArray("Error: No product found for this key.");
        QTest::newRow("empty array") << QByteArray("[]");
        QTest::newRow("empty object") << QByteArray("{}");
        QTest::newRow("malformed") << QByteArray("{\"product_name\": ");
        QTest::newRow("nothing") << QByteArray();
    }

    void recordBodyReplacesRecord()
    {
        QFETCH(QByteArray, body);
        service->setRecordBody(body);
        auto info = fetch(QStringLiteral("/api/v2/?action=get_info"));
        QVERIFY(info->wait());
        QCOMPARE(info->status(), 200);
        QCOMPARE(info->body, body);
        // Only get_info is replaced; other actions still answer OK.
        auto report = fetch(QStringLiteral("/api/v2/?action=update_info_sd"));
        QVERIFY(report->wait());
        QCOMPARE(report->body, QByteArray("OK"));
        service->clearRecordBody();
        // Clearing brings back the generated record.
        QCOMPARE(servedRecord(), service->record());
    }

    void recordCanBeEdited()
    {
        QJsonObject record = service->record();
        record.insert(QStringLiteral("product_name"), QStringLiteral("Edited"));
        // An edited record may drop keys and is served exactly as set.
        record.remove(QStringLiteral("subproducts_SD"));
        service->setRecord(record);
        QCOMPARE(servedRecord(), record);
        // Choosing a product replaces the edited record with that product's own record.
        service->setProduct(VendorService::CardProduct);
        QCOMPARE(servedRecord().value(QStringLiteral("product_name")).toString(), QStringLiteral("QuarloMaps Alps"));
    }

    void wrongMd5_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* path : {VendorService::mapPath, VendorService::northImagePath, VendorService::installerPath})
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    void wrongMd5()
    {
        QFETCH(QString, path);
        // Maps each download's URL path to the digest the served record gives it, read through
        // ProductInfo as the client reads it. Each row's path must appear in this map.
        const auto digests = [this]() {
            QMap<QString, QString> found;
            ProductInfo info;
            info.setProductInfo(servedRecord());
            found.insert(info.subproductPC.mapUrl.path(), info.subproductPC.md5);
            found.insert(info.baseCampMacDownload.path(), info.baseCampMacMd5);
            for (const ProductInfo::TSubproductSD& part : qAsConst(info.subproductsSD))
                found.insert(part.mapUrl.path(), part.md5);
            return found;
        };
        const QMap<QString, QString> right = digests();
        // Before the fault, the record's digest equals the server's digest of the file.
        QCOMPARE(right.value(path), service->md5(path));

        // Only the record changes. The digest for this path is non-empty but differs from the
        // file's, and every other digest is unchanged.
        service->setWrongMd5(path);
        QMap<QString, QString> wrong = digests();
        QVERIFY(!wrong.value(path).isEmpty());
        QVERIFY(wrong.value(path) != service->md5(path));
        wrong.remove(path);
        QMap<QString, QString> others = right;
        others.remove(path);
        QCOMPARE(wrong, others);

        // Switching the fault off restores every digest.
        service->setWrongMd5(path, false);
        QCOMPARE(digests(), right);
    }

    void registeredFiles()
    {
        // Replacing a download keeps the record's digest in step.
        const QByteArray zip = VendorService::zip({{"../outside.txt", "x"}, {"QuarloMaps X/", {}}});
        // zip keeps entry names exactly as given, including a parent reference and a directory
        // entry.
        QCOMPARE(unzip(zip).keys(), (QStringList{"../outside.txt", "QuarloMaps X/"}));
        // Replacing the map file updates its md5 in the record.
        service->setFile(QLatin1String(VendorService::mapPath), zip);
        ProductInfo info;
        info.setProductInfo(servedRecord());
        QCOMPARE(info.subproductPC.md5, md5Of(zip));

        // A file at a new path is served with the given content type until it is removed.
        service->setFile(QStringLiteral("/extra/data.bin"), "abc", "text/plain");
        auto extra = fetch(QStringLiteral("/extra/data.bin"));
        QVERIFY(extra->wait());
        QCOMPARE(extra->body, QByteArray("abc"));
        QCOMPARE(extra->reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/plain"));
        service->removeFile(QStringLiteral("/extra/data.bin"));
        auto gone = fetch(QStringLiteral("/extra/data.bin"));
        QVERIFY(gone->wait());
        // After removal the path is unknown again and answers 404.
        QCOMPARE(gone->status(), 404);
    }

    void manyConnectionsAtOnce()
    {
        // Some slow, one hanging, some asking to close: every other answer still arrives whole.
        service->setThrottle(QLatin1String(VendorService::installerPath), 64 * 1024);
        // The stalled GPS data request is started first and stays open for the whole test.
        service->setStall(QLatin1String(VendorService::gpsDataPath));
        auto hanging = fetch(QLatin1String(VendorService::gpsDataPath));
        QList<QString> paths;
        // Three rounds of four paths give twelve requests.
        for (int round = 0; round < 3; ++round)
            paths << QLatin1String(VendorService::mapPath) << QLatin1String(VendorService::northImagePath)
                  << QLatin1String(VendorService::installerPath) << QLatin1String(VendorService::probePath);
        std::vector<std::unique_ptr<Fetch>> replies;
        for (int i = 0; i < paths.size(); ++i) {
            QList<QPair<QByteArray, QByteArray>> headers;
            // Requests 0, 3, 6 and 9 ask the server to close the connection after answering.
            if (i % 3 == 0)
                headers.append(qMakePair(QByteArray("Connection"), QByteArray("close")));
            replies.push_back(std::make_unique<Fetch>(nam.get(), service->url(paths.at(i)), "GET", headers));
        }
        for (int i = 0; i < paths.size(); ++i) {
            QVERIFY(replies.at(size_t(i))->wait());
            QCOMPARE(replies.at(size_t(i))->reply->error(), QNetworkReply::NoError);
            // The probe's body is not compared with a file.
            if (paths.at(i) != QLatin1String(VendorService::probePath))
                QCOMPARE(replies.at(size_t(i))->body, service->file(paths.at(i)));
        }
        // The hanging request is still open after all the others have finished.
        QVERIFY(!hanging->reply->isFinished());
    }

    void cardImageCarriesFamilyId_data()
    {
        QTest::addColumn<int>("fid");
        QTest::addColumn<qint64>("size");
        // Sizes run from 0 to 6 MiB, and the IDs include 65535.
        QTest::newRow("smallest") << 0x1234 << qint64(0);
        QTest::newRow("small") << 7101 << qint64(16 * 1024);
        QTest::newRow("highest fid") << 65535 << qint64(200 * 1024);
        QTest::newRow("large blocks") << 1 << qint64(6 << 20);
    }

    void cardImageCarriesFamilyId()
    {
        QFETCH(int, fid);
        QFETCH(qint64, size);
        const QByteArray image = VendorService::cardImage(fid, size);
        // The image is never smaller than requested. Above 8192 bytes it is exactly that size, so
        // smaller requests may be rounded up.
        QVERIFY(image.size() >= size);
        if (size > 8192)
            QCOMPARE(qint64(image.size()), size);
        QVERIFY(imageCarriesFid(image, fid));
        // Flipping the lowest bit must fail, so the check cannot pass for just any ID.
        QVERIFY(!imageCarriesFid(image, fid ^ 1));
        // The bytes DSKIMG at offset 0x10 are checked too.
        QCOMPARE(image.mid(0x10, 6), QByteArray("DSKIMG"));
        // The same arguments give the same bytes.
        QCOMPARE(VendorService::cardImage(fid, size), image);
    }
};

QUARLO_TEST_MAIN(TestVendorService)
#include "tst_vendorservice.moc"
