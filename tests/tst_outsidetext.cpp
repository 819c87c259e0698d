#include "core.h"
#include "dialoganswerer.h"
#include "environment.h"
#include "fileopenwatch.h"
#include "mainwindow.h"
#include "popupdialog.h"
#include "productinfo.h"
#include "testsupport.h"
#include "urlcatcher.h"
#include "vendorservice.h"
#include "volumesource.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>

namespace {
// Names, addresses and error texts come from the web service; none of them
// may turn into mark-up or load anything.
QString probeFile()
{
    return QDir::temp().filePath(QStringLiteral("probe.png"));
}

QString hostile()
{
    return QStringLiteral("<b>Bold</b> <img src=\"file://%1\"> &amp; Co").arg(probeFile());
}

// What a label puts on the screen, as plain text.
QString shownText(const QLabel* label)
{
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    // Boxes put invisible break points into long words.
    const QChar breakPoint(0x200B);
    if (!rich)
        return label->text().remove(breakPoint);
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText().remove(breakPoint);
}

enum class Field { ProductName, PartName, DataName, Changelog, MajorRelease, Instructions };

void fill(ProductInfo* record, Field field, const QString& text)
{
    switch (field) {
    case Field::ProductName: record->productName = text; break;
    case Field::PartName: record->subproductsSD[0].name = text; break;
    case Field::DataName: record->additionalGpsDataName = text; break;
    case Field::Changelog: record->changelogUrl = QUrl(text); break;
    case Field::MajorRelease: record->majorProductReleaseUrl = QUrl(text); break;
    case Field::Instructions: record->additionalGpsDataInstructions = QUrl(text); break;
    }
}
}

Q_DECLARE_METATYPE(Field)
Q_DECLARE_METATYPE(Core::PageIndexes)

class TestOutsideText : public QObject
{
    Q_OBJECT

private:
    VendorService service{VendorService::Sizes::small()};
    QScopedPointer<MainWindow> window;
    UrlCatcher links;
    QScopedPointer<FileOpenWatch> probe;

    QWidget* currentPage() const
    {
        return window->findChild<QStackedWidget*>(QStringLiteral("ContainerWidget"))->currentWidget();
    }

    ProductInfo* record() const { return Core::instance()->productInformation(); }

    // Paints the label as the screen would, then tells whether that read the probe file.
    bool readsProbe(QLabel* label)
    {
        label->grab();
        return probe->touched();
    }

    void expectShownLiterally(QLabel* label, const QString& text)
    {
        QVERIFY(label);
        QVERIFY2(!readsProbe(label), "a local file was read");
        QVERIFY2(shownText(label).contains(text), qPrintable(shownText(label)));
    }

private slots:
    void initTestCase()
    {
        QFile file(probeFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, '\0'));
        file.close();
        probe.reset(new FileOpenWatch(probeFile()));
        QVERIFY(probe->isWatching());

        QVERIFY(service.listen());
        qputenv("QUARLOUPDATE_SERVICE_URL", service.baseUrl().toString().toUtf8());
        Environment::change([&](Environment& e) { e.volumes = []() { return QList<MountedVolume>(); }; });
        for (const char* scheme : {"file", "http", "https", "ftp"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &links, "open");
        window.reset(new MainWindow);
        window->show();
        QTRY_VERIFY(currentPage() && currentPage()->inherits("ChooseLanguagePage"));
    }

