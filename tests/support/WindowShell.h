/*
 * Builds the main window over a console and drives it as a user would: connect stores the
 * connection settings, loads the window and waits for the link, click selects a tree node, and
 * child finds a widget by name.
 */
#pragma once

#include "GatewayEmulator.h"
#include "ScriptedPrompter.h"
#include "SettingsFile.h"
#include "controls/common/GroupTreeView.h"
#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"

#include <QTreeWidget>
#include <QtTest>

#include <memory>

// The real main window with a scripted prompter, connected at start-up to the emulated gateway
// over loopback TCP. For suites that link the app layer.
struct WindowShell
{
    static constexpr int StepTime = 30;
    static constexpr int ConnectTimeOut = 20000;

    WindowShell()
    {
        console.prompter.attach(prompter);
        console.strip.run().setTimeOut(StepTime, StepTime);
        window = std::make_unique<FrmPRIGroups>(console);
    }
    bool connect()
    {
        const auto store = [](const char *key, const QString &value) {
            return SettingsFile::store(QStringLiteral("IPConfig"), QLatin1String(key), value);
        };
        // The gateway listens first because its port is known after that, and the settings must be
        // stored before Form_Load, whose start-up connects by them.
        if (!gateway.listen() || !store("Auto", "1") || !store("LastCon", "1") ||
            !store("IP", "127.0.0.1") || !store("NetPort", QString::number(gateway.serverPort())))
            return false;
        window->Form_Load();
        return QTest::qWaitFor(
            [this] {
                // The panel's text is compared whole, with its trailing blanks.
                return console.strip.run().panelText(QStringLiteral("connect")) ==
                       u"Connected        ";
            },
            ConnectTimeOut);
    }
    // Selects the port/SIM tree's node of key and clicks it.
    bool click(const QString &key)
    {
        QTreeWidget *tree = window->tvGroups(0);
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if (GroupTreeView::key(*it) == key) {
                tree->setCurrentItem(*it);
                window->tvGroups_Click(0);
                return true;
            }
        }
        return false;
    }
    template <typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }

    // Members are destroyed in reverse order, so the window goes before the prompter, console and
    // gateway it works with.
    GatewayEmulator gateway;
    Console console;
    ScriptedPrompter prompter;
    std::unique_ptr<FrmPRIGroups> window;
};
