/*
 * Checks PopupDialog, NeedHelpDialog and the overlay that covers the main window while dialogs are
 * up. One MainWindow, built in initTestCase, is shared by every slot. Dialogs run modally, so
 * answers are queued beforehand with the answerer helpers. answerNextPopup and closeNextHelpDialog
 * return a record of what the next box showed, and they can run a callback on that box before it
 * is answered. cleanup clears queued answers and requires the overlay to be hidden, so each slot
 * must close or delete every dialog it opens. Slots that apply the application style sheet clear
 * it again with a scope guard.
 */
#include "core.h"
#include "dialoganswerer.h"
#include "mainwindow.h"
#include "needhelpdialog.h"
#include "overlaywidget.h"
#include "popupdialog.h"
#include "resourceloader.h"
#include "testsupport.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScopeGuard>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopedPointer>
#include <QToolButton>

// Registers HelpAnswer with the meta-type system, so it can serve as a QTest data column read by
// QFETCH.
Q_DECLARE_METATYPE(HelpAnswer)

class TestDialogs : public QObject
{
    Q_OBJECT

private:
    // Owned here and deleted with the test object; dialogs are expected to centre on this window
    // and cover it.
    QScopedPointer<MainWindow> window;

    // Looked up by type on every call rather than cached.
    OverlayWidget* overlay() const { return window->findChild<OverlayWidget*>(); }

    static QPushButton* button(QWidget* box, const char* name)
    {
        return box->findChild<QPushButton*>(QLatin1String(name));
    }

    static QLabel* label(QWidget* box, const char* name)
    {
        return box->findChild<QLabel*>(QLatin1String(name));
    }

    // Allows 2 px of Manhattan slack between the two centres.
    bool centredOnWindow(QWidget* box) const
    {
        return (box->geometry().center() - window->geometry().center()).manhattanLength() <= 2;
    }

private slots:
    void initTestCase()
    {
        // No Internet probe while boxes are counted here.
        Core::setProbeTiming(24 * 3600 * 1000, 10000);
        window.reset(new MainWindow);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        // Core reports the window as its main window once it has been shown.
        QCOMPARE(Core::instance()->mainWindow(), window.data());
    }

    void cleanup()
    {
        resetDialogAnswers();
        // Fails any slot that leaves a dialog alive, because a live dialog keeps the overlay
        // showing.
        QVERIFY(!overlay()->isVisible());
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("shownLeft");
        QTest::addColumn<QString>("shownRight");
        // Labels are shown in capitals with their symbols kept. An empty label means that side has
        // no button.
        QTest::newRow("question") << "No" << "Yes ≻" << "NO" << "YES ≻";
        QTest::newRow("right only") << "" << "≺ back" << "" << "≺ BACK";
        QTest::newRow("left only") << "Skip" << "" << "SKIP" << "";
    }

