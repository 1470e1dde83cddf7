#pragma once

#include "link/TslLiveSink.h"
#include "link/TslTableSink.h"
#include "mainwin/pages/PageFrame.h"
#include "model/TslTableFile.h"
#include "model/TslWriteQueues.h"

#include <array>
#include <functional>

class CoolFlex;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;
class RealTimeUpdater;
class TslDragLabel;

// framMenu(7): the time-slot page. Five tabs: the port/B-channel map with prefix groups,
// allocation mode and number modification; the B-channel numbers with the clearing causes;
// the prefix table; the access-to-E1 table; the two DELA tables. The answer parser fills its
// tables, lists and boxes, and the live updates its mode, port and B-channel rows.
class TimeSlotPage : public PageFrame, public TslTableSink, public TslLiveSink
{
    Q_OBJECT

public:
    static constexpr int Rows = 32;
    static constexpr int ShownChannels = 30;
    static inline const QString GroupExample = QStringLiteral("Ex.1 : 1,2,10,25  Ex.2 : 1-10,8,6");

    TimeSlotPage(Console &console, RealTimeUpdater &live, QWidget *parent);
    ~TimeSlotPage() override;

    // Shown: read from the gateway while its time-slot records are unread, else filled.
    void pageShown() override;
    // The port map, B-channel rows and allocation mode from the data record.
    void FillTslTab();
    // Start-up: headers, sizes, kinds and row numbers of the six grids, and the help texts.
    void InitTslGrids();
    // Start-up: the prefix-group list and the rows' captions and colours; the ports tab shown.
    void DrawTslMap();
    // Forgets what the tables show of the previous gateway: data rows blanked, tags emptied.
    void clearTimeSlotTables();

    // A drop on a port's slot or a stock slot: moves caption and tag when the target is free
    // and the source is not.
    void MoveToBchLabel(int Index, TslDragLabel *Source);
    void MoveToStockLabel(int Index, TslDragLabel *Source);
    // Tells the operator when B-channel Index's number is used by two boxes or more.
    void CheckBchDuplicate(int Index);
    void txtTSLGRPCol_Click();
    void txtTSLGRPSet_Click();
    void tabTSLPrtBch_Click(int index);
    // Reads the tables of tab Index (0 to 3), or the DELA tables (4).
    void cmdTslGetData_Click(int Index);
    void cmdTSLWrite_PRT_Click();
    void cmdTSLWrite_BCH_Click();
    void cmdTslWritePrefixes_Click();
    void cmdTslPrfEraseAll_Click();
    void cmdTslWriteAccE1_Click();
    // Every access flag "0" (Index 0) or "1" (Index 1); nothing is sent.
    void cmdTslAccessE1_Click(int Index);
    void chkTSLAllPort_Click();
    void chkTSLAllChannel_Click();
    // Import (0, 2) and Export (1, 3) of the prefix and access tables.
    void cmdTslImport_Click(int Index);

    // DELA tab: read, erase (0 limited, 1 unlimited, 2 all), add, write, import (0) and
    // export (1) of the unlimited table, the row buttons and the switch.
    void cmdDELA_Click();
    void cmdDELA_clearLimit_Click(int Index);
    void cmdDelaAdd_Click();
    void cmdWriteDela_Click();
    void cmdDelaImport_Click(int Index);
    void ucDELA_CellButtonClick(int RowIndex, int ColIndex, int Value);
    void RemoveDelaRow(int row);
    void cmbDELA_enable_Click();

    // The file the operator picks for an import or export; empty when cancelled.
    std::function<QString(bool forSave)> chooseCsvFile;

    // TslTableSink
    int rowIndex(Grid grid) const override;
    void setRowIndex(Grid grid, int row) override;
    void setCell(Grid grid, int row, int col, const QString &text) override;
    bool selectEntry(Combo combo, int index) override;
    void setBoxText(Box box, const QString &text) override;

    // TslLiveSink
    void setTSLByPrefix(bool ticked) override;
    void setTSLStaticAvailable(bool available) override;
    void selectTSLMode(int mode) override;
    void setTSLPort(int i, bool enabled, const QString &bchCaption, const QString &bchTag,
                    const QString &prefixGroup) override;
    void setTSLChannel(int i, bool enabled, const QString &number) override;

