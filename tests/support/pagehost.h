#pragma once

#include "core.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

// Stands in for the main window in page tests: a visible window named
// "MainWindow" that shows the pages Core::setPage builds, deleting the page
// shown until then. Only pages of the classes under test are kept; any other
// page is deleted at once, so its own road never runs in the test.
class PageHost : public QWidget
{
    Q_OBJECT

public:
    explicit PageHost(const QSet<QString>& classesUnderTest);
    ~PageHost() override;

    QWidget* page() const { return current; }
    template <typename T>
    T* page() const { return qobject_cast<T*>(current.data()); }

    // Page numbers asked for since the start or the last clear().
    const QList<Core::PageIndexes>& visited() const { return pages; }
    void clear();

public slots:
    // The message boxes tell the main window to dim itself.
    void setOverlayVisible(bool) {}

private:
    void onCurrentPageChanged(QWidget* page);

    QSet<QString> kept;
    QPointer<QWidget> current;
    QList<Core::PageIndexes> pages;
};
