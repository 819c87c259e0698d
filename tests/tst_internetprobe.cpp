/*
 * Drives the connection check of a running MainWindow against a local VendorService whose probe
 * path can be made to fail in several ways, and checks the warning that follows: a single
 * non-modal, frameless, stay-on-top PopupDialog plus an overlay over the window, kept through
 * further failures and removed after the next good check. The probe target is chosen through
 * QUARLOUPDATE_PROBE_URL, set by makeProbeFail and makeProbeWork. The window and the service live
 * for the whole suite, so init restores a working probe and waits until any earlier warning is
 * gone. The last two functions test ReplyTimeout directly on replies from Core's network manager.
 */
#include "core.h"
#include "dialoganswerer.h"
#include "mainwindow.h"
#include "overlaywidget.h"
#include "popupdialog.h"
#include "replytimeout.h"
#include "resourceloader.h"
#include "testsupport.h"
#include "vendorservice.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedPointer>
#include <QScreen>
#include <QTcpServer>

class TestInternetProbe : public QObject
{
    Q_OBJECT

private:
    VendorService service;
    QScopedPointer<MainWindow> window;

    // Collects every open top-level PopupDialog, whichever code opened it, so a question box also
    // counts.
    static QList<PopupDialog*> warnings()
    {
        QList<PopupDialog*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<PopupDialog*>(widget))
                found << box;
        }
        return found;
    }

    // Uses the window's OverlayWidget; its visibility tells whether the page behind is covered.
    bool covered() const { return window->findChild<OverlayWidget*>()->isVisible(); }

    void makeProbeFail(const QString& fault)
    {
        const QString probe = QLatin1String(VendorService::probePath);
        // Each fault name sets one fault on the probe path; an unknown name changes nothing.
        if (fault == QLatin1String("status 503"))
            service.setStatus(probe, 503);
        else if (fault == QLatin1String("status 404"))
            service.setStatus(probe, 404);
        else if (fault == QLatin1String("dropped"))
            service.setDrop(probe, 0);
        else if (fault == QLatin1String("no answer"))
            service.setStall(probe);
        else if (fault == QLatin1String("refused")) {
            // A port that was free a moment ago and listens no more.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            // Closing right away leaves a port that nothing listens on, so the connection is
            // refused instead of left waiting.
            closed.close();
            qputenv("QUARLOUPDATE_PROBE_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(port) + "/probe");
        }
    }

    void makeProbeWork()
    {
        service.clearFaults();
        // Clears the faults and points the probe back at the service, which also undoes the
        // refused-port URL.
        qputenv("QUARLOUPDATE_PROBE_URL", service.probeUrl().toEncoded());
    }

private slots:
    void initTestCase()
    {
        // Registered so that QSignalSpy can record the manager's finished signal, which carries a
        // QNetworkReply*.
        qRegisterMetaType<QNetworkReply*>();
        QVERIFY(service.listen());
        makeProbeWork();
        window.reset(new MainWindow);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        // The program waits 10 s between checks and gives each 10 s.
        Core::setProbeTiming(50, 1000);
    }

    void init()
    {
        makeProbeWork();
        // A warning left by the previous function closes only after a good check, hence waiting
        // rather than a single check.
        QTRY_VERIFY_WITH_TIMEOUT(warnings().isEmpty(), 10000);
    }

    void oneWarningUntilAGoodCheck_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("server error") << "status 503";
        QTest::newRow("not found") << "status 404";
        QTest::newRow("connection dropped") << "dropped";
        QTest::newRow("connection refused") << "refused";
        QTest::newRow("no answer, ended by the time-out") << "no answer";
    }

    void oneWarningUntilAGoodCheck()
    {
        QFETCH(QString, fault);
        QVERIFY(!covered());
        makeProbeFail(fault);

        // The 10 s allow several checks under the shorter timing set in initTestCase.
        QTRY_COMPARE_WITH_TIMEOUT(warnings().size(), 1, 10000);
        // QPointer turns null once the dialog is deleted, which is how its removal is observed
        // further down.
        QPointer<PopupDialog> warning = warnings().first();
        QVERIFY(warning->isVisible());
        QVERIFY(!warning->isModal());
        QVERIFY(warning->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(warning->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(warning->findChild<QLabel*>(QStringLiteral("PopupHeaderLabel"))->text(), QStringLiteral("ERROR"));
        QCOMPARE(warning->findChild<QLabel*>(QStringLiteral("TextLabel"))->text(),
                 QStringLiteral("Your Internet connection is not performing at an optimal speed to complete the "
                                "download. Please check your connection. Download is still progressing at a lower "
                                "speed behind this message. Or...EXIT"));
        QCOMPARE(warning->findChild<QPushButton*>(QStringLiteral("LeftPopupButton"))->text(),
                 QStringLiteral("EXIT APPLICATION"));
        // The right button stays hidden, so leaving is the only choice the warning offers.
        QVERIFY(!warning->findChild<QPushButton*>(QStringLiteral("RightPopupButton"))->isVisible());
        QVERIFY(covered());
        // Not answered through the modal stack: the page behind keeps running.
        QVERIFY(QApplication::activeModalWidget() != warning);

        // Further failed checks keep the one warning. Each check begins only
        // after the one before ended, so a hanging check must have been aborted.
        QSignalSpy checksEnded(Core::instance()->NAM(), &QNetworkAccessManager::finished);
        // Three ended checks under a fault show that failures do not stack warnings; with the
        // no-answer fault they can only have ended through the time-out.
        QTRY_VERIFY_WITH_TIMEOUT(checksEnded.count() >= 3, 15000);
        QCOMPARE(warnings().size(), 1);
        QCOMPARE(warnings().first(), warning.data());

        makeProbeWork();
        // The warning has to be deleted, not just hidden.
        QTRY_VERIFY_WITH_TIMEOUT(warning.isNull(), 10000);
        QVERIFY(warnings().isEmpty());
        QVERIFY(!covered());
    }

    // The warning keeps clear of the boxes centred on the window, and its
    // EXIT APPLICATION still takes a click, through the window system as a
    // user's would come, while a modal question is open.
    void warningAndQuestionBothAnswerable()
    {
        // Moving the window to the screen's top-left gives the geometry checks below a known
        // layout.
        window->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        makeProbeFail(QStringLiteral("status 503"));
        QTRY_COMPARE_WITH_TIMEOUT(warnings().size(), 1, 10000);
        QPointer<PopupDialog> warning = warnings().first();
        // Question boxes are centred on the window, so the warning has to stay off that centre.
        QVERIFY(!warning->frameGeometry().contains(window->frameGeometry().center()));
        // Leaving would end the test program; only the click is of interest.
        disconnect(warning, &QDialog::rejected, qApp, nullptr);
        QSignalSpy exitClicked(warning.data(), &QDialog::rejected);

        bool apart = false;
        // The callback runs while the question is open; afterwards the right button answers it,
        // and showError below does not return until then.
        auto question = answerNextPopup(PopupAnswer::Right, [&](PopupDialog* box) {
            QTRY_VERIFY(!warning->frameGeometry().intersects(box->frameGeometry()));
            apart = true;
            auto* exit = warning->findChild<QPushButton*>(QStringLiteral("LeftPopupButton"));
            // The click is sent to the warning's window handle at the button centre mapped into
            // the warning's coordinates.
            QTest::mouseClick(warning->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              exit->mapTo(warning, exit->rect().center()));
        });
        Core::instance()->showError(QStringLiteral("The question of the moment"));
        QVERIFY(question->answered);
        QVERIFY(apart);
        // Exactly one rejected signal, so the click reached the warning even though a modal
        // question was open.
        QCOMPARE(exitClicked.count(), 1);
        makeProbeWork();
        QTRY_VERIFY_WITH_TIMEOUT(warning.isNull(), 10000);
    }

    // Red as every error box, painted under the program's style sheet after
    // the warning changed its window flags.
    void warningHeaderRedAsShown()
    {
        // The style sheet stays on the application, so the guard clears it to keep later functions
        // unstyled.
        applyQuarloUpdateStyle();
        auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        makeProbeFail(QStringLiteral("status 503"));
        QTRY_COMPARE_WITH_TIMEOUT(warnings().size(), 1, 10000);
        QPointer<PopupDialog> warning = warnings().first();
        // Waiting for exposure makes the header be painted under the style sheet before its colour
        // is read.
        QVERIFY(QTest::qWaitForWindowExposed(warning.data()));
        auto* header = warning->findChild<QLabel*>(QStringLiteral("PopupHeaderLabel"));
        QCOMPARE(header->text(), QStringLiteral("ERROR"));
        QCOMPARE(paintedTextColour(header), QColor(0xDC, 0x26, 0x2D));
        makeProbeWork();
        QTRY_VERIFY_WITH_TIMEOUT(warning.isNull(), 10000);
    }

    void replyWithinTimeIsNotAborted()
    {
        QNetworkReply* reply = Core::instance()->NAM()->get(QNetworkRequest(service.probeUrl()));
        // A 5 s limit that a working local probe answers within, so the time-out must not fire.
        ReplyTimeout::set(reply, 5000);
        // The timeout is found as a child of the reply, so it is destroyed along with the reply.
        QPointer<ReplyTimeout> timeout = reply->findChild<ReplyTimeout*>();
        QVERIFY(timeout);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(5000));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QVERIFY(timeout);
        delete reply;
        // Deleting the reply must take its timeout with it.
        QVERIFY(timeout.isNull());
    }

    void stalledReplyIsAbortedOnce()
    {
        const QString slow = QStringLiteral("/files/slow");
        service.setFile(slow, QByteArray(64, 'x'));
        // The service holds this file back, so only the 200 ms limit can end the reply.
        service.setStall(slow);
        QNetworkReply* reply = Core::instance()->NAM()->get(QNetworkRequest(service.url(slow)));
        ReplyTimeout::set(reply, 200);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(5000));
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        // The extra 300 ms give a second firing of the time-out room to show up in the count.
        QTest::qWait(300);
        QCOMPARE(finished.count(), 1);
        delete reply;
    }
};

QUARLO_TEST_MAIN(TestInternetProbe)
#include "tst_internetprobe.moc"
