/*
 * Builds the call report page and ties its list, exports, printing and CDR settings to the
 * console's shared state. Rows arrive either all at once through rebuildCallsList or singly
 * through callRecordStored; CallsListLoaded and listPath record whether the list is current and
 * which database it came from. Downloading, clearing and database copies are handed to
 * console.cdrDownload, while CSV, XML and print output use the rows in the list. The file, folder
 * and printer choosers are replaceable function members.
 */
#include "mainwin/pages/CallsPage.h"

#include "cdr/CallsListModel.h"
#include "cdr/CallsReportPrinter.h"
#include "cdr/CdrExports.h"
#include "controls/common/CoolProgressBar.h"
#include "controls/common/oPw_ListView_Xtended_Sort.h"
#include "link/Console.h"
#include "model/AppPaths.h"
#include "model/NumberText.h"
#include "model/SerialFileName.h"
#include "model/SettingsKeys.h"
#include "model/XmlSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace CdrKeys = SettingsKeys::CDRConfig;

namespace {

constexpr int LimitLength = 4;
constexpr int WideColumn = 150;
constexpr int TimeColumn = 165;
// The export numbers are also indexes into ExportFilters and the button captions, so those lists
// must keep the same order.
constexpr int CsvExport = 1;
constexpr int DatabaseExport = 2;
constexpr int XmlExport = 3;
// These are option button ids, a separate numbering from the exports: CSV is 1 in both, but the
// database is export 2 and format 0.
constexpr int CsvFormat = 1;
constexpr int NoFormat = 3;

// The option of a stored form; anything but the number of an option selects the default one.
int formatIndex(const QString &format, int options)
{
    // The comparison is on text: with three options "1" gives 1, while "01", "3" and an empty text
    // fall through to the default.
    for (int index = 0; index < options; ++index) {
        if (format == QString::number(index))
            return index;
    }
    // showCdrSettings uses the result as an array index, so the default must itself be the number
    // of an existing option.
    return CdrKeys::FormatDefault.toInt();
}

// Entry 0 is a filler, because the export numbers start at 1.
const QStringList ExportFilters{QString(), QStringLiteral("Comma Separated Values file (*.csv)"),
                                QStringLiteral("Database file (*.db)"),
                                QStringLiteral("XML file (*.xml)")};

} // namespace

