/*
 * Builds the main window around a page stack and two trees, and registers it with the console,
 * whose sinks bring gateway answers, toolbar changes and resets back to it. Apart from the main
 * page, a page is made when framMenu is first asked for it, so toolbar presses, sink calls and
 * start-up steps share one path. Form_Load follows the constructor: it fills the trees, reads the
 * settings, prepares the pages already there, shows the window and queues the slower work. A click
 * in the port/SIM tree shows what the data record holds or starts a read. Closing stops the queue,
 * drops the link and quits.
 */
#include "mainwin/FrmPRIGroups.h"

#include "cdr/frmStatics.h"
#include "controls/common/CoolProgressBar.h"
#include "controls/common/ToolBarKey.h"
#include "controls/common/ucProgress.h"
#include "controls/common/ucToolBar.h"
#include "link/AnswerFields.h"
#include "link/Console.h"
#include "mainwin/GroupsTreeEvents.h"
#include "mainwin/frmAbout.h"
#include "mainwin/frmBackup.h"
#include "mainwin/frmFileload.h"
#include "mainwin/frmSplash.h"
#include "mainwin/pages/CallsPage.h"
#include "mainwin/pages/DebugPage.h"
#include "mainwin/pages/GroupTreeTools.h"
#include "mainwin/pages/GroupsPage.h"
#include "mainwin/pages/IsdnPage.h"
#include "mainwin/pages/MainPage.h"
#include "mainwin/pages/SystemPage.h"
#include "mainwin/pages/TestCallPage.h"
#include "mainwin/pages/TimeSlotPage.h"
#include "model/AppPaths.h"
#include "model/NumberText.h"
#include "model/PortName.h"
#include "model/SerialFileName.h"
#include "model/SettingsKeys.h"
#include "model/XmlSettings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

namespace CdrKeys = SettingsKeys::CDRConfig;

const QString ExitQuestion = QStringLiteral("Do you really want to exit the software?");
const QString NoSelection = QStringLiteral("You must select Port\\Sim first .");
// Node keys are a three-letter word followed by digits: SIM213 splits into SIM and the digits 2, 1
// and 3.
constexpr int WordLength = 3;

QLabel *plainLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // By default Qt guesses the format, and a text that looks like HTML would be drawn as markup
    // instead of as it stands.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The digits of a node key behind its three-letter word, one per character.
QList<int> keyDigits(const QString &key)
{
    return AnswerFields::getIndexs(key.mid(WordLength));
}

} // namespace

FrmPRIGroups::FrmPRIGroups(Console &console, frmSplash *splash, QWidget *parent)
    : QMainWindow(parent), console(console), splash(splash), boxes(this),
      connectionDialog(console, this), controller(console)
{
    setObjectName(QStringLiteral("FrmPRIGroups"));
    if (!console.prompter.isAttached())
        console.prompter.attach(boxes);
    // The sink methods use the toolbar, the ESN label and the pages without null tests, so nothing
    // may call through these sinks until buildWindow has returned.
    console.pageFiller.attach(*this);
    console.configSink.attach(*this);
    console.toolBar.attach(*this);
    console.gatewayReset.attach(*this);
    buildWindow();
}

FrmPRIGroups::~FrmPRIGroups()
{
    // The pages reach the connection logic, a member that goes before the child widgets would.
    delete pageStack;
    // The wizard has no owner; it goes with the window that opened it.
    delete m_backup;
    // The console outlives this window, so it must not be left with pointers to it.
    console.pageFiller.detach(*this);
    console.configSink.detach(*this);
    console.toolBar.detach(*this);
    console.gatewayReset.detach(*this);
    console.prompter.detach(boxes);
}

void FrmPRIGroups::Form_Load()
{
    setWindowTitle(QStringLiteral("Oskenar ver. ") + Version);
    FormEnableProgress(true);
    InitMainForm();
}

// --- building the window ---------------------------------------------------------------------

