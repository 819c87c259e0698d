#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// Walks the program's pages from inside its process, as a user would: it
// waits for a page by its class, clicks buttons by object name, answers
// message boxes and saves pictures of the window. Walks (the plugin's spec):
//   probe     page 0, then French; writes the texts of the page that follows
//             into the file QUARLOUPDATE_DRIVER_OUT
//   card      the card road up to the card download in progress
//   computer  the computer road: a question, the download, page 15, thanks
// The pictures go into the folder QUARLOUPDATE_DRIVER_OUT, the language of
// the card and computer walks is QUARLOUPDATE_DRIVER_LANG ("en" or "fr").
// Any step that waits more than a minute ends the program with exit code 3.
class ProgramDriver : public QObject
{
    Q_OBJECT

public:
    explicit ProgramDriver(const QString& walk);

private:
    struct Step
    {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    void planProbe();
    void planCard();
    void planComputer();
    void chooseLanguage(bool shootPageZero);

    void waitForPage(const char* className);
    void click(const QString& button);
    void answer(const QString& button);
    void waitUntil(const QString& what, std::function<bool()> ready);
    void shoot(const QString& name);
    void then(const QString& what, std::function<void()> act);

    void tick();
    void finish(int code, const QString& message = QString());

    static QWidget* mainWindow();
    static QWidget* page();
    static QString pageClass();
    static QWidget* modalBox();
    static QWidget* findButton(const QString& name);
    static int progress();

    QString output;
    QString language;
    QList<Step> steps;
    QTimer ticker;
    QElapsedTimer waiting;
    bool acting = false;
};