    void cleanupTestCase()
    {
        window.reset();
        Environment::reset();
        for (const char* scheme : {"file", "http", "https", "ftp"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    void init()
    {
        service.clearRecordBody();
        service.clearFaults();
        auto* info = new ProductInfo;
        info->subproductsSD = {{QStringLiteral("North"), QUrl(), QString(), 7101}};
        info->pcFormat = true;
        info->majorProductReleaseAvailable = true;
        Core::instance()->setProductInformation(info);
        Core::instance()->setCurrentSubproduct(0);
        links.opened.clear();
        probe->touched();
    }

    void cleanup()
    {
        resetDialogAnswers();
        Core::instance()->setPage(Core::HighSpeedConnectionRequiredPageIndex);
    }

    void recordTextOnPage_data()
    {
        QTest::addColumn<Core::PageIndexes>("page");
        QTest::addColumn<Field>("field");
        QTest::newRow("card part name, card choice") << Core::InsertSDPageIndex << Field::PartName;
        QTest::newRow("product name, computer version") << Core::InformNewPCVersionPageIndex << Field::ProductName;
        QTest::newRow("product name, card version") << Core::InformNewSDVersionPageIndex << Field::ProductName;
        QTest::newRow("data name, data download") << Core::DownloadGPSDataPageIndex << Field::DataName;
        QTest::newRow("data name, data extracted") << Core::GPSDataExtractedPageIndex << Field::DataName;
    }

    void recordTextOnPage()
    {
        QFETCH(Core::PageIndexes, page);
        QFETCH(Field, field);
        fill(record(), field, hostile());
        record()->additionalGpsDataUrl = service.url(QLatin1String(VendorService::gpsDataPath));
        // The data download offers itself first; its header and text carry the name too.
        auto offer = page == Core::DownloadGPSDataPageIndex
                         ? answerNextPopup(PopupAnswer::Left, [this](PopupDialog* box) {
                               expectShownLiterally(box->findChild<QLabel*>(QStringLiteral("PopupHeaderLabel")),
                                                    hostile().toUpper());
                               expectShownLiterally(box->findChild<QLabel*>(QStringLiteral("TextLabel")), hostile());
                           })
                         : AnsweredDialogPtr();

        Core::instance()->setPage(page);
        QCOMPARE(Core::instance()->currentPageIndex(), page);
        expectShownLiterally(currentPage()->findChild<QLabel*>(QStringLiteral("InfoLabel")), hostile());
        if (offer)
            QTRY_VERIFY(offer->answered);
    }

    void serviceTextInErrorBox_data()
    {
        QTest::addColumn<bool>("asReason");
        QTest::newRow("\"Error:\" reply body") << false;
        QTest::newRow("reason phrase of an HTTP error") << true;
    }

    void serviceTextInErrorBox()
    {
        QFETCH(bool, asReason);
        if (asReason) {
            VendorService::Fault fault;
            fault.status = 503;
            fault.reason = hostile().toUtf8();
            service.setFault(QStringLiteral("/api/v2/?action=get_info"), fault);
        } else {
            service.setRecordBody("Error: " + hostile().toUtf8());
        }
        auto box = answerNextPopup(PopupAnswer::Right, [this](PopupDialog* dialog) {
            expectShownLiterally(dialog->findChild<QLabel*>(QStringLiteral("TextLabel")), hostile());
        });

        Core::instance()->setPage(Core::HighSpeedConnectionRequiredPageIndex);
        QTest::mouseClick(currentPage()->findChild<QPushButton*>(QStringLiteral("NextButton")), Qt::LeftButton);
        QTRY_VERIFY(box->answered);
        QCOMPARE(box->header, QStringLiteral("ERROR"));
    }

    void recordAddressOpened_data()
    {
        QTest::addColumn<Core::PageIndexes>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");

        const QList<std::tuple<const char*, Core::PageIndexes, const char*, Field>> links{
            {"card updates, what's changed", Core::SDUpdatesAvailablePageIndex, "WhatsChangedButton", Field::Changelog},
            {"computer updates, what's changed", Core::PCUpdatesAvailablePageIndex, "WhatsChangedButton", Field::Changelog},
            {"major release, learn more", Core::MajorReleaseAvailablePageIndex, "LearMoreButton", Field::MajorRelease},
            {"major release, what's changed", Core::MajorReleaseAvailablePageIndex, "WhatsChangedButton", Field::Changelog},
            {"data extracted, how to import", Core::GPSDataExtractedPageIndex, "HowToImportButton", Field::Instructions},
        };
        const QList<std::pair<QString, bool>> addresses{
            {QStringLiteral("https://www.example.com/notes"), true},
            {QStringLiteral("http://www.example.com/notes"), true},
            {QStringLiteral("file:///etc/passwd"), false},
            {QStringLiteral("ftp://www.example.com/notes"), false},
            {QStringLiteral("https:notes"), false},
        };
        for (const auto& link : links) {
            for (const auto& address : addresses) {
                QTest::addRow("%s, %s", std::get<0>(link), qPrintable(address.first))
                    << std::get<1>(link) << QString::fromLatin1(std::get<2>(link)) << std::get<3>(link)
                    << address.first << address.second;
            }
        }
    }

    void recordAddressOpened()
    {
        QFETCH(Core::PageIndexes, page);
        QFETCH(QString, button);
        QFETCH(Field, field);
        QFETCH(QString, address);
        QFETCH(bool, opened);
        fill(record(), field, address);

        Core::instance()->setPage(page);
        auto* target = currentPage()->findChild<QPushButton*>(button);
        QVERIFY(target);
        QTRY_VERIFY(target->isVisible());
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(links.opened, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>());
    }
};

QUARLO_TEST_MAIN(TestOutsideText)
#include "tst_outsidetext.moc"