void FrmPRIGroups::buildWindow()
{
    m_toolBar = new ucToolBar(this);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    connect(m_toolBar, &ucToolBar::BtnClick, this, &FrmPRIGroups::ucToolBar_BtnClick);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildTopBar());
    // Sets pageStack, which the next line puts into the layout; its stretch of 1 gives the pages
    // all the height the top bar leaves.
    buildPageStack();
    layout->addWidget(pageStack, 1);
    setCentralWidget(central);

    m_strip = new ucProgress(console.strip.run(), this);
    setStatusBar(m_strip);
    // resizeEvent uses m_loadingBar without a null test, so the bar has to exist before the window
    // gets its size.
    buildLoadingBar();
    resize(1024, 720);
}

QWidget *FrmPRIGroups::buildTopBar()
{
    auto *framTOP = new QFrame(this);
    framTOP->setObjectName(QStringLiteral("framTOP"));
    framTOP->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(framTOP);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(
        plainLabel(QStringLiteral("lblESNCaption"), QStringLiteral("Gateway ESN:"), framTOP));
    lblESN = plainLabel(QStringLiteral("lblESN"), QString(), framTOP);
    lblESN->setMinimumWidth(160);
    layout->addWidget(lblESN);
    // The stretch keeps the ESN at the left edge and pushes the buttons to the right.
    layout->addStretch();
    auto *cmdShowTimeTable = new QPushButton(QStringLiteral("Show time table chart"), framTOP);
    cmdShowTimeTable->setObjectName(QStringLiteral("cmdShowTimeTable"));
    connect(cmdShowTimeTable, &QPushButton::clicked, this, &FrmPRIGroups::cmdShowTimeTable_Click);
    layout->addWidget(cmdShowTimeTable);
    auto *cmdBackup = new QPushButton(QStringLiteral("Backup \\ Restore"), framTOP);
    cmdBackup->setObjectName(QStringLiteral("cmdBackup"));
    connect(cmdBackup, &QPushButton::clicked, this, &FrmPRIGroups::cmdBackup_Click);
    layout->addWidget(cmdBackup);
    auto *cmdAbout = new QPushButton(QStringLiteral("About"), framTOP);
    cmdAbout->setObjectName(QStringLiteral("cmdAbout"));
    connect(cmdAbout, &QPushButton::clicked, this, &FrmPRIGroups::cmdAbout_Click);
    layout->addWidget(cmdAbout);
    return framTOP;
}

// Only the main page is there from the start; the others join the stack when they are built.
void FrmPRIGroups::buildPageStack()
{
    pageStack = new QStackedWidget(this);
    pageStack->setObjectName(QStringLiteral("pages"));
    mainPage = new MainPage(console, buildTree(0), pageStack);
    // buildTree(0) has already stored its tree in m_trees[0] while making the argument for the
    // page above, so the tools can take it from there.
    mainPage->treeColumn()->addWidget(new GroupTreeTools(console, m_trees[0], 0, mainPage));
    // With this slot filled, framMenu never asks buildPage for the main page.
    m_pages[Main] = mainPage;
    pageStack->addWidget(mainPage);
    noPage = new QWidget(pageStack);
    noPage->setObjectName(QStringLiteral("noPage"));
    pageStack->addWidget(noPage);
    // The groups tree is filled from the start and shown by the groups page once that is built.
    buildTree(1)->hide();
    // The delete callback looks the groups page up when it is called, because that page does not
    // exist yet; a delete before the page's first use builds it. The window owns the object as its
    // parent.
    new GroupsTreeEvents(
        *m_trees[1], console.groups, [this] { page<GroupsPage>(Groups).cmdDeleteGroup_Click(); },
        this);
}

