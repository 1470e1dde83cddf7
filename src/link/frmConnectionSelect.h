#pragma once

#include "link/SerialDeviceList.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class AutoCombo;
class Prompter;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The modal "Select Connection" window in which the operator chooses how the console reaches the
// gateway: a serial device or a TCP host and port. It shows the saved connection settings, keeps
// the history of typed hosts, checks host and port, switches the autostart entry on or off, and
// leaves its results in the public members below. It neither connects nor writes Setting.xml: the
// caller reads the results, stores them and opens the link. The settings are read when the window
// is created, so the caller creates one for each use.
class frmConnectionSelect : public QDialog
{
    Q_OBJECT

public:
    // serialDevices are the entries of the serial list, in order.
    explicit frmConnectionSelect(Prompter &prompter,
                                 const QStringList &serialDevices = SerialDeviceList::available(),
                                 QWidget *parent = nullptr);

    // The host box, whose history the caller extends (WriteToReg) once it has connected.
    AutoCombo &txtIP() const { return *hostBox; }
    // "Save Auto connection" as "0" or "1".
    QString autoConnectValue() const;

    // Results, valid after the window closed. g_Mode is "COM", "NET" or "ERR" (cancelled or
    // closed); for "ERR" nothing else is set.
    QString g_Mode;
    // "COM": the position of the chosen entry in the serial list + 1, 0 when the device is not one
    // of the list's entries (typed or kept from the settings) or none was chosen.
    int g_com = 0;
    // "COM": the device to open and to store, a name from the list or a device path; empty when
    // none was chosen.
    QString g_comDevice;
    // "NET": the host and the TCP port, trimmed.
    QString g_ip;
    QString g_port;
    // The password box, trimmed; it lives in memory only.
    QString g_Pass;
    // "Run at startup" as "0" or "1".
    QString g_StartUp;
    // "Work only with monitor": 0 or 1.
    int g_receiving_mode = 0;

public slots:
    void reject() override;

private:
    void buildWindow(const QStringList &serialDevices);
    QWidget *buildSerialFrame(const QStringList &serialDevices);
    QWidget *buildNetworkFrame();
    void Form_Load();
    void showSerialSetting(const QString &stored);
    void cmbConSelect_Click();
    void cmdOK_Click();
    bool hostAndPortValid();
    void applyAutostart();

    Prompter &prompter;
    QComboBox *cmbConSelect = nullptr;
    QStackedWidget *frames = nullptr;
    QGroupBox *framCOM = nullptr;
    QGroupBox *framNET = nullptr;
    QComboBox *cmbComNum = nullptr;
    AutoCombo *hostBox = nullptr;
    QLineEdit *txtPort = nullptr;
    QLineEdit *txtPass = nullptr;
    QCheckBox *chkStarup = nullptr;
    QCheckBox *chkAutoCon = nullptr;
    QCheckBox *chkReceivingMode = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
