/*
 * Starts the console in two stages around one lazy getter: a queued step builds the main window
 * once the splash has painted, and the splash's loadMainWindow signal loads it, building it first
 * if that step has not run.
 */
#include "mainwin/ConsoleStart.h"

#include "mainwin/FrmPRIGroups.h"
#include "mainwin/frmSplash.h"
#include "model/AppPaths.h"

#include <QApplication>

void ConsoleStart::prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("Oskenar"));
    AppPaths::programFolder();
}

ConsoleStart::ConsoleStart(std::function<void(FrmPRIGroups &)> beforeLoad)
    : m_beforeLoad(std::move(beforeLoad)), m_splash(new frmSplash)
{
    m_splash->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(m_splash, &frmSplash::loadMainWindow, m_splash, [this] { loadMainWindow(); });
    m_building.add([this] { mainWindow(); });
    m_building.startAfterFirstPaint(*m_splash);
    m_splash->show();
}

// The windows go before the console whose state they show.
ConsoleStart::~ConsoleStart()
{
    // A step still waiting would call mainWindow() on an object being torn down.
    m_building.stop();
    delete m_splash;
    m_mainWindow.reset();
}

FrmPRIGroups &ConsoleStart::mainWindow()
{
    if (!m_mainWindow) {
        m_mainWindow = std::make_unique<FrmPRIGroups>(m_console, m_splash);
        if (m_beforeLoad)
            m_beforeLoad(*m_mainWindow);
    }
    return *m_mainWindow;
}

void ConsoleStart::loadMainWindow()
{
    // The load needs the window now, so the waiting step is dropped.
    m_building.stop();
    mainWindow().Form_Load();
}
