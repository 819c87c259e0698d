/*
 * Drives the running program's window from a queue of steps, each a readiness test paired with an
 * action. The constructor picks a walk from the spec, and the plan methods only append steps
 * through waitUntil, then, click, answer, waitForPage and shoot. Nothing runs until the 50 ms
 * ticker calls tick(), which tests only the first step: when it is ready, the step is removed and
 * its action runs; otherwise the wait clock is checked against the time-out. The static lookups
 * find the visible main window, its current stacked page, the top modal box and buttons by object
 * name, afresh on every call.
 */
#include "programdriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextStream>
#include <QWindow>

#include <cstdio>

namespace {
// Per-step limit measured by `waiting`, which restarts after each action and while no main window
// is visible; past it tick() ends the walk with code 3.
const int stepTimeoutMs = 60000;
// Time for the window system to show what was just painted.
const int settleMs = 400;
}

// Output is a file for the probe walk and a folder for pictures; language defaults to "en". An
// unknown walk leaves the queue empty, so the first tick ends the program with code 0 after the
// settle delay.
ProgramDriver::ProgramDriver(const QString& walk)
    : output(qEnvironmentVariable("QUARLOUPDATE_DRIVER_OUT")),
      language(qEnvironmentVariable("QUARLOUPDATE_DRIVER_LANG", QStringLiteral("en")))
{
    if (walk == QLatin1String("probe"))
        planProbe();
    else if (walk == QLatin1String("card"))
        planCard();
    else if (walk == QLatin1String("computer"))
        planComputer();
    else
        std::fprintf(stderr, "quarloupdatedriver: unknown walk \"%s\"\n", qPrintable(walk));

    // Polling: each tick re-evaluates the first step's condition against the live widget tree.
    connect(&ticker, &QTimer::timeout, this, &ProgramDriver::tick);
    ticker.start(50);
    // Starts the wait clock for the first step; tick() restarts it while the main window is not
    // yet shown.
    waiting.start();
}

// After French, waits for any page other than the language page, then writes its class name
// followed by the visible non-empty label texts and the visible button texts, one per line.
void ProgramDriver::planProbe()
{
    waitForPage("ChooseLanguagePage");
    click(QStringLiteral("FrenchButton"));
    waitUntil(QStringLiteral("the page after the language page"),
              [] { return page() && pageClass() != QLatin1String("ChooseLanguagePage"); });
    then(QStringLiteral("write the page's texts"), [this] {
        QStringList texts{pageClass()};
        // isVisibleTo(page()) counts widgets the page itself would show, whether or not the window
        // is exposed yet; empty labels are skipped, buttons are kept even with empty text.
        for (QLabel* label : page()->findChildren<QLabel*>()) {
            if (label->isVisibleTo(page()) && !label->text().isEmpty())
                texts << label->text();
        }
        for (QPushButton* button : page()->findChildren<QPushButton*>()) {
            if (button->isVisibleTo(page()))
                texts << button->text();
        }
        QFile file(output);
        // A failed open ends the walk with code 3; finish() clears the queue, so nothing after
        // this step runs.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return finish(3, QStringLiteral("cannot write ") + output);
        file.write(texts.join(QLatin1Char('\n')).toUtf8());
    });
}

// Shared start of the card and computer walks: any language other than "fr" clicks English, then
// Next passes each of the two pages that follow.
void ProgramDriver::chooseLanguage(bool shootPageZero)
{
    waitForPage("ChooseLanguagePage");
    // Page zero is saved as language.png without a language suffix, so only one walk takes it: the
    // card walk, and only when the language is "en".
    if (shootPageZero)
        shoot(QStringLiteral("language"));
    click(language == QLatin1String("fr") ? QStringLiteral("FrenchButton") : QStringLiteral("EnglishButton"));
    waitForPage("HighSpeedConnectionRequiredPage");
    click(QStringLiteral("NextButton"));
    waitForPage("UpdateFirmwarePage");
    click(QStringLiteral("NextButton"));
}

void ProgramDriver::planCard()
{
    chooseLanguage(language == QLatin1String("en"));
    waitForPage("InsertSDPage");
    // Waits for at least one entry in DrivesComboBox, so the picture shows a card in the list and
    // Continue has one to act on.
    waitUntil(QStringLiteral("a card to choose"), [] {
        auto* drives = page()->findChild<QComboBox*>(QStringLiteral("DrivesComboBox"));
        return drives && drives->count() > 0;
    });
    shoot(QStringLiteral("card-choice"));
    click(QStringLiteral("ContinueButton"));
    waitForPage("SDUpdatesAvailablePage");
    click(QStringLiteral("UpdateNowButton"));
    waitForPage("DownloadMapSDPage");
    // 30 is a percentage of the bar's range as progress() computes it, so the picture shows a
    // download well under way.
    waitUntil(QStringLiteral("the card download under way"), [] { return progress() >= 30; });
    shoot(QStringLiteral("card-download"));
}

