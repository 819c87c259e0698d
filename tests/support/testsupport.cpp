/*
 * Gives each test program a scratch home and helpers for its fixtures. ScratchHome points HOME,
 * TMPDIR and the XDG folders at subfolders of one temporary folder. The setup calls run in the
 * order QUARLO_TEST_MAIN uses, with resources and service addresses set before QApplication and
 * the probe timing and page table set after. The file helpers write the maps, Info.xml and
 * BaseCamp bundles that tests look for. paintedTextColour reads a widget's text colour from a grab
 * of its pixels.
 */
#include "testsupport.h"

#include "core.h"
#include "pagetable.h"
#include "resourceloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QWidget>

ScratchHome::ScratchHome()
{
    const QString root = dir.path();
    // Every variable set below names a folder made here, so programs find their folders already
    // present.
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
    // Only the owner may read, write or enter the folder, as an XDG runtime folder requires.
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString ScratchHome::mapsFolder() const
{
    // The maps folder sits under the scratch data folder, and this call does not create it.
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
    // The first value is a day in milliseconds: 24 × 3600 × 1000 = 86,400,000.
    Core::setProbeTiming(24 * 3600 * 1000, 10000);
}

void installPageTable()
{
    Core::instance()->setPageFactory(&PageTable::createPage);
}

bool writeFile(const QString& path, const QByteArray& content)
{
    // The result of making the folder is ignored; if making it fails, the open below fails and the
    // function returns false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A partial write also counts as failure, because the written count must equal content.size().
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString& path, const QByteArray& missing)
{
    QFile file(path);
    // A file that exists but cannot be opened also yields `missing`.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : missing;
}

QByteArray infoXml(const QByteArray& fid, const QByteArray& subProductName, const QByteArray& subProductId)
{
    // The three values are pasted in without escaping, so callers pass plain IDs and names.
    return "<?xml version=\"1.0\"?>\n<MapProduct><Name>QuarloMaps</Name><ID>" + fid + "</ID><SubProduct><ID>"
        + subProductId + "</ID><Name>" + subProductName + "</Name></SubProduct></MapProduct>\n";
}

QString baseCampBundle()
{
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation)
        + QStringLiteral("/Applications/Garmin BaseCamp.app/Contents");
}

bool installBaseCamp(const QString& version)
{
    if (version.isEmpty())
        return QDir(baseCampBundle()).removeRecursively();
    return writeFile(baseCampBundle() + QStringLiteral("/Info.plist"),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                     "<key>CFBundleName</key><string>BaseCamp</string>"
                     "<key>CFBundleShortVersionString</key><string>"
                         + version.toUtf8() + "</string></dict></plist>\n");
}

MountedVolume mountedVolume(const QString& root, const QByteArray& device, const QString& name, bool ready)
{
    // valid is set to true for every volume built here, and only ready follows the argument.
    MountedVolume volume;
    volume.rootPath = root;
    volume.device = device;
    volume.name = name;
    volume.valid = true;
    volume.ready = ready;
    return volume;
}

QColor paintedTextColour(QWidget* widget)
{
    // Converting to RGB32 makes pixels compare by colour alone.
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    // When two colours tie for most pixels, whichever the hash visits first becomes the
    // background.
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // The distance is squared Euclidean distance in RGB: black against a white background gives 3
    // × 255² = 195,075.
    auto distance = [background](QRgb colour) {
        const int r = qRed(colour) - qRed(background);
        const int g = qGreen(colour) - qGreen(background);
        const int b = qBlue(colour) - qBlue(background);
        return r * r + g * g + b * b;
    };
    // Starting from the background means a widget of one colour returns that colour.
    QRgb text = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (distance(it.key()) > distance(text))
            text = it.key();
    }
    return QColor(text);
}
