/*
 * Drives the real MainWindow to test the product-info request. It clicks Next on
 * HighSpeedConnectionRequiredPage, which sends get_info to a local VendorService whose address
 * reaches the program through QUARLOUPDATE_SERVICE_URL. A success stores a new record in Core and
 * moves to UpdateFirmwarePage. A failure shows exactly one ERROR popup, stays on the page and
 * keeps the record stored earlier. The window is built once and shared by all tests. init resets
 * the service, the popup answers, the page, and successfulSDUpdate, which it sets to true so that
 * each test can see the request clear it.
 */
#include "core.h"
#include "dialoganswerer.h"
#include "mainwindow.h"
#include "productinfo.h"
#include "testsupport.h"
#include "vendorservice.h"

#include <QLocale>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QStackedWidget>
#include <QTcpServer>

namespace {
// The text shown when the response body cannot be turned into a record.
const QString corrupted = QStringLiteral("Corrupted product info detected");
// Used with setStatus to make the service answer the get_info request with a chosen HTTP status.
const QString recordKey = QStringLiteral("/api/v2/?action=get_info");
}

class TestProductInfoRequest : public QObject
{
    Q_OBJECT

private:
    VendorService service{VendorService::Sizes::small()};
    QScopedPointer<MainWindow> window;

    QWidget* currentPage() const
    {
        // Tests identify pages by class name through currentClass, rather than by holding page
        // pointers.
        return window->findChild<QStackedWidget*>(QStringLiteral("ContainerWidget"))->currentWidget();
    }
    QByteArray currentClass() const { return currentPage()->metaObject()->className(); }
    // Looked up by name each time. The tests treat a null result as meaning that no request is
    // running, which is what clickAndSettle waits for.
    QProgressBar* busyBar() const { return window->findChild<QProgressBar*>(QStringLiteral("NetworkingIndicator")); }

    void click(const char* button)
    {
        auto* widget = currentPage()->findChild<QPushButton*>(QLatin1String(button));
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // Runs one request from the current page and waits until it has ended.
    void clickAndSettle(const char* button)
    {
        click(button);
        QTRY_VERIFY(!busyBar());
        // One more pass of the event loop, so that work queued as the request ended is handled
        // before the checks run.
        QCoreApplication::processEvents();
    }

    // A record that the failures must leave in place.
    ProductInfo* storeEarlierRecord()
    {
        // The pointer is returned so that failure tests can check Core still holds this very
        // object afterwards.
        auto* earlier = new ProductInfo;
        earlier->productName = QStringLiteral("Earlier");
        Core::instance()->setProductInformation(earlier);
        return earlier;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(service.listen());
        // Set before the window is built, so every request goes to the local service.
        qputenv("QUARLOUPDATE_SERVICE_URL", service.baseUrl().toString().toUtf8());
        window.reset(new MainWindow);
        window->show();
        QTRY_COMPARE(currentClass(), QByteArray("ChooseLanguagePage"));
    }

    void init()
    {
        service.clearRecordBody();
        service.clearFaults();
        service.clearRequests();
        resetDialogAnswers();
        Core::instance()->setSuccessfulSDUpdate(true);
        // Each test starts on the page whose Next button sends the request.
        Core::instance()->setPage(Core::HighSpeedConnectionRequiredPageIndex);
    }

    void failureKeepsPageAndRecord_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        // Text after the "Error:" prefix is shown with its leading blanks and trailing line feed
        // removed.
        QTest::newRow("service error, blanks and line feed") << QByteArray("Error:  Unknown product\n") << "Unknown product";
        QTest::newRow("bare error prefix") << QByteArray("Error:") << "";
        // The length 27 keeps the NUL and the tail: 22 bytes of text, 1 NUL and 4 bytes of tail.
        // The shown text stops at the NUL.
        QTest::newRow("service text ends at a NUL byte") << QByteArray("Error: Unknown product\0tail", 27) << "Unknown product";
        // The prefix counts only at the very start. With one blank in front, the body is treated
        // as an unreadable record.
        QTest::newRow("blank before the prefix") << QByteArray(" Error: Unknown product") << corrupted;
        // An empty array has no record in it, whereas [5] in the success table is accepted.
        QTest::newRow("empty array") << QByteArray("[]") << corrupted;
        QTest::newRow("not JSON") << QByteArray("<html></html>") << corrupted;
        QTest::newRow("truncated object") << QByteArray("{\"product_name\": \"North\"") << corrupted;
        QTest::newRow("card part not an object") << QByteArray("{\"subproducts_SD\": [5]}") << corrupted;
        // A body that is an array uses its first element, here with a computer part that is not an
        // object, which makes record parsing throw.
        QTest::newRow("computer part not an object in an array")
            << QByteArray("[{\"format\": \"PC\", \"subproducts_PC\": [\"x\"]}]") << corrupted;
    }