CallsPage::CallsPage(Console &console, QWidget *parent)
    : PageFrame(console, 3, QStringLiteral("Call Report"), parent)
{
    auto *layout = new QVBoxLayout(this);
    // The model built by buildList takes its column comparisons from the sorter, so the sorter is
    // created first.
    sorter = new oPw_ListView_Xtended_Sort(this);
    layout->addWidget(buildList(), 1);
    layout->addWidget(buildListRow());
    layout->addWidget(buildButtons());
    layout->addWidget(buildSettings());
    // The dialog's own overwrite question is switched off because cmdCDRExport_Click asks one
    // itself; otherwise the operator would be asked twice.
    chooseSaveFile = [this](const QString &filter) {
        return QFileDialog::getSaveFileName(this, QString(), QString(), filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    chooseFolder = [this] {
        return QFileDialog::getExistingDirectory(this,
                                                 QStringLiteral("Select the CDR's directory ."),
                                                 QString(), QFileDialog::ShowDirsOnly);
    };
    choosePrinter = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        return dialog.exec() == QDialog::Accepted;
    };
    // Attaching comes last, so a call made through the console finds all the widgets in place.
    console.callsPage.attach(*this);
}

CallsPage::~CallsPage()
{
    // Without this the console would keep referring to a destroyed page.
    console.callsPage.detach(*this);
}

// The header shows the sort mark from the start, so every column is at least as wide as its
// header text with the mark.
QTreeView *CallsPage::buildList()
{
    calls = new CallsListModel(CdrExports::headerTexts(), this);
    calls->setLessFor([this](int column) { return sorter->sectionLess(column); });
    lsvCallReport = new QTreeView(this);
    lsvCallReport->setObjectName(QStringLiteral("lsvCallReport"));
    lsvCallReport->setRootIsDecorated(false);
    // Equal row heights spare the view from measuring each row, which matters for a long list.
    lsvCallReport->setUniformRowHeights(true);
    lsvCallReport->setModel(calls);
    QHeaderView *header = lsvCallReport->header();
    header->setSortIndicatorShown(true);
    for (int column : {5, 6})
        lsvCallReport->setColumnWidth(column, WideColumn);
    for (int column : {7, 8, 9})
        lsvCallReport->setColumnWidth(column, TimeColumn);
    // This pass must follow the preset widths, as it only widens: a column set to 150 whose header
    // needs 170 becomes 170, and one that needs 120 stays at 150.
    for (int column = 0; column < calls->columnCount(); ++column)
        lsvCallReport->setColumnWidth(
            column, qMax(lsvCallReport->columnWidth(column), header->sectionSizeHint(column)));
    return lsvCallReport;
}

QWidget *CallsPage::buildListRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Total records:"), row));
    lblCDRTotal = new QLabel(row);
    lblCDRTotal->setObjectName(QStringLiteral("lblCDRTotal"));
    lblCDRTotal->setTextFormat(Qt::PlainText);
    lblCDRTotal->setMinimumWidth(60);
    layout->addWidget(lblCDRTotal);
    layout->addStretch(1);
    // The run belongs to the console, not to the page. The bar therefore takes the run's present
    // text first and then follows its changes; with the connection alone, it would stay blank
    // until the next change.
    CoolProgressRun &run = console.cdrBar.run();
    ucCDRProg = new CoolProgressBar(run, row);
    ucCDRProg->setObjectName(QStringLiteral("ucCDRProg"));
    ucCDRProg->setText(run.text());
    ucCDRProg->setFixedSize(420, qMax(ucCDRProg->sizeHint().height(), 52));
    connect(&run, &CoolProgressRun::textChanged, ucCDRProg, &CoolProgressBar::setText);
    layout->addWidget(ucCDRProg);
    return row;
}

QPushButton *CallsPage::addButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    return button;
}

QWidget *CallsPage::buildButtons()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // addButton makes the page the parent, and adding the button to this layout then moves it into
    // the row.
    const auto add = [&](const QString &name, const QString &caption, auto handler) {
        QPushButton *button = addButton(name, caption);
        connect(button, &QPushButton::clicked, this, handler);
        layout->addWidget(button);
    };
    add(QStringLiteral("cmdCallsRefresh"), QStringLiteral("Refresh"),
        [this] { cmdCallsRefresh_Click(); });
    add(QStringLiteral("cmdCallsClear"), QStringLiteral("Clear"),
        [this] { cmdCallsClear_Click(); });
    add(QStringLiteral("cmdCDRDownload"), QStringLiteral("Start"),
        [this] { this->console.cdrDownload.StartCDRDownload(); });
    add(QStringLiteral("cmdCDRDownStop"), QStringLiteral("Stop"),
        [this] { this->console.cdrDownload.stopDownload(); });
    add(QStringLiteral("cmdPrint"), QStringLiteral("Print"), [this] { cmdPrint_Click(); });
    layout->addSpacing(20);
    layout->addWidget(new QLabel(QStringLiteral("Export to:"), row));
    const QStringList captions{QString(), QStringLiteral("CSV"), QStringLiteral("Database"),
                               QStringLiteral("XML")};
    // Each handler captures index by value, so it keeps its own export number after the loop has
    // ended.
    for (int index = CsvExport; index <= XmlExport; ++index) {
        add(QStringLiteral("cmdCDRExport%1").arg(index), captions[index],
            [this, index] { cmdCDRExport_Click(index); });
    }
    layout->addStretch(1);
    return row;
}

