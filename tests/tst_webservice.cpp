/*
 * Checks WebService on two points. requestUrl puts the action first, then the given pairs in their
 * order, under the base taken from QUARLOUPDATE_SERVICE_URL, and it percent-encodes each value.
 * get marks only the get_info request to skip the cache.
 */
#include "core.h"
#include "testsupport.h"
#include "webservice.h"

#include <QNetworkReply>
#include <QUrlQuery>

class TestWebService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before any request so every address is built on this base; each request here is
        // aborted at once, so nothing needs to answer.
        qputenv("QUARLOUPDATE_SERVICE_URL", "http://127.0.0.1:9/base");
    }

    void addressKeepsKeyOrderAndEncodesValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("plain") << "North" << "North";
        QTest::newRow("ampersand") << "A&B=C" << "A%26B%3DC";
        QTest::newRow("hash and plus") << "X#1+2" << "X%231%2B2";
        // The ô becomes its two UTF-8 bytes %C3%B4 and the blank becomes %20.
        QTest::newRow("blank and accent") << QStringLiteral("Côte d'Or") << "C%C3%B4te%20d'Or";
    }

    void addressKeepsKeyOrderAndEncodesValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, encoded);
        const QUrl url = WebService::requestUrl(QStringLiteral("transfer_sd"),
            {{QStringLiteral("product_name_sd"), name}, {QStringLiteral("sd_version_major"), QStringLiteral("3")},
             {QStringLiteral("language"), QStringLiteral("EN")}});
        QCOMPARE(url.path(), QStringLiteral("/base/api/v2/"));
        // %27 is turned back into ' so the check holds whether or not the apostrophe gets encoded.
        QCOMPARE(url.query(QUrl::FullyEncoded).replace(QLatin1String("%27"), QLatin1String("'")),
                 QStringLiteral("action=transfer_sd&product_name_sd=") + encoded
                     + QStringLiteral("&sd_version_major=3&language=EN"));
        const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        QCOMPARE(items.size(), 4);
        // Index 1 because action holds index 0; decoding must give back the name unchanged.
        QCOMPARE(items.at(1).second, name);
    }

    void onlyProductRecordRequestAlwaysLoadsFromNetwork_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("alwaysNetwork");
        QTest::newRow("get_info") << "get_info" << true;
        QTest::newRow("update_info_pc") << "update_info_pc" << false;
        QTest::newRow("transfer_sd") << "transfer_sd" << false;
        QTest::newRow("update_info_sd") << "update_info_sd" << false;
    }

    void onlyProductRecordRequestAlwaysLoadsFromNetwork()
    {
        QFETCH(QString, action);
        QFETCH(bool, alwaysNetwork);
        QNetworkReply* reply = WebService::get(action, {{QStringLiteral("language"), Core::lang()}});
        const QVariant cache = reply->request().attribute(QNetworkRequest::CacheLoadControlAttribute);
        // An unset attribute counts the same as any cache setting other than AlwaysNetwork.
        QCOMPARE(cache.isValid() && cache.toInt() == QNetworkRequest::AlwaysNetwork, alwaysNetwork);
        reply->abort();
        reply->deleteLater();
    }
};

QUARLO_TEST_MAIN(TestWebService)
#include "tst_webservice.moc"