void ProgramDriver::planComputer()
{
    chooseLanguage(false);
    // Without Garmin BaseCamp the road asks first; its BACK keeps page 8.
    waitUntil(QStringLiteral("the question box"), [] { return modalBox() != nullptr; });
    shoot(QStringLiteral("question"));
    // answer() first waits until a modal box shows LeftPopupButton, then posts its click.
    answer(QStringLiteral("LeftPopupButton"));
    // Runs after the left button's click is posted and before Next is clicked: creates the bundle
    // folder under the home Applications folder and writes an Info.plist with a short version
    // string; if the file cannot be opened, nothing is written and the walk goes on.
    then(QStringLiteral("a stand-in Garmin BaseCamp"), [] {
        const QString bundle = QDir::homePath() + QStringLiteral("/Applications/Garmin BaseCamp.app/Contents");
        QDir().mkpath(bundle);
        QFile plist(bundle + QStringLiteral("/Info.plist"));
        if (plist.open(QIODevice::WriteOnly))
            plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                        "<key>CFBundleShortVersionString</key><string>4.7.0</string></dict></plist>\n");
    });
    click(QStringLiteral("NextButton"));
    waitForPage("DownloadMapPCPage");
    waitUntil(QStringLiteral("the computer download under way"), [] { return progress() >= 30; });
    shoot(QStringLiteral("computer-download"));
    // No click here: the download page moves on by itself, and the walk only waits for the next
    // page class.
    waitForPage("InformNewPCVersionPage");
    // Next being enabled is the sign that the page has its version, so the picture is taken only
    // then.
    waitUntil(QStringLiteral("the new version reported"), [] {
        auto* next = findButton(QStringLiteral("NextButton"));
        return next && next->isEnabled();
    });
    shoot(QStringLiteral("new-version"));
    click(QStringLiteral("NextButton"));
    // "Transfer To GPS" and the additional GPS data: skipped.
    waitUntil(QStringLiteral("the thanks page, skipping every question"), [answered = QPointer<QWidget>()]() mutable {
        QWidget* box = modalBox();
        if (!box)
            return pageClass() == QLatin1String("ThankYouPage");
        auto* skip = box->findChild<QPushButton*>(QStringLiteral("LeftPopupButton"));
        if (box != answered && skip && skip->isVisible()) {
            answered = box;
            // Posted as in click(), so a box opened by the click runs its exec() outside this
            // ready() call.
            QTimer::singleShot(0, skip, &QPushButton::click);
        }
        return false;
    });
    // Usually ready at once, since the step above ends only on ThankYouPage with no box up.
    waitForPage("ThankYouPage");
    shoot(QStringLiteral("thanks"));
}

// Matches the page by its metaObject class name, not its object name.
void ProgramDriver::waitForPage(const char* className)
{
    const QString name = QLatin1String(className);
    waitUntil(QStringLiteral("page ") + name, [name] { return pageClass() == name; });
}

// Ready only when the named button is visible and enabled, in the top modal box if one is up,
// otherwise on the page.
void ProgramDriver::click(const QString& button)
{
    steps.append({QStringLiteral("button ") + button,
                  [button] {
                      QWidget* found = findButton(button);
                      return found && found->isEnabled();
                  },
                  [button] {
                      // Posted: a box the click opens runs a loop of its own.
                      auto* found = qobject_cast<QPushButton*>(findButton(button));
                      // With found as the context object, the posted click is dropped if the
                      // button is deleted before the event loop reaches it.
                      QTimer::singleShot(0, found, &QPushButton::click);
                  }});
}

// Two steps: wait for a visible modal box containing the button, then click it; findButton
// searches the box first, so a page button of the same name is not clicked.
void ProgramDriver::answer(const QString& button)
{
    waitUntil(QStringLiteral("a box with ") + button, [button] {
        QWidget* box = modalBox();
        auto* found = box ? box->findChild<QPushButton*>(button) : nullptr;
        return found && found->isVisible();
    });
    click(button);
}

// A step whose action does nothing: it only holds the queue until ready() returns true.
void ProgramDriver::waitUntil(const QString& what, std::function<bool()> ready)
{
    steps.append({what, std::move(ready), [] {}});
}

// A step that is always ready: its action runs on the first tick that reaches it.
void ProgramDriver::then(const QString& what, std::function<void()> act)
{
    steps.append({what, [] { return true; }, std::move(act)});
}