QWidget *CallsPage::buildSettings()
{
    auto *box = new QGroupBox(QStringLiteral("Settings"), this);
    auto *grid = new QGridLayout(box);
    // The box limits the length only, to four characters such as 9999. Whether the minutes are a
    // number is checked when the settings are saved.
    const auto limitBox = [box](const QString &name) {
        auto *edit = new QLineEdit(box);
        edit->setObjectName(name);
        edit->setMaxLength(LimitLength);
        edit->setMaximumWidth(60);
        return edit;
    };
    txtCDRDownLimit = limitBox(QStringLiteral("txtCDRDownLimit"));
    txtCDRRecordLimit = limitBox(QStringLiteral("txtCDRRecordLimit"));
    grid->addWidget(new QLabel(QStringLiteral("Check every :"), box), 0, 0);
    grid->addWidget(txtCDRDownLimit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Minutes"), box), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Export every :"), box), 1, 0);
    grid->addWidget(txtCDRRecordLimit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Records"), box), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Format :"), box), 0, 3);
    formatGroup = new QButtonGroup(box);
    const QStringList formats{QStringLiteral("Database"), QStringLiteral("CSV"),
                              QStringLiteral("XML")};
    for (int i = 0; i < 3; ++i) {
        optCDRFormat[i] = new QRadioButton(formats[i], box);
        optCDRFormat[i]->setObjectName(QStringLiteral("optCDRFormat%1").arg(i));
        // The id equals the array index, so checkedId() can be stored as the format and later used
        // to find the same button.
        formatGroup->addButton(optCDRFormat[i], i);
        grid->addWidget(optCDRFormat[i], 0, 4 + i);
    }
    connect(formatGroup, &QButtonGroup::idClicked, this, &CallsPage::optCDRFormat_Click);
    chkCDRIncludeHeader = new QCheckBox(QStringLiteral("Include header"), box);
    chkCDRIncludeHeader->setObjectName(QStringLiteral("chkCDRIncludeHeader"));
    grid->addWidget(chkCDRIncludeHeader, 1, 4, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Path :"), box), 2, 0);
    txtCDRPath = new QLineEdit(box);
    txtCDRPath->setObjectName(QStringLiteral("txtCDRPath"));
    grid->addWidget(txtCDRPath, 2, 1, 1, 6);
    QPushButton *select = addButton(QStringLiteral("cmdCDRSelectPath"), QStringLiteral("..."));
    connect(select, &QPushButton::clicked, this, &CallsPage::cmdCDRSelectPath_Click);
    grid->addWidget(select, 2, 7);
    QPushButton *save =
        addButton(QStringLiteral("cmdCDRSaveSetting"), QStringLiteral("Save Setting"));
    connect(save, &QPushButton::clicked, this, &CallsPage::cmdCDRSaveSetting_Click);
    grid->addWidget(save, 1, 7);
    grid->setColumnStretch(8, 1);
    return box;
}

// A list read from another gateway's database counts as not loaded.
void CallsPage::pageShown()
{
    // With an empty ESN nothing is read. Otherwise coming back to the page costs a database read
    // only when the flag was cleared or the path has changed.
    if (!console.data.Gateway.ESN.isEmpty() &&
        (!CallsListLoaded || listPath != console.data.CDRDatabasePath))
        rebuildCallsList(console.data.CDRDatabasePath);
}

void CallsPage::showCdrSettings()
{
    const CdrConfig &config = console.data.Cdr;
    txtCDRDownLimit->setText(config.DownLimit);
    txtCDRRecordLimit->setText(config.Max);
    txtCDRPath->setText(config.Path);
    // Any stored number other than 1 leaves the box unchecked; saving writes 1 or 0.
    chkCDRIncludeHeader->setChecked(config.Header == 1);
    const int format = formatIndex(config.Format, int(optCDRFormat.size()));
    optCDRFormat[format]->setChecked(true);
    // Checking an option from code does not raise idClicked, so the header box has to be brought
    // into line here.
    optCDRFormat_Click(format);
}

void CallsPage::setUpSorter()
{
    sorter->SetUp(lsvCallReport);
}

