/*
 * Builds a table of commands from a file, from a pattern with three running indexes, or from both,
 * and hands it to the console's write pump. The File and Command check boxes decide which fields
 * are enabled and, through mode(), what CommandFileLoader is asked to load. cmdWrite_Click() is
 * the one path to the gateway: it checks link, time-out and pattern in turn, loads the table and
 * starts the write. The window is hidden rather than closed, so its entries are still there when
 * it is shown again.
 */
#include "mainwin/frmFileload.h"

#include "link/CommandFileLoader.h"
#include "link/Console.h"
#include "link/MWriteSet.h"
#include "link/StripJob.h"
#include "model/ItemTable.h"
#include "model/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// QLineEdit applies its length limit to text set by code as well, so the ends and responses in
// storedPatterns() must fit these lengths or they would be cut.
constexpr int EndLength = 4;
constexpr int ResponseLength = 10;
constexpr int TimeOutLength = 6;
constexpr int IndexWidth = 48;
const QString Info = QStringLiteral("info");

// The texts one choice in cmbSavedCMD puts into the boxes. end[i] and step[i] belong to index
// column i; an empty end leaves that End box empty.
struct StoredPattern
{
    QString name;
    QString head;
    QString response;
    std::array<QString, CommandPattern::Indexes> end;
    std::array<QString, CommandPattern::Indexes> step;
    QString tail;
};

// Every stored pattern starts its three indexes at 1.
const std::array<StoredPattern, 5> &storedPatterns()
{
    // Built on first use and shared afterwards. The position of a row is its index in cmbSavedCMD,
    // so the list and the combo box keep one order.
    static const std::array<StoredPattern, 5> patterns{{
        {"SID", "R_SID", "A_SID", {"8", "4", ""}, {"1", "1", "1"}, ""},
        {"CDR", "C_CDR", "OK#", {"8", "4", ""}, {"1", "2", "1"}, ",9#"},
        {"MOD", "R_MOD", "A_MOD", {"8", "4", ""}, {"1", "1", "1"}, ""},
        {"SIM", "R_SIM", "A_SIM", {"8", "4", "4"}, {"1", "1", "1"}, ""},
        {"BCCH",
         "C_SIM",
         "OK",
         {"8", "4", "4"},
         {"1", "1", "1"},
         ",,,,,59999,,0,0,0,0,00005923,127,00000000,0,00000000,0,00000000,0,0,"},
    }};
    return patterns;
}

// An enabled field is white, a disabled one has the greyed background.
void shade(QWidget *field, bool enabled)
{
    static const QColor greyed(192, 224, 224);
    field->setEnabled(enabled);
    QPalette palette = field->palette();
    // Line edits paint their background with Base and the combo box may use Button, so both roles
    // are set and one function serves either kind of field.
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button}) {
        palette.setColor(QPalette::Active, role, enabled ? Qt::white : greyed);
        palette.setColor(QPalette::Inactive, role, enabled ? Qt::white : greyed);
        // The disabled group is greyed whatever the argument, so a field looks right even when it
        // is disabled by way of its parent.
        palette.setColor(QPalette::Disabled, role, greyed);
    }
    field->setPalette(palette);
}

QLabel *caption(const QString &text, QWidget *parent, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

frmFileload::frmFileload(Console &console, QWidget *parent) : QDialog(parent), console(console)
{
    setObjectName(QStringLiteral("frmFileload"));
    setWindowTitle(QStringLiteral("File Load"));
    // Blocks input to the application's other windows while this one is shown.
    setWindowModality(Qt::ApplicationModal);
    if (parent)
        setWindowIcon(parent->windowIcon());
    chooseFile = [this](const QString &filter) {
        return QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    };
    auto *frame = new QGroupBox(QStringLiteral("Command Mode"), this);
    auto *inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(buildFileRows(frame));
    inFrame->addWidget(buildPatternRows(frame));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buildAnswerRows());
    layout->addLayout(buildButtons());
    // addBox() leaves each field enabled and white, while both check boxes start clear. This call,
    // made once the fields exist, brings them into line; the argument is not used.
    chkInsertCmd_Click(FileBox);
}