// Only makes the frame; framMenu stores it, adds it to the stack and has it prepared. A new page
// needs its case here, its value in Page and its key in ucToolBar_BtnClick.
PageFrame *FrmPRIGroups::buildPage(int index)
{
    switch (index) {
    case Isdn:
        return new IsdnPage(console, pageStack);
    case System:
        return buildSystemPage();
    case Calls:
        return new CallsPage(console, pageStack);
    case Groups:
        return buildGroupsPage();
    case Debug:
        return buildDebugPage();
    case TestCall:
        return new TestCallPage(console, controller, pageStack);
    case TimeSlots:
        return new TimeSlotPage(console, controller.liveUpdate(), pageStack);
    default:
        return mainPage;
    }
}

PageFrame *FrmPRIGroups::buildSystemPage()
{
    auto *systemPage = new SystemPage(console, controller, pageStack);
    connect(systemPage, &SystemPage::openBackupWizard, this, &FrmPRIGroups::cmdBackupWizard_Click);
    connect(systemPage, &SystemPage::writeFromFile, this, [this] { cmdWriteFromFile_Click(1); });
    return systemPage;
}

PageFrame *FrmPRIGroups::buildGroupsPage()
{
    auto *groupsPage = new GroupsPage(console, controller, m_trees[1], pageStack);
    // The tree was hidden by an explicit call, and Qt does not show such a widget along with its
    // parent, so it needs a show of its own.
    m_trees[1]->show();
    return groupsPage;
}

PageFrame *FrmPRIGroups::buildDebugPage()
{
    auto *debugPage = new DebugPage(console, pageStack);
    connect(debugPage, &DebugPage::writeFromFile, this, [this] { cmdWriteFromFile_Click(0); });
    return debugPage;
}

QTreeWidget *FrmPRIGroups::buildTree(int index)
{
    auto *tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("tvGroups%1").arg(index));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setMinimumWidth(200);
    tree->setMaximumWidth(320);
    m_trees[index] = tree;
    treeViews[index] = GroupTreeView(tree, index == 1);
    // The captured index lets one handler serve both trees, for single and double clicks alike.
    const auto click = [this, index] { tvGroups_Click(index); };
    connect(tree, &QTreeWidget::itemClicked, this, click);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, click);
    return tree;
}

// The bar floats over the window, outside every layout, and follows its run's caption and
// visibility.
void FrmPRIGroups::buildLoadingBar()
{
    CoolProgressRun &run = console.loadingBar.run();
    m_loadingBar = new CoolProgressBar(run, this);
    m_loadingBar->setObjectName(QStringLiteral("prgLoading"));
    // The signals connected below report only later changes, so the run's present caption and
    // visibility are copied first.
    m_loadingBar->setText(run.text());
    m_loadingBar->setVisible(run.isVisible());
    connect(&run, &CoolProgressRun::textChanged, m_loadingBar, &CoolProgressBar::setText);
    connect(&run, &CoolProgressRun::visibleChanged, this, &FrmPRIGroups::followLoadingBar);
}

// --- start-up and shut-down ------------------------------------------------------------------

// Each step stands alone: a step with nothing to work on is passed over and the next one runs.
// What the operator sees first runs here; the monitor, the pages the start-up prepares and the
// connect follow the first paint, in this order.
void FrmPRIGroups::InitMainForm()
{
    BuildTreeGroups(false, 2);
    mainPage->prepareSimPanel();
    AppPaths::dataFolder();
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    // Must come before the pages are prepared: the system page's preparation selects the date
    // format read here.
    readCdrConfig(settings);
    ArrangeForm();
    console.g_Receiving = false;
    selectFirstPort();
    console.data.GroupsFilePath = SerialFileName::GroupsFilePath(QString());
    // Up to this point preparePage returns without marking anything, so a page built earlier still
    // gets its turn in the loop below. Pages built later are prepared by framMenu as they are
    // made.
    m_pagesReady = true;
    for (int index = 0; index < PageCount; ++index) {
        if (m_pages[index])
            preparePage(index);
    }
    if (splash)
        splash->unload();
    // The steps are queued before the window is shown, but startAfterFirstPaint is what sets them
    // going.
    addStartUpSteps();
    show();
    m_startUp.startAfterFirstPaint(*this);
}

