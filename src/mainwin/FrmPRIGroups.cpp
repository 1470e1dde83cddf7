#include "mainwin/FrmPRIGroups.h"

#include "controls/common/AutoCombo.h"
#include "controls/common/CoolProgressBar.h"
#include "controls/common/ucProgress.h"
#include "controls/common/ucToolBar.h"
#include "link/AnswerFields.h"
#include "link/Console.h"
#include "link/DebugSink.h"
#include "link/SerialDeviceList.h"
#include "link/frmConnectionSelect.h"
#include "mainwin/frmAbout.h"
#include "mainwin/frmSplash.h"
#include "model/AppPaths.h"
#include "model/NumberText.h"
#include "model/SerialFileName.h"
#include "model/XmlSettings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace {

const QString CdrSection = QStringLiteral("CDRConfig");
const QString ExitQuestion = QStringLiteral("Do you really want to exit the software?");
const QString NoSelection = QStringLiteral("You must select Port\\Sim first .");
constexpr int ReadStep = 500;
constexpr int FirstTries = 2;
constexpr int WordLength = 3;

QLabel *plainLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

int clampToInt(long long value)
{
    constexpr long long lowest = std::numeric_limits<int>::min();
    constexpr long long highest = std::numeric_limits<int>::max();
    return static_cast<int>(qBound(lowest, value, highest));
}

// The digits of a node key behind its three-letter word, one per character.
QList<int> keyDigits(const QString &key)
{
    return AnswerFields::getIndexs(key.mid(WordLength));
}

} // namespace

FrmPRIGroups::FrmPRIGroups(Console &console, frmSplash *splash, QWidget *parent)
    : QMainWindow(parent), console(console), splash(splash), boxes(this), groupTable(console.data),
      readQueuePump(console), writeSet(console), controller(console, *this)
{
    setObjectName(QStringLiteral("FrmPRIGroups"));
    if (!console.prompter) {
        console.prompter = &boxes;
        ownPrompter = true;
    }
    console.pageFiller = this;
    console.configSink = this;
    buildWindow();
}

FrmPRIGroups::~FrmPRIGroups()
{
    if (console.pageFiller == this)
        console.pageFiller = nullptr;
    if (console.configSink == this)
        console.configSink = nullptr;
    if (ownPrompter && console.prompter == &boxes)
        console.prompter = nullptr;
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
    buildPages();
    layout->addWidget(pages, 1);
    setCentralWidget(central);

    m_strip = new ucProgress(console.strip.run(), this);
    setStatusBar(m_strip);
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
    layout->addStretch();
    auto *cmdAbout = new QPushButton(QStringLiteral("About"), framTOP);
    cmdAbout->setObjectName(QStringLiteral("cmdAbout"));
    connect(cmdAbout, &QPushButton::clicked, this, &FrmPRIGroups::cmdAbout_Click);
    layout->addWidget(cmdAbout);
    return framTOP;
}

void FrmPRIGroups::buildPages()
{
    static const std::array<const char *, PageCount> titles{
        "Main PRI setting", "ISDN Setting", "System Setting", "Call Report",
        "Groups",           "Debug /Log",   "Handset",        "B-Ch / Port"};
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    for (int i = 0; i < PageCount; ++i) {
        auto *frame = new QGroupBox(QLatin1String(titles[i]), pages);
        frame->setObjectName(QStringLiteral("framMenu%1").arg(i));
        m_pages[i] = frame;
        pages->addWidget(frame);
    }
    buildMainPage();
    buildSystemPage();
    buildGroupsPage();
    // What a page index without a frame shows: no page at all.
    noPage = new QWidget(pages);
    noPage->setObjectName(QStringLiteral("noPage"));
    pages->addWidget(noPage);
}

void FrmPRIGroups::buildMainPage()
{
    QWidget *page = m_pages[MainPage];
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(buildTree(0));
    layout->addStretch(1);
}

