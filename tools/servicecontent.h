#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The bytes the local vendor service hands out. Everything is deterministic:
// the same arguments give the same bytes, so digests are stable between runs.
class ServiceContent
{
public:
    // Path inside the archive and its bytes; a path ending in '/' is a folder.
    using Entry = QPair<QString, QByteArray>;

    // One map folder of a map archive.
    struct MapFolder
    {
        QString name;    // folder name, for example "QuarloMaps Alps North.gmap"
        QString title;   // SubProduct/Name text, holding the version
        int fid = 0;
    };

    // Pseudo-random bytes seeded by `seed`.
    static QByteArray noise(const QByteArray& seed, qint64 size);

    // A deflated ZIP archive of the entries, in order. Empty on failure.
    static QByteArray zip(const QList<Entry>& entries);

    // A Garmin IMG card image of `size` bytes (more when too small to hold the
    // layout) whose only TYP subfile carries `fid` (low 16 bits).
    static QByteArray cardImage(int fid, qint64 size);

    // "Info.xml" of a map folder.
    static QByteArray infoXml(const MapFolder& folder);

    // The computer map archive: each folder with its "Info.xml" and dummy map
    // files, about `size` bytes in all.
    static QByteArray mapArchive(const QList<MapFolder>& folders, qint64 size);

    // Additional GPS data: a folder of GPX and POI files, about `size` bytes
    // before compression.
    static QByteArray gpsDataArchive(const QString& folder, qint64 size);

    // An installer package of exactly `size` bytes.
    static QByteArray installerPackage(qint64 size);

    // A tiny web page.
    static QByteArray page(const QString& title);
};
