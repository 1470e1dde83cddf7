#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/frmSplash.h"
#include "model/AppPaths.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

// Without a display Qt's platform plugin aborts and suggests reinstalling the application, which
// does not tell the operator what is missing.
bool displayOrPlatformGiven()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayOrPlatformGiven()) {
        std::fputs("oskenar: needs a desktop session (DISPLAY or WAYLAND_DISPLAY); "
                   "QT_QPA_PLATFORM=offscreen runs it without one\n",
                   stderr);
        return 1;
    }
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
