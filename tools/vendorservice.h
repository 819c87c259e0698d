#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

class QTcpServer;
class ServiceConnection;
struct ServiceAnswer;

// A small stand-in for the vendor's web service on 127.0.0.1: the product
// record, the version reports, the Internet probe page and every download,
// with faults that tests switch on per path. It runs in the caller's event loop.
class VendorService : public QObject
{
    Q_OBJECT

public:
    enum Product { CardProduct, ComputerProduct };
    Q_ENUM(Product)

    // Sizes of the generated downloads, in bytes.
    struct Sizes
    {
        qint64 map = 8 << 20;        // map_file.zip, about
        qint64 cardImage = 6 << 20;  // each gmapsupp.img, exactly (at least about 3 KB)
        qint64 gpsData = 256 << 10;  // additional_gps_data.zip, before compression
        qint64 installer = 2 << 20;  // install_basecamp.pkg, exactly
        // A few KB each, for tests.
        static Sizes small();
    };

    struct Request
    {
        QByteArray method;
        QString path;                                   // decoded, without the query
        QList<QPair<QString, QString>> query;           // decoded, in the order sent
        QList<QPair<QByteArray, QByteArray>> headers;   // as sent
        QString value(const QString& key) const;        // first value of `key`
        QString action() const { return value(QStringLiteral("action")); }
    };

    // What goes wrong with the answer to one path. The most specific key wins:
    // "/api/v2/?action=NAME", then the exact path, then a path prefix ending in '/'.
    struct Fault
    {
        QByteArray method;               // only for "GET" or "HEAD"; empty: both
        int status = 0;                  // answer with this HTTP status instead
        QByteArray reason;               // its reason phrase; empty: the usual one
        bool omitContentLength = false;  // no Content-Length; closing ends the body
        bool stall = false;              // go silent ...
        qint64 stallAfter = -1;          // ... before the headers (-1) or after headers and N body bytes
        qint64 dropAfter = -1;           // close the connection after N body bytes
        qint64 bytesPerSecond = 0;       // throttle; 0: full speed
        int times = -1;                  // requests it applies to; -1: until cleared
        QString location;                // with a 3xx status: where it sends the client (a path or an address)
        qint64 announcedLength = -1;     // Content-Length announced instead of the body's (for HEAD answers)
    };

    static constexpr const char* apiPath = "/api/v2/";
    static constexpr const char* probePath = "/probe";
    static constexpr const char* mapPath = "/files/map_file.zip";
    static constexpr const char* northImagePath = "/files/north/gmapsupp.img";
    static constexpr const char* southImagePath = "/files/south/gmapsupp.img";
    static constexpr const char* gpsDataPath = "/files/additional_gps_data.zip";
    static constexpr const char* installerPath = "/files/install_basecamp.pkg";

    // Demo-sized downloads, or the given sizes.
    explicit VendorService(QObject* parent = nullptr);
    explicit VendorService(const Sizes& sizes, QObject* parent = nullptr);
    ~VendorService() override;

    // Listens on 127.0.0.1; port 0 takes a free one. Rebuilds the record with its addresses.
    bool listen(quint16 port = 0);
    quint16 port() const;
    QUrl baseUrl() const;                          // http://127.0.0.1:<port>
    QUrl url(const QString& pathAndQuery) const;   // baseUrl() + path
    QUrl probeUrl() const;

    // Switching the product rebuilds the record (edits are lost) and the map archive.
    void setProduct(Product product);
    Product product() const;

    // The record that "get_info" serves as JSON.
    QJsonObject record() const;
    void setRecord(const QJsonObject& record);
    // Serves these bytes for "get_info" instead of the record ("Error: ...", "[]", bad JSON).
    void setRecordBody(const QByteArray& body);
    void clearRecordBody();
    // Gives the record a digest that does not match the file at `path`, or the right one again.
    void setWrongMd5(const QString& path, bool wrong = true);

    // Serves `data` at `path`; record digests that belong to `path` follow it.
    void setFile(const QString& path, const QByteArray& data,
                 const QByteArray& contentType = "application/octet-stream");
    void removeFile(const QString& path);
    QByteArray file(const QString& path) const;
    QString md5(const QString& path) const;        // lower-case hex of the served file
    QStringList files() const;

    void setFault(const QString& key, const Fault& fault);
    void clearFault(const QString& key);
    void clearFaults();
    // Shorthands that change the fault of `key` for both methods.
    void setStatus(const QString& key, int status, int times = -1);
    void setStall(const QString& key, qint64 afterBytes = -1);
    void setDrop(const QString& key, qint64 afterBytes);
    void setNoContentLength(const QString& key);
    void setThrottle(const QString& key, qint64 bytesPerSecond);
    // Answers requests of `key` with `status` and a Location of `target` (a
    // path of this service or an address); chains are made of several.
    void setRedirect(const QString& key, const QString& target, int status = 302);

    QList<Request> requests() const;
    QList<Request> requests(const QString& path, const QString& action = QString()) const;
    void clearRequests();

    // A card image in the Garmin IMG layout whose TYP subfile carries `fid`.
    static QByteArray cardImage(int fid, qint64 size);
    // A ZIP archive of (path, bytes) entries; a path ending in '/' is a folder.
    static QByteArray zip(const QList<QPair<QString, QByteArray>>& entries);

signals:
    void requestReceived(const VendorService::Request& request);

private:
    friend class ServiceConnection;
    struct File
    {
        QByteArray data;
        QByteArray contentType;
        QString md5;
    };
    struct FaultEntry
    {
        QString key;
        Fault fault;
    };

    void buildFiles();
    void buildRecord();
    void applyDigests(const QString& onlyPath = QString());
    Fault takeFault(const Request& request);
    Fault& faultFor(const QString& key);
    ServiceAnswer answer(const Request& request);

    Sizes sizes;
    Product currentProduct = CardProduct;
    QTcpServer* server = nullptr;
    QHash<QString, File> served;
    QJsonObject currentRecord;
    QByteArray recordBody;
    bool recordBodySet = false;
    QSet<QString> wrongDigests;
    QList<FaultEntry> faults;
    QList<Request> log;
};

Q_DECLARE_METATYPE(VendorService::Request)