// The order must match the StartUpStep enum, whose values index startUp(). The monitor is step 0
// and the pages follow from 1, so Calls, second in the list, is step 2, BuildCallsPage.
void FrmPRIGroups::addStartUpSteps()
{
    m_startUp.add([this] { loadMonitorHidden(); });
    // framMenu is called for its effect of building and preparing the page; if the operator has
    // opened the page already, the step changes nothing.
    for (int index : {System, Calls, TimeSlots, TestCall, Debug})
        m_startUp.add([this, index] { framMenu(index); });
    m_startUp.add([this] {
        // Comes last so that the monitor and the pages above exist when the link opens. startedUp
        // is emitted once this call returns and does not tell whether a connection was made.
        controller.autoConnect();
        emit startedUp();
    });
}

void FrmPRIGroups::preparePage(int index)
{
    // The order of the two tests matters: while the start-up is not ready the exchange is not
    // evaluated, so the page stays unmarked and can be prepared later. Once ready, the exchange
    // marks the page and lets only the first call through.
    if (!m_pagesReady || std::exchange(m_prepared[index], true))
        return;
    switch (index) {
    case System:
        // page<T> casts without a check, so the type and the index must be paired as in buildPage.
        page<SystemPage>(System).selectDateFormat(console.data.Cdr.DateFormat);
        break;
    case Calls:
        page<CallsPage>(Calls).setUpSorter();
        page<CallsPage>(Calls).showCdrSettings();
        break;
    case TimeSlots:
        page<TimeSlotPage>(TimeSlots).InitTslGrids();
        page<TimeSlotPage>(TimeSlots).DrawTslMap();
        break;
    case TestCall:
        page<TestCallPage>(TestCall).arrangeTestCallFrames();
        break;
    case Debug:
        page<DebugPage>(Debug).applyDebugFilter();
        break;
    default:
        break;
    }
}

// Every empty value gets its default, written back, except "Header", which is never written.
void FrmPRIGroups::readCdrConfig(XmlSettings &settings)
{
    CdrConfig &cdr = console.data.Cdr;
    const auto read = [&settings](const QString &key) {
        return settings.ReadValue(CdrKeys::Section, key);
    };
    // Changes the field and the file together, so the console's record and the saved settings
    // agree. The caller works out needed from the value just read, before the field is
    // overwritten.
    const auto writeDefault = [&settings](QString &field, const QString &key, const QString &value,
                                          bool needed) {
        if (!needed)
            return;
        field = value;
        settings.WriteValue(CdrKeys::Section, key, value);
    };

    cdr.DateFormat = read(CdrKeys::DateFormat);
    writeDefault(cdr.DateFormat, CdrKeys::DateFormat, CdrKeys::DateFormatDefault,
                 cdr.DateFormat.isEmpty());

    cdr.DownLimit = read(CdrKeys::DownLimit);
    const QString header = read(CdrKeys::Header);
    // Text that is not a number gives 0, while a missing value gets HeaderDefault further down.
    // The raw text is kept in header because cdr.Header alone could not tell the two cases apart.
    cdr.Header = NumberText::isNumeric(header) ? NumberText::wholeNumber(header) : 0;
    cdr.Mode = read(CdrKeys::Mode);
    cdr.Max = read(CdrKeys::Max);
    cdr.Path = read(CdrKeys::Path);
    cdr.Format = read(CdrKeys::Format);
    if (header.isEmpty())
        cdr.Header = CdrKeys::HeaderDefault;

    writeDefault(cdr.DownLimit, CdrKeys::DownLimit, CdrKeys::DownLimitDefault,
                 cdr.DownLimit.isEmpty());
    // The test is on the numeric value, not on emptiness, so a stored "0" is replaced by the
    // default as well.
    writeDefault(cdr.Max, CdrKeys::Max, CdrKeys::MaxDefault, NumberText::value(cdr.Max) == 0);
    writeDefault(cdr.Format, CdrKeys::Format, CdrKeys::FormatDefault, cdr.Format.isEmpty());
    // Once written, the folder is read back from the settings at later starts and no longer taken
    // from AppPaths.
    writeDefault(cdr.Path, CdrKeys::Path, AppPaths::dataFolder(), cdr.Path.isEmpty());
    writeDefault(cdr.Mode, CdrKeys::Mode, CdrKeys::ModeDefault, cdr.Mode.isEmpty());
}

