#pragma once

#include "controls/common/GroupTreeView.h"
#include "link/ConfigAnswerSink.h"
#include "link/ConnectionDialogRunner.h"
#include "link/PageFiller.h"
#include "mainwin/ConnectionController.h"
#include "mainwin/MessageBoxPrompter.h"
#include "mainwin/StartUpSteps.h"
#include "mainwin/ToolBarSink.h"
#include "mainwin/pages/PageFrame.h"
#include "model/GatewayResetSink.h"
#include "monitor/MonitorHost.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>

class CallsPage;
class Console;
class CoolProgressBar;
class DebugPage;
class GroupsPage;
class IsdnPage;
class MainPage;
class QLabel;
class QStackedWidget;
class QTreeWidget;
class SystemPage;
class TestCallPage;
class TimeSlotPage;
class XmlSettings;
class frmAbout;
class frmBackup;
class frmFileload;
class frmStatics;
class frmSplash;
class ucProgress;
class ucToolBar;

// The console's main window: the page toolbar and its dispatcher, the eight pages of which one
// is shown at a time, the port/SIM tree and the groups tree, the status strip, the loading bar
// that paces the reads, start-up and exit. It owns the connection logic, and is what the answer
// parser and the pumps reach of the pages as a whole (the page filler, the configuration
// answers' sink, the gateway reset) and of its toolbar. Created once, by the splash's timer;
// closing it ends the console.
//
// The window shows with its main page. The monitor and the pages the start-up prepares are built
// in its steps after the first paint, or on their first use when that comes sooner; the link
// opens only after them, so none misses a gateway line. The ISDN and groups pages, which only
// the operator fills, are built on their first use.
class FrmPRIGroups : public QMainWindow,
                     public PageFiller,
                     public ConfigAnswerSink,
                     public ToolBarSink,
                     public GatewayResetSink
{
    Q_OBJECT

public:
    static inline const QString Version = QStringLiteral("3.0.3");
    static inline const QString Build = QStringLiteral("17");

    // The page frames framMenu(0..7), in toolbar order.
    enum Page
    {
        Main,
        Isdn,
        System,
        Calls,
        Groups,
        Debug,
        TestCall,
        TimeSlots,
        PageCount
    };

    // The window attaches itself to the console; when the console has no prompter yet, the
    // window's message boxes become it. splash, when given, is taken down by the start-up.
    explicit FrmPRIGroups(Console &console, frmSplash *splash = nullptr, QWidget *parent = nullptr);
    ~FrmPRIGroups() override;

    // The start-up's steps after the first paint, in their order (the indices of startUp()).
    enum StartUpStep
    {
        LoadMonitor,
        BuildSystemPage,
        BuildCallsPage,
        BuildTimeSlotPage,
        BuildTestCallPage,
        BuildDebugPage,
        AutoConnect
    };

    // The load: the caption, the loading bar hidden, then the initialisation, which shows the
    // window and, after its first paint, loads the rest and connects at once when the saved
    // settings ask for it; startedUp follows.
    void Form_Load();
    const StartUpSteps &startUp() const { return m_startUp; }

    // A click in tree index (0 the port/SIM tree, 1 the groups tree): the port/SIM tree's
    // selected node is shown from the data record, or read from the gateway first.
    void tvGroups_Click(int index);
    // The loading bar is shown exactly when value is false.
    void FormEnableProgress(bool value);
    void cmdAbout_Click();
    // "Show time table chart": the statistics window, without blocking this one.
    void cmdShowTimeTable_Click();
    // The statistics window, created on first use.
    frmStatics &statics();
    // "Backup \ Restore" and the system page's link: the one wizard, without an owner and
    // without blocking this window, brought forward on the page it shows.
    void cmdBackup_Click();
    void cmdBackupWizard_Click();
    // The wizard shown now; null before its first opening and after its Close.
    frmBackup *backupWizard() const;
    // "Write From file" on the debug page (0) and the system page (1): the command-file window,
    // blocking this one while it is shown.
    void cmdWriteFromFile_Click(int Index);
    // The command-file window, created on first use; it keeps its fields while hidden.
    frmFileload &fileLoad();

    // The port number (x - 1) * 4 + y of board x and position y; with a node key, board and
    // position are its 4th and 5th characters.
    static int getNumPort(int x, int y, const QString &sKey = QString());
    // "Port " and the port number of a port or SIM node key.
    static QString getTextPort(const QString &sKey);
    // The About window's text, CR LF after each line.
    static QString aboutText(const QString &systemVersion);

    ucToolBar &toolBar() const { return *m_toolBar; }
    MonitorHost &monitor() { return monitorHost; }
    ucProgress &statusStrip() const { return *m_strip; }
    CoolProgressBar &prgLoading() const { return *m_loadingBar; }
    QTreeWidget *tvGroups(int index) const { return m_trees.at(index); }
    // Builds the page on its first use; null outside the pages.
    PageFrame *framMenu(int index);
    // The page shown, -1 for none.
    int shownPage() const;
    ConnectionController &connection() { return controller; }

    // PageFiller: each page fills itself.
    void ShowData(const QString &sKey, const QList<int> &andx) override;
    void ShowIsdnSettings() override;
    void InitTime() override;
    void FillTslTab() override;

    // ConfigAnswerSink.
    void setEsnLabel(const QString &esn) override;
    bool callsPageShown() const override;
    bool LoadGroups(const QString &path, bool keepCopy) override;
    void BuildTreeGroups(bool fromTable, int which) override;

    // ToolBarSink; ucToolBar_BtnClick is the page dispatcher (keys compared in lower case).
    void setButtonCaption(const QString &sKey, const QString &sCaption) override;
    void setButtonEnable(const QString &sKey, bool fEnable) override;
    QString getKetPressed() const override;
    void ucToolBar_BtnClick(const QString &key) override;

    // GatewayResetSink.
    void unloadMonitor() override;
    void clearTimeSlotTables() override;

signals:
    void startedUp();

protected:
    // The exit question; Yes releases the link and ends the console.
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildWindow();
    QWidget *buildTopBar();
    void buildPageStack();
    QTreeWidget *buildTree(int index);
    PageFrame *buildPage(int index);
    PageFrame *buildSystemPage();
    PageFrame *buildGroupsPage();
    PageFrame *buildDebugPage();
    // What the start-up does to a page, once, when both the page and the start-up are there.
    void preparePage(int index);
    template <typename T> T &page(int index) { return *static_cast<T *>(framMenu(index)); }
    void buildLoadingBar();

    void InitMainForm();
    void addStartUpSteps();
    void readCdrConfig(XmlSettings &settings);
    void selectFirstPort();
    void ArrangeForm();
    void ShowPanel(int index);
    void followLoadingBar(bool visible);
    void centreLoadingBar();
    void Form_Unload();

    // The toolbar actions besides the pages.
    void showPage(int index);
    void showMonitor();
    // The monitor window: loaded hidden at start-up, shown by its button.
    void loadMonitorHidden();
    void ShowSimStatusWindow();

    Console &console;
    QPointer<frmSplash> splash;
    MessageBoxPrompter boxes;
    ConnectionDialogRunner connectionDialog;
    ConnectionController controller;
    MonitorHost monitorHost{console};

    ucToolBar *m_toolBar = nullptr;
    ucProgress *m_strip = nullptr;
    CoolProgressBar *m_loadingBar = nullptr;
    // The page frames built so far and the empty widget an index without a frame shows.
    QStackedWidget *pageStack = nullptr;
    QWidget *noPage = nullptr;
    MainPage *mainPage = nullptr;
    std::array<PageFrame *, PageCount> m_pages{};
    std::array<bool, PageCount> m_prepared{};
    // Set once the start-up has what the pages' preparation reads.
    bool m_pagesReady = false;
    StartUpSteps m_startUp;
    std::array<QTreeWidget *, 2> m_trees{};
    std::array<GroupTreeView, 2> treeViews{GroupTreeView(nullptr), GroupTreeView(nullptr)};
    QLabel *lblESN = nullptr;
    frmAbout *about = nullptr;
    frmStatics *m_statics = nullptr;
    QPointer<frmBackup> m_backup;
    frmFileload *m_fileLoad = nullptr;

    // The monitor's "read once" mark, forgotten with the monitor window.
    bool g_MON = false;
    bool exiting = false;
};