QWidget *frmFileload::buildFileRows(QWidget *frame)
{
    auto *rows = new QWidget(frame);
    auto *grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    chkInsertCmd[FileBox] = new QCheckBox(QStringLiteral("File"), rows);
    chkInsertCmd[FileBox]->setObjectName(QStringLiteral("chkInsertCmd0"));
    // A maxLength of 0 sets no limit here, so a long path is not cut.
    txtPath = addBox(QStringLiteral("txtPath"), {}, 0, false);
    txtPath->setMinimumWidth(360);
    cmdBrows = new QPushButton(QStringLiteral("Browse..."), rows);
    cmdBrows->setObjectName(QStringLiteral("cmdBrows"));
    connect(cmdBrows, &QPushButton::clicked, this, &frmFileload::cmdBrows_Click);
    grid->addWidget(chkInsertCmd[FileBox], 0, 0, 1, 3);
    grid->addWidget(caption(QStringLiteral("Choose file :"), rows), 1, 1);
    grid->addWidget(caption(QStringLiteral("Path"), rows), 2, 0);
    grid->addWidget(txtPath, 2, 1);
    grid->addWidget(cmdBrows, 2, 2);
    grid->setColumnStretch(1, 1);
    return rows;
}

// On each row the head comes first, then the three index columns, then the tail: the order in
// which a command is put together.
QWidget *frmFileload::buildPatternRows(QWidget *frame)
{
    auto *rows = new QWidget(frame);
    auto *grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 8, 0, 0);
    chkInsertCmd[CommandBox] = new QCheckBox(QStringLiteral("Command"), rows);
    chkInsertCmd[CommandBox]->setObjectName(QStringLiteral("chkInsertCmd1"));
    cmbSavedCMD = new QComboBox(rows);
    cmbSavedCMD->setObjectName(QStringLiteral("cmbSavedCMD"));
    for (const StoredPattern &stored : storedPatterns())
        cmbSavedCMD->addItem(stored.name);
    // Adding the first item selects it; going back to -1 after the loop keeps the combo box from
    // naming a pattern while the boxes are still empty.
    cmbSavedCMD->setCurrentIndex(-1);
    // activated comes only from the user, and also when the same entry is picked again, so an
    // edited pattern can be restored by choosing it once more.
    connect(cmbSavedCMD, &QComboBox::activated, this, &frmFileload::cmbSavedCMD_Click);
    grid->addWidget(chkInsertCmd[CommandBox], 0, 0, 1, 2);
    grid->addWidget(caption(QStringLiteral("Saved CMD"), rows, Qt::AlignRight), 0, 2, 1, 2);
    grid->addWidget(cmbSavedCMD, 0, 4, 1, 2, Qt::AlignLeft);
    grid->addWidget(caption(QStringLiteral("Command"), rows), 1, 1);
    grid->addWidget(caption(QStringLiteral("I N D E X S"), rows, Qt::AlignHCenter), 1, 2, 1, 3);
    grid->addWidget(caption(QStringLiteral("D A T A"), rows), 1, 5);
    const QStringList rowNames{QStringLiteral("Start"), QStringLiteral("End"),
                               QStringLiteral("Step")};
    for (int r = 0; r < rowNames.size(); ++r)
        grid->addWidget(caption(rowNames[r], rows), r + 2, 0);
    // One grid column for each index, with Start, End and Step below each other: for i = 1 the
    // boxes txtINDXStart1, txtCMD2 and txtINDXStep1 go to column 3, rows 2 to 4.
    for (int i = 0; i < CommandPattern::Indexes; ++i) {
        txtINDXStart[i] = addBox(QStringLiteral("txtINDXStart%1").arg(i), "1", 0, true);
        txtCMD[i + 1] = addBox(QStringLiteral("txtCMD%1").arg(i + 1), {}, EndLength, true);
        txtINDXStep[i] = addBox(QStringLiteral("txtINDXStep%1").arg(i), "1", 0, true);
        grid->addWidget(txtINDXStart[i], 2, i + 2);
        grid->addWidget(txtCMD[i + 1], 3, i + 2);
        grid->addWidget(txtINDXStep[i], 4, i + 2);
    }
    // txtCMD holds the head at 0, the ends at 1 to 3 and the tail at 4. The fixed 4 relies on
    // CommandPattern::Indexes being 3.
    txtCMD[0] = addBox(QStringLiteral("txtCMD0"), {}, 0, false);
    txtCMD[4] = addBox(QStringLiteral("txtCMD4"), {}, 0, false);
    // Wide enough for the longest stored tail to show whole.
    int tailWidth = 0;
    for (const StoredPattern &stored : storedPatterns())
        tailWidth = qMax(tailWidth, txtCMD[4]->fontMetrics().horizontalAdvance(stored.tail));
    txtCMD[4]->setMinimumWidth(tailWidth + 16);
    grid->addWidget(txtCMD[0], 3, 1);
    grid->addWidget(txtCMD[4], 3, 5);
    grid->setColumnStretch(5, 1);
    // clicked is not emitted by setChecked(), so code that ticks a box must call
    // chkInsertCmd_Click() itself. The two boxes are independent and may both be ticked.
    for (int b = 0; b < 2; ++b)
        connect(chkInsertCmd[b], &QCheckBox::clicked, this, [this, b] { chkInsertCmd_Click(b); });
    return rows;
}