void FrmPRIGroups::buildSystemPage()
{
    QWidget *page = m_pages[SystemPage];
    auto *framTIME = new QGroupBox(QStringLiteral("System time"), page);
    framTIME->setObjectName(QStringLiteral("framTIME"));

    auto *clock = new QHBoxLayout;
    lblHoure = plainLabel(QStringLiteral("lblHoure"), QString(), framTIME);
    lblMinute = plainLabel(QStringLiteral("lblMinute"), QString(), framTIME);
    lblSecond = plainLabel(QStringLiteral("lblSecond"), QString(), framTIME);
    lblDate = plainLabel(QStringLiteral("lblDate"), QString(), framTIME);
    QFont clockFont = lblHoure->font();
    clockFont.setPointSize(clockFont.pointSize() + 4);
    clockFont.setBold(true);
    for (QLabel *label : {lblHoure, lblMinute, lblSecond, lblDate}) {
        label->setFont(clockFont);
        label->setMinimumWidth(QFontMetrics(clockFont).horizontalAdvance(QStringLiteral("00")));
    }
    clock->addWidget(lblHoure);
    clock->addWidget(new QLabel(QStringLiteral(":"), framTIME));
    clock->addWidget(lblMinute);
    clock->addWidget(new QLabel(QStringLiteral(":"), framTIME));
    clock->addWidget(lblSecond);
    clock->addSpacing(16);
    clock->addWidget(lblDate);
    clock->addStretch();

    dtpDate = new QDateEdit(framTIME);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    dtpDate->setCalendarPopup(true);
    cmbDay = new QComboBox(framTIME);
    cmbDay->setObjectName(QStringLiteral("cmbDay"));
    cmbDay->addItems({QStringLiteral("Sunday "), QStringLiteral("Monday "),
                      QStringLiteral("Tuesday "), QStringLiteral("Wednesday "),
                      QStringLiteral("Thursday "), QStringLiteral("Friday "),
                      QStringLiteral("Saturday ")});
    cmbDateFormat = new QComboBox(framTIME);
    cmbDateFormat->setObjectName(QStringLiteral("cmbDateFormat"));
    cmbDateFormat->addItems({QStringLiteral("yy-mm-dd"), QStringLiteral("dd-mm-yy")});

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("Date (dd/mm/yy):"), dtpDate);
    form->addRow(QStringLiteral("Day :"), cmbDay);
    form->addRow(QStringLiteral("Date Format :"), cmbDateFormat);

    auto *timeLayout = new QVBoxLayout(framTIME);
    timeLayout->addLayout(clock);
    timeLayout->addLayout(form);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(framTIME, 0, Qt::AlignLeft);
    layout->addStretch(1);
}

void FrmPRIGroups::buildGroupsPage()
{
    QWidget *page = m_pages[GroupsPage];
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(buildTree(1));
    layout->addStretch(1);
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
    treeViews[index] = GroupTreeView(tree);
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
    m_loadingBar->setText(run.text());
    m_loadingBar->setVisible(run.isVisible());
    connect(&run, &CoolProgressRun::textChanged, m_loadingBar, &CoolProgressBar::setText);
    connect(&run, &CoolProgressRun::visibleChanged, this, &FrmPRIGroups::followLoadingBar);
}

// --- start-up and shut-down ------------------------------------------------------------------

// Each step stands alone: a step with nothing to work on is passed over and the next one runs.
void FrmPRIGroups::InitMainForm()
{
    BuildTreeGroups(false, 2);
    loadMonitorHidden();
    prepareSimPanel();
    AppPaths::dataFolder();
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    readCdrConfig(settings);
    showCdrSettings();
    ArrangeForm();
    DrawTslMap();
    // The connection logic starts with its link-open and test-mode flags clear and its clock
    // tick stopped; it starts the tick when the link comes up.
    console.g_Receiving = false;
    fillPortLists();
    arrangeTestCallFrames();
    // Twice: the first run binds the filter box to its stored history, which fills the box; only
    // the second takes that text into the filter in force.
    applyDebugFilter();
    applyDebugFilter();
    selectFirstPort();
    console.data.GroupsFilePath = SerialFileName::GroupsFilePath(QString());
    if (splash)
        splash->unload();
    show();
    controller.autoConnect();
}