// "Include header" concerns the automatic CSV export only.
void CallsPage::optCDRFormat_Click(int index)
{
    chkCDRIncludeHeader->setEnabled(index == CsvFormat);
}

void CallsPage::setTotal(const QString &total)
{
    lblCDRTotal->setText(total);
}

void CallsPage::rebuildCallsList(const QString &databasePath)
{
    QString total;
    // BuildCDRList passes its rows straight to the model through the row callback and returns the
    // total as text, which leaves the lambda by way of the captured variable.
    calls->load([&](const CallsDatabase::JoinedRowFn &row) {
        total = console.cdrDownload.report().BuildCDRList(databasePath, row);
    });
    setTotal(total);
    // The flag and the path are set together, because pageShown and callRecordStored judge the
    // list by both.
    CallsListLoaded = true;
    listPath = databasePath;
}

void CallsPage::RestartCDRTimer()
{
    console.cdrDownload.RestartCDRTimer();
}

void CallsPage::CDRDownloadDone()
{
    console.cdrDownload.CDRDownloadDone();
}

void CallsPage::clearCallsListLoaded()
{
    // The rows stay on show; the next pageShown with an ESN, or the next stored record, finds the
    // flag down and rebuilds the list.
    CallsListLoaded = false;
}

// A list not read from this database is read anew, so it never mixes two gateways' rows.
void CallsPage::callRecordStored(const CdrRec &record, const QString &databasePath)
{
    // The record is taken to be in the database already, so the rebuild brings it in. Going on to
    // insert it would list it twice.
    if (!CallsListLoaded || listPath != databasePath) {
        rebuildCallsList(databasePath);
        return;
    }
    calls->insertSorted(record.values());
    setTotal(QString::number(calls->rowCount()));
}

void CallsPage::callsCleared()
{
    // The flag and path are left alone, so a loaded list still counts as loaded when empty, and
    // the next record from the same database is inserted without a full read.
    calls->clear();
    setTotal(QStringLiteral("0"));
}

void CallsPage::showExportPath(const QString &path)
{
    txtCDRPath->setText(path);
}

void CallsPage::setCdrBarSkin(int skin)
{
    ucCDRProg->setSkin(skin);
}

void CallsPage::cmdCallsRefresh_Click()
{
    // Unlike pageShown, this reads the database even when the list counts as loaded.
    if (!console.data.Gateway.ESN.isEmpty())
        rebuildCallsList(console.data.CDRDatabasePath);
}

void CallsPage::cmdCallsClear_Click()
{
    const Prompter::Button answer =
        console.prompter->ask(QStringLiteral("this action will clear all the calls report !. \r\n"
                                             "are you sure that you want to continue?"),
                              QStringLiteral("warning"), Prompter::Icon::Warning,
                              Prompter::Yes | Prompter::No, Prompter::Yes);
    // This handler does not touch the list itself; emptying it is the work of callsCleared.
    if (answer == Prompter::Yes)
        console.cdrDownload.report().clearCalls();
}

QList<QStringList> CallsPage::listedRows() const
{
    QList<QStringList> rows;
    rows.reserve(calls->rowCount());
    calls->forEachRow([&rows](const QStringList &row) { rows.append(row); });
    return rows;
}

// The old file is replaced only by a complete new one; a failure ends the export quietly.
void CallsPage::cmdCDRExport_Click(int index)
{
    // The check keeps the lookup in ExportFilters within range and shuts out its filler entry.
    if (index < CsvExport || index > XmlExport)
        return;
    const QString name = chooseSaveFile(ExportFilters[index]);
    if (name.isEmpty())
        return;
    // The question comes up only for an existing file, and any answer but Yes leaves that file
    // untouched.
    if (QFileInfo::exists(name) &&
        console.prompter->ask(
            name + QStringLiteral("  already exists.\r\nDo you want to replace it?"), QString(),
            Prompter::Icon::Warning, Prompter::Yes | Prompter::No, Prompter::No) != Prompter::Yes)
        return;
    exportTo(index, name);
}