QLayout *frmFileload::buildAnswerRows()
{
    txtResponse = addBox(QStringLiteral("txtResponse"), {}, ResponseLength, false);
    // Starts at 3000 milliseconds. Six characters allow up to 999999.
    txtTimeOut = addBox(QStringLiteral("txtTimeOut"), QStringLiteral("3000"), TimeOutLength, false);
    txtResponse->setMaximumWidth(120);
    txtTimeOut->setMaximumWidth(80);
    // Created without a parent; the constructor gives it to the window's layout, which then owns
    // it.
    auto *row = new QHBoxLayout;
    row->addWidget(caption(QStringLiteral("Response:"), this));
    row->addWidget(txtResponse);
    row->addSpacing(24);
    row->addWidget(caption(QStringLiteral("Time out:"), this));
    row->addWidget(txtTimeOut);
    row->addWidget(caption(QStringLiteral("milliseconds"), this));
    row->addStretch(1);
    return row;
}

QLayout *frmFileload::buildButtons()
{
    auto *cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto *cmdWrite = new QPushButton(QStringLiteral("Write"), this);
    cmdWrite->setObjectName(QStringLiteral("cmdWrite"));
    connect(cmdClose, &QPushButton::clicked, this, &frmFileload::cmdClose_Click);
    connect(cmdWrite, &QPushButton::clicked, this, &frmFileload::cmdWrite_Click);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdClose);
    row->addWidget(cmdWrite);
    return row;
}

// Creates an enabled box that carries the given text. centred also fixes the width at IndexWidth,
// which suits the narrow index columns and no other field.
QLineEdit *frmFileload::addBox(const QString &name, const QString &text, int maxLength,
                               bool centred)
{
    // The window is the parent at first; the layout that takes the box moves it to the widget that
    // layout manages.
    auto *box = new QLineEdit(text, this);
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (centred) {
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(IndexWidth);
    }
    shade(box, true);
    return box;
}

// Browse stays enabled, and the response and time-out boxes are always in use.
void frmFileload::chkInsertCmd_Click(int)
{
    const bool command = chkInsertCmd[CommandBox]->isChecked();
    // Enabling follows the check boxes alone. Text in a disabled field is kept and returns to use
    // when its box is ticked.
    shade(cmbSavedCMD, command);
    for (QLineEdit *box : txtCMD)
        shade(box, command);
    for (int i = 0; i < CommandPattern::Indexes; ++i) {
        shade(txtINDXStart[i], command);
        shade(txtINDXStep[i], command);
    }
    shade(txtPath, chkInsertCmd[FileBox]->isChecked());
}