void FrmPRIGroups::selectFirstPort()
{
    // With an empty tree the click is left out; tvGroups_Click would otherwise meet the operator
    // with the "must select" message during start-up.
    if (!treeViews[0].selectFirst())
        return;
    m_trees[0]->setFocus();
    tvGroups_Click(0);
}

void FrmPRIGroups::ArrangeForm()
{
    // Goes through ShowPanel and not showPage, so the main page's pageShown is not called at
    // start-up.
    ShowPanel(Main);
}

void FrmPRIGroups::closeEvent(QCloseEvent *event)
{
    // The flag makes the question and the unloading happen once; a further close event, such as
    // one sent while the application quits, is accepted straight away.
    if (!exiting) {
        const Prompter::Button answer =
            console.prompter->ask(ExitQuestion, QStringLiteral("Exit"), Prompter::Icon::Warning,
                                  Prompter::Yes | Prompter::No, Prompter::Yes);
        if (answer != Prompter::Yes) {
            event->ignore();
            return;
        }
        exiting = true;
        Form_Unload();
    }
    event->accept();
}

// Nothing is sent to the gateway on the way out. The console ends once this window has gone,
// taking any other window still open with it.
void FrmPRIGroups::Form_Unload()
{
    // Stopped before the link is closed: the last queued step connects, and left waiting it could
    // open the link again after Disconnect.
    m_startUp.stop();
    console.link.Disconnect();
    if (splash)
        splash->unload();
    connectionDialog.close();
    if (about)
        about->close();
    // Queued, so the quit runs from the event loop after closeEvent has accepted the event, not in
    // the middle of it.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

void FrmPRIGroups::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A hidden bar can keep a stale position, because followLoadingBar centres it each time it
    // appears.
    if (m_loadingBar->isVisible())
        centreLoadingBar();
}

// --- pages and the toolbar -------------------------------------------------------------------

void FrmPRIGroups::ucToolBar_BtnClick(const QString &key)
{
    // The position in this list is the number handed to showPage, so the order must follow the
    // Page enum: ToolBarKey::Calls stands at index 3, the value of Calls.
    static const std::array<const QString *, PageCount> pageKeys{
        &ToolBarKey::Main,   &ToolBarKey::Isdn,  &ToolBarKey::System,   &ToolBarKey::Calls,
        &ToolBarKey::Groups, &ToolBarKey::Debug, &ToolBarKey::TestCall, &ToolBarKey::TimeSlots};
    // Only the pressed key is lowered, so the ToolBarKey constants must themselves be in lower
    // case to match. A key that matches none of them does nothing.
    const QString pressed = key.toLower();
    if (pressed == ToolBarKey::Connect) {
        // With the link open this disconnects; otherwise the connection dialog comes first.
        controller.ConnectGateway(QString(), true);
    } else if (pressed == ToolBarKey::Monitor) {
        showMonitor();
    } else if (pressed == ToolBarKey::Exit) {
        close();
    } else {
        for (int page = 0; page < PageCount; ++page) {
            if (pressed == *pageKeys[page])
                showPage(page);
        }
    }
}

void FrmPRIGroups::showPage(int index)
{
    ShowPanel(index);
    // No null test is needed: the dispatcher passes only 0 to PageCount - 1, for which framMenu
    // returns a page.
    framMenu(index)->pageShown();
}

