/*
 * Removes the chosen maps one by one. It takes the next name from Core's list, shows it, and asks
 * the Worker on its own thread to remove it. Each resultReady first adds success or error to that
 * map's line, then starts the next map; this works because the two connections are made in that
 * order. When the list is empty, the collected lines replace Core's list and the results page is
 * shown.
 */
#include "uninstallingpage.h"

#include "core.h"
#include "outsidetext.h"
#include "ui_uninstallingpage.h"
#include "worker.h"

#include <QIcon>
#include <QThread>
#include <QTimer>

struct UninstallingPage::aInternals
{
    QThread workerThread;
    // The worker is moved to workerThread in the constructor. It is deleted only after the
    // destructor has stopped that thread, since members are destroyed in reverse order.
    QScopedPointer<Worker> worker{new Worker};
    QStringList processedMaps; // one result line per map handed over
    Ui_UninstallingPage ui;
};

UninstallingPage::UninstallingPage(QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), d(new aInternals)
{
    d->ui.setupUi(this);
    d->worker->moveToThread(&d->workerThread);
    d->workerThread.start(QThread::InheritPriority);

    d->ui.HeaderLabel->setText(d->ui.HeaderLabel->text().arg(Core::macOrPC()));
    d->ui.PictureLabel->setPixmap(QIcon(QStringLiteral(":/images/uninstalling-maps.svg")).pixmap(QSize(230, 164)));

    connect(d->worker.data(), &Worker::resultReady, this, &UninstallingPage::onMapUninstallationResult);
    connect(d->worker.data(), &Worker::resultReady, this, &UninstallingPage::uninstallNextMap);
    // The first map starts 300 ms after construction, from the event loop.
    QTimer::singleShot(300, this, &UninstallingPage::uninstallNextMap);
}

UninstallingPage::~UninstallingPage()
{
    d->workerThread.quit();
    d->workerThread.wait();
    delete d;
}

void UninstallingPage::uninstallNextMap()
{
    // This is a reference, so takeFirst shrinks Core's own list. That shrinking is what ends the
    // loop.
    QStringList& remaining = Core::instance()->mapsToUninstall();
    if (remaining.isEmpty()) {
        Core::instance()->setMapsToUninstall(d->processedMaps);
        Core::instance()->setPage(Core::ProductsUninstalledPageIndex);
        return;
    }
    const QString name = remaining.takeFirst();
    // The name is the folder's, as the archive gave it.
    d->processedMaps.append(OutsideText::rich(name));
    d->ui.UninstallingMapName->setText(OutsideText::plain(name) + QStringLiteral("..."));
    // The worker lives in workerThread, so AutoConnection posts the call and doWork runs there,
    // not on the GUI thread.
    QMetaObject::invokeMethod(d->worker.data(), "doWork", Qt::AutoConnection, Q_ARG(QString, name));
}

void UninstallingPage::onMapUninstallationResult(const QString& result)
{
    // Guards against a result arriving when there is no line to attach it to.
    if (d->processedMaps.isEmpty())
        return;
    d->processedMaps.last() += result.isEmpty() ? tr(": <font color=\"red\">Error (Maybe it is protected?)</font>")
                                                : tr(": <b>Success</b>");
}
