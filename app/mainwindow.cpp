/*
 * Builds the frameless main window with its overlay, dragger, application-wide white palette and
 * font, its own background image and the logo, then shows each page Core announces in a stacked
 * container. Dialogs raise and release the overlay through setOverlayVisible, and the first page
 * is requested only once the event loop runs.
 */
#include "mainwindow.h"

#include "core.h"
#include "overlaywidget.h"
#include "ui_mainwindow.h"
#include "windowdragger.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QPointer>

struct MainWindow::aInternals : public Ui_MainWindow
{
    QPointer<OverlayWidget> overlay;
    // Number of dialogs currently asking for the overlay; it stays shown while this is above zero.
    int overlayCount = 0;
};

// The flags argument is ignored; the window is always frameless.
MainWindow::MainWindow(QWidget* parent, Qt::WindowFlags)
    : QMainWindow(parent, Qt::FramelessWindowHint), d(new aInternals)
{
    // Created before setupUi so that its filter on this window sees each child the form adds and
    // raises the overlay above it.
    d->overlay = new OverlayWidget(this);
    d->setupUi(this);
    // Hidden until a dialog counts itself in.
    d->overlay->hide();
    new WindowDragger(this);

    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("QuarloUpdate ") + QStringLiteral(QUARLOUPDATE_FULL_VERSION));
    setWindowIcon(QIcon(QStringLiteral(":/icons/QuarloUpdate.ico")));

    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white));
    QApplication::setPalette(palette);

    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Bold.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Light.ttf"));
    const int regular = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Regular.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(regular);
    QFont font = QApplication::font();
    // If the regular font failed to load, the default family stays, but the pixel size and
    // antialiasing are still applied.
    if (!families.isEmpty())
        font.setFamily(families.first());
    font.setPixelSize(15);
    font.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(font);

    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(QStringLiteral(":/images/background.png"))));
    setPalette(palette);

    // An empty language gives the neutral logo until a language is chosen.
    setLogoImage(QString());

    connect(d->CloseButton, &QToolButton::clicked, this, &QWidget::close);
    connect(Core::instance(), &Core::currentPageChanged, this, &MainWindow::onCurrentPageChanged);
    // Queued so the first page is set after construction, once the event loop runs.
    QMetaObject::invokeMethod(this, "Initialization", Qt::QueuedConnection);
}

MainWindow::~MainWindow()
{
    delete d;
}

void MainWindow::setLogoImage(const QString& lang)
{
    QString path = QStringLiteral(":/images/logo-no.svg");
    if (lang == QLatin1String("en"))
        path = QStringLiteral(":/images/logo-en.svg");
    else if (lang == QLatin1String("fr"))
        path = QStringLiteral(":/images/logo-fr.svg");
    d->Logo->setPixmap(QIcon(path).pixmap(d->Logo->size(), QIcon::Normal, QIcon::Off));
}

void MainWindow::setOverlayVisible(bool visible)
{
    // Each true adds one and each false takes one away: with two dialogs open the count is 2,
    // closing one leaves 1 and the overlay stays, closing the other reaches 0 and hides it.
    d->overlayCount += visible ? 1 : -1;
    if (visible || d->overlayCount == 0)
        d->overlay->setVisible(visible);
}

void MainWindow::Initialization()
{
    Core::instance()->setPage(Core::ChooseLanguagePageIndex);
}

void MainWindow::onCurrentPageChanged(QWidget* page)
{
    // The previous page is deleted, except the placeholder, which the form owns and reuses; a null
    // page shows the placeholder.
    if (QWidget* current = d->ContainerWidget->currentWidget()) {
        d->ContainerWidget->removeWidget(current);
        if (current != d->PlaceholderPage)
            delete current;
    }
    d->ContainerWidget->addWidget(page ? page : d->PlaceholderPage);
}
