#pragma once

#include <QObject>
#include <QString>

// Removes one installed map folder on the uninstall page's thread.
class Worker : public QObject
{
    Q_OBJECT

public:
    explicit Worker(QObject* parent = nullptr);
    ~Worker() override;

public slots:
    void doWork(const QString& _mapName);

signals:
    // The map name, or an empty string when the folder could not be removed.
    void resultReady(const QString& _result);
};
