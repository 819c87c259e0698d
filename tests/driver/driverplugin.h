#pragma once

#include <QGenericPlugin>

// Loaded into the real program through Qt's generic plugin hook:
//   QT_PLUGIN_PATH=<build>/tests/driver/plugins QT_QPA_GENERIC_PLUGINS=quarloupdatedriver:<walk>
// so a test or a script can walk an installed, unchanged program as a user.
class DriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "driverplugin.json")

public:
    QObject* create(const QString& name, const QString& spec) override;
};