// Files are named name-language.png in the output folder, for example card-choice-fr.png; page
// zero is the exception. Two steps are queued: a settle wait, then the grab.
void ProgramDriver::shoot(const QString& name)
{
    const QString file = QDir(output).filePath(QStringLiteral("%1-%2.png").arg(name, language));
    const QString shown = name == QLatin1String("language") ? QDir(output).filePath(QStringLiteral("language.png")) : file;
    // The timer starts on the first ready() call, when this step reaches the head of the queue
    // rather than when it is planned; the step then holds for settleMs.
    waitUntil(QStringLiteral("a moment before the picture"), [since = QElapsedTimer()]() mutable {
        if (!since.isValid())
            since.start();
        return since.elapsed() >= settleMs;
    });
    then(QStringLiteral("picture ") + shown, [this, shown] {
        QWidget* window = mainWindow();
        // Uses the window's own screen, falling back to the primary screen when the window has no
        // native handle yet; frameGeometry includes the window frame in the grab.
        QScreen* screen = window->windowHandle() ? window->windowHandle()->screen() : QGuiApplication::primaryScreen();
        const QRect area = window->frameGeometry();
        const QPixmap picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        // The output folder is created before each save; a failure ends the walk with code 3.
        if (!QDir().mkpath(output) || !picture.save(shown, "PNG"))
            finish(3, QStringLiteral("cannot save ") + shown);
        else
            std::fprintf(stderr, "quarloupdatedriver: saved %s\n", qPrintable(shown));
    });
}

void ProgramDriver::tick()
{
    // Skips the tick while an action is running, in case a nested event loop inside it lets the
    // ticker fire again.
    if (acting)
        return;
    if (steps.isEmpty()) {
        ticker.stop();
        // After the last step's posted action has run.
        QTimer::singleShot(settleMs, this, [this] { finish(0); });
        return;
    }
    // Without a visible main window nothing can be checked, and the time-out does not run until it
    // shows.
    if (!mainWindow()) {
        waiting.restart();
        return;
    }
    // Only the head step is evaluated; later steps wait their turn even if already ready.
    if (!steps.first().ready()) {
        if (waiting.elapsed() > stepTimeoutMs)
            finish(3, QStringLiteral("gave up waiting for ") + steps.first().what);
        return;
    }
    // Taken off the queue before act() runs; restarting `waiting` afterwards makes each step's
    // minute count from the end of the previous action.
    const Step step = steps.takeFirst();
    acting = true;
    step.act();
    acting = false;
    waiting.restart();
}

// Stops the ticker and drops the remaining steps, so nothing runs after an error; exit() returns
// the code from the application's event loop.
void ProgramDriver::finish(int code, const QString& message)
{
    ticker.stop();
    steps.clear();
    if (!message.isEmpty())
        std::fprintf(stderr, "quarloupdatedriver: %s\n", qPrintable(message));
    QCoreApplication::exit(code);
}

// Matched by object name and visibility; nullptr until the window shows, which tick() uses to hold
// the walk.
QWidget* ProgramDriver::mainWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == QLatin1String("MainWindow") && window->isVisible())
            return window;
    }
    return nullptr;
}

// The current widget of the ContainerWidget stack, or nullptr when the window or the stack is
// missing.
QWidget* ProgramDriver::page()
{
    QWidget* window = mainWindow();
    auto* stack = window ? window->findChild<QStackedWidget*>(QStringLiteral("ContainerWidget")) : nullptr;
    return stack ? stack->currentWidget() : nullptr;
}

QString ProgramDriver::pageClass()
{
    QWidget* current = page();
    return current ? QString::fromLatin1(current->metaObject()->className()) : QString();
}

// A modal widget that is not yet visible counts as no box.
QWidget* ProgramDriver::modalBox()
{
    QWidget* box = QApplication::activeModalWidget();
    return box && box->isVisible() ? box : nullptr;
}

// While a modal box is up, only the box is searched, so a page button is not found behind it; a
// hidden button counts as missing.
QWidget* ProgramDriver::findButton(const QString& name)
{
    QWidget* scope = modalBox() ? modalBox() : page();
    auto* button = scope ? scope->findChild<QPushButton*>(name) : nullptr;
    return button && button->isVisible() ? button : nullptr;
}

// Integer percentage of the bar's range: with minimum 0, maximum 200 and value 70, it gives
// 100*70/200 = 35. With no bar, or an empty or inverted range, it gives 0.
int ProgramDriver::progress()
{
    auto* bar = page() ? page()->findChild<QProgressBar*>(QStringLiteral("ProgressBar")) : nullptr;
    return bar && bar->maximum() > bar->minimum() ? 100 * (bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum()) : 0;
}
