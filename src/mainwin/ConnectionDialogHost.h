#pragma once

#include "mainwin/ConnectionChoice.h"

// What connecting needs of the connection dialog frmConnectionSelect.
class ConnectionDialogHost
{
public:
    virtual ~ConnectionDialogHost() = default;

    // Shows the dialog modally and returns its results ("ERR" when cancelled or closed).
    virtual ConnectionChoice runConnectionDialog() = 0;
    // After a choice other than "ERR" has been stored: the dialog's host box keeps its text in
    // its history ("IPSave" of Data.xml, WriteToReg); the dialog may then go.
    virtual void saveHostHistory() = 0;
};

// No dialog: every connect through the dialog is cancelled.
class NoConnectionDialogHost final : public ConnectionDialogHost
{
public:
    ConnectionChoice runConnectionDialog() override { return {}; }
    void saveHostHistory() override {}
};
