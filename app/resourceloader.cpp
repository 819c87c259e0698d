/*
 * Registers the program's resource sets and gives the application the Fusion style under the style
 * sheet kept in the resources.
 */
#include "resourceloader.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>

void initQuarloUpdateResources()
{
    Q_INIT_RESOURCE(quarloupdate);
    Q_INIT_RESOURCE(fonts);
}

void applyQuarloUpdateStyle()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));

    QFile styleSheet(QStringLiteral(":/styles/stylesheet.qss"));
    if (styleSheet.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = styleSheet.readAll();
        // Text after a NUL byte is dropped; a sheet that cannot be opened leaves only the style.
        const int zero = bytes.indexOf('\0');
        qApp->setStyleSheet(QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero)));
    }
}