// Every empty value gets its default, written back, except "Header", which is never written.
void FrmPRIGroups::readCdrConfig(XmlSettings &settings)
{
    CdrConfig &cdr = console.data.Cdr;
    const auto read = [&settings](const QString &key) {
        return settings.ReadValue(CdrSection, key);
    };
    const auto writeDefault = [&settings](QString &field, const QString &key, const QString &value,
                                          bool needed) {
        if (!needed)
            return;
        field = value;
        settings.WriteValue(CdrSection, key, value);
    };

    cdr.DateFormat = read(QStringLiteral("DateFormat"));
    writeDefault(cdr.DateFormat, QStringLiteral("DateFormat"), QStringLiteral("0"),
                 cdr.DateFormat.isEmpty());
    selectDateFormat(cdr.DateFormat);

    cdr.DownLimit = read(QStringLiteral("DownLimit"));
    const QString header = read(QStringLiteral("Header"));
    cdr.Header = NumberText::isNumeric(header)
                     ? clampToInt(NumberText::roundHalfEven(NumberText::value(header)))
                     : 0;
    cdr.Mode = read(QStringLiteral("Mode"));
    cdr.Max = read(QStringLiteral("Max"));
    cdr.Path = read(QStringLiteral("Path"));
    cdr.Format = read(QStringLiteral("Format"));
    if (header.isEmpty())
        cdr.Header = 1;

    writeDefault(cdr.DownLimit, QStringLiteral("DownLimit"), QStringLiteral("0"),
                 cdr.DownLimit.isEmpty());
    writeDefault(cdr.Max, QStringLiteral("Max"), QStringLiteral("1000"),
                 NumberText::value(cdr.Max) == 0);
    writeDefault(cdr.Format, QStringLiteral("Format"), QStringLiteral("0"), cdr.Format.isEmpty());
    writeDefault(cdr.Path, QStringLiteral("Path"), AppPaths::dataFolder(), cdr.Path.isEmpty());
    writeDefault(cdr.Mode, QStringLiteral("Mode"), QStringLiteral("0"), cdr.Mode.isEmpty());
}

// A format beyond the list leaves the list as it is.
void FrmPRIGroups::selectDateFormat(const QString &dateFormat)
{
    const double value = NumberText::value(dateFormat);
    if (value < 0)
        return;
    const long long index = NumberText::roundHalfEven(value);
    if (index < cmbDateFormat->count())
        cmbDateFormat->setCurrentIndex(static_cast<int>(index));
}

void FrmPRIGroups::selectFirstPort()
{
    if (!treeViews[0].selectFirst())
        return;
    m_trees[0]->setFocus();
    tvGroups_Click(0);
}

void FrmPRIGroups::ArrangeForm()
{
    ShowPanel(MainPage);
    InitTslGrids();
}

void FrmPRIGroups::closeEvent(QCloseEvent *event)
{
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
    console.link.Disconnect();
    if (splash)
        splash->unload();
    connectionDialog.reset();
    if (about)
        about->close();
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

void FrmPRIGroups::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_loadingBar->isVisible())
        centreLoadingBar();
}

void FrmPRIGroups::loadMonitorHidden() {}
void FrmPRIGroups::prepareSimPanel() {}
void FrmPRIGroups::showCdrSettings() {}
void FrmPRIGroups::DrawTslMap() {}
void FrmPRIGroups::InitTslGrids() {}
void FrmPRIGroups::fillPortLists() {}
void FrmPRIGroups::arrangeTestCallFrames() {}
void FrmPRIGroups::applyDebugFilter() {}

// --- pages and the toolbar -------------------------------------------------------------------

void FrmPRIGroups::ucToolBar_BtnClick(const QString &key)
{
    using Action = void (FrmPRIGroups::*)();
    static const QHash<QString, Action> actions{
        {QStringLiteral("connect"), &FrmPRIGroups::toggleConnection},
        {QStringLiteral("main"), &FrmPRIGroups::showMain},
        {QStringLiteral("isdn"), &FrmPRIGroups::showIsdn},
        {QStringLiteral("system"), &FrmPRIGroups::showSystem},
        {QStringLiteral("call"), &FrmPRIGroups::showCalls},
        {QStringLiteral("groups"), &FrmPRIGroups::showGroups},
        {QStringLiteral("hst"), &FrmPRIGroups::showTestCall},
        {QStringLiteral("tsl"), &FrmPRIGroups::showTimeSlots},
        {QStringLiteral("dbg"), &FrmPRIGroups::showDebug},
        {QStringLiteral("sim"), &FrmPRIGroups::showMonitor},
        {QStringLiteral("exit"), &FrmPRIGroups::exitConsole},
    };
    if (const Action action = actions.value(key.toLower()))
        (this->*action)();
}

// With the link open this disconnects; otherwise the connection dialog comes first.
void FrmPRIGroups::toggleConnection()
{
    controller.ConnectGateway(QString(), true);
}

void FrmPRIGroups::showMain()
{
    ShowPanel(MainPage);
}

