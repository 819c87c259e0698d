#include "core.h"
#include "pagehost.h"
#include "programlauncher.h"
#include "testsupport.h"

#include <QPushButton>
#include <QStandardPaths>

class TestBaseCampDownload : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageHost> host;
    QList<QPair<QString, QStringList>> starts;

    QPushButton* button(const QString& name) const { return host->page()->findChild<QPushButton*>(name); }
    static QString package()
    {
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + QStringLiteral("/install_basecamp.pkg");
    }

private slots:
    void init()
    {
        starts.clear();
        ProgramLauncher::setRecorder([this](const QString& program, const QStringList& arguments, ProgramLauncher::Mode) {
            starts.append({program, arguments});
            return true;
        });
        host.reset(new PageHost({QStringLiteral("DownloadBaseCampPage"), QStringLiteral("InstallBaseCampPage")}));
    }

    void cleanup()
    {
        host.reset();
        ProgramLauncher::clearRecorder();
    }

    void installerStartsEachTimeThePageIsBuilt()
    {
        for (int round = 1; round <= 2; ++round) {
            Core::instance()->setPage(Core::InstallBaseCampPageIndex);
            QCOMPARE(starts.size(), round - 1);
            QTRY_COMPARE(starts.size(), round);
            QCOMPARE(starts.last().first, QStringLiteral("xdg-open"));
            QCOMPARE(starts.last().second, QStringList{package()});
        }
        QTest::mouseClick(button(QStringLiteral("ContinueButton")), Qt::LeftButton);
        QCOMPARE(Core::instance()->currentPageIndex(), Core::CloseGarminPageIndex);
    }

    void continueAtOnceStartsNothing()
    {
        Core::instance()->setPage(Core::InstallBaseCampPageIndex);
        QTest::mouseClick(button(QStringLiteral("ContinueButton")), Qt::LeftButton);
        QCOMPARE(Core::instance()->currentPageIndex(), Core::CloseGarminPageIndex);
        QTest::qWait(400);
        QVERIFY(starts.isEmpty());
    }
};

QUARLO_TEST_MAIN(TestBaseCampDownload)
#include "tst_basecampdownload.moc"
