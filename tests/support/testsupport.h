#pragma once

#include "mountedvolume.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

class QWidget;

void failOnUnexpectedDialogs();

// Every test runs with HOME, TMPDIR and the XDG folders inside a scratch folder, so
// nothing of the user's own maps, downloads or settings is touched.
class ScratchHome
{
public:
    ScratchHome();
    QString path() const { return dir.path(); }
    QString mapsFolder() const;

private:
    QTemporaryDir dir;
};

// Registers the resource sets before QApplication exists, and points the web
// service and the Internet probe at a closed local port, so nothing leaves
// this machine unless a test starts its own service.
void prepareTestApplication();
// Once QApplication exists: the probe waits a day, unless a test shortens it.
void quietInternetProbe();
// Once QApplication exists: Core builds its pages from the program's table.
void installPageTable();

// Writes `content` to `path`, making its folder; false when it cannot.
bool writeFile(const QString& path, const QByteArray& content);
// What the file holds, or `missing` when it cannot be read.
QByteArray readFile(const QString& path, const QByteArray& missing = QByteArray());

// A map product's Info.xml.
QByteArray infoXml(const QByteArray& fid, const QByteArray& subProductName, const QByteArray& subProductId = "1");

// Garmin BaseCamp's bundle in the scratch home.
QString baseCampBundle();
// Gives the bundle an Info.plist (XML) telling `version`; an empty version
// removes the bundle. False when the file cannot be written.
bool installBaseCamp(const QString& version);

// The colour a widget's text is painted in: of the pixels that differ from the
// background (its most common colour), the one farthest from it, so the core
// of a stroke and not an edge blended into the background.
QColor paintedTextColour(QWidget* widget);

// A valid volume as the mount table and the file system report it.
MountedVolume mountedVolume(const QString& root, const QByteArray& device, const QString& name = QString(),
                            bool ready = true);

#define QUARLO_TEST_MAIN(TestObject)                                   \
    int main(int argc, char** argv)                                    \
    {                                                                  \
        ScratchHome scratchHome;                                       \
        prepareTestApplication();                                      \
        QApplication app(argc, argv);                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                       \
        quietInternetProbe();                                          \
        installPageTable();                                            \
        failOnUnexpectedDialogs();                                     \
        TestObject tc;                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                     \
        return QTest::qExec(&tc, argc, argv);                          \
    }