void FrmPRIGroups::showIsdn()
{
    ShowPanel(IsdnPage);
    if (!console.link.isConnected())
        return;
    if (!console.data.Gateway.Isdn.MaxCalls.isEmpty())
        ShowIsdnSettings();
    else
        startRead({{QStringLiteral("R_ISD"), QStringLiteral("ISDN")},
                   {QStringLiteral("R_SYS"), QStringLiteral("System version")}});
}

void FrmPRIGroups::showSystem()
{
    ShowPanel(SystemPage);
    if (!console.link.isConnected())
        return;
    if (!console.data.Gateway.EmailMask.isEmpty())
        InitTime();
    else
        startRead({{QStringLiteral("R_CLK"), QStringLiteral("System time")}});
}

void FrmPRIGroups::showCalls()
{
    ShowPanel(CallsPage);
    if (!console.data.Gateway.ESN.isEmpty() && !CallsListLoaded)
        rebuildCallsList(console.data.CDRDatabasePath);
}

void FrmPRIGroups::showGroups()
{
    ShowPanel(GroupsPage);
}

void FrmPRIGroups::showTestCall()
{
    ShowPanel(TestCallPage);
}

void FrmPRIGroups::showTimeSlots()
{
    ShowPanel(TimeSlotPage);
    if (console.data.Gateway.tslPort(1, 1).Enabled.isEmpty() && console.link.isConnected())
        refreshTimeSlotTab();
    else
        FillTslTab();
}

void FrmPRIGroups::showDebug()
{
    ShowPanel(DebugPage);
}

// The monitor reads its status once; later presses only bring the window up.
void FrmPRIGroups::showMonitor()
{
    if (console.link.isConnected() && !g_MON) {
        g_MON = true;
        startRead({{QStringLiteral("R_SYS"), QStringLiteral("System status")},
                   {QStringLiteral("R_MON"), QStringLiteral("Gateway status")}});
    }
    ShowSimStatusWindow();
}

void FrmPRIGroups::exitConsole()
{
    close();
}

void FrmPRIGroups::startRead(const Reads &reads)
{
    readQueuePump.startRead(reads, ReadStep, FirstTries);
}

void FrmPRIGroups::refreshTimeSlotTab() {}
void FrmPRIGroups::ShowSimStatusWindow() {}

void FrmPRIGroups::ShowPanel(int index)
{
    const bool framed = index >= 0 && index < PageCount;
    pages->setCurrentWidget(framed ? m_pages[index] : noPage);
}

int FrmPRIGroups::shownPage() const
{
    const int index = pages->currentIndex();
    return index < PageCount ? index : -1;
}

void FrmPRIGroups::FormEnableProgress(bool value)
{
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
    m_loadingBar->move(width() / 2 - m_loadingBar->width() / 2,
                       height() / 2 - m_loadingBar->height() / 2);
    m_loadingBar->raise();
}

int FrmPRIGroups::getNumPort(int x, int y, const QString &sKey)
{
    if (!sKey.isEmpty()) {
        x = static_cast<int>(NumberText::value(sKey.mid(3, 1)));
        y = static_cast<int>(NumberText::value(sKey.mid(4, 1)));
    }
    return CSpooling::PortIndex(x, y);
}

QString FrmPRIGroups::getTextPort(const QString &sKey)
{
    return QStringLiteral("Port ") + QString::number(getNumPort(0, 0, sKey));
}

void FrmPRIGroups::cmdAbout_Click()
{
    if (!about)
        about = new frmAbout(this);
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
    bool cached = true;
    if (key.contains(QLatin1String("SIM"))) {
        cached = digits.isEmpty() || !GatewayData::validKey(digits[0], digits[1], digits[2]) ||
                 !gateway.sim(digits[0], digits[1], digits[2]).CallerID.isEmpty();
    } else if (key.contains(QLatin1String("MOD"))) {
        cached = digits.isEmpty() || !GatewayData::validKey(digits[0], digits[1]) ||
                 !gateway.module(digits[0], digits[1]).ModuleKind.isEmpty();
    }
    if (!cached) {
        startRead({{QStringLiteral("R_") + key, getTextPort(key)}});
        return;
    }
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
    const bool loaded = groupTable.LoadGroups(path, keepCopy, &error, &notes);
    if (console.debugSink) {
        for (const QString &note : std::as_const(notes))
            console.debugSink->note(note);
    }
    if (!error.isEmpty())
        console.prompter->tell(error, QStringLiteral("Error"), Prompter::Icon::Critical);
    return loaded;
}