// The monitor reads its status once; later presses only bring the window up.
void FrmPRIGroups::showMonitor()
{
    // The mark is set only when a read is really started. A press while the link is down just
    // shows the window, and the first press after connecting still reads the status.
    if (console.link.isConnected() && !g_MON) {
        g_MON = true;
        console.readPump.startRead({{QStringLiteral("R_SYS"), QStringLiteral("System status")},
                                    {QStringLiteral("R_MON"), QStringLiteral("Gateway status")}});
    }
    ShowSimStatusWindow();
}

void FrmPRIGroups::loadMonitorHidden()
{
    monitorHost.instance();
}

void FrmPRIGroups::ShowSimStatusWindow()
{
    monitorHost.show();
}

void FrmPRIGroups::ShowPanel(int index)
{
    PageFrame *frame = framMenu(index);
    // framMenu returns null for an index outside the pages, such as -1, and the empty widget is
    // shown then. The cast gives both branches the same pointer type.
    pageStack->setCurrentWidget(frame ? static_cast<QWidget *>(frame) : noPage);
}

// Asking for a page creates it. Code that only wants to know about the pages, without building
// one, should look at m_pages as shownPage does.
PageFrame *FrmPRIGroups::framMenu(int index)
{
    if (index < 0 || index >= PageCount)
        return nullptr;
    if (!m_pages[index]) {
        // Stored before preparePage is called, because that reaches the page through framMenu
        // again; with the slot still null, the two would call each other without end.
        m_pages[index] = buildPage(index);
        pageStack->addWidget(m_pages[index]);
        preparePage(index);
    }
    return m_pages[index];
}

int FrmPRIGroups::shownPage() const
{
    // Slots of pages not built yet are null and cannot match, since the stack has a current widget
    // from its first page on. The empty widget is not in m_pages, so it gives -1.
    const auto shown = std::find(m_pages.begin(), m_pages.end(), pageStack->currentWidget());
    return shown == m_pages.end() ? -1 : int(shown - m_pages.begin());
}

void FrmPRIGroups::FormEnableProgress(bool value)
{
    // Sets the run rather than the bar: the run's visibleChanged signal leads to followLoadingBar,
    // which shows or hides the widget. The value is inverted, so true, meaning the form can be
    // used, hides the bar.
    console.loadingBar.run().setVisible(!value);
}

void FrmPRIGroups::followLoadingBar(bool visible)
{
    m_loadingBar->setVisible(visible);
    if (visible)
        centreLoadingBar();
}

void FrmPRIGroups::centreLoadingBar()
{
    // Half the window less half the bar: in a window 1024 wide, a bar 300 wide goes to x = 512 -
    // 150 = 362. The position is relative to the window, the bar's parent.
    m_loadingBar->move(width() / 2 - m_loadingBar->width() / 2,
                       height() / 2 - m_loadingBar->height() / 2);
    // The bar overlaps its sibling widgets, so it is lifted above them or they could cover it.
    m_loadingBar->raise();
}

int FrmPRIGroups::getNumPort(int x, int y, const QString &sKey)
{
    return PortName::number(x, y, sKey);
}

QString FrmPRIGroups::getTextPort(const QString &sKey)
{
    return PortName::text(sKey);
}

void FrmPRIGroups::cmdShowTimeTable_Click()
{
    statics().show();
    statics().raise();
}

frmStatics &FrmPRIGroups::statics()
{
    // Made once and then reused; the window is its parent and deletes it.
    if (!m_statics)
        m_statics = new frmStatics(console, this);
    return *m_statics;
}

// The number tells which page asked, but both pages open the same window in the same way.
void FrmPRIGroups::cmdWriteFromFile_Click(int)
{
    fileLoad().show();
    fileLoad().raise();
    fileLoad().activateWindow();
}

frmFileload &FrmPRIGroups::fileLoad()
{
    if (!m_fileLoad)
        m_fileLoad = new frmFileload(console, this);
    return *m_fileLoad;
}

