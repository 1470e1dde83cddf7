#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/frmSplash.h"
#include "model/AppPaths.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Oskenar"));
    AppPaths::programFolder();

    // Declared in this order, the windows go before the console whose state they show.
    Console console;
    frmSplash splash;
    std::unique_ptr<FrmPRIGroups> mainWindow;
    QObject::connect(&splash, &frmSplash::loadMainWindow, &splash, [&] {
        mainWindow = std::make_unique<FrmPRIGroups>(console, &splash);
        mainWindow->Form_Load();
    });
    splash.show();
    return QApplication::exec();
}