// which: 0 the port/SIM tree, 1 the groups tree, 2 both. Afterwards the first port/SIM node is
// selected and, while the main page is the page of the toolbar, shown or read.
void FrmPRIGroups::BuildTreeGroups(bool fromTable, int which)
{
    const QList<GroupTreeLayout::Node> nodes = groupTable.BuildTreeNodes(fromTable);
    if (which == 1 || which == 2)
        treeViews[1].apply(nodes);
    if (which != 1)
        treeViews[0].apply(nodes);
    if (!treeViews[0].selectFirst())
        return;
    if (m_toolBar->getKetPressed() == u"main")
        tvGroups_Click(0);
}

// --- PageFiller and ConfigAnswerSink ----------------------------------------------------------

void FrmPRIGroups::ShowData(const QString &, const QList<int> &) {}
void FrmPRIGroups::ShowIsdnSettings() {}
void FrmPRIGroups::InitTime() {}
void FrmPRIGroups::FillTslTab() {}

void FrmPRIGroups::setEsnLabel(const QString &esn)
{
    lblESN->setText(esn);
}

bool FrmPRIGroups::callsPageShown() const
{
    return shownPage() == CallsPage;
}

// The calls page has no list yet: nothing is built, so the list still counts as not loaded.
void FrmPRIGroups::rebuildCallsList(const QString &) {}

// --- ShellHooks ------------------------------------------------------------------------------

ConnectionChoice FrmPRIGroups::runConnectionDialog()
{
    connectionDialog = std::make_unique<frmConnectionSelect>(*console.prompter,
                                                             SerialDeviceList::available(), this);
    connectionDialog->exec();
    ConnectionChoice choice;
    const frmConnectionSelect &dialog = *connectionDialog;
    if (dialog.g_Mode != u"COM" && dialog.g_Mode != u"NET") {
        connectionDialog.reset();
        return choice;
    }
    choice.mode = dialog.g_Mode;
    choice.device = dialog.g_comDevice;
    choice.host = dialog.g_ip;
    choice.port = dialog.g_port;
    choice.startup = dialog.g_StartUp;
    choice.receiveMode = dialog.g_receiving_mode;
    choice.autoConnect = dialog.autoConnectValue();
    return choice;
}

void FrmPRIGroups::saveHostHistory()
{
    if (!connectionDialog)
        return;
    connectionDialog->txtIP().WriteToReg();
    connectionDialog.reset();
}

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

ClockCaptions FrmPRIGroups::mainClock() const
{
    return {lblHoure->text(), lblMinute->text(), lblSecond->text(), lblDate->text()};
}

void FrmPRIGroups::setMainClock(const ClockCaptions &captions)
{
    lblHoure->setText(captions.hour);
    lblMinute->setText(captions.minute);
    lblSecond->setText(captions.second);
    lblDate->setText(captions.date);
}

// The monitor window is not there: its clock, caption and "read once" mark go nowhere.
ClockCaptions FrmPRIGroups::monitorClock() const
{
    return {};
}

void FrmPRIGroups::setMonitorClock(const ClockCaptions &) {}
void FrmPRIGroups::setMonitorSysStatus(const QString &) {}

void FrmPRIGroups::unloadMonitor()
{
    g_MON = false;
}

void FrmPRIGroups::setDtpDate(const QDate &date)
{
    if (date.isValid())
        dtpDate->setDate(date);
}

void FrmPRIGroups::setCmbDay(int index)
{
    if (index >= 0 && index < cmbDay->count())
        cmbDay->setCurrentIndex(index);
}

// The test-call page, the backup window, the calls page's download and the time-slot tables
// have no controls yet.
void FrmPRIGroups::showTestCallFrames(bool) {}
void FrmPRIGroups::enableTestCallStop() {}

int FrmPRIGroups::backupBarMaximum() const
{
    return 0;
}

void FrmPRIGroups::setBackupProgress(int, const QString &) {}
void FrmPRIGroups::RestartCDRTimer() {}
void FrmPRIGroups::CDRDownloadDone() {}

void FrmPRIGroups::clearCallsListLoaded()
{
    CallsListLoaded = false;
}

void FrmPRIGroups::clearTimeSlotTables() {}