void frmFileload::cmbSavedCMD_Click()
{
    const int chosen = cmbSavedCMD->currentIndex();
    // Covers the -1 of an empty choice, which would index outside the array.
    if (chosen < 0 || chosen >= int(storedPatterns().size()))
        return;
    const StoredPattern &stored = storedPatterns()[chosen];
    txtCMD[0]->setText(stored.head);
    // The response is replaced along with the pattern, although its box is in use in File mode
    // too. The path and the time-out are left as they are.
    txtResponse->setText(stored.response);
    for (int i = 0; i < CommandPattern::Indexes; ++i) {
        txtINDXStart[i]->setText(QStringLiteral("1"));
        txtCMD[i + 1]->setText(stored.end[i]);
        txtINDXStep[i]->setText(stored.step[i]);
    }
    txtCMD[4]->setText(stored.tail);
    // setText() leaves the cursor at the end, which would scroll a long tail to its last
    // characters; position 0 shows its beginning.
    txtCMD[4]->setCursorPosition(0);
}

void frmFileload::cmdBrows_Click()
{
    const QString chosen = chooseFile(BrowseFilter);
    // Cancelling gives an empty name and leaves the path as it was.
    if (!chosen.isEmpty())
        txtPath->setText(chosen);
}

void frmFileload::cmdWrite_Click()
{
    int timeOut = 0;
    // The checks stop at the first failure, so the user gets one message at a time. timeOut is
    // filled in on the way and is used further down.
    if (!console.linkUpOrTell() || !timeOutOrTell(timeOut) || !patternOrTell())
        return;
    ItemTable commands;
    bool resetAfter = false;
    CommandFileLoader(*console.prompter, *console.debugSink)
        .LoadCMDFile(commands, mode(), txtResponse->text(), pattern(), txtPath->text(), resetAfter);
    // An empty table is not handed to the pump; the window stays open so that the entries can be
    // corrected.
    if (commands.Count == 0) {
        tell(CommandFileLoader::NoData, CommandFileLoader::NoDataTitle);
        return;
    }
    MWriteSet::WriteJob job;
    job.kind = StripJob::File;
    // The time-out box sets the pace of the job: 3000 gives steps of three seconds.
    job.interval = timeOut;
    job.testLink = false;
    // The window goes away only if the pump took the job; otherwise it stays with its entries for
    // another try.
    if (console.writePump.startWrite(commands, job))
        hide();
}

void frmFileload::cmdClose_Click()
{
    hide();
}

int frmFileload::mode() const
{
    // The two ticks as bits: 0 for none, 1 for File, 2 for Command, 3 for both.
    return 2 * int(chkInsertCmd[CommandBox]->isChecked()) + int(chkInsertCmd[FileBox]->isChecked());
}

// Gathers the boxes as plain text, with no number parsed or checked. Disabled boxes are read too,
// so the result counts only together with mode().
CommandPattern frmFileload::pattern() const
{
    CommandPattern p;
    p.head = txtCMD[0]->text();
    for (int i = 0; i < CommandPattern::Indexes; ++i) {
        p.start[i] = txtINDXStart[i]->text();
        p.end[i] = txtCMD[i + 1]->text();
        p.step[i] = txtINDXStep[i]->text();
    }
    p.tail = txtCMD[4]->text();
    return p;
}

// The step interval of the job: the leading number of the box, 0 when none. 0 lets the job
// step only when an acknowledgement hurries it; a negative interval is refused.
bool frmFileload::timeOutOrTell(int &timeOut)
{
    timeOut = NumberText::wholeNumber(txtTimeOut->text());
    // "0" is accepted, "-5" brings the message and stops the write.
    if (timeOut >= 0)
        return true;
    tell(BadTimeOut, Info);
    return false;
}

// A line break typed or pasted into the head, an End or the tail would cut a command in two.
bool frmFileload::patternOrTell()
{
    // The pattern is tested only when Command is ticked, so text left in greyed boxes does not
    // hold up a write from a file alone.
    if (!chkInsertCmd[CommandBox]->isChecked() || !pattern().breaksLines())
        return true;
    tell(LineBreaks, Info);
    return false;
}

void frmFileload::tell(const QString &text, const QString &title)
{
    console.prompter->tell(text, title);
}