void FrmPRIGroups::cmdBackup_Click()
{
    // m_backup is a QPointer and turns null by itself when the wizard is deleted, so the next
    // press makes a new one. While the wizard lives, the same one is brought forward.
    if (!m_backup)
        m_backup = new frmBackup(console);
    m_backup->show();
    m_backup->raise();
    m_backup->activateWindow();
}

void FrmPRIGroups::cmdBackupWizard_Click()
{
    cmdBackup_Click();
}

frmBackup *FrmPRIGroups::backupWizard() const
{
    return m_backup;
}

void FrmPRIGroups::cmdAbout_Click()
{
    if (!about)
        about = new frmAbout(this);
    // The window is kept between openings, but its text is set each time because the system
    // version in the data record may have changed since.
    about->setAboutText(aboutText(console.data.Gateway.Isdn.SystemVersion));
    about->exec();
}

QString FrmPRIGroups::aboutText(const QString &systemVersion)
{
    const QString lineEnd = QStringLiteral("\r\n");
    return QStringLiteral("Corvanta") + lineEnd + QStringLiteral("Tessaly") + lineEnd +
           QStringLiteral("Version: ") + Version + u' ' + QStringLiteral("build") + u' ' + Build +
           lineEnd + QStringLiteral("Hardware Version: V3.x  ") + systemVersion + lineEnd;
}

// --- the trees -------------------------------------------------------------------------------

void FrmPRIGroups::tvGroups_Click(int index)
{
    // Both trees lead here, and for both it is the port/SIM tree's selection that is tested; a
    // click in the groups tree then ends at the index test. An item can be current without being
    // selected, so both are checked.
    const QTreeWidgetItem *selected = m_trees[0]->currentItem();
    if (!selected || !selected->isSelected()) {
        console.prompter->ask(NoSelection, QString(), Prompter::Icon::None, Prompter::Ok,
                              Prompter::Ok);
        return;
    }
    if (index != 0)
        return;
    const QString key = GroupTreeView::key(selected);
    const QList<int> digits = keyDigits(key);
    const GatewayData &gateway = console.data.Gateway;
    // Stays true for every key that is neither a SIM nor a MOD key, so those go straight to
    // ShowData without a read.
    bool cached = true;
    if (key.contains(QLatin1String("SIM"))) {
        // An empty CallerID marks a SIM not read yet. The order of the tests protects the lookup:
        // the digits are indexed only when there are some, and sim() is called only for a valid
        // key. Keys failing either test count as cached, so no read is sent for them. A SIM key
        // must carry three digits, a MOD key below two.
        cached = digits.isEmpty() || !GatewayData::validKey(digits[0], digits[1], digits[2]) ||
                 !gateway.sim(digits[0], digits[1], digits[2]).CallerID.isEmpty();
    } else if (key.contains(QLatin1String("MOD"))) {
        cached = digits.isEmpty() || !GatewayData::validKey(digits[0], digits[1]) ||
                 !gateway.module(digits[0], digits[1]).ModuleKind.isEmpty();
    }
    // No link test: while the link is down the bar's tries run out as for any unanswered read.
    if (!cached) {
        // The command is the node key behind "R_": SIM213 is asked for as R_SIM213. Nothing is
        // shown on this path; the page is filled through ShowData when the answer comes.
        console.readPump.startRead({{QStringLiteral("R_") + key, getTextPort(key)}},
                                   ReadQueuePump::StepTime, ReadQueuePump::FirstTries,
                                   ReadQueuePump::LinkTest::None);
        return;
    }
    // Maps the word in the key to the kind the main page is asked to show. The first match wins,
    // and groups and ports share the MDD view: PRT21 becomes ShowData("MDD", {2, 1}). A key with
    // none of these words shows nothing.
    static const std::array<std::pair<const char *, const char *>, 8> kinds{{
        {"ERR", "ERR"},
        {"CDM", "CDM"},
        {"MOD", "MOD"},
        {"SIM", "SIM"},
        {"SMM", "SMM"},
        {"MDD", "MDD"},
        {"GRP", "MDD"},
        {"PRT", "MDD"},
    }};
    for (const auto &[word, kind] : kinds) {
        if (key.contains(QLatin1String(word))) {
            ShowData(QLatin1String(kind), digits);
            return;
        }
    }
}

