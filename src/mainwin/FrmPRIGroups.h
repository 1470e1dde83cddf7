#pragma once

#include "controls/common/GroupTreeView.h"
#include "link/ConfigAnswerSink.h"
#include "link/MWriteSet.h"
#include "link/PageFiller.h"
#include "link/ReadQueuePump.h"
#include "mainwin/ConnectionController.h"
#include "mainwin/MessageBoxPrompter.h"
#include "mainwin/ShellHooks.h"
#include "model/MGroupTable.h"

#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>

class Console;
class CoolProgressBar;
class QComboBox;
class QDateEdit;
class QLabel;
class QStackedWidget;
class QTreeWidget;
class XmlSettings;
class frmAbout;
class frmConnectionSelect;
class frmSplash;
class ucProgress;
class ucToolBar;

// The console's main window: the page toolbar, the eight pages of which one is shown at a time,
// the port/SIM tree and the groups tree, the status strip and the loading bar that paces the
// reads. It owns the read and write pumps and the connection logic, and is what they and the
// answer parser reach of the windows: the page filler, the configuration answers' sink and the
// connection logic's hooks. Created once, by the splash's timer; closing it ends the console.
class FrmPRIGroups : public QMainWindow,
                     public PageFiller,
                     public ConfigAnswerSink,
                     public ShellHooks
{
    Q_OBJECT

public:
    static inline const QString Version = QStringLiteral("3.0.3");
    static inline const QString Build = QStringLiteral("17");

    // The page frames framMenu(0..7), in toolbar order.
    enum Page
    {
        MainPage,
        IsdnPage,
        SystemPage,
        CallsPage,
        GroupsPage,
        DebugPage,
        TestCallPage,
        TimeSlotPage,
        PageCount
    };

    // The window attaches itself to the console; when the console has no prompter yet, the
    // window's message boxes become it. splash, when given, is taken down by the start-up.
    explicit FrmPRIGroups(Console &console, frmSplash *splash = nullptr, QWidget *parent = nullptr);
    ~FrmPRIGroups() override;

    // The load: the caption, the loading bar hidden, then the initialisation, which shows the
    // window and connects at once when the saved settings ask for it.
    void Form_Load();

    // The page dispatcher: runs the action of a toolbar key (compared in lower case).
    void ucToolBar_BtnClick(const QString &key) override;
    // A click in tree index (0 the port/SIM tree, 1 the groups tree): the port/SIM tree's
    // selected node is shown from the data record, or read from the gateway first.
    void tvGroups_Click(int index);
    // The loading bar is shown exactly when value is false.
    void FormEnableProgress(bool value);
    void cmdAbout_Click();

    // The port number (x - 1) * 4 + y of board x and position y; with a node key, board and
    // position are its 4th and 5th characters.
    static int getNumPort(int x, int y, const QString &sKey = QString());
    // "Port " and the port number of a port or SIM node key.
    static QString getTextPort(const QString &sKey);
    // The About window's text, CR LF after each line.
    static QString aboutText(const QString &systemVersion);

    ucToolBar &toolBar() const { return *m_toolBar; }
    ucProgress &statusStrip() const { return *m_strip; }
    CoolProgressBar &prgLoading() const { return *m_loadingBar; }
    QTreeWidget *tvGroups(int index) const { return m_trees.at(index); }
    QWidget *framMenu(int index) const { return m_pages.at(index); }
    // The page shown, -1 for none.
    int shownPage() const;
    ConnectionController &connection() { return controller; }
    ReadQueuePump &readPump() { return readQueuePump; }
    MWriteSet &writePump() { return writeSet; }
    MGroupTable &groups() { return groupTable; }

    // PageFiller. The settings panel, the ISDN page, the clock pickers and the time-slot pages
    // have nothing to fill yet.
    void ShowData(const QString &sKey, const QList<int> &andx) override;
    void ShowIsdnSettings() override;
    void InitTime() override;
    void FillTslTab() override;

    // ConfigAnswerSink.
    void setEsnLabel(const QString &esn) override;
    bool callsPageShown() const override;
    void rebuildCallsList(const QString &databasePath) override;
    bool LoadGroups(const QString &path, bool keepCopy) override;
    void BuildTreeGroups(bool fromTable, int which) override;

    // ShellHooks.
    ConnectionChoice runConnectionDialog() override;
    void saveHostHistory() override;
    void setButtonCaption(const QString &sKey, const QString &sCaption) override;
    void setButtonEnable(const QString &sKey, bool fEnable) override;
    QString getKetPressed() const override;
    ClockCaptions mainClock() const override;
    void setMainClock(const ClockCaptions &captions) override;
    ClockCaptions monitorClock() const override;
    void setMonitorClock(const ClockCaptions &captions) override;
    void setMonitorSysStatus(const QString &caption) override;
    void setDtpDate(const QDate &date) override;
    void setCmbDay(int index) override;
    void showTestCallFrames(bool accepted) override;
    void enableTestCallStop() override;
    int backupBarMaximum() const override;
    void setBackupProgress(int value, const QString &countText) override;
    void RestartCDRTimer() override;
    void CDRDownloadDone() override;
    void clearCallsListLoaded() override;
    void unloadMonitor() override;
    void clearTimeSlotTables() override;

protected:
    // The exit question; Yes releases the link and ends the console.
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    using Reads = QList<QPair<QString, QString>>;

    void buildWindow();
    QWidget *buildTopBar();
    void buildPages();
    void buildMainPage();
    void buildSystemPage();
    void buildGroupsPage();
    QTreeWidget *buildTree(int index);
    void buildLoadingBar();

    void InitMainForm();
    void readCdrConfig(XmlSettings &settings);
    void selectDateFormat(const QString &dateFormat);
    void selectFirstPort();
    void ArrangeForm();
    void ShowPanel(int index);
    void followLoadingBar(bool visible);
    void centreLoadingBar();
    void Form_Unload();

    // Start-up steps of pages and windows that have no controls yet: each does nothing.
    void loadMonitorHidden();
    void prepareSimPanel();
    void showCdrSettings();
    void DrawTslMap();
    void InitTslGrids();
    void fillPortLists();
    void arrangeTestCallFrames();
    void applyDebugFilter();

    // The toolbar actions.
    void toggleConnection();
    void showMain();
    void showIsdn();
    void showSystem();
    void showCalls();
    void showGroups();
    void showTestCall();
    void showTimeSlots();
    void showDebug();
    void showMonitor();
    void exitConsole();
    void startRead(const Reads &reads);
    // The time-slot page's reads of its selected tab, and the monitor window: not there yet.
    void refreshTimeSlotTab();
    void ShowSimStatusWindow();

    Console &console;
    QPointer<frmSplash> splash;
    MessageBoxPrompter boxes;
    bool ownPrompter = false;
    MGroupTable groupTable;
    ReadQueuePump readQueuePump;
    MWriteSet writeSet;
    ConnectionController controller;

    ucToolBar *m_toolBar = nullptr;
    ucProgress *m_strip = nullptr;
    CoolProgressBar *m_loadingBar = nullptr;
    QStackedWidget *pages = nullptr;
    QWidget *noPage = nullptr;
    std::array<QWidget *, PageCount> m_pages{};
    std::array<QTreeWidget *, 2> m_trees{};
    std::array<GroupTreeView, 2> treeViews{GroupTreeView(nullptr), GroupTreeView(nullptr)};
    QLabel *lblESN = nullptr;
    QLabel *lblHoure = nullptr;
    QLabel *lblMinute = nullptr;
    QLabel *lblSecond = nullptr;
    QLabel *lblDate = nullptr;
    QDateEdit *dtpDate = nullptr;
    QComboBox *cmbDay = nullptr;
    QComboBox *cmbDateFormat = nullptr;
    std::unique_ptr<frmConnectionSelect> connectionDialog;
    frmAbout *about = nullptr;

    // The monitor's "read once" mark, kept here until the monitor window exists.
    bool g_MON = false;
    bool CallsListLoaded = false;
    bool exiting = false;
};