    CoolFlex *grid(Grid grid) const;
    QComboBox *combo(Combo combo) const;
    QTabBar *tabs() const { return tabTSLPrtBch; }
    QStackedWidget *frames() const { return framTSL; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *button(const QString &caption, const QString &name,
                        void (TimeSlotPage::*handler)());
    QPushButton *refreshButton(int index);
    QPushButton *fileButton(int index);
    void importTable(CoolFlex *table, int firstCol, const TslTableFile::Read &read);
    void exportTable(CoolFlex *table, const QString &path);
    QString askCsvFile(bool forSave);
    QWidget *withButtons(QWidget *frame, const QList<QWidget *> &buttons);
    QList<QWidget *> portButtons();
    QList<QWidget *> channelButtons();
    QList<QWidget *> prefixButtons();
    QList<QWidget *> accessButtons();
    TslPortsForm portsForm() const;
    TslChannelsForm channelsForm() const;
    bool startTslWrite(const TslWriteQueues::Result &built, CoolFlex *refilled = nullptr);
    QWidget *buildPortsFrame();
    QWidget *buildPortRows();
    QWidget *buildGroupSetter();
    QWidget *buildNumberModification();
    QWidget *buildChannelsFrame();
    QWidget *buildTableFrame(CoolFlex *table, QLabel *help, QWidget *above = nullptr);
    QWidget *buildDelaFrame();
    QVBoxLayout *delaControls(QWidget *frame);
    void startDelaWrite(const TslWriteQueues::Result &built);
    QWidget *buildModeBox();
    void chkTSLByPrefix_Click();
    void ucTslClearCause_EnterCell(int Rowsel, int Colsel);
    void setUpGrid(CoolFlex *table, int cols, int rows, bool editable, int length);
    void setUpColumn(CoolFlex *table, int col, const QString &header, int twips, int kind = 0,
                     int pictures = 0);
    void setUpDela(CoolFlex *table, bool unlimited);
    void widenToHeader(CoolFlex *table, int col);
    void numberRows(CoolFlex *table);
    void blankData(CoolFlex *table, int fromCol);
    bool setGroupBoxes(const QString &piece, int group);

    RealTimeUpdater &live;
    QTabBar *tabTSLPrtBch = nullptr;
    QStackedWidget *framTSL = nullptr;
    std::array<QRadioButton *, 3> optTSLMode{};
    QButtonGroup *modeGroup = nullptr;
    QCheckBox *chkTSLByPrefix = nullptr;
    QCheckBox *chkTSLAllPort = nullptr;
    QCheckBox *chkTSLAllChannel = nullptr;
    QLineEdit *txtWTP = nullptr;
    std::array<QLabel *, Rows> lblTSLPort{};
    std::array<QCheckBox *, Rows> chkTSLPort{};
    std::array<TslDragLabel *, Rows> lblTSLBch{};
    std::array<TslDragLabel *, Rows> lblTSLStock{};
    std::array<QLineEdit *, Rows> txtTSLPRF{};
    std::array<QFrame *, Rows> shpLine{};
    std::array<QLabel *, Rows> lblTSLBchNum{};
    std::array<QCheckBox *, Rows> chkTSLChannel{};
    std::array<QLineEdit *, Rows> txtTSLNumber{};
    QLineEdit *txtTSLGRPCol = nullptr;
    QComboBox *cmbTSLGRP = nullptr;
    QPushButton *txtTSLGRPSet = nullptr;
    QComboBox *cmbTslNumMod = nullptr;
    QComboBox *cmbTslAccessE1 = nullptr;
    QComboBox *cmbDELA_enable = nullptr;
    QLineEdit *txtDELA_function = nullptr;
    std::array<QLineEdit *, 2> txtDelaAdd{};
    CoolFlex *ucTslNumModif = nullptr;
    CoolFlex *ucTslPrefixes = nullptr;
    CoolFlex *ucTslClearCause = nullptr;
    CoolFlex *ucTslAccessE1 = nullptr;
    std::array<CoolFlex *, 2> ucDELA{};
    std::array<QLabel *, 3> lblTslHelp{};
};
