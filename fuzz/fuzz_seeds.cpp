// Writes small seed corpora, one folder per target, with the builders the
// tests and the local vendor service use: fuzz_seeds <corpus root>.
#include "servicecontent.h"
#include "vendorservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace {
// An XML property list seed that holds the short version key fuzz_plist looks up.
const char* const xmlPlist =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\">\n<dict>\n"
    "\t<key>CFBundleShortVersionString</key>\n\t<string>4.7.1</string>\n"
    "\t<key>BuildNumber</key>\n\t<integer>4620</integer>\n"
    "</dict>\n</plist>\n";

// Creates root/target when needed and writes the whole seed. It returns false on any failure, so
// main can report that through its exit code.
bool save(const QString& root, const QString& target, const QString& name, const QByteArray& data)
{
    const QDir folder(root + QLatin1Char('/') + target);
    QFile file(folder.filePath(name));
    return folder.mkpath(QStringLiteral(".")) && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(data) == data.size();
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The exit code is 2 for wrong usage, 1 when any seed failed and 0 otherwise.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus root>\n");
        return 2;
    }
    const QString root = QFile::decodeName(argv[1]);
    bool ok = true;

    VendorService service(VendorService::Sizes::small());
    // Each product kind gives two record seeds: the object pretty-printed, and the same object
    // inside a one-element compact array. These are the two shapes fuzz_record parses.
    for (auto product : {VendorService::CardProduct, VendorService::ComputerProduct}) {
        service.setProduct(product);
        const QJsonObject record = service.record();
        const QString name = product == VendorService::CardProduct ? QStringLiteral("card") : QStringLiteral("computer");
        ok &= save(root, QStringLiteral("record"), name + QStringLiteral(".json"), QJsonDocument(record).toJson());
        ok &= save(root, QStringLiteral("record"), name + QStringLiteral("-array.json"),
                   QJsonDocument(QJsonArray{record}).toJson(QJsonDocument::Compact));
    }

    const ServiceContent::MapFolder north{QStringLiteral("QuarloMaps North.gmap"), QStringLiteral("North 2021.2"), 7101};
    ok &= save(root, QStringLiteral("infoxml"), QStringLiteral("north.xml"), ServiceContent::infoXml(north));

    // 7101 is the ID fuzz_cardimage checks for. match.img is built with it and other.img with
    // 7102, so the seeds cover both outcomes.
    ok &= save(root, QStringLiteral("cardimage"), QStringLiteral("match.img"), ServiceContent::cardImage(7101, 4096));
    ok &= save(root, QStringLiteral("cardimage"), QStringLiteral("other.img"), ServiceContent::cardImage(7102, 8192));

    ok &= save(root, QStringLiteral("extractor"), QStringLiteral("map.zip"), ServiceContent::mapArchive({north}, 4096));
    ok &= save(root, QStringLiteral("extractor"), QStringLiteral("gpsdata.zip"),
               ServiceContent::gpsDataArchive(QStringLiteral("Trails"), 4096));
    // An entry that climbs out with .. and an absolute name, so the extractor fuzzer starts from
    // inputs aimed at leaving its folder.
    ok &= save(root, QStringLiteral("extractor"), QStringLiteral("dotdot.zip"),
               ServiceContent::zip({{QStringLiteral("a/"), QByteArray()},
                                    {QStringLiteral("a/../../x"), QByteArray("evil")},
                                    {QStringLiteral("/abs"), QByteArray("evil")}}));

    // The binary plist is copied from the file named by PLIST_FIXTURE. If that file cannot be
    // opened, the seed is skipped and ok becomes false.
    QFile fixture(QStringLiteral(PLIST_FIXTURE));
    ok &= fixture.open(QIODevice::ReadOnly)
          && save(root, QStringLiteral("plist"), QStringLiteral("binary.plist"), fixture.readAll());
    ok &= save(root, QStringLiteral("plist"), QStringLiteral("xml.plist"), QByteArray(xmlPlist));
    return ok ? 0 : 1;
}
