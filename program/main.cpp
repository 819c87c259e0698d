/*
 * Starts the program: sets logging rules and high-DPI attributes before the application exists,
 * loads resources and style, registers the page factory with Core, and runs the main window.
 */
#include "core.h"
#include "mainwindow.h"
#include "pagetable.h"
#include "resourceloader.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_LOGGING_RULES", "qt.network.ssl.warning=false");
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);

    // The inner block destroys the window and then the application before main returns their exit
    // code.
    int exitCode = 0;
    {
        QApplication application(argc, argv);
        initQuarloUpdateResources();
        applyQuarloUpdateStyle();

        Core::instance()->setPageFactory(&PageTable::createPage);

        MainWindow window;
        window.show();
        exitCode = application.exec();
    }
    return exitCode;
}
