/*
 * Hosts whichever page Core reports as current. Each change records the page index, deletes the
 * page shown until then, and keeps the new page only when its class name is in `kept`.
 */
#include "pagehost.h"

#include <QVBoxLayout>

PageHost::PageHost(const QSet<QString>& classesUnderTest)
    : kept(classesUnderTest)
{
    setObjectName(QStringLiteral("MainWindow"));
    new QVBoxLayout(this);
    resize(400, 560);
    show();
    connect(Core::instance(), &Core::currentPageChanged, this, &PageHost::onCurrentPageChanged);
}

PageHost::~PageHost()
{
    delete current;
}

void PageHost::clear()
{
    pages.clear();
}

void PageHost::onCurrentPageChanged(QWidget* page)
{
    // The index is recorded before the class filter, so pages deleted at once still appear in
    // visited().
    pages.append(Core::instance()->currentPageIndex());
    delete current;
    if (page && !kept.contains(QString::fromLatin1(page->metaObject()->className()))) {
        delete page;
        page = nullptr;
    }
    current = page;
    if (page)
        layout()->addWidget(page);
}
