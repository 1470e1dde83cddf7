/*
 * Runs the connection dialog modally and hands its results back as a ConnectionChoice. After a
 * serial or network choice the dialog stays alive, because saveHostHistory still needs its host
 * box; saveHostHistory or close then destroys it.
 */
#include "link/ConnectionDialogRunner.h"

#include "controls/common/AutoCombo.h"
#include "link/Console.h"
#include "link/LinkMode.h"
#include "link/SerialDeviceList.h"
#include "link/frmConnectionSelect.h"

ConnectionDialogRunner::ConnectionDialogRunner(Console &console, QWidget *parent)
    : console(console), parent(parent)
{
    console.connectionDialog.attach(*this);
}

ConnectionDialogRunner::~ConnectionDialogRunner()
{
    console.connectionDialog.detach(*this);
}

ConnectionChoice ConnectionDialogRunner::runConnectionDialog()
{
    dialog = std::make_unique<frmConnectionSelect>(*console.prompter, SerialDeviceList::available(),
                                                   parent);
    dialog->exec();
    ConnectionChoice choice;
    // Any other mode counts as cancelled: the choice goes back with its defaults and no dialog is
    // kept.
    if (dialog->g_Mode != LinkMode::Serial && dialog->g_Mode != LinkMode::Network) {
        dialog.reset();
        return choice;
    }
    choice.mode = dialog->g_Mode;
    choice.device = dialog->g_comDevice;
    choice.host = dialog->g_ip;
    choice.port = dialog->g_port;
    choice.startup = dialog->g_StartUp;
    choice.receiveMode = dialog->g_receiving_mode;
    choice.autoConnect = dialog->autoConnectValue();
    return choice;
}

void ConnectionDialogRunner::saveHostHistory()
{
    // Nothing is kept after a cancelled run, a close or an earlier save, so the call does nothing
    // then.
    if (!dialog)
        return;
    dialog->txtIP().WriteToReg();
    dialog.reset();
}

void ConnectionDialogRunner::close()
{
    dialog.reset();
}
