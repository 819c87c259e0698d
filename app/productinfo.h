#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QVersionNumber>

class QJsonObject;

// The customer's map product as the web service describes it. Pages read the
// fields directly; the parser is lenient and throws a QString only for the two
// malformed shapes of the map-part lists.
class ProductInfo
{
public:
    struct TSubproductSD
    {
        QString name;
        QUrl mapUrl;
        QString md5;
        int fid = 0;
    };

    struct TSubproductPC
    {
        QUrl mapUrl;
        QString md5;
        QList<int> fids;
    };

    ProductInfo();
    virtual ~ProductInfo();

    void setProductInfo(const QJsonObject& object);

    QList<TSubproductSD> subproductsSD;
    TSubproductPC subproductPC;
    QString productName;
    bool pcFormat = false;
    QUrl baseCampPcDownload;
    QString baseCampPcMd5;
    QUrl baseCampMacDownload;
    QString baseCampMacMd5;
    QUrl updateGpsFirmwareUrl;
    QUrl changelogUrl;
    QUrl termsOfUseUrl;
    QUrl exchangePolicyUrl;
    QString additionalGpsDataName;
    QUrl additionalGpsDataUrl;
    QUrl additionalGpsDataInstructions;
    QUrl majorProductReleaseUrl;
    QVersionNumber latestVersion;
    QVersionNumber sdVersion;
    int regionId = 0;
    int majorProductReleaseVersion = 0;
    bool majorProductReleaseAvailable = false;
    bool sdUpdateAvailable = false;
};
