#pragma once

#include "link/Console.h"
#include "mainwin/StartUpSteps.h"

#include <QPointer>

#include <functional>
#include <memory>

class FrmPRIGroups;
class frmSplash;

// The console as the program starts it: the console's state, then the splash, whose timer's
// first tick loads the main window. The main window's controls are built while the splash
// waits for that tick, once the splash has painted, so the operator has the splash at once and
// the main window sooner after it; the tick builds them itself when that has not happened. The
// splash is deleted once the main window has taken it down, so its window and picture do not
// stay for the life of the process.
class ConsoleStart
{
public:
    // Names the application and makes its program folder; once, before a ConsoleStart.
    static void prepareApplication();

    // beforeLoad, when given, sees the main window once it is built, before its load.
    explicit ConsoleStart(std::function<void(FrmPRIGroups &)> beforeLoad = {});
    ~ConsoleStart();
    ConsoleStart(const ConsoleStart &) = delete;
    ConsoleStart &operator=(const ConsoleStart &) = delete;

private:
    FrmPRIGroups &mainWindow();
    void loadMainWindow();

    Console m_console;
    std::function<void(FrmPRIGroups &)> m_beforeLoad;
    QPointer<frmSplash> m_splash;
    StartUpSteps m_building;
    std::unique_ptr<FrmPRIGroups> m_mainWindow;
};
