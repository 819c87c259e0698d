#include "worker.h"

#include "core.h"
#include "environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
bool removeFolder(const QString& path)
{
    // A link named like a map goes alone; following it would empty its target.
    if (QFileInfo(path).isSymLink())
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

// Only a plain folder name may be joined to the maps folder.
bool isSingleName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}
}

Worker::Worker(QObject* parent)
    : QObject(parent)
{
}

Worker::~Worker() = default;

void Worker::doWork(const QString& _mapName)
{
    bool removed = false;
    if (isSingleName(_mapName)) {
        const QString path = QStringLiteral("%1/%2").arg(Core::mapsInstallLocation(), _mapName);
        const auto remover = Environment::current().removeMap;
        removed = remover ? remover(path) : removeFolder(path);
    }
    emit resultReady(removed ? _mapName : QString());
}
