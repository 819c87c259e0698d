// quarloupdate-demo [--computer] [--port N] [--cards DIR] [-- PROGRAM ARGS...]
// Serves a demo product on 127.0.0.1 and, given a program, runs it against the
// service and exits with its exit code.

#include "vendorservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>

#include <cstdio>

namespace {
// Slow enough that the progress display can be watched, quick enough to wait for.
const qint64 demoBytesPerSecond = 3 << 20;

// One folder per card part, each holding the part's card image as a card
// bought some time ago would; the program sees them as removable volumes.
QStringList makeDemoCards(const QString& root, const QJsonObject& record)
{
    QStringList folders;
    const QJsonArray parts = record.value(QStringLiteral("subproducts_SD")).toArray();
    for (const QJsonValue& part : parts) {
        const QString name = part.toObject().value(QStringLiteral("name")).toString().toLower();
        const int fid = part.toObject().value(QStringLiteral("fid")).toInt();
        // Names are lowercased, and a part with no name gets the folder "card".
        const QString folder = QDir(root).absoluteFilePath(name.isEmpty() ? QStringLiteral("card") : name);
        // Clearing the folder first leaves each card with only the fresh image from this run.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + QStringLiteral("/garmin"));
        QFile image(folder + QStringLiteral("/garmin/gmapsupp.img"));
        if (image.open(QIODevice::WriteOnly))
            image.write(VendorService::cardImage(fid, 1 << 20));
        folders << folder;
    }
    return folders;
}

int usage()
{
    std::fprintf(stderr, "usage: quarloupdate-demo [--computer] [--port N] [--cards DIR] [-- PROGRAM ARGS...]\n");
    // Exit code 2 for any unknown option or missing or bad value.
    return 2;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);

    QStringList program;
    // Only the first "--" splits: "--port 8080 -- app -x" runs "app -x" and parses just "--port
    // 8080", so everything after it reaches the program untouched.
    const int separator = arguments.indexOf(QStringLiteral("--"));
    if (separator >= 0) {
        program = arguments.mid(separator + 1);
        arguments = arguments.mid(0, separator);
    }
    VendorService::Product product = VendorService::CardProduct;
    quint16 port = 0;
    QString cardsFolder;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--computer")) {
            product = VendorService::ComputerProduct;
        } else if (argument == QLatin1String("--port") && i + 1 < arguments.size()) {
            bool ok = false;
            // Values that are not numbers or exceed 65535 fail the conversion.
            port = arguments.at(++i).toUShort(&ok);
            if (!ok)
                return usage();
        } else if (argument == QLatin1String("--cards") && i + 1 < arguments.size()) {
            cardsFolder = arguments.at(++i);
        } else {
            return usage();
        }
    }

    VendorService service;
    // Exit code 1 when the service cannot listen.
    if (!service.listen(port))
        return 1;
    if (product != service.product())
        service.setProduct(product);
    // Only paths under /files/ are slowed, to 3 << 20 = 3,145,728 bytes a second.
    service.setThrottle(QStringLiteral("/files/"), demoBytesPerSecond);

    QTextStream out(stdout);
    out << "QuarloUpdate demo service: " << service.baseUrl().toString() << " ("
        << (product == VendorService::CardProduct ? "card product" : "computer product") << "), process "
        << QCoreApplication::applicationPid() << Qt::endl;
    // Each request is echoed on stderr as method, path and the decoded query pairs joined with
    // '&'.
    QObject::connect(&service, &VendorService::requestReceived, &service, [](const VendorService::Request& request) {
        // The connection probe comes every 10 s and would bury the rest.
        if (request.path == QLatin1String(VendorService::probePath))
            return;
        QStringList query;
        for (const auto& item : request.query)
            query << item.first + QLatin1Char('=') + item.second;
        std::fprintf(stderr, "[service] %s %s%s%s\n", request.method.constData(), qPrintable(request.path),
                     query.isEmpty() ? "" : "?", qPrintable(query.join(QLatin1Char('&'))));
    });

    // Without a program, the service runs until the process is stopped.
    if (program.isEmpty())
        return app.exec();

    QProcess child;
    // The child shares this terminal's output and input.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.setInputChannelMode(QProcess::ForwardedInputChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child finds the demo service through these two variables.
    environment.insert(QStringLiteral("QUARLOUPDATE_SERVICE_URL"), service.baseUrl().toString());
    environment.insert(QStringLiteral("QUARLOUPDATE_PROBE_URL"), service.probeUrl().toString());
    // Cards are made only for the card product, and only when --cards names a folder.
    if (!cardsFolder.isEmpty() && product == VendorService::CardProduct) {
        const QStringList cards = makeDemoCards(cardsFolder, service.record());
        environment.insert(QStringLiteral("QUARLOUPDATE_DEMO_CARDS"), cards.join(QLatin1Char(':')));
        out << "Demo memory cards (remove a folder to eject its card): " << cards.join(QStringLiteral(", ")) << Qt::endl;
    }
    child.setProcessEnvironment(environment);
    // A program that fails to start emits no finished signal, so this handler ends the demo with
    // 127.
    QObject::connect(&child, &QProcess::errorOccurred, &app, [&child, &app](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            std::fprintf(stderr, "quarloupdate-demo: cannot start %s: %s\n", qPrintable(child.program()),
                         qPrintable(child.errorString()));
            app.exit(127);
        }
    });
    QObject::connect(&child, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &app,
                     [&app](int code, QProcess::ExitStatus status) {
                         // A crash is reported as exit code 1.
                         app.exit(status == QProcess::NormalExit ? code : 1);
                     });
    child.start(program.first(), program.mid(1));
    const int code = app.exec();
    // Should the loop end with the child still running, the child is asked to terminate and given
    // up to 3 s.
    if (child.state() != QProcess::NotRunning) {
        child.terminate();
        child.waitForFinished(3000);
    }
    return code;
}