bool FrmPRIGroups::LoadGroups(const QString &path, bool keepCopy)
{
    QString error;
    QStringList notes;
    // The loading is done by console.groups; this method only reports. Notes go to the debug sink
    // and an error to a message box, each without regard to the returned result.
    const bool loaded = console.groups.LoadGroups(path, keepCopy, &error, &notes);
    for (const QString &note : std::as_const(notes))
        console.debugSink->note(note);
    if (!error.isEmpty())
        console.prompter->tell(error, QStringLiteral("Error"), Prompter::Icon::Critical);
    return loaded;
}

// which: 0 the port/SIM tree, 1 the groups tree, 2 both. Afterwards the first port/SIM node is
// selected and, while the main page is the page of the toolbar, shown or read.
void FrmPRIGroups::BuildTreeGroups(bool fromTable, int which)
{
    // One node list feeds both trees, so after a rebuild of both they come from the same data.
    const QList<GroupTreeLayout::Node> nodes = console.groups.BuildTreeNodes(fromTable);
    if (which == 1 || which == 2)
        treeViews[1].apply(nodes);
    if (which != 1)
        treeViews[0].apply(nodes);
    // Runs for which = 1 as well, so rebuilding only the groups tree also moves the port/SIM
    // selection back to its first node. An empty tree ends here, before a click that would have
    // nothing to work on.
    if (!treeViews[0].selectFirst())
        return;
    if (m_toolBar->getKetPressed() == ToolBarKey::Main)
        tvGroups_Click(0);
}

// --- PageFiller and ConfigAnswerSink ----------------------------------------------------------

void FrmPRIGroups::ShowData(const QString &sKey, const QList<int> &andx)
{
    mainPage->ShowData(sKey, andx);
}

void FrmPRIGroups::ShowIsdnSettings()
{
    // If an answer arrives before the operator has opened this page, page<> builds it and it is
    // filled while another page is shown.
    page<IsdnPage>(Isdn).ShowIsdnSettings();
}

void FrmPRIGroups::InitTime()
{
    page<SystemPage>(System).InitTime();
}

void FrmPRIGroups::FillTslTab()
{
    page<TimeSlotPage>(TimeSlots).FillTslTab();
}

void FrmPRIGroups::setEsnLabel(const QString &esn)
{
    lblESN->setText(esn);
}

bool FrmPRIGroups::callsPageShown() const
{
    // Goes by the widget now in the stack and builds nothing, so asking before the calls page
    // exists simply gives false.
    return shownPage() == Calls;
}

// --- ToolBarSink and GatewayResetSink ---------------------------------------------------------

void FrmPRIGroups::setButtonCaption(const QString &sKey, const QString &sCaption)
{
    m_toolBar->setButtonCaption(sKey, sCaption);
}

void FrmPRIGroups::setButtonEnable(const QString &sKey, bool fEnable)
{
    m_toolBar->setButtonEnable(sKey, fEnable);
}

QString FrmPRIGroups::getKetPressed() const
{
    return m_toolBar->getKetPressed();
}

// The next use of the monitor loads it afresh and reads its status again.
void FrmPRIGroups::unloadMonitor()
{
    monitorHost.unload();
    g_MON = false;
}

void FrmPRIGroups::clearTimeSlotTables()
{
    // A reset that comes before this page's first use builds the page, and prepares it if the
    // start-up is ready, before clearing it.
    page<TimeSlotPage>(TimeSlots).clearTimeSlotTables();
}
