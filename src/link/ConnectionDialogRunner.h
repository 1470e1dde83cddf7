#pragma once

#include "mainwin/ConnectionDialogHost.h"

#include <memory>

class Console;
class QWidget;
class frmConnectionSelect;

// The connection dialog as connecting runs it: created anew for each connect, kept until its
// host history has been saved. It is the console's connection dialog from its creation on.
class ConnectionDialogRunner final : public ConnectionDialogHost
{
public:
    // parent: the window the dialog is modal to.
    ConnectionDialogRunner(Console &console, QWidget *parent);
    ~ConnectionDialogRunner() override;
    ConnectionDialogRunner(const ConnectionDialogRunner &) = delete;
    ConnectionDialogRunner &operator=(const ConnectionDialogRunner &) = delete;

    ConnectionChoice runConnectionDialog() override;
    void saveHostHistory() override;
    // Takes the dialog down, if one is kept.
    void close();

private:
    Console &console;
    QWidget *parent;
    std::unique_ptr<frmConnectionSelect> dialog;
};
