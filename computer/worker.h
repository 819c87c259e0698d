#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Removes one installed map folder on the uninstall page's thread.
class Worker : public QObject
{
    Q_OBJECT

public:
    using Remover = std::function<bool(const QString& path)>;

    explicit Worker(QObject* parent = nullptr);
    ~Worker() override;

    // Tests only: replaces the removal of a map folder. Set it while no worker runs.
    static void setRemover(Remover remover);

public slots:
    void doWork(const QString& _mapName);

signals:
    // The map name, or an empty string when the folder could not be removed.
    void resultReady(const QString& _result);
};