    void buttons()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, shownLeft);
        QFETCH(QString, shownRight);

        for (PopupAnswer answer : {PopupAnswer::Left, PopupAnswer::Right}) {
            // Only sides that have a label are answered, since an empty side has no button to
            // press.
            const bool asked = answer == PopupAnswer::Left ? !shownLeft.isEmpty() : !shownRight.isEmpty();
            if (!asked)
                continue;
            PopupDialog box;
            box.setLeftButton(left);
            box.setRightButton(right);
            const AnsweredDialogPtr seen = answerNextPopup(answer);
            const int result = box.exec();
            // Left rejects and Right accepts.
            QCOMPARE(result, answer == PopupAnswer::Left ? int(QDialog::Rejected) : int(QDialog::Accepted));
            QVERIFY(seen->answered);
            QCOMPARE(seen->leftLabel, shownLeft);
            QCOMPARE(seen->rightLabel, shownRight);
        }
    }

    void hiddenButtonStaysHidden()
    {
        PopupDialog box;
        box.setLeftButton(QString());
        box.setRightButton(QString());
        box.setLeftButton(QStringLiteral("Cancel"));
        box.setRightButton(QStringLiteral("Retry"));
        box.show();
        // The buttons were hidden by empty labels first, and later text updates them without
        // showing them again.
        QVERIFY(!button(&box, "LeftPopupButton")->isVisible());
        QVERIFY(!button(&box, "RightPopupButton")->isVisible());
        QCOMPARE(button(&box, "LeftPopupButton")->text(), QStringLiteral("CANCEL"));
        // Emptying the right label hides it but keeps its old text.
        PopupDialog other;
        other.setRightButton(QStringLiteral("Retry"));
        other.setRightButton(QString());
        QCOMPARE(button(&other, "RightPopupButton")->text(), QStringLiteral("RETRY"));
        // The left button was never given text, so it stays empty.
        QCOMPARE(button(&other, "LeftPopupButton")->text(), QString());
    }

    void answersInSequence()
    {
        // Queued answers are used in order, one per box. Right then Left gives Accepted then
        // Rejected, after which nothing remains queued.
        const QList<AnsweredDialogPtr> seen = answerNextPopups({PopupAnswer::Right, PopupAnswer::Left});
        QList<int> results;
        for (const char* header : {"First", "Second"}) {
            PopupDialog box;
            box.setHeader(QLatin1String(header));
            box.setLeftButton(QStringLiteral("No"));
            box.setRightButton(QStringLiteral("Yes"));
            results << box.exec();
        }
        QCOMPARE(results, (QList<int>{QDialog::Accepted, QDialog::Rejected}));
        QCOMPARE(seen.at(0)->header, QStringLiteral("FIRST"));
        QCOMPARE(seen.at(1)->header, QStringLiteral("SECOND"));
        QCOMPARE(answeredPopupCount(), 2);
        QCOMPARE(pendingDialogAnswers(), 0);
    }

    void questionHelper_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("left") << int(PopupAnswer::Left) << int(PopupDialog::NoExtra) << false;
        QTest::newRow("right") << int(PopupAnswer::Right) << int(PopupDialog::NoExtra) << true;
        QTest::newRow("right, long-work warning") << int(PopupAnswer::Right) << int(PopupDialog::LongWorkWarning) << true;
    }

    void questionHelper()
    {
        QFETCH(int, answer);
        QFETCH(int, extra);
        QFETCH(bool, accepted);
        bool centred = false;
        bool covered = false;
        // The callback runs while the box is up and before it is answered, so the centring and
        // overlay checks see the box as the user would.
        const AnsweredDialogPtr seen = answerNextPopup(PopupAnswer(answer), [&](PopupDialog* box) {
            centred = centredOnWindow(box);
            covered = overlay()->isVisible();
        });
        QCOMPARE(PopupDialog::question(QStringLiteral("Keep going?"), QStringLiteral("The <b>map</b> is large."),
                                       QStringLiteral("No"), QStringLiteral("Yes"), Qt::AutoText, PopupDialog::Extra(extra)),
                 accepted);
        QVERIFY(seen->answered);
        QCOMPARE(seen->header, QStringLiteral("KEEP GOING?"));
        // The body text is kept as given, markup and case included, unlike the header and button
        // labels.
        QCOMPARE(seen->text, QStringLiteral("The <b>map</b> is large."));
        QCOMPARE(seen->leftLabel, QStringLiteral("NO"));
        QCOMPARE(seen->rightLabel, QStringLiteral("YES"));
        // The warning is shown only for LongWorkWarning.
        QCOMPARE(seen->warningShown, extra == PopupDialog::LongWorkWarning);
        QVERIFY(!seen->needHelpShown);
        QVERIFY(centred);
        QVERIFY(covered);
        // The overlay is gone once question() returns.
        QVERIFY(!overlay()->isVisible());
    }

    void informationHelper_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("withHelp");
        QTest::newRow("rich text") << int(Qt::AutoText) << false;
        QTest::newRow("outside text, plain") << int(Qt::PlainText) << false;
        QTest::newRow("with help") << int(Qt::AutoText) << true;
    }

    void informationHelper()
    {
        QFETCH(int, format);
        QFETCH(bool, withHelp);
        bool centred = false;
        bool covered = false;
        Qt::TextFormat shownFormat = Qt::AutoText;
        int helpRuns = 0;
        // Clicking NeedHelp inside the callback must run the help function exactly once, and the
        // box must still be answered afterwards.
        const AnsweredDialogPtr seen = answerNextPopup(PopupAnswer::Right, [&](PopupDialog* box) {
            centred = centredOnWindow(box);
            covered = overlay()->isVisible();
            shownFormat = label(box, "TextLabel")->textFormat();
            if (withHelp)
                QTest::mouseClick(button(box, "NeedHelpButton"), Qt::LeftButton);
        });
        // An empty std::function means no help, so needHelpShown must then be false.
        std::function<void()> help;
        if (withHelp)
            help = [&helpRuns]() { ++helpRuns; };
        // The format goes straight to TextLabel. PlainText keeps server text from being read as
        // markup.
        PopupDialog::information(QStringLiteral("Notice"), QStringLiteral("<i>Sent</i> by the server"),
                                 QStringLiteral("\u227A back"), Qt::TextFormat(format), help);
        QVERIFY(seen->answered);
        QCOMPARE(seen->header, QStringLiteral("NOTICE"));
        QCOMPARE(seen->text, QStringLiteral("<i>Sent</i> by the server"));
        QCOMPARE(shownFormat, Qt::TextFormat(format));
        QCOMPARE(seen->leftLabel, QString());
        QCOMPARE(seen->rightLabel, QStringLiteral("\u227A BACK"));
        QCOMPARE(seen->needHelpShown, withHelp);
        QCOMPARE(helpRuns, withHelp ? 1 : 0);
        QVERIFY(!seen->warningShown);
        QVERIFY(centred);
        QVERIFY(covered);
        QVERIFY(!overlay()->isVisible());
    }

    void headerShrinksToFit_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("fits") << "Error" << false;
        QTest::newRow("empty") << "" << false;
        // Fits in the unstyled 15 px font, not in the style sheet's 18 px.
        QTest::newRow("wide only once styled") << "QuarloMaps Alps Huts and Summits" << true;
        QTest::newRow("a little wide") << "Updating new map version information failed" << true;
        QTest::newRow("far too wide") << "Garmin BaseCamp Required Garmin BaseCamp Required Garmin BaseCamp" << true;
    }

    // Measured as the program shows it: with the application style sheet.
    void headerShrinksToFit()
    {
        QFETCH(QString, header);
        QFETCH(bool, shrunk);
        // Loads the same style sheet the program uses, so the header is measured in its styled
        // font.
        QFile sheet(QStringLiteral(":/styles/stylesheet.qss"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        // Clears the style sheet on any exit, including an early return from a failed QCOMPARE, so
        // later slots measure unstyled widgets.
        auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });

        PopupDialog box;
        QLabel* headerLabel = label(&box, "PopupHeaderLabel");
        // Polishing applies the style sheet now, so font() returns the styled size that the box
        // measures with.
        headerLabel->ensurePolished();
        const QFont styled = headerLabel->font();
        // The room is the box width less 24 px. For example, a 300 px room and a header 400 px
        // wide give a ratio of 0.75, and an 18 px font then becomes font-size qRound(13.5) = 14
        // px.
        const qreal ratio = qreal(box.width() - 24) / QFontMetrics(styled).horizontalAdvance(header.toUpper());
        box.setHeader(header);
        QCOMPARE(headerLabel->text(), header.toUpper());
        // Shrunk by the ratio of the room to the text's width, no further.
        QCOMPARE(headerLabel->styleSheet(),
                 shrunk ? QStringLiteral("font-size: %1px;").arg(qRound(QFontInfo(styled).pixelSize() * ratio)) : QString());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const int shown = QFontMetrics(headerLabel->font()).horizontalAdvance(header.toUpper());
        // Checked after showing, against the real label width, so the shrunk header does fit.
        QVERIFY2(shown <= headerLabel->contentsRect().width(), qPrintable(QString::number(shown)));
        QCOMPARE(headerLabel->font().pixelSize() < 18, shrunk);
    }

    void longWordsWrapInsideTheBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("marked");
        // Each marked row holds a long run with no break point. The ordinary sentence already
        // wraps at its spaces and stays unchanged.
        QTest::newRow("address in plain text")
            << "Error transferring http://127.0.0.1:41234/files/quarlomaps-north-2026.img?customer=20931&part=north"
               " - server replied: Not Found" << true;
        QTest::newRow("address in rich text")
            << "<b>Error transferring</b><br>https://downloads.quarlomaps.example/maps/pc/QuarloMapsAlpsHutsAndSummits"
               "-2026-08.zip?customer=20931&amp;edition=2" << true;
        QTest::newRow("code without a separator")
            << "MD5 d41d8cd98f00b204e9800998ecf8427ed41d8cd98f00b204e9800998ecf8427e differs" << true;
        QTest::newRow("ordinary sentence")
            << "Please check your Internet connection and/or try again later." << false;
    }

    // The shortest width the label can wrap its text to fits the box.
    void longWordsWrapInsideTheBox()
    {
        QFETCH(QString, text);
        QFETCH(bool, marked);
        PopupDialog box;
        box.setText(text);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QLabel* body = label(&box, "TextLabel");
        // The label's narrowest wrap must fit its shown width, so no word sticks out of the box.
        QVERIFY2(body->minimumSizeHint().width() <= body->width(), qPrintable(QString::number(body->minimumSizeHint().width())));
        // The marks are zero-width spaces (U+200B) that let the label break inside long runs.
        // Stripping them must give back exactly the original text.
        QCOMPARE(body->text() != text, marked);
        QCOMPARE(body->text().remove(QChar(0x200B)), text);
    }

    void onlyTranslatedErrorIsRed_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("red");
        // Only a header exactly equal to Error turns red. The already-capitalised and lower-case
        // spellings keep the default colour.
        QTest::newRow("Error") << "Error" << true;
        QTest::newRow("already capitals") << "ERROR" << false;
        QTest::newRow("lower case") << "error" << false;
        QTest::newRow("question") << "Garmin BaseCamp Required" << false;
    }

    void onlyTranslatedErrorIsRed()
    {
        QFETCH(QString, header);
        QFETCH(bool, red);

        PopupDialog box;
        box.setHeader(header);
        box.show();
        QLabel* headerLabel = label(&box, "PopupHeaderLabel");
        const QColor errorRed(0xDC, 0x26, 0x2D);
        QCOMPARE(headerLabel->palette().color(QPalette::WindowText) == errorRed, red);
        // Colouring the text must not change the header's background away from the box's.
        QCOMPARE(headerLabel->palette().color(QPalette::Window), box.palette().color(QPalette::Window));
        // The body text is never red.
        QCOMPARE(label(&box, "TextLabel")->palette().color(QPalette::WindowText) == errorRed, false);
    }

    void errorHeaderRedAsShown_data()
    {
        QTest::addColumn<bool>("error");
        QTest::newRow("error box") << true;
        QTest::newRow("question") << false;
    }

    // Painted as the program shows it: the Fusion style under its style sheet.
    void errorHeaderRedAsShown()
    {
        QFETCH(bool, error);
        applyQuarloUpdateStyle();
        auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });

        QColor shown;
        const AnsweredDialogPtr seen = answerNextPopup(PopupAnswer::Right, [&](PopupDialog* box) {
            // Reads the header colour while the box is up, under the style applied above.
            shown = paintedTextColour(label(box, "PopupHeaderLabel"));
        });
        if (error)
            Core::instance()->showError(QStringLiteral("Download failed."));
        else
            PopupDialog::question(QStringLiteral("Garmin BaseCamp Required"), QStringLiteral("Install it?"),
                                  QStringLiteral("No"), QStringLiteral("Yes"));
        QVERIFY(seen->answered);
        // The error box is painted red and an ordinary question black.
        QCOMPARE(shown, error ? QColor(0xDC, 0x26, 0x2D) : QColor(Qt::black));
    }

    void escapeDoesNotClose_data()
    {
        QTest::addColumn<bool>("withButtons");
        QTest::newRow("buttons") << true;
        QTest::newRow("no buttons") << false;
    }

    // QDialog closes on Escape by default. Here neither the box nor its right button may close on
    // it, with or without buttons, and finished never fires.
    void escapeDoesNotClose()
    {
        QFETCH(bool, withButtons);
        PopupDialog box;
        box.setLeftButton(withButtons ? QStringLiteral("No") : QString());
        box.setRightButton(withButtons ? QStringLiteral("Yes") : QString());
        QSignalSpy finished(&box, &QDialog::finished);
        box.show();
        QTest::keyClick(&box, Qt::Key_Escape);
        QTest::keyClick(button(&box, "RightPopupButton"), Qt::Key_Escape);
        QVERIFY(box.isVisible());
        QCOMPARE(finished.count(), 0);
    }

    void helpOverAQuestion()
    {
        auto* box = new PopupDialog;
        box->setHeader(QStringLiteral("Read-only card"));
        box->setLeftButton(QStringLiteral("Cancel"));
        box->setRightButton(QStringLiteral("Retry"));
        // isVisibleTo is used because the box has not been shown yet. Both extras start hidden.
        QVERIFY(!label(box, "InfoLabel")->isVisibleTo(box));
        QVERIFY(!label(box, "WarningPixmap")->isVisibleTo(box));
        // enableNeedHelp hands back the NeedHelpButton, so callers can connect its click.
        QPushButton* help = box->enableNeedHelp();
        QCOMPARE(help, button(box, "NeedHelpButton"));
        box->enableWarning();
        QVERIFY(!label(box, "WarningPixmap")->pixmap(Qt::ReturnByValue).isNull());
        connect(help, &QPushButton::clicked, this, []() {
            Core::instance()->showNeedHelp(new QLabel(QStringLiteral("Slide the lock up.")));
        });

        // The help dialog opens over the question; closing it keeps the cover
        // until the question is answered too.
        bool coveredAfterHelp = false;
        const AnsweredDialogPtr question = answerNextPopup(PopupAnswer::Right, [&](PopupDialog* shown) {
            QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("NeedHelpButton")), Qt::LeftButton);
            coveredAfterHelp = overlay()->isVisible();
        });
        // Queued before exec(), so the help dialog opened by the click inside the question is
        // closed by the answerer.
        const AnsweredDialogPtr helpDialog = closeNextHelpDialog();
        QCOMPARE(box->exec(), int(QDialog::Accepted));
        QVERIFY(helpDialog->answered);
        QVERIFY(question->needHelpShown);
        QVERIFY(question->warningShown);
        QVERIFY(coveredAfterHelp);
        // exec() returning does not uncover the window. The box still exists, and only deleting it
        // releases the overlay.
        QVERIFY(overlay()->isVisible());
        delete box;
        QVERIFY(!overlay()->isVisible());
    }

    void showErrorBox()
    {
        QPoint boxCentre;
        bool overlayShown = false;
        QColor headerColour;
        const AnsweredDialogPtr seen = answerNextPopup(PopupAnswer::Right, [&](PopupDialog* box) {
            boxCentre = box->geometry().center();
            overlayShown = overlay()->isVisible();
            headerColour = label(box, "PopupHeaderLabel")->palette().color(QPalette::WindowText);
        });
        // showError builds an ERROR box with only a back button, and it waits for the answer
        // before returning.
        Core::instance()->showError(QStringLiteral("Download <b>failed</b>.<br>Try again."));
        QVERIFY(seen->answered);
        QCOMPARE(seen->header, QStringLiteral("ERROR"));
        QCOMPARE(headerColour, QColor(0xDC, 0x26, 0x2D));
        QCOMPARE(seen->text, QStringLiteral("Download <b>failed</b>.<br>Try again."));
        QCOMPARE(seen->leftLabel, QString());
        QCOMPARE(seen->rightLabel, QStringLiteral("≺ BACK"));
        QVERIFY(overlayShown);
        QVERIFY((boxCentre - window->geometry().center()).manhattanLength() <= 2);
        QVERIFY(!overlay()->isVisible());
        // At least one top-level widget exists, so the loop below checks something. None of them
        // may be a PopupDialog, which shows that showError got rid of its box before returning.
        QVERIFY(QApplication::topLevelWidgets().count() > 0);
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<PopupDialog*>(widget));
    }

    void overlayStaysUntilLastDialogGoes_data()
    {
        QTest::addColumn<bool>("messageFirst");
        QTest::newRow("message box closed first") << true;
        QTest::newRow("help dialog closed first") << false;
    }

    void overlayStaysUntilLastDialogGoes()
    {
        QFETCH(bool, messageFirst);
        QVERIFY(!overlay()->isVisible());
        // Constructing a dialog covers the window at once, before any show(). Each dialog adds to
        // the count and each deletion takes one away, in either order.
        auto* help = new NeedHelpDialog;
        QVERIFY(overlay()->isVisible());
        auto* message = new PopupDialog;
        QVERIFY(overlay()->isVisible());

        // The cast gives the conditional operator a common pointer type for the two dialog
        // classes.
        delete (messageFirst ? static_cast<QDialog*>(message) : help);
        QVERIFY(overlay()->isVisible());
        delete (messageFirst ? static_cast<QDialog*>(help) : message);
        QVERIFY(!overlay()->isVisible());
    }

    void overlayStaysAboveWidgetsAddedUnderIt()
    {
        // A box that is not modal covers the window while the road goes on under it.
        QScopedPointer<PopupDialog> box(new PopupDialog);
        box->show();
        QVERIFY(overlay()->isVisible());
        // Both scoped pointers delete their widgets at the end of the slot, so cleanup finds the
        // overlay hidden.
        QScopedPointer<QWidget> added(new QWidget(window.data()));
        added->setGeometry(window->rect());
        added->show();
        // childAt at the centre must find the overlay, so a widget added after it stays beneath
        // it.
        QCOMPARE(window->childAt(window->rect().center()), overlay());
    }

    void boxOpenedWithoutWindowLeavesCountAlone()
    {
        window->hide();
        // This box is made while the window is hidden, and it leaves the overlay down after the
        // window is shown again. Deleting it must not unbalance the count.
        auto* early = new PopupDialog;
        window->show();
        QVERIFY(!overlay()->isVisible());
        delete early;
        // The count is still balanced: one more box covers and uncovers.
        auto* box = new PopupDialog;
        QVERIFY(overlay()->isVisible());
        delete box;
        QVERIFY(!overlay()->isVisible());
    }

    void exitApplication_data()
    {
        QTest::addColumn<bool>("closeApplication");
        QTest::newRow("exit box") << true;
        QTest::newRow("plain box") << false;
    }

    void exitApplication()
    {
        QFETCH(bool, closeApplication);
        auto* box = new PopupDialog;
        if (closeApplication) {
            // Turns the left button into EXIT APPLICATION and hides the right one.
            box->setCloseApplication();
        } else {
            box->setLeftButton(QStringLiteral("No"));
            box->setRightButton(QStringLiteral("Yes"));
        }
        box->show();
        if (closeApplication) {
            QCOMPARE(button(box, "LeftPopupButton")->text(), QStringLiteral("EXIT APPLICATION"));
            QVERIFY(!button(box, "RightPopupButton")->isVisible());
        }

        // The application's own loop tells whether the box asked it to quit.
        answerNextPopup(PopupAnswer::Left);
        QTimer fallback;
        fallback.setSingleShot(true);
        connect(&fallback, &QTimer::timeout, this, []() { QCoreApplication::exit(99); });
        fallback.start(1000);
        const int code = QCoreApplication::exec();
        QCOMPARE(code, closeApplication ? 0 : 99);
        // The answer hides the box either way, and it is deleted by hand so cleanup finds the
        // overlay hidden.
        QVERIFY(!box->isVisible());
        delete box;
    }

    void helpDialogAroundWidget_data()
    {
        QTest::addColumn<HelpAnswer>("answer");
        QTest::newRow("OK") << HelpAnswer::Ok;
        QTest::newRow("close button") << HelpAnswer::Close;
    }

    void helpDialogAroundWidget()
    {
        QFETCH(HelpAnswer, answer);
        // A QPointer, so the slot can see whether the picture was deleted.
        QPointer<QLabel> picture = new QLabel;
        picture->setObjectName(QStringLiteral("HelpPicture"));
        // A fixed size gives the dialog known bounds: it must be at least 513 px wide and taller
        // than 334 px.
        picture->setFixedSize(513, 334);

        bool inside = false;
        bool covered = false;
        const AnsweredDialogPtr seen = closeNextHelpDialog(answer, [&](NeedHelpDialog* dialog) {
            inside = dialog->findChild<QWidget*>(QStringLiteral("ContainerWidget"))->isAncestorOf(picture);
            covered = overlay()->isVisible();
            QVERIFY(dialog->width() >= 513 && dialog->height() > 334);
            // Retried while events are processed, since centring may not be finished when the
            // callback runs.
            QTRY_VERIFY(centredOnWindow(dialog));
        });
        Core::instance()->showNeedHelp(picture);
        QVERIFY(seen->answered);
        QCOMPARE(seen->header, QStringLiteral("NEED HELP?"));
        QVERIFY(inside);
        QVERIFY(covered);
        // The picture is deleted once the dialog closes, so showNeedHelp takes the widget over.
        QVERIFY(picture.isNull());
        QVERIFY(!overlay()->isVisible());
    }

    void helpDialogDrags()
    {
        NeedHelpDialog dialog;
        dialog.setHelpWidget(new QLabel(QStringLiteral("help")));
        // Replaces the help label with nothing before the dialog is shown.
        dialog.setHelpWidget(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(centredOnWindow(&dialog));
        const QPoint start = dialog.pos();

        // Presses go to the dialog itself, as they do when the widget under
        // the pointer passes them on.
        auto drag = [&dialog](QWidget* handle, const QPoint& by) {
            const QPoint global = handle->mapToGlobal(handle->rect().center());
            auto send = [&dialog](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
                QMouseEvent event(type, dialog.mapFromGlobal(at), at, button, buttons, Qt::NoModifier);
                QApplication::sendEvent(&dialog, &event);
            };
            send(QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
            send(QEvent::MouseMove, global + by, Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, global + by, Qt::LeftButton, Qt::NoButton);
        };

        // Confirms that nothing covers the header at that point, so the drag starts from the
        // header itself.
        QVERIFY(QApplication::widgetAt(label(&dialog, "PopupHeaderLabel")->mapToGlobal(QPoint(2, 2)))
                == label(&dialog, "PopupHeaderLabel"));
        drag(label(&dialog, "PopupHeaderLabel"), QPoint(30, 20));
        QCOMPARE(dialog.pos(), start + QPoint(30, 20));
        // A press over the OK button does not drag, so the position stays at start plus (30,20).
        drag(button(&dialog, "OkButton"), QPoint(30, 20));
        QCOMPARE(dialog.pos(), start + QPoint(30, 20));
        drag(dialog.findChild<QWidget*>(QStringLiteral("ContainerWidget")), QPoint(-10, 5));
        // Dragging by the container body does move the dialog: (30,20) plus (-10,5) gives (20,25).
        QCOMPARE(dialog.pos(), start + QPoint(20, 25));
    }

    void helpForNothingOpensNothing()
    {
        bool opened = false;
        QObject guard;
        // Rejects any modal dialog that appears, so the slot cannot hang. The guard object serves
        // as context and drops the timer when the slot returns, since the lambda refers to a local
        // variable.
        QTimer::singleShot(0, &guard, [&opened]() {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->reject();
            }
        });
        Core::instance()->showNeedHelp(nullptr);
        // Runs the zero timer, so any dialog opened by the call would be caught before the checks.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        QVERIFY(!overlay()->isVisible());
    }
};

QUARLO_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
