#include "mainwin/ConsoleStart.h"

#include <QApplication>

#include <cstdio>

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
    ConsoleStart::prepareApplication();
    ConsoleStart start;
    return QApplication::exec();
}
