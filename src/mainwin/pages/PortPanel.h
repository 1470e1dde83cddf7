#pragma once

#include "model/PortCommandBuilder.h"
#include "model/PortPanelValues.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <array>

class Console;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
struct ItemTable;
struct ModuleRec;

// framPort, the port frame of the main page's settings panel: the module settings of one port
// (GSM or CDMA, either module maker) or of a port group, shown from the data record, and their
// write. The write goes to the node the frame was last filled for, never to a node selected
// since whose read has not completed.
class PortPanel : public QFrame
{
    Q_OBJECT

public:
    PortPanel(Console &console, QWidget *parent);

    // The port frame's share of every ShowData: a black caption, the write enabled, the option
    // lists of both module makers hidden.
    void commonStart();
    // Clears the frame for a new display and shows it; all shows the volumes' include box,
    // which only a single port offers.
    void clearPanel(bool all);
    // sKey "MOD" or "CDM" with board and position in andx.
    void showPort(const QString &sKey, const QList<int> &andx);
    // "MDD" with the two digits of the group number in andx.
    void showGroup(const QList<int> &andx);
    // "ERR": the port is not present. Nothing else of the frame changes.
    void showMissing(const QList<int> &andx);

    // The node key ("MOD", "CDM" or "MDD" and its digits) the frame was last filled for; empty
    // before the first fill and after a port that is not present.
    QString shownKey() const { return m_shownKey; }
    PortCommandBuilder::Inputs inputs() const;
    PortPanelValues values() const;

    void cmdWritePort_Click();

signals:
    // Whether the SIM frame offers its BCCH lock controls (all but the operator ID) for the
    // SIMs of the port shown last.
    void bcchLockShown(bool shown);
    // "Refresh": the node selected in the port/SIM tree is to be read again.
    void refreshClicked();

private:
    static constexpr int MiddleMark = 3;

    void buildFields(QGridLayout *grid);
    void buildOptions(QGridLayout *grid);
    QWidget *buildVolumes(int maker);
    void buildButtons(QGridLayout *grid);
    QLabel *label(const QString &text, const QString &name);
    QLineEdit *edit(const char *name);
    QComboBox *list(const char *name, const QStringList &entries);
    void addRow(QGridLayout *grid, QLabel *caption, QWidget *field, int include = -1);

    // The Siemens module's option lists.
    void hideModuleOptions();
    void showSiemens(const ModuleRec &rec);
    void showWaveCom(const ModuleRec &rec);
    void showDialFields(const ModuleRec &rec);
    void showOptions(const ModuleRec &rec);
    void setCaptionColour(unsigned bgr);
    bool queueWrite(ItemTable &commands);
    QWidget *fieldWidget(int field) const;

    Console &console;
    QString m_shownKey;

    QLabel *lblModCaption = nullptr;
    QLabel *lblModuleType = nullptr;
    QLabel *lblCdmaNumber = nullptr;
    QLineEdit *txtCdmaNumber = nullptr;
    QLineEdit *TxtDayRestore = nullptr;
    QLineEdit *TxtMinDigits = nullptr;
    QLineEdit *TxtMaxDigits = nullptr;
    QLineEdit *TxtIntDigPause = nullptr;
    QComboBox *CmbSendComplete = nullptr;
    QComboBox *cmbRelaxTime = nullptr;
    QLabel *lblResetStatic = nullptr; // lblCaption(36)
    QComboBox *cmbResetStatic = nullptr;
    std::array<QLabel *, 2> lblID_LCR{};
    QComboBox *cmbID_LCR = nullptr;
    QComboBox *cmbAUDIO = nullptr;
    std::array<QWidget *, 2> framRX_TX{};
    QSlider *SldTXvol = nullptr;
    QSlider *SldRXvol = nullptr;
    QSlider *SldTX_SE = nullptr;
    QSlider *SldRX_SE = nullptr;
    std::array<QCheckBox *, PortPanelValues::IncludeBoxes> chkIncGrpMod{};
    QPushButton *cmdWritePort = nullptr;
    QPushButton *cmdModRefresh = nullptr;
};
