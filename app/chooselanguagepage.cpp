/*
 * Lets the user pick English or French and then moves the program to its first working page. The
 * constructor takes the first visible top-level window as the main window and, only if one is
 * found, watches both language buttons for hovering so that window can show the matching logo
 * through its setLogoImage slot. A click stops that watching, loads the program's and Qt's message
 * catalogues for the chosen language, and sets the default locale. It then asks Core to look for
 * installed maps and opens the page that fits.
 */
#include "chooselanguagepage.h"

#include "core.h"
#include "ui_chooselanguagepage.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

struct ChooseLanguagePage::aInternals
{
    Ui_ChooseLanguagePage ui;
    // The first visible top-level window found when the page was built; the QPointer turns null if
    // that window is deleted.
    QPointer<QWidget> mainWindow;
};

namespace {
// Qt's translations folder, then the share folder of an installed program
// (<prefix>/share/quarloupdate/translations beside <prefix>/bin), then beside
// the program as in its build tree; tests name theirs in QUARLOUPDATE_TRANSLATIONS_DIR.
// A catalogue without a single message counts as missing.
void installCatalogue(const QString& name)
{
    // Folders are tried in list order and the first one that yields a non-empty catalogue wins, so
    // a copy in Qt's own folder shadows the program's.
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders{QLibraryInfo::location(QLibraryInfo::TranslationsPath),
                        programFolder + QStringLiteral("/../share/quarloupdate/translations"),
                        programFolder};
    const QString extra = qEnvironmentVariable("QUARLOUPDATE_TRANSLATIONS_DIR");
    if (!extra.isEmpty())
        folders.append(extra);

    // Parented to the application object, so an installed translator lives until the application
    // ends; one that loaded nothing is deleted below.
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& folder : folders) {
        if (translator->load(name, folder) && !translator->isEmpty()) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
    delete translator;
}

void showLogo(QWidget* window, const QString& code)
{
    // The slot is looked up by name at run time, so the window must offer a setLogoImage(QString)
    // slot; an empty code is sent when the pointer leaves a button.
    QMetaObject::invokeMethod(window, "setLogoImage", Qt::AutoConnection, Q_ARG(QString, code));
}
}

ChooseLanguagePage::ChooseLanguagePage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), d(new aInternals)
{
    d->ui.setupUi(this);
    d->ui.PictureLabel->setPixmap(QIcon(QStringLiteral(":/images/image-choose-language.svg")).pixmap(QSize(230, 164)));

    // Takes the first visible top-level window, whatever its name, unlike Core::mainWindow(),
    // which also requires the object name "MainWindow".
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (widget->isWindow() && widget->isVisible()) {
            d->mainWindow = widget;
            break;
        }
    }
    // Without a main window the buttons are not watched, so hovering shows no logo.
    if (d->mainWindow) {
        d->ui.EnglishButton->installEventFilter(this);
        d->ui.FrenchButton->installEventFilter(this);
    }

    connect(d->ui.EnglishButton, &QPushButton::clicked, this, &ChooseLanguagePage::onLanguageButtonClicked);
    connect(d->ui.FrenchButton, &QPushButton::clicked, this, &ChooseLanguagePage::onLanguageButtonClicked);
}

ChooseLanguagePage::~ChooseLanguagePage()
{
    delete d;
}

bool ChooseLanguagePage::eventFilter(QObject* watched, QEvent* event)
{
    // Any button other than the English one counts as French here. The event is never consumed:
    // the base class answer lets the button handle it as usual.
    if (event->type() == QEvent::HoverEnter)
        showLogo(d->mainWindow, watched == d->ui.EnglishButton ? QStringLiteral("en") : QStringLiteral("fr"));
    else if (event->type() == QEvent::HoverLeave)
        showLogo(d->mainWindow, QString());
    return QObject::eventFilter(watched, event);
}

void ChooseLanguagePage::onLanguageButtonClicked()
{
    // The logo of the hovered, chosen language stays from now on.
    d->ui.EnglishButton->removeEventFilter(this);
    d->ui.FrenchButton->removeEventFilter(this);

    // The sender decides the language, so the slot only gives a useful code when a button's
    // clicked signal calls it.
    const QString code = sender() == d->ui.EnglishButton ? QStringLiteral("en") : QStringLiteral("fr");
    installCatalogue(QStringLiteral("quarloupdate_%1").arg(code));
    installCatalogue(QStringLiteral("qtbase_%1").arg(code));
    // Core::lang() reads this default locale, so later pages send FR or EN to match the choice.
    QLocale::setDefault(QLocale(code == QLatin1String("fr") ? QLocale::French : QLocale::English, QLocale::AnyCountry));

    Core* core = Core::instance();
    core->locateInstalledMaps();
    // No folder starting with QuarloMaps in the maps location sends the user to page 5; any such
    // folder sends them to page 1.
    core->setPage(core->installedMaps().isEmpty() ? Core::HighSpeedConnectionRequiredPageIndex
                                                  : Core::InstallUpdateUninstallPageIndex);
}
