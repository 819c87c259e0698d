#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QtTest>

// Every test runs with HOME and the XDG folders inside a scratch folder, so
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

// Registers the resource sets and isolates HOME before QApplication exists.
void prepareTestApplication();

#define QUARLO_TEST_MAIN(TestObject)                                   \
    int main(int argc, char** argv)                                    \
    {                                                                  \
        ScratchHome scratchHome;                                       \
        prepareTestApplication();                                      \
        QApplication app(argc, argv);                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                       \
        TestObject tc;                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                     \
        return QTest::qExec(&tc, argc, argv);                          \
    }
