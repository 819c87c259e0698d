/*
 * Tests ProductInfo::setProductInfo, which fills the object's public fields from one JSON record.
 * Each test builds a fresh ProductInfo, feeds it a record, and checks the fields. The records
 * cover defaults, the format rule, fid lists, version comparison and values of the wrong JSON
 * type, which mostly fall back to 0 or empty. A part that is not an object makes the method throw
 * a QString. The card parts read before that point stay in place.
 */
#include "productinfo.h"
#include "testsupport.h"

#include <QJsonDocument>
#include <QJsonObject>

class TestProductInfo : public QObject
{
    Q_OBJECT

private:
    // Every single quote is replaced, so a record cannot contain an apostrophe inside a string.
    // Text that is invalid or not an object becomes an empty QJsonObject, as
    // QJsonDocument::object() gives in those cases.
    static QJsonObject json(const char* text)
    {
        // Records are written with single quotes to keep the tables readable.
        return QJsonDocument::fromJson(QByteArray(text).replace('\'', '"')).object();
    }

private slots:
    // All fields keep their defaults. Both versions are 0.0.0, so no update is reported.
    void emptyObjectIsACardProduct()
    {
        ProductInfo info;
        info.setProductInfo(QJsonObject());
        QVERIFY(!info.pcFormat);
        QVERIFY(info.subproductsSD.isEmpty());
        QVERIFY(info.subproductPC.fids.isEmpty());
        QVERIFY(info.subproductPC.mapUrl.isEmpty());
        QCOMPARE(info.latestVersion, QVersionNumber(0, 0, 0));
        QCOMPARE(info.sdVersion, QVersionNumber(0, 0, 0));
        QVERIFY(!info.sdUpdateAvailable);
    }

