#pragma once

#include "model/SimPanelValues.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <array>

class Console;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SimTimeTable;
struct BuildOutcome;
struct SimRec;

// framSim, the SIM frame of the main page's settings panel: the settings of one SIM or of one
// SIM slot of a port group, shown from the data record, its BCCH lock options, its time table
// and its write. The write goes to the node the frame was last filled for.
class SimPanel : public QFrame
{
    Q_OBJECT

public:
    static constexpr int RssiEntries = 32;

    SimPanel(Console &console, QWidget *parent);

    // Start-up: the RSSI list "-111 db" to "-80 db" and "Auto BCCH Lock".
    void prepare();

    // sKey "SIM" with board, position and slot in andx.
    void showSim(const QList<int> &andx);
    // "SMM" with the two digits of the group number and the slot in andx.
    void showGroup(const QList<int> &andx);
    // What the port frame shown last offers of the BCCH lock area: every control but the
    // operator ID is shown for a WaveCom port and hidden for a Siemens port.
    void setBcchLockShown(bool shown);

    // The node key ("SIM" or "SMM" and its digits) the frame was last filled for; empty before
    // the first fill.
    QString shownKey() const { return m_shownKey; }
    SimPanelValues values() const;

    void optBcchLock_Click(int index);
    void cmdWriteSIM_Click();

signals:
    // "Refresh": the node selected in the port/SIM tree is to be read again.
    void refreshClicked();

private:
    static constexpr int LockOptions = 3;

    QWidget *buildSettings();
    QWidget *buildBcch();
    QWidget *buildTimeTab();
    QLineEdit *edit(const char *name);
    QCheckBox *includeBox(int index);
    void addRow(QGridLayout *grid, QLabel *caption, QWidget *field, int include = -1);
    void clearPanel(const QString &key);
    void setField(QWidget *field, bool enabled);
    void showWaveComBcch(const SimRec &rec);
    void showOwnBcch(const SimRec &rec);
    void selectLockOption(int index);
    void setRssi(const QString &text);
    void showGeneral(const SimRec &rec);
    BuildOutcome build(SimPanelValues &panel);
    void refused(const BuildOutcome &outcome);
    QWidget *fieldWidget(int field, int row) const;

    Console &console;
    QString m_shownKey;
    QLabel *lblSimCaption = nullptr;
    QLineEdit *txtPhoneNum = nullptr;
    QLineEdit *txtPIN = nullptr;
    QComboBox *CmbCallID = nullptr;
    QLineEdit *txtCallMinutes = nullptr;
    std::array<QRadioButton *, LockOptions> optBcchLock{};
    QButtonGroup *lockGroup = nullptr;
    QLineEdit *txtCelLock = nullptr;
    std::array<QLabel *, 3> lblBCCH{};
    QComboBox *cmbBcchRssi = nullptr;
    QLineEdit *txtBcchTimer = nullptr;
    QLineEdit *txtBcchNetID = nullptr;
    std::array<QCheckBox *, SimPanelValues::IncludeBoxes> chkIncGrpSim{};
    SimTimeTable *timeTable = nullptr;
    QPushButton *cmdSimRefresh = nullptr;
    QPushButton *cmdWriteSIM = nullptr;
};
