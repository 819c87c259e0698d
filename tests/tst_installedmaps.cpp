/*
 * Checks how Core locates the maps folder and reads its Info.xml files: where the folder lies,
 * which folders and files count as the vendor's, and what family id and version come out of one
 * file. Before each test function, init takes the folder from Core and empties it, so every
 * function builds its own tree from nothing. The data-driven cases write a single Info.xml and
 * compare what Core reads back with the expected value.
 */
#include "core.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

class TestInstalledMaps : public QObject
{
    Q_OBJECT

    QString maps;

private slots:
    void init()
    {
        maps = Core::mapsInstallLocation();
        // Every function writes below this folder, so it must end in the expected maps subpath
        // before removeRecursively is allowed to empty it.
        QVERIFY(maps.endsWith(QLatin1String("/Garmin/Maps")));
        // Emptying the folder keeps one function's folders out of the next function's listing.
        QDir(maps).removeRecursively();
    }

    void programNameHigherUpStays_data()
    {
        QTest::addColumn<QString>("home");
        // Home folder names that contain the program name, once as is and once upper-cased, so a
        // replacement that touched the middle of the path would show.
        QTest::newRow("same case") << QCoreApplication::applicationName() + QStringLiteral("-user");
        QTest::newRow("other case") << QCoreApplication::applicationName().toUpper() + QStringLiteral("-user");
    }

    // Only the program's own folder at the end of the data path is replaced.
    void programNameHigherUpStays()
    {
        QFETCH(QString, home);
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        // The guard restores HOME and XDG_DATA_HOME even when QCOMPARE returns early, so later
        // functions see the real data path.
        auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            qputenv("XDG_DATA_HOME", oldData);
        });
        const QString root = QString::fromLocal8Bit(oldHome) + QLatin1Char('/') + home;
        qputenv("HOME", root.toLocal8Bit());
        // With XDG_DATA_HOME unset, the data path falls back to $HOME/.local/share, which is the
        // root the expected value spells out.
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(Core::mapsInstallLocation(), root + QStringLiteral("/.local/share/Garmin/Maps"));
    }

    void missingFolderMeansNoMaps()
    {
        // init removed the maps folder, so the lookup finds no folder at all and both lists must
        // come back empty.
        Core::instance()->locateInstalledMaps();
        QVERIFY(Core::instance()->installedMaps().isEmpty());
        QVERIFY(Core::getInstalledQuarloMaps().isEmpty());
    }

    void onlyVendorFoldersAreListed()
    {
        QDir().mkpath(maps + QStringLiteral("/QuarloMaps Alps.gmap"));
        // The lower-case folder is expected in the result too, so the vendor prefix is compared
        // without regard to case; the plain text file carrying the prefix is not listed.
        QDir().mkpath(maps + QStringLiteral("/quarlomaps north.gmap"));
        QDir().mkpath(maps + QStringLiteral("/OtherVendor.gmap"));
        QVERIFY(writeFile(maps + QStringLiteral("/QuarloMaps readme.txt"), "x"));
        Core::instance()->locateInstalledMaps();
        QStringList found = Core::instance()->installedMaps();
        // Sorted because the order of the listing is not part of what is checked.
        found.sort();
        QCOMPARE(found, (QStringList{QStringLiteral("QuarloMaps Alps.gmap"), QStringLiteral("quarlomaps north.gmap")}));
    }

    void infoFilesOfVendorMapsOnly()
    {
        QVERIFY(writeFile(maps + QStringLiteral("/QuarloMaps Alps.gmap/Info.xml"), infoXml("100", "Alps 2019.2")));
        // The nested copy shows that the search goes deeper than one level.
        QVERIFY(writeFile(maps + QStringLiteral("/QuarloMaps Alps.gmap/sub/deeper/Info.xml"), infoXml("101", "Alps 2019.2")));
        QVERIFY(writeFile(maps + QStringLiteral("/OtherVendor.gmap/Info.xml"), infoXml("200", "x 1")));
        QVERIFY(writeFile(maps + QStringLiteral("/QuarloUpdateDownloads/QuarloMaps New.gmap/Info.xml"), infoXml("300", "New 2020")));
        // A link whose own name says QuarloMaps but whose target does not.
        QVERIFY(QFile::link(maps + QStringLiteral("/OtherVendor.gmap/Info.xml"), maps + QStringLiteral("/QuarloMaps Link.xml")));

        // Expected are the two Alps files and the one in the downloads folder; the other vendor's
        // file and the link to it are left out, and each path comes back canonical.
        const QStringList everything = Core::getQuarloMapsInDirectory(maps);
        QCOMPARE(everything.size(), 3);
        for (const QString& path : everything)
            QCOMPARE(path, QFileInfo(path).canonicalFilePath());

        const QStringList installed = Core::getInstalledQuarloMaps();
        // The installed list leaves out the downloads folder, which leaves the two Alps files.
        QCOMPARE(installed.size(), 2);
        for (const QString& path : installed)
            QVERIFY(!path.contains(QLatin1String("QuarloUpdateDownloads")));
    }

    void familyId_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("fid");
        QTest::newRow("number") << infoXml("1234", "A 1") << 1234;
        // A trailing letter makes the whole id invalid (-1), while the file cut off after a
        // complete ID element still yields 5.
        QTest::newRow("not a number") << infoXml("12a", "A 1") << -1;
        QTest::newRow("no ID") << QByteArray("<MapProduct><SubProduct/></MapProduct>") << -1;
        QTest::newRow("malformed") << QByteArray("<MapProduct><ID>5</ID") << 5;
        QTest::newRow("empty file") << QByteArray() << -1;
    }

    void familyId()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, fid);
        const QString path = maps + QStringLiteral("/QuarloMaps A/Info.xml");
        QVERIFY(writeFile(path, content));
        QCOMPARE(Core::getMapFID(path), fid);
        // A file that does not exist also gives -1.
        QCOMPARE(Core::getMapFID(maps + QStringLiteral("/missing/Info.xml")), -1);
    }

    void version_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVersionNumber>("version");
        QTest::newRow("two groups") << QByteArray("QuarloMaps Alps 2019.2") << QVersionNumber(2019, 2);
        QTest::newRow("three groups") << QByteArray("Alps 1.2.3") << QVersionNumber(1, 2, 3);
        // A blank ends the first group of dotted digits, so "Alps 5 2020" gives 5 and not 5.2020;
        // a name without digits gives a null version.
        QTest::newRow("number blank number") << QByteArray("Alps 5 2020") << QVersionNumber(5);
        QTest::newRow("no digits") << QByteArray("Alps") << QVersionNumber();
    }

    void version()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVersionNumber, version);
        const QString path = maps + QStringLiteral("/QuarloMaps A/Info.xml");
        // The family id stays at 1, so only the name text differs between rows.
        QVERIFY(writeFile(path, infoXml("1", name)));
        QCOMPARE(Core::getMapVersion(path), version);
    }
};

QUARLO_TEST_MAIN(TestInstalledMaps)
#include "tst_installedmaps.moc"
