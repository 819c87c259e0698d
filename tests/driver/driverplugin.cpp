/*
 * Creates a ProgramDriver only for the key quarloupdatedriver, matched case-insensitively, with
 * the spec as its walk.
 */
#include "driverplugin.h"

#include "programdriver.h"

QObject* DriverPlugin::create(const QString& name, const QString& spec)
{
    if (name.compare(QLatin1String("quarloupdatedriver"), Qt::CaseInsensitive) != 0)
        return nullptr;
    return new ProgramDriver(spec);
}