bool CallsPage::exportTo(int index, const QString &name)
{
    // The source walks the rows held in memory and hands each to the sink, so it has no read
    // failure of its own to report.
    const CdrExports::RowSource source = [this](const CdrExports::RowSink &sink) {
        calls->forEachRow(sink);
        return true;
    };
    // This copies the gateway's database instead of the listed rows, so its contents can differ
    // from a CSV or XML export when the list is out of date.
    if (index == DatabaseExport)
        return console.cdrDownload.report().copyDatabase(console.data.CDRDatabasePath, name, true);
    // An XML element name may not begin with a digit; the prefix gives the root a leading letter
    // whatever the reduced ESN starts with.
    const QString root = QStringLiteral("CDR") + SerialFileName::reduce(console.data.Gateway.ESN);
    return CdrExports::writeFile(name, true, [&](QIODevice &file) {
        return index == CsvExport ? CdrExports::CSVExport(file, source, true)
                                  : CdrExports::XMLExport(file, source, root);
    });
}

QString CallsPage::checkedPath()
{
    // Trimming only decides whether the text is blank; the existence test and the returned path
    // use the text as typed.
    const QString path = txtCDRPath->text();
    if (!path.trimmed().isEmpty() && QFileInfo::exists(path))
        return path;
    console.prompter->tell(
        QStringLiteral("Path not found ,the path will changed to default value."),
        QStringLiteral("path not found"));
    // The default goes into the box as well, so the path on show and the path being saved agree.
    txtCDRPath->setText(AppPaths::dataFolder());
    return txtCDRPath->text();
}

void CallsPage::cmdCDRSaveSetting_Click()
{
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    // checkedId() is -1 when no option is chosen. That is stored as 3, which formatIndex turns
    // into the default on the next display.
    const int format = formatGroup->checkedId() < 0 ? NoFormat : formatGroup->checkedId();
    // checkedPath may put up a message, so it runs before the shared configuration is changed and
    // no half-updated settings exist while the message is open.
    const QString path = checkedPath();
    // Text that is not a number, such as abc, becomes 0 both in the box and in the stored value.
    if (!NumberText::isNumeric(txtCDRDownLimit->text()))
        txtCDRDownLimit->setText(QStringLiteral("0"));
    CdrConfig &config = console.data.Cdr;
    // The configuration in memory is updated before the file is written, so the new values hold
    // for this session even if writing fails.
    config.DownLimit = txtCDRDownLimit->text();
    config.Mode = CdrKeys::ModeDefault;
    config.Max = txtCDRRecordLimit->text();
    config.Format = QString::number(format);
    config.Path = path;
    config.Header = chkCDRIncludeHeader->isChecked() ? 1 : 0;
    const QList<std::pair<QString, QString>> keys{
        {CdrKeys::DownLimit, config.DownLimit}, {CdrKeys::Header, QString::number(config.Header)},
        {CdrKeys::Mode, config.Mode},           {CdrKeys::Max, config.Max},
        {CdrKeys::Format, config.Format},       {CdrKeys::Path, config.Path}};
    // The first failed write ends the loop, so keys earlier in the list may already have their new
    // values in the file.
    for (const auto &[key, value] : keys) {
        if (!settings.WriteValue(CdrKeys::Section, key, value))
            break;
    }
    // The timer is restarted whatever became of the file, and only after the configuration holds
    // the new values.
    RestartCDRTimer();
}

void CallsPage::cmdCDRSelectPath_Click()
{
    const QString folder = chooseFolder();
    // A cancelled dialog leaves the box as it was. A chosen folder only fills the box; it is
    // stored by Save Setting.
    if (!folder.isEmpty())
        txtCDRPath->setText(folder);
}

void CallsPage::cmdPrint_Click()
{
    QPrinter printer;
    if (!choosePrinter(printer))
        return;
    // The printout is made from a copy of the listed rows, not from a new database read, so it
    // matches what the list holds.
    CallsReportPrinter::print(printer, CallsReportPrinter::reportLines(
                                           listedRows(), console.systemClock->clockCaptions()));
}
