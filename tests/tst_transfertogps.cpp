#include "core.h"
#include "pagehost.h"
#include "productinfo.h"
#include "programlauncher.h"
#include "testsupport.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

namespace {
struct Start
{
    QString program;
    QStringList arguments;
};

void storeMapInstallPath()
{
    const QString bundle = QStandardPaths::writableLocation(QStandardPaths::HomeLocation)
        + QStringLiteral("/Applications/Garmin BaseCamp.app/Contents");
    QDir().mkpath(bundle);
    QFile plist(bundle + QStringLiteral("/Info.plist"));
    QVERIFY(plist.open(QIODevice::WriteOnly));
    plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                "<key>CFBundleShortVersionString</key><string>4.6.2</string></dict></plist>\n");
    plist.close();
    QVERIFY(Core::instance()->isGarminBaseCampInstalled());
}
}

// Core keeps the first Garmin program paths it finds for the whole run, so the
// tests that need none stored come before storeMapInstallPath().
class TestTransferToGPS : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageHost> host;
    QList<Start> starts;

    QPushButton* button(const QString& name) const { return host->page()->findChild<QPushButton*>(name); }
    void show(Core::PageIndexes index)
    {
        Core::instance()->setPage(index);
        QVERIFY(host->page());
        host->clear();
    }

private slots:
    void init()
    {
        auto* info = new ProductInfo;
        info->pcFormat = true;
        Core::instance()->setProductInformation(info);
        starts.clear();
        ProgramLauncher::setRecorder([this](const QString& program, const QStringList& arguments, ProgramLauncher::Mode) {
            starts.append({program, arguments});
            return true;
        });
        host.reset(new PageHost({QStringLiteral("MajorReleaseAvailablePage"), QStringLiteral("TransferToGPS2Page"),
                                 QStringLiteral("TransferToGPS3Page")}));
    }

    void cleanup()
    {
        host.reset();
        ProgramLauncher::clearRecorder();
    }

    void transferPageButtons_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("next");
        QTest::newRow("27 NEXT") << int(Core::TransferToGPS2PageIndex) << "NextButton" << int(Core::TransferToGPS3PageIndex);
        QTest::newRow("27 SKIP") << int(Core::TransferToGPS2PageIndex) << "SkipButton" << int(Core::DownloadGPSDataPageIndex);
        QTest::newRow("28 CONTINUE") << int(Core::TransferToGPS3PageIndex) << "ContinueButton" << int(Core::DownloadGPSDataPageIndex);
    }

    void transferPageButtons()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        QFETCH(int, next);
        show(Core::PageIndexes(page));
        QTest::mouseClick(this->button(button), Qt::LeftButton);
        QCOMPARE(host->visited().value(0), Core::PageIndexes(next));
    }

    void mapInstallPageText()
    {
        show(Core::TransferToGPS3PageIndex);
        const QString text = host->page()->findChild<QLabel*>(QStringLiteral("InfoLabel"))->text();
        QVERIFY(text.contains(QLatin1String("please run it from the Applications folder.</p>")));
    }

    void nothingStartedWithoutAStoredPath()
    {
        show(Core::TransferToGPS3PageIndex);
        QTest::qWait(300);
        QVERIFY(starts.isEmpty());
        QVERIFY(host->visited().isEmpty());
    }

    void mapInstallStartedWithTheStoredPath()
    {
        storeMapInstallPath();
        show(Core::TransferToGPS3PageIndex);
        QTRY_COMPARE(starts.size(), 1);
        const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
        QCOMPARE(starts[0].program, home + QStringLiteral("//Applications/Garmin MapInstall.app/Contents/MacOS/MapInstall"));
        QVERIFY(starts[0].arguments.isEmpty());
        QTest::qWait(300);
        QCOMPARE(starts.size(), 1);
        QVERIFY(host->visited().isEmpty());
    }

    void continueBeforeTheStartStartsNothing()
    {
        QVERIFY(!Core::instance()->getMapInstallExecutable().isEmpty());
        show(Core::TransferToGPS3PageIndex);
        QTest::mouseClick(button(QStringLiteral("ContinueButton")), Qt::LeftButton);
        QTest::qWait(300);
        QVERIFY(starts.isEmpty());
    }
};

QUARLO_TEST_MAIN(TestTransferToGPS)
#include "tst_transfertogps.moc"
