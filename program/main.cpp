#include "core.h"
#include "mainwindow.h"
#include "pagetable.h"
#include "resourceloader.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    qputenv("QT_LOGGING_RULES", "qt.network.ssl.warning=false");
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);

    int exitCode = 0;
    {
        QApplication application(argc, argv);
        initQuarloUpdateResources();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));

        QFile styleSheet(QStringLiteral(":/styles/stylesheet.qss"));
        if (styleSheet.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = styleSheet.readAll();
            const int zero = bytes.indexOf('\0');
            application.setStyleSheet(QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero)));
            styleSheet.close();
        }

        Core::instance()->setPageFactory(&PageTable::createPage);

        MainWindow window;
        window.show();
        exitCode = application.exec();
    }
    return exitCode;
}