    void failureKeepsPageAndRecord()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        ProductInfo* earlier = storeEarlierRecord();
        service.setRecordBody(body);
        bool barHiddenBehindBox = false;
        // The callback runs while the popup is open. It records that the busy bar still exists but
        // is hidden behind the popup.
        auto box = answerNextPopup(PopupAnswer::Right, [&](PopupDialog*) {
            barHiddenBehindBox = busyBar() && !busyBar()->isVisible();
        });

        clickAndSettle("NextButton");
        QVERIFY(box->answered);
        QCOMPARE(box->header, QStringLiteral("ERROR"));
        QCOMPARE(box->text, shown);
        QVERIFY(barHiddenBehindBox);
        QCOMPARE(answeredPopupCount(), 1);
        QCOMPARE(currentClass(), QByteArray("HighSpeedConnectionRequiredPage"));
        QCOMPARE(Core::instance()->productInformation(), earlier);
        // The flag, set true in init, is cleared even though the request failed.
        QVERIFY(!Core::instance()->successfulSDUpdate());
    }

    void networkErrorShownOnce_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("qtText");
        // These are parts of Qt's error text for the reply. The test checks only that they appear
        // in the popup, not that the whole text matches.
        QTest::newRow("HTTP 500") << 500 << "server replied: Internal Server Error";
        QTest::newRow("HTTP 404") << 404 << "server replied: Not Found";
    }

    void networkErrorShownOnce()
    {
        QFETCH(int, status);
        QFETCH(QString, qtText);
        ProductInfo* earlier = storeEarlierRecord();
        service.setStatus(recordKey, status);
        auto box = answerNextPopup(PopupAnswer::Right);

        clickAndSettle("NextButton");
        QVERIFY(box->answered);
        QVERIFY2(box->text.contains(qtText), qPrintable(box->text));
        QCOMPARE(answeredPopupCount(), 1);
        QCOMPARE(currentClass(), QByteArray("HighSpeedConnectionRequiredPage"));
        QCOMPARE(Core::instance()->productInformation(), earlier);
    }

    void refusedConnection()
    {
        // A port that was free a moment ago refuses the connection.
        QTcpServer closed;
        // Listens on a free port and then closes it, so a connection to that port is refused.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        qputenv("QUARLOUPDATE_SERVICE_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(port));
        auto box = answerNextPopup(PopupAnswer::Right);

        clickAndSettle("NextButton");
        // Restored before any check runs, so that a failing QVERIFY cannot leave later tests
        // pointed at the closed port.
        qputenv("QUARLOUPDATE_SERVICE_URL", service.baseUrl().toString().toUtf8());
        QVERIFY(box->answered);
        QVERIFY2(box->text.contains(QStringLiteral("refused")), qPrintable(box->text));
        QCOMPARE(answeredPopupCount(), 1);
        QCOMPARE(currentClass(), QByteArray("HighSpeedConnectionRequiredPage"));
    }

    void successStoresRecordAndShowsFirmwareNotice_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("productName");
        QTest::addColumn<bool>("pcFormat");
        // Both [5] and {} are accepted and give an empty record with default fields.
        QTest::newRow("[5]") << QByteArray("[5]") << "" << false;
        QTest::newRow("{}") << QByteArray("{}") << "" << false;
        // From an array, only the first element becomes the record. The 7 after it is ignored.
        QTest::newRow("record in an array") << QByteArray("[{\"product_name\": \"East\", \"format\": \"PC\"}, 7]")
                                            << "East" << true;
        // An empty body means the service's own record is sent, so the expected name is read from
        // the service.
        QTest::newRow("service record") << QByteArray() << "" << false;
    }

    void successStoresRecordAndShowsFirmwareNotice()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, productName);
        QFETCH(bool, pcFormat);
        if (body.isEmpty())
            productName = service.record().value(QStringLiteral("product_name")).toString();
        else
            service.setRecordBody(body);
        storeEarlierRecord();

        click("NextButton");
        // Right after the click, before any reply arrives, the bar is shown across the full window
        // width. A maximum of 0 makes a QProgressBar show busy instead of a percentage.
        QVERIFY(busyBar() && busyBar()->isVisible());
        QCOMPARE(busyBar()->parentWidget(), window.data());
        QCOMPARE(busyBar()->width(), window->width());
        QCOMPARE(busyBar()->maximum(), 0);
        QTRY_COMPARE(currentClass(), QByteArray("UpdateFirmwarePage"));
        // The bar is removed once the request has ended.
        QTRY_VERIFY(!busyBar());

        const ProductInfo* record = Core::instance()->productInformation();
        QVERIFY(record);
        QCOMPARE(record->productName, productName);
        QCOMPARE(record->pcFormat, pcFormat);
        QVERIFY(!Core::instance()->successfulSDUpdate());
        QCOMPARE(answeredPopupCount(), 0);

        // Exactly one get_info request was sent, and it carried the language and the program
        // version as parameters.
        const QList<VendorService::Request> sent = service.requests(QLatin1String(VendorService::apiPath), QStringLiteral("get_info"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("language")), QStringLiteral("EN"));
        QCOMPARE(sent.first().value(QStringLiteral("quarloupdate_version")), QStringLiteral("2.1.1"));
    }

    void languageOfTheRecordRequest_data()
    {
        QTest::addColumn<QLocale::Language>("chosen");
        QTest::addColumn<QString>("sent");
        QTest::newRow("English") << QLocale::English << "EN";
        QTest::newRow("French") << QLocale::French << "FR";
    }

    // The language page sets the default locale; the record comes in that language.
    void languageOfTheRecordRequest()
    {
        QFETCH(QLocale::Language, chosen);
        QFETCH(QString, sent);
        // Copies the current default locale. The scope guard restores it even when a QCOMPARE
        // returns early.
        const QLocale saved;
        QLocale::setDefault(QLocale(chosen, QLocale::AnyCountry));
        const auto restore = qScopeGuard([saved] { QLocale::setDefault(saved); });
        clickAndSettle("NextButton");
        const QList<VendorService::Request> requests = service.requests(QLatin1String(VendorService::apiPath), QStringLiteral("get_info"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().value(QStringLiteral("language")), sent);
    }

    void nextTwiceSendsOneRequest()
    {
        auto* next = currentPage()->findChild<QPushButton*>(QStringLiteral("NextButton"));
        QTest::mouseClick(next, Qt::LeftButton);
        // Two quick clicks must still send only one request.
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE(currentClass(), QByteArray("UpdateFirmwarePage"));
        QCoreApplication::processEvents();
        QCOMPARE(service.requests(QLatin1String(VendorService::apiPath), QStringLiteral("get_info")).size(), 1);
    }

    // The same request made from ThankYouPage's UpdateAnother button: on failure the page, the
    // earlier record and its name stay, and the SD-update flag is cleared. Once the fault is
    // cleared, the same button reaches UpdateFirmwarePage.
    void failureFromClosingPageKeepsEarlierRecord()
    {
        // A first request that succeeds provides a real stored record to compare against.
        clickAndSettle("NextButton");
        ProductInfo* earlier = Core::instance()->productInformation();
        QVERIFY(earlier);
        const QString name = earlier->productName;
        Core::instance()->setPage(Core::ThankYouPageIndex);
        Core::instance()->setSuccessfulSDUpdate(true);

        service.setStatus(recordKey, 503);
        auto box = answerNextPopup(PopupAnswer::Right);
        clickAndSettle("UpdateAnotherButton");
        QVERIFY(box->answered);
        QCOMPARE(currentClass(), QByteArray("ThankYouPage"));
        QCOMPARE(Core::instance()->productInformation(), earlier);
        QCOMPARE(earlier->productName, name);
        QVERIFY(!Core::instance()->successfulSDUpdate());

        service.clearFaults();
        click("UpdateAnotherButton");
        QTRY_COMPARE(currentClass(), QByteArray("UpdateFirmwarePage"));
    }
};

QUARLO_TEST_MAIN(TestProductInfoRequest)
#include "tst_productinforequest.moc"
