#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class MainWindow;

// The real main window, shown, past its start-up page, so tests can build pages
// through Core::setPage and look at whatever page is on screen.
class PageHost
{
public:
    PageHost();
    ~PageHost();

    MainWindow* window() const;
    // The page on screen; null while the placeholder is shown.
    QWidget* page() const;
    // Class name of the page on screen; empty for the placeholder.
    QString pageName() const;
    // Number of page swaps since the host was built.
    int swaps() const { return swapCount; }

    template <class Widget>
    Widget* find(const QString& objectName) const
    {
        QWidget* current = page();
        return current ? current->findChild<Widget*>(objectName) : nullptr;
    }

private:
    std::unique_ptr<MainWindow> mainWindow;
    int swapCount = 0;
};

// Class name of the page a number builds in this program, or empty when the
// number builds none yet (pages that other parts of the program add later).
QString builtPageName(int index);
