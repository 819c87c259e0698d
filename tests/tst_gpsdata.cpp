#include "core.h"
#include "pagehost.h"
#include "productinfo.h"
#include "testsupport.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>

class TestGPSData : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageHost> host;
    QList<QUrl> openedUrls;

    QPushButton* button(const QString& name) const { return host->page()->findChild<QPushButton*>(name); }
    ProductInfo* record() const { return Core::instance()->productInformation(); }

public slots:
    void openUrl(const QUrl& url) { openedUrls << url; }

private slots:
    void init()
    {
        auto* info = new ProductInfo;
        info->additionalGpsDataName = QStringLiteral("Trails %2 & POIs");
        info->additionalGpsDataInstructions = QUrl(QStringLiteral("https://example.invalid/import"));
        Core::instance()->setProductInformation(info);
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        host.reset(new PageHost({QStringLiteral("DownloadGPSDataPage"), QStringLiteral("GPSDataExtractedPage")}));
    }

    void cleanup()
    {
        host.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        openedUrls.clear();
    }

    void extractedNoticeNamesTheDataOnce()
    {
        Core::instance()->setPage(Core::GPSDataExtractedPageIndex);
        QCOMPARE(host->page()->findChild<QLabel*>(QStringLiteral("InfoLabel"))->text(),
                 QStringLiteral("<html><head/><body><p><span style=\" font-weight:600;\">Trails %2 & POIs</span> was successfully "
                                "extracted to your Downloads folder on your PC.</p><p>Next, you need to import them into "
                                "Garmin BaseCamp.</p></body></html>"));
    }

    void howToImportOpensTheInstructions_data()
    {
        QTest::addColumn<QUrl>("instructions");
        QTest::newRow("address") << QUrl(QStringLiteral("https://example.invalid/import"));
        QTest::newRow("none") << QUrl();
    }

    void howToImportOpensTheInstructions()
    {
        QFETCH(QUrl, instructions);
        record()->additionalGpsDataInstructions = instructions;
        Core::instance()->setPage(Core::GPSDataExtractedPageIndex);
        QTest::mouseClick(button(QStringLiteral("HowToImportButton")), Qt::LeftButton);
        QCOMPARE(openedUrls, instructions.isEmpty() ? QList<QUrl>() : QList<QUrl>{instructions});
        QCOMPARE(host->visited().size(), 1);
        QTest::mouseClick(button(QStringLiteral("NextButton")), Qt::LeftButton);
        QCOMPARE(Core::instance()->currentPageIndex(), Core::ThankYouPageIndex);
    }
};

QUARLO_TEST_MAIN(TestGPSData)
#include "tst_gpsdata.moc"
