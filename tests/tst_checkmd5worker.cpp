/*
 * Tests CheckMd5Worker, a QThread expected to hash a file and emit resultReady once with whether
 * its MD5 hex matches the expected digest. A 300000-byte file with a known lower-case digest
 * covers match, mismatch, letter case, a missing file and an empty digest. The remaining tests
 * give the worker an IdlePage parent and a 256 MiB file. A running worker must outlive its page by
 * moving under the application and must still be deletable directly, while a finished worker goes
 * with its page.
 */
#include "checkmd5worker.h"
#include "downloadmappcpage.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// A page built only to own a worker: it never probes, so no box can open
// while the test waits for the worker.
class IdlePage : public DownloadMapPCPage
{
public:
    void AskFileSize() override {}
};
}

class TestCheckMd5Worker : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString filePath;
    QByteArray digest;

    // The results the worker reported, each one as it came.
    QList<bool> check(const QString& path, const QString& expected)
    {
        // owner is the worker's parent and deletes it when check returns.
        QObject owner;
        auto* worker = new CheckMd5Worker(&owner, path, expected);
        QSignalSpy results(worker, &CheckMd5Worker::resultReady);
        QSignalSpy finished(worker, &QThread::finished);
        worker->start(QThread::InheritPriority);
        // Waits up to 10 s for the thread to finish; wait() then makes sure it has exited before
        // the spy is read.
        finished.wait(10000);
        worker->wait();
        QCoreApplication::processEvents();
        QList<bool> reported;
        // The list holds one entry per emission, so a worker that reports twice or never fails the
        // compare against a one-element list.
        for (const QList<QVariant>& arguments : qAsConst(results))
            reported.append(arguments.first().toBool());
        return reported;
    }

    // Big enough that a check still runs when its page goes.
    QString bigFile()
    {
        const QString big = dir.filePath(QStringLiteral("big.bin"));
        QFile file(big);
        // 256 << 20 is 268435456 bytes. resize grows the file without writing data, and qFatal
        // aborts the run if that fails.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(256) << 20))
            qFatal("cannot make %s", qPrintable(big));
        return big;
    }

private slots:
    void initTestCase()
    {
        filePath = dir.filePath(QStringLiteral("map_file.zip"));
        QFile file(filePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray data;
        // Each byte is i*7 + i/251 cut down to a char, and the digest below is taken from exactly
        // these bytes.
        for (int i = 0; i < 300000; ++i)
            data += char(i * 7 + i / 251);
        file.write(data);
        digest = QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
    }

    void result_data()
    {
        QTest::addColumn<bool>("missingFile");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("match");
        const QString lower = QString::fromLatin1(digest);
        QString other = lower;
        // Switches the first hex digit between 0 and 1, so other differs from the digest in
        // exactly one character.
        other[0] = other.at(0) == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        QTest::newRow("match") << false << lower << true;
        QTest::newRow("mismatch") << false << other << false;
        // A record digest in upper case is expected not to match.
        QTest::newRow("upper-case record digest") << false << lower.toUpper() << false;
        QTest::newRow("missing file") << true << lower << false;
        // An empty digest is expected not to match, even for a readable file.
        QTest::newRow("empty digest") << false << QString() << false;
    }

    void result()
    {
        QFETCH(bool, missingFile);
        QFETCH(QString, expected);
        QFETCH(bool, match);
        QCOMPARE(check(missingFile ? dir.filePath(QStringLiteral("gone.zip")) : filePath, expected), QList<bool>{match});
    }

    void runningCheckOutlivesItsPage()
    {
        auto* page = new IdlePage;
        // An empty digest is enough here, since only the running time of the check matters.
        QPointer<CheckMd5Worker> worker = new CheckMd5Worker(page, bigFile(), QString());
        connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        worker->start(QThread::InheritPriority);
        QVERIFY(worker->isRunning());
        delete page;
        QVERIFY(worker);
        // Deleting the page moves the running worker under the application instead of destroying
        // it. deleteLater on finished removes it later, which the 20 s wait sees as a null
        // QPointer.
        QCOMPARE(worker->parent(), QCoreApplication::instance());
        QTRY_VERIFY_WITH_TIMEOUT(!worker, 20000);
    }

    // As at exit: the application deletes a released check that still runs.
    void releasedCheckEndsWithTheApplication()
    {
        auto* page = new IdlePage;
        QPointer<CheckMd5Worker> worker = new CheckMd5Worker(page, bigFile(), QString());
        worker->start(QThread::InheritPriority);
        delete page;
        QVERIFY(worker);
        // Deleting the worker while it runs must end with the QPointer null.
        delete worker.data();
        QVERIFY(!worker);
    }

    void finishedCheckGoesWithItsPage()
    {
        auto* page = new IdlePage;
        QPointer<CheckMd5Worker> worker = new CheckMd5Worker(page, filePath, QString());
        connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        QSignalSpy finished(worker.data(), &QThread::finished);
        worker->start(QThread::InheritPriority);
        QVERIFY(finished.wait(10000));
        // Its deferred deletion is still pending: the page deletes it, the event is dropped.
        delete page;
        QVERIFY(!worker);
        // Delivers pending deferred deletions now; the one posted for the already deleted worker
        // must not reach it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QUARLO_TEST_MAIN(TestCheckMd5Worker)
#include "tst_checkmd5worker.moc"
