/*
 * Checks the application's bundled resources and its style sheet. Each picture must load at its
 * expected size and actually paint, and the busy animation and window icon must carry their frames
 * and sizes. Widgets named as the sheet's selectors must come out with its colours and font sizes.
 * initTestCase runs first: it fixes the Fusion style and loads the sheet while a message handler
 * gathers sheet warnings, so every later test draws through that application-wide sheet. Rendering
 * tests grab a widget into an image and then probe single pixels or count the pixels that pass a
 * colour test.
 */
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QToolButton>

namespace {

// Filled only while initTestCase's handler is installed; any entry fails that test and is printed
// as its message.
QStringList styleWarnings;

// Keeps non-debug messages that mention "stylesheet" in any letter case; everything else is
// dropped rather than passed to the previous handler.
void collectStyleWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && message.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive))
        styleWarnings << message;
}

// Resizing comes before polishing and grabbing so the sheet's rules apply at the final size; the
// widget is never shown.
QImage grabbed(QWidget& widget, const QSize& size)
{
    widget.resize(size);
    widget.ensurePolished();
    return widget.grab().toImage();
}

// The style sheet's colours are exact; antialiasing never touches the middle of a fill.
bool sameColour(QRgb pixel, const QColor& expected)
{
    // rgb() drops alpha, so only the red, green and blue values must match, with no tolerance.
    return QColor(pixel).rgb() == expected.rgb();
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fixing one style makes the grabbed pixels the same on every platform instead of
        // following that platform's default style.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
        QFile file(QStringLiteral(":/styles/stylesheet.qss"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The handler catches only messages from applying the sheet and from the first polish, and
        // the previous handler is restored before the check, so later messages go out as usual.
        const QtMessageHandler previous = qInstallMessageHandler(collectStyleWarnings);
        qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
        // Polishing a throwaway button forces the sheet to be applied now, so its warnings arrive
        // while they are being captured.
        QPushButton probe;
        probe.ensurePolished();
        qInstallMessageHandler(previous);
        QVERIFY2(styleWarnings.isEmpty(), qPrintable(styleWarnings.join(QLatin1Char('\n'))));
    }

    void svgPicture_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        const QSize picture(230, 164);
        const QSize logo(293, 108);
        QTest::newRow("close") << ":/icons/icon-close-app.svg" << QSize(18, 18);
        QTest::newRow("message background") << ":/images/background-message.svg" << QSize(336, 274);
        QTest::newRow("logo en") << ":/images/logo-en.svg" << logo;
        QTest::newRow("logo fr") << ":/images/logo-fr.svg" << logo;
        QTest::newRow("logo neutral") << ":/images/logo-no.svg" << logo;
        QTest::newRow("attention") << ":/images/attention.svg" << QSize(50, 43);
        QTest::newRow("language") << ":/images/image-choose-language.svg" << picture;
        QTest::newRow("road choice") << ":/images/install-uninstall-maps.svg" << picture;
        QTest::newRow("connection") << ":/images/image-speed-connection.svg" << picture;
        QTest::newRow("up to date") << ":/images/image-version-up-to-date.svg" << picture;
        QTest::newRow("download to pc") << ":/images/image-download-to-pc.svg" << picture;
        QTest::newRow("download to sd") << ":/images/image-download-to-sd.svg" << picture;
        QTest::newRow("download program") << ":/images/image-download-basecamp.svg" << picture;
        QTest::newRow("uninstalling") << ":/images/uninstalling-maps.svg" << picture;
        QTest::newRow("eject") << ":/images/image-eject-sd.svg" << picture;
    }

    void svgPicture()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        // The default size comes from the file itself, so a drawing whose size changed fails here
        // even if it still renders.
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.defaultSize(), size);

        // The pages draw these through QIcon; the result must not be empty.
        const QImage image = QIcon(path).pixmap(size).toImage();
        QCOMPARE(image.size(), size);
        // Counts pixels with any alpha, and more than one in fifty must be painted; for the 18x18
        // close icon that is 324/50 = 6 in integer division, so at least 7 pixels must show.
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        QVERIFY2(painted > image.width() * image.height() / 50, qPrintable(QString::number(painted)));
    }

    void rasterPicture_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("background") << ":/images/background.png" << QSize(352, 505);
        QTest::newRow("background 2x") << ":/images/background@2x.png" << QSize(704, 1010);
        QTest::newRow("insert card") << ":/images/image-needhelp-insert-sd.png" << QSize(513, 334);
        QTest::newRow("read only") << ":/images/sd-disable-read-only.png" << QSize(160, 245);
    }

    void rasterPicture()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        // A reader is used so that its error string can explain a failed load.
        QImageReader reader(path);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), size);
    }

    void busySignAnimates()
    {
        QMovie movie(QStringLiteral(":/images/loader.gif"));
        QVERIFY(movie.isValid());
        QVERIFY(movie.frameCount() > 1);
        // QMovie reports -1 for an animation that loops forever.
        QCOMPARE(movie.loopCount(), -1);
        // Jumping to the first frame decodes it, so currentImage holds a real frame to measure.
        QVERIFY(movie.jumpToFrame(0));
        QCOMPARE(movie.currentImage().size(), QSize(64, 64));
    }

    void windowIconHasAllSizes()
    {
        const QIcon icon(QStringLiteral(":/icons/QuarloUpdate.ico"));
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        // Each side must be present as a square size; the failure message names the missing side.
        for (int side : {16, 32, 48, 256})
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    }

    void buttonColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("fill");
        // These are the sheet's exact colours, and sameColour compares against them without
        // tolerance.
        const QColor blue(0x45, 0x8c, 0xe4);
        const QColor red(0xdc, 0x26, 0x2d);
        const QColor dimgray(0x69, 0x69, 0x69);
        // An empty object name matches only the sheet's rules for plain buttons.
        QTest::newRow("plain") << "" << true << blue;
        QTest::newRow("plain disabled") << "" << false << dimgray;
        QTest::newRow("skip") << "SkipButton" << true << red;
        QTest::newRow("skip disabled") << "SkipButton" << false << dimgray;
        QTest::newRow("left popup") << "LeftPopupButton" << true << red;
        QTest::newRow("right popup") << "RightPopupButton" << true << blue;
        QTest::newRow("uninstall") << "UninstallButton" << true << red;
        QTest::newRow("exit disabled") << "ExitButton" << false << dimgray;
        QTest::newRow("reinstall") << "ReinstallButton" << true << QColor(0xf9, 0xa6, 0x22);
        QTest::newRow("program") << "GarminBaseCampButton" << true << blue;
        QTest::newRow("program disabled") << "GarminBaseCampButton" << false << dimgray;
    }

    void buttonColours()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        QFETCH(QColor, fill);
        QPushButton button;
        button.setObjectName(name);
        button.setEnabled(enabled);
        const QImage image = grabbed(button, QSize(200, 54));
        // For 200x54 the probe sits at (100, 27), inside the fill and away from the rim; on
        // failure the actual colour's name is printed.
        const QRgb middle = image.pixel(image.width() / 2, image.height() / 2);
        QVERIFY2(sameColour(middle, fill), qPrintable(QColor(middle).name()));
    }

    void outlinedButtonHasBlueRim()
    {
        QWidget page;
        // The page gets its own white background, so anything not filled by the button shows white
        // rather than the window colour.
        page.setStyleSheet(QStringLiteral("QWidget#page { background: white; }"));
        page.setObjectName(QStringLiteral("page"));
        auto* button = new QPushButton(&page);
        button->setObjectName(QStringLiteral("NeedHelpButton"));
        button->setGeometry(0, 0, 200, 34);
        page.resize(200, 34);
        page.ensurePolished();
        button->ensurePolished();
        const QImage image = page.grab().toImage();
        // Row 0 is the button's top edge, where the rim is drawn; (100, 17) is the middle of its
        // 34-pixel height and must show white.
        QVERIFY2(sameColour(image.pixel(100, 0), QColor(0x45, 0x8c, 0xe4)), qPrintable(QColor(image.pixel(100, 0)).name()));
        QVERIFY2(sameColour(image.pixel(100, 17), Qt::white), qPrintable(QColor(image.pixel(100, 17)).name()));
    }

    void closeButtonShowsCross()
    {
        QToolButton button;
        button.setObjectName(QStringLiteral("CloseButton"));
        const QImage image = grabbed(button, QSize(24, 24));
        int cross = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts as part of the cross when it is not transparent and its blue
                // exceeds its red by more than 60, so grey or white pixels are left out; more than
                // 10 must match.
                cross += c.alpha() > 0 && c.blue() > c.red() + 60;
            }
        QVERIFY2(cross > 10, qPrintable(QString::number(cross)));
    }

    void labelFontSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("popup header") << "PopupHeaderLabel" << 18;
        QTest::newRow("downloaded") << "DownloadedLabel" << 10;
        QTest::newRow("time") << "TimeLabel" << 10;
    }

    void labelFontSizes()
    {
        QFETCH(QString, name);
        QFETCH(int, pixelSize);
        QLabel label;
        label.setObjectName(name);
        // Polishing applies the sheet's font; pixelSize() returns -1 for a font given in points,
        // so the sheet must give these sizes in pixels.
        label.ensurePolished();
        QCOMPARE(label.font().pixelSize(), pixelSize);
    }
};

QUARLO_TEST_MAIN(TestResources)
#include "tst_resources.moc"
