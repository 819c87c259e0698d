#include "resourceloader.h"

#include <QtGlobal>

void initQuarloUpdateResources()
{
    Q_INIT_RESOURCE(quarloupdate);
    Q_INIT_RESOURCE(fonts);
}
