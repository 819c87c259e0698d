#include "testsupport.h"

#include "core.h"
#include "pagetable.h"
#include "resourceloader.h"

#include <QDir>

ScratchHome::ScratchHome()
{
    const QString root = dir.path();
    for (const char* sub : {"home", "data", "config", "cache", "runtime", "tmp"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    qputenv("HOME", (root + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toUtf8());
    // Download pages write to the temporary folder; tests running side by side
    // must not share it.
    qputenv("TMPDIR", (root + QStringLiteral("/tmp")).toUtf8());
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString ScratchHome::mapsFolder() const
{
    return dir.path() + QStringLiteral("/data/Garmin/Maps");
}

void prepareTestApplication()
{
    initQuarloUpdateResources();
    qputenv("QUARLOUPDATE_SERVICE_URL", "http://127.0.0.1:9");
    qputenv("QUARLOUPDATE_PROBE_URL", "http://127.0.0.1:9/probe");
}

void quietInternetProbe()
{
    Core::setProbeTiming(24 * 3600 * 1000, 10000);
}

void installPageTable()
{
    Core::instance()->setPageFactory(&PageTable::createPage);
}