    void format_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("pcFormat");
        QTest::newRow("SD") << QByteArray("{'format':'SD'}") << false;
        // Only the exact string "SD" means card format. The lower-case form counts as the computer
        // format.
        QTest::newRow("sd lower case") << QByteArray("{'format':'sd'}") << true;
        QTest::newRow("PC") << QByteArray("{'format':'PC'}") << true;
        // A value that is not a string leaves pcFormat false, as an absent key does.
        QTest::newRow("number") << QByteArray("{'format':5}") << false;
    }

    void format()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, pcFormat);
        ProductInfo info;
        info.setProductInfo(json(record.constData()));
        QCOMPARE(info.pcFormat, pcFormat);
    }

    void pcFamilyIds_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QList<int>>("fids");
        QTest::newRow("empty array") << QByteArray("{'subproducts_PC':[]}") << QList<int>();
        // A part object without "fid" still yields one entry, 0.
        QTest::newRow("empty object") << QByteArray("{'subproducts_PC':[{}]}") << QList<int>{0};
        // Entries that are not numbers become 0 in their place, so positions are kept: 100, 0,
        // 200.
        QTest::newRow("mixed array") << QByteArray("{'subproducts_PC':[{'fid':[100,'x',200]}]}") << QList<int>{100, 0, 200};
        // A single number is taken as a one-entry list.
        QTest::newRow("single number") << QByteArray("{'subproducts_PC':[{'fid':7}]}") << QList<int>{7};
        // Only the first element of subproducts_PC is read, so the 5 after it neither throws nor
        // adds ids.
        QTest::newRow("second element ignored") << QByteArray("{'subproducts_PC':[{'fid':1},5]}") << QList<int>{1};
        // A number with a fraction is not an integer and reads as 0.
        QTest::newRow("fraction") << QByteArray("{'subproducts_PC':[{'fid':[1.5]}]}") << QList<int>{0};
    }

    void pcFamilyIds()
    {
        QFETCH(QByteArray, record);
        QFETCH(QList<int>, fids);
        ProductInfo info;
        info.setProductInfo(json(record.constData()));
        QCOMPARE(info.subproductPC.fids, fids);
    }

    void malformedPartsThrow_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("sdPartsKept");
        // The first card part is kept before the 5 makes the method throw, so one part remains.
        QTest::newRow("card part not an object") << QByteArray("{'subproducts_SD':[{'name':'A','fid':3},5]}") << 1;
        QTest::newRow("computer part not an object") << QByteArray("{'subproducts_PC':[5]}") << 0;
    }

    void malformedPartsThrow()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, sdPartsKept);
        ProductInfo info;
        QString message;
        // If nothing is thrown, `message` stays empty and the comparison below fails.
        try {
            info.setProductInfo(json(record.constData()));
        } catch (const QString& text) {
            message = text;
        }
        QCOMPARE(message, QStringLiteral("Corrupted product info detected"));
        QCOMPARE(info.subproductsSD.size(), sdPartsKept);
    }

    void cardParts()
    {
        ProductInfo info;
        info.setProductInfo(json("{'subproducts_SD':[{'name':'North','map':'http://h/a.img','md5':'ab','fid':4660},{}]}"));
        QCOMPARE(info.subproductsSD.size(), 2);
        QCOMPARE(info.subproductsSD[0].name, QStringLiteral("North"));
        QCOMPARE(info.subproductsSD[0].mapUrl, QUrl(QStringLiteral("http://h/a.img")));
        QCOMPARE(info.subproductsSD[0].md5, QStringLiteral("ab"));
        QCOMPARE(info.subproductsSD[0].fid, 4660);
        // An empty part object gives fid 0 and an empty URL, and it is still counted as a part.
        QCOMPARE(info.subproductsSD[1].fid, 0);
        QVERIFY(info.subproductsSD[1].mapUrl.isEmpty());
    }

    void versions_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QVersionNumber>("latest");
        QTest::addColumn<bool>("update");
        // Latest is 2.0.0 against an SD version of 1.9.9, so an update is available.
        QTest::newRow("newer") << QByteArray("{'latest_version_major':2,'sd_version_major':1,'sd_version_minor':9,'sd_version_update':9}")
                               << QVersionNumber(2, 0, 0) << true;
        // Both versions are 2.1.0, because the missing SD update field reads as 0, so no update is
        // reported.
        QTest::newRow("equal") << QByteArray("{'latest_version_major':2,'latest_version_minor':1,'sd_version_major':2,'sd_version_minor':1}")
                               << QVersionNumber(2, 1, 0) << false;
        // The minor version 1.5 reads as 0, giving 3.0.0 against an SD version of 0.0.0, so an
        // update is reported.
        QTest::newRow("fraction reads as 0") << QByteArray("{'latest_version_major':3,'latest_version_minor':1.5}")
                                             << QVersionNumber(3, 0, 0) << true;
        // The string '3' reads as 0, so latest equals the SD version at 0.0.0 and no update is
        // reported.
        QTest::newRow("text reads as 0") << QByteArray("{'latest_version_major':'3'}")
                                         << QVersionNumber(0, 0, 0) << false;
    }

    void versions()
    {
        QFETCH(QByteArray, record);
        QFETCH(QVersionNumber, latest);
        QFETCH(bool, update);
        ProductInfo info;
        info.setProductInfo(json(record.constData()));
        QCOMPARE(info.latestVersion, latest);
        QCOMPARE(info.sdUpdateAvailable, update);
    }

    void otherFields()
    {
        ProductInfo info;
        info.setProductInfo(json("{'product_name':'Alps','major_product_release_available':true,"
            "'major_product_release_version':2020,'additional_gps_data_url':'http://h/g.zip',"
            "'major_product_release_url':7,'region_id':'9'}"));
        QCOMPARE(info.productName, QStringLiteral("Alps"));
        QVERIFY(info.majorProductReleaseAvailable);
        QCOMPARE(info.majorProductReleaseVersion, 2020);
        QCOMPARE(info.additionalGpsDataUrl, QUrl(QStringLiteral("http://h/g.zip")));
        // A URL given as a number yields an empty URL.
        QVERIFY(info.majorProductReleaseUrl.isEmpty());
        // A region id given as a string reads as 0, not as the number in the string.
        QCOMPARE(info.regionId, 0);
    }
};

QUARLO_TEST_MAIN(TestProductInfo)
#include "tst_productinfo.moc"
