/*
 * Checks that settings made with Environment::change are undone in nesting order when each Scope
 * ends, that reset() clears every hook, and that VolumeSource reports an override exactly while
 * the volumes hook is set. cleanup() resets after each case so no hook reaches the next one.
 */
#include "environment.h"
#include "testsupport.h"
#include "volumesource.h"

class TestEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Environment::reset();
    }

    void scopePutsBackWhatWasCurrent()
    {
        const QList<MountedVolume> card{mountedVolume(QStringLiteral("/media/card"), "/dev/sdb1")};
        // The baseline, with no scope open: 300 ms and a one-card volume list, which the outer
        // scope must bring back when it ends.
        Environment::change([&](Environment& e) {
            e.stallTimeoutMs = 300;
            e.volumes = [card] { return card; };
        });
        {
            const Environment::Scope outer;
            Environment::change([](Environment& e) {
                e.stallTimeoutMs = 20;
                // Clearing volumes inside the outer scope lets the checks below show hasOverride()
                // following the hook both ways.
                e.volumes = nullptr;
            });
            {
                const Environment::Scope inner;
                Environment::change([](Environment& e) { e.stallTimeoutMs = 5; });
            }
            // The inner scope has ended, so its 5 ms is gone and the outer scope's 20 ms is
            // current again.
            QCOMPARE(Environment::current().stallTimeoutMs, 20);
            QVERIFY(!VolumeSource::hasOverride());
        }
        QCOMPARE(Environment::current().stallTimeoutMs, 300);
        QVERIFY(VolumeSource::hasOverride());
        QCOMPARE(VolumeSource::mountedVolumes().size(), 1);
        QCOMPARE(VolumeSource::mountedVolumes().constFirst().rootPath, QStringLiteral("/media/card"));
    }

    void resetLeavesNoReplacement()
    {
        Environment::change([](Environment& e) {
            e.volumes = [] { return QList<MountedVolume>(); };
            e.removable = [](const QString&) { return true; };
            e.launcher = [](const QString&, const QStringList&, ProgramLauncher::Mode) { return true; };
        });
        Environment::reset();
        const Environment now = Environment::current();
        QVERIFY(!now.volumes && !now.removable && !now.launcher && !now.freeSpace && !now.rename && !now.removeMap
                && !now.cardWrite);
        QVERIFY(!VolumeSource::hasOverride());
    }
};

QUARLO_TEST_MAIN(TestEnvironment)
#include "tst_environment.moc"
