/*
 * Shows the settings of one SIM, or of one SIM slot across a port group, and writes them back.
 * prepare fills the RSSI list and has to run once before the first display; after that showSim or
 * showGroup stores the key, clears the fields and fills them. The three BCCH options exclude each
 * other, and optBcchLock_Click zeroes and greys the fields of those not chosen. On a write, values
 * collects the panel, build checks it and makes the command, and the key's prefix decides between
 * a single SIM and a group.
 */
#include "mainwin/pages/SimPanel.h"

#include "controls/buttons/OleColor.h"
#include "link/Console.h"
#include "mainwin/pages/GroupCaption.h"
#include "mainwin/pages/PanelWrite.h"
#include "mainwin/pages/SimTimeTable.h"
#include "model/BuildOutcome.h"
#include "model/GroupSelectionWriter.h"
#include "model/NumberText.h"
#include "model/PortName.h"
#include "model/SimCommandBuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// White is 0xFFFFFF and grey 0xE0E0E0; with three equal bytes the order of the colour channels
// does not matter.
constexpr quint32 FieldWhite = 16777215;
constexpr quint32 FieldGrey = 14737632;
// These serve as positions in optBcchLock and its captions and as button ids, so all of them have
// to change together.
constexpr int LockOption = 0;
constexpr int RandomOption = 1;
constexpr int AutoOption = 2;
// Indexes of include boxes; 0 to 2 are given directly in buildSettings.
constexpr int IncBcch = 3;
constexpr int IncTimeTable = 4;
// Level of the first RSSI entry. Entry i reads -111 + i, so entry 1 is "-110 db".
constexpr int LowestRssi = -111;
const QString Zero = QStringLiteral("0");

} // namespace

SimPanel::SimPanel(Console &console, QWidget *parent) : QFrame(parent), console(console)
{
    setObjectName(QStringLiteral("framSim"));
    lblSimCaption = new QLabel(this);
    lblSimCaption->setObjectName(QStringLiteral("lblSimCaption"));
    lblSimCaption->setTextFormat(Qt::PlainText);
    QFont bold = lblSimCaption->font();
    bold.setBold(true);
    lblSimCaption->setFont(bold);
    auto *top = new QHBoxLayout;
    top->addWidget(buildSettings(), 0, Qt::AlignTop);
    top->addWidget(buildBcch(), 0, Qt::AlignTop);
    top->addStretch(1);
    cmdSimRefresh = new QPushButton(QStringLiteral("Refresh"), this);
    cmdSimRefresh->setObjectName(QStringLiteral("cmdSimRefresh"));
    cmdWriteSIM = new QPushButton(QStringLiteral("Write SIM Setting"), this);
    cmdWriteSIM->setObjectName(QStringLiteral("cmdWriteSIM"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSimRefresh);
    buttons->addWidget(cmdWriteSIM);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblSimCaption);
    layout->addLayout(top);
    layout->addWidget(buildTimeTab());
    layout->addLayout(buttons);
    layout->addStretch(1);
    connect(cmdSimRefresh, &QPushButton::clicked, this, &SimPanel::refreshClicked);
    connect(cmdWriteSIM, &QPushButton::clicked, this, &SimPanel::cmdWriteSIM_Click);
}

QWidget *SimPanel::buildSettings()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    txtPhoneNum = edit("txtPhoneNum");
    txtPIN = edit("txtPIN");
    // Masks the PIN on screen only; text() still returns the real characters for the write.
    txtPIN->setEchoMode(QLineEdit::Password);
    CmbCallID = new QComboBox(this);
    CmbCallID->setObjectName(QStringLiteral("CmbCallID"));
    // showGeneral selects by the stored number and a write sends the index, so the entries must
    // keep this order.
    CmbCallID->addItems(
        {QStringLiteral("By network"), QStringLiteral("CLIR Hide"), QStringLiteral("CLIR Show")});
    txtCallMinutes = edit("txtCallMinutes");
    addRow(grid, new QLabel(QStringLiteral("Predial "), box), txtPhoneNum, 0);
    addRow(grid, new QLabel(QStringLiteral("PIN Code (1-8 Digits)"), box), txtPIN, 1);
    addRow(grid, new QLabel(QStringLiteral("Caller ID"), box), CmbCallID, 2);
    addRow(grid,
           new QLabel(QStringLiteral("Maximum Number of Call Minuntes (Between 1 - 59999)"), box),
           txtCallMinutes);
    return box;
}

QWidget *SimPanel::buildBcch()
{
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("framBcch"));
    box->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(box);
    lockGroup = new QButtonGroup(this);
    const std::array<QString, LockOptions> captions{
        QStringLiteral("BCCH Lock  ( 1-124 / 512-885 / 975-1024,  0 - Disable ) "),
        QStringLiteral("BCCH Random"), QStringLiteral("Auto BCCH Lock")};
    for (int i = 0; i < LockOptions; ++i) {
        optBcchLock[i] = new QRadioButton(captions[i], box);
        optBcchLock[i]->setObjectName(QStringLiteral("optBcchLock%1").arg(i));
        // The id equals the option's index, so idClicked hands optBcchLock_Click the very constant
        // it compares with.
        lockGroup->addButton(optBcchLock[i], i);
    }
    connect(lockGroup, &QButtonGroup::idClicked, this, &SimPanel::optBcchLock_Click);
    txtCelLock = edit("txtCelLock");
    // Stays empty here; prepare adds the levels.
    cmbBcchRssi = new QComboBox(this);
    cmbBcchRssi->setObjectName(QStringLiteral("cmbBcchRssi"));
    txtBcchTimer = edit("txtBcchTimer");
    txtBcchNetID = edit("txtBcchNetID");
    const std::array<QString, 3> labels{QStringLiteral("RSSI ( select from list ) "),
                                        QStringLiteral("Timer  ( 30- 6500 Sec., 0 - Disable ) "),
                                        QStringLiteral("Operator ID ( 1 -  999999 ,  0 - Any  ) ")};
    for (int i = 0; i < 3; ++i) {
        lblBCCH[i] = new QLabel(labels[i], box);
        lblBCCH[i]->setObjectName(QStringLiteral("lblBCCH%1").arg(i));
    }
    addRow(grid, nullptr, optBcchLock[LockOption]);
    addRow(grid, nullptr, txtCelLock);
    addRow(grid, nullptr, optBcchLock[RandomOption]);
    addRow(grid, lblBCCH[0], cmbBcchRssi);
    addRow(grid, lblBCCH[1], txtBcchTimer);
    // The include box of the BCCH settings sits in this row because it is the one that
    // setBcchLockShown leaves visible.
    addRow(grid, lblBCCH[2], txtBcchNetID, IncBcch);
    addRow(grid, nullptr, optBcchLock[AutoOption]);
    return box;
}

QWidget *SimPanel::buildTimeTab()
{
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabTimeTable"));
    auto *page = new QWidget(tabs);
    auto *layout = new QVBoxLayout(page);
    timeTable = new SimTimeTable(console.data.Gateway, page);
    layout->addWidget(timeTable);
    auto *include = new QHBoxLayout;
    // One box stands for the whole time table.
    include->addWidget(includeBox(IncTimeTable));
    include->addWidget(new QLabel(QStringLiteral("Include to write group"), page));
    include->addStretch(1);
    layout->addLayout(include);
    tabs->addTab(page, QStringLiteral("Time Table"));
    return tabs;
}

QLineEdit *SimPanel::edit(const char *name)
{
    // Starts as a child of the panel; a layout that belongs to an inner box moves the field there
    // when it is added.
    auto *field = new QLineEdit(this);
    field->setObjectName(QLatin1String(name));
    field->setMinimumWidth(150);
    return field;
}

QCheckBox *SimPanel::includeBox(int index)
{
    auto *box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("chkIncGrpSim%1").arg(index));
    box->setToolTip(QStringLiteral("Include to write group"));
    box->setChecked(true);
    // values() reads the boxes through this array, so each index below IncludeBoxes must have come
    // through here before the first write.
    chkIncGrpSim[index] = box;
    return box;
}

// A row of caption, field and, where given, the include box of that field's group; a row
// without a caption lets its field take the caption's column too.
void SimPanel::addRow(QGridLayout *grid, QLabel *caption, QWidget *field, int include)
{
    const int row = grid->rowCount();
    if (caption)
        grid->addWidget(caption, row, 0);
    // Without a caption the field spans both columns; the left alignment then keeps it at its own
    // width and does not stretch it across them.
    grid->addWidget(field, row, caption ? 1 : 0, 1, caption ? 1 : 2,
                    caption ? Qt::Alignment() : Qt::AlignLeft);
    if (include >= 0)
        grid->addWidget(includeBox(include), row, 2);
}

void SimPanel::prepare()
{
    // Puts the fields into the automatic state, zeroed and greyed, until a SIM is shown.
    optBcchLock_Click(AutoOption);
    // The entries are appended, so a second call would double the list and setRssi would still use
    // only its first part.
    for (int i = 0; i < RssiEntries; ++i)
        cmbBcchRssi->addItem(QString::number(LowestRssi + i) + QStringLiteral(" db"));
    cmbBcchRssi->setCurrentIndex(0);
}

void SimPanel::showSim(const QList<int> &andx)
{
    const int board = GroupCaption::digit(andx, 0), position = GroupCaption::digit(andx, 1),
              slot = GroupCaption::digit(andx, 2);
    // Board 0, position 3 and slot 2 give "SIM032". The call also clears and enables the general
    // fields, so it has to come before the record's values.
    clearPanel(QStringLiteral("SIM%1%2%3").arg(board).arg(position).arg(slot));
    lblSimCaption->setText(
        QStringLiteral("Port %1, SIM %2 Setting").arg(PortName::number(board, position)).arg(slot));
    // A key that names no SIM shows as a SIM never read.
    static const SimRec NoSim;
    static const ModuleRec NoModule;
    const bool valid = GatewayData::validKey(board, position, slot);
    const GatewayData &gateway = console.data.Gateway;
    const SimRec &rec = valid ? gateway.sim(board, position, slot) : NoSim;
    const ModuleRec &module = valid ? gateway.module(board, position) : NoModule;
    // The two branches fill the BCCH fields only. Whether the lock controls are visible is not
    // decided here but through setBcchLockShown.
    if (module.ModuleKind == u'1')
        showOwnBcch(rec);
    else
        showWaveComBcch(rec);
    timeTable->showRecord(rec);
    showGeneral(rec);
}

void SimPanel::showGroup(const QList<int> &andx)
{
    const int g1 = GroupCaption::digit(andx, 0), g2 = GroupCaption::digit(andx, 1),
              slot = GroupCaption::digit(andx, 2);
    // The prefix "SMM" in place of "SIM" is what sends build and the write down the group path.
    clearPanel(QStringLiteral("SMM%1%2%3").arg(g1).arg(g2).arg(slot));
    setBcchLockShown(false);
    // A group write carries the lock "0" and never a value of the SIM shown before.
    txtCelLock->clear();
    txtBcchTimer->clear();
    cmbBcchRssi->setCurrentIndex(0);
    txtBcchNetID->clear();
    txtBcchNetID->setVisible(true);
    // The lock option of a SIM shown earlier may have left the operator ID greyed, and a group has
    // to be able to enter it.
    setField(txtBcchNetID, true);
    lblSimCaption->setText(
        GroupCaption::groupName(g1, g2) + QStringLiteral(" Sim %1 - Ports : ").arg(slot) +
        GroupCaption::memberPorts(console.groups, g1, g2) + QStringLiteral(" Setting"));
}

void SimPanel::setBcchLockShown(bool shown)
{
    // The operator ID and its label are left out, since they stay in use for a Siemens module and
    // for a group.
    for (QWidget *control : std::initializer_list<QWidget *>{optBcchLock[0], optBcchLock[1],
                                                             optBcchLock[2], lblBCCH[0], lblBCCH[1],
                                                             txtCelLock, cmbBcchRssi, txtBcchTimer})
        control->setVisible(shown);
}

void SimPanel::clearPanel(const QString &key)
{
    m_shownKey = key;
    // The time table gets the same key, so that both parts of the panel refer to one node.
    timeTable->setNodeKey(key);
    // The BCCH fields are not touched here; showGroup and the two BCCH branches of showSim set
    // them.
    for (QLineEdit *field : {txtPhoneNum, txtPIN, txtCallMinutes})
        field->clear();
    CmbCallID->setCurrentIndex(0);
    for (QWidget *field :
         std::initializer_list<QWidget *>{txtPhoneNum, txtPIN, CmbCallID, txtCallMinutes})
        setField(field, true);
}

void SimPanel::setField(QWidget *field, bool enabled)
{
    field->setEnabled(enabled);
    QPalette palette = field->palette();
    // The background is fixed in the widget's own palette, so the grey has to be put in and taken
    // out by hand with each change of state.
    palette.setColor(QPalette::Base, OleColor::toQColor(enabled ? FieldWhite : FieldGrey));
    field->setPalette(palette);
}

void SimPanel::showWaveComBcch(const SimRec &rec)
{
    const auto nonZero = [](const QString &text) { return NumberText::value(text) != 0; };
    // The random settings win when a record holds both kinds. With CellLock "60" and the other
    // three "0" the second test selects the lock option; with all four zero the SIM shows as
    // automatic.
    if (nonZero(rec.BcchNetID) || nonZero(rec.BcchRssi) || nonZero(rec.BcchTimer))
        selectLockOption(RandomOption);
    else if (nonZero(rec.CellLock))
        selectLockOption(LockOption);
    else
        selectLockOption(AutoOption);
    // Only after selectLockOption, which writes zeros into the fields of the options not chosen
    // and would wipe these values.
    txtCelLock->setText(rec.CellLock);
    setRssi(rec.BcchRssi);
    txtBcchTimer->setText(rec.BcchTimer);
    txtBcchNetID->setText(rec.BcchNetID);
}

// A Siemens module offers only the operator ID; the fields it hides still carry this SIM's own
// values, so that a write never sends those of a SIM shown before.
void SimPanel::showOwnBcch(const SimRec &rec)
{
    txtBcchNetID->setText(rec.BcchNetID);
    txtBcchNetID->setVisible(true);
    // No lock option is selected on this path, so the grey left by an earlier SIM must be lifted
    // here.
    setField(txtBcchNetID, true);
    txtCelLock->setText(rec.CellLock);
    setRssi(rec.BcchRssi);
    txtBcchTimer->setText(rec.BcchTimer);
}

void SimPanel::selectLockOption(int index)
{
    // setChecked does not emit idClicked, which answers clicks only, so the handler is called by
    // hand.
    optBcchLock[index]->setChecked(true);
    optBcchLock_Click(index);
}

void SimPanel::setRssi(const QString &text)
{
    // The record holds the list index and not the level: "1" picks the second entry, "-110 db".
    // Text that is no number becomes -1 and, like a value past the end of the list, falls back to
    // entry 0.
    const int rssi = NumberText::isNumeric(text) ? NumberText::wholeNumber(text) : -1;
    cmbBcchRssi->setCurrentIndex(rssi >= 0 && rssi < RssiEntries ? rssi : 0);
}

void SimPanel::showGeneral(const SimRec &rec)
{
    txtPhoneNum->setText(rec.PhoneNumber);
    txtPIN->setText(rec.PIN);
    // clearPanel has already chosen entry 0, so a mode that is no number or has no entry shows as
    // "By network".
    if (NumberText::isNumeric(rec.CallerID)) {
        const int mode = NumberText::wholeNumber(rec.CallerID);
        if (mode >= 0 && mode < CmbCallID->count())
            CmbCallID->setCurrentIndex(mode);
    }
    txtCallMinutes->setText(NumberText::plain(NumberText::value(rec.CallMinutes)));
}

void SimPanel::optBcchLock_Click(int index)
{
    if (index < LockOption || index > AutoOption)
        return;
    // The random option works with the timer, the operator ID and the level, so the cell lock is
    // zeroed and greyed and the other three are opened.
    if (index == RandomOption) {
        setField(txtCelLock, false);
        txtCelLock->setText(Zero);
        for (QWidget *field :
             std::initializer_list<QWidget *>{txtBcchTimer, txtBcchNetID, cmbBcchRssi})
            setField(field, true);
        return;
    }
    for (QWidget *field : std::initializer_list<QWidget *>{txtBcchTimer, txtBcchNetID, cmbBcchRssi})
        setField(field, false);
    // Greyed fields are still read on a write, so they must hold zero and not what was typed under
    // another option.
    txtBcchTimer->setText(Zero);
    txtBcchNetID->setText(Zero);
    cmbBcchRssi->setCurrentIndex(0);
    // The lock option opens the field and keeps its text, which after the random or automatic
    // option is "0" until the operator types a channel.
    setField(txtCelLock, index == LockOption);
    if (index == AutoOption)
        txtCelLock->setText(Zero);
}

SimPanelValues SimPanel::values() const
{
    SimPanelValues panel;
    panel.phoneNumber = txtPhoneNum->text();
    panel.pin = txtPIN->text();
    // The list index, the same form that setRssi takes from the record.
    panel.bcchRssi = cmbBcchRssi->currentIndex();
    panel.bcchTimer = txtBcchTimer->text();
    panel.bcchNetId = txtBcchNetID->text();
    timeTable->readInto(panel);
    for (int i = 0; i < SimPanelValues::IncludeBoxes; ++i)
        panel.include[i] = chkIncGrpSim[i]->isChecked() ? IncludeState::Set : IncludeState::Cleared;
    return panel;
}

void SimPanel::cmdWriteSIM_Click()
{
    // An empty key means that no SIM or group has been shown, so the write would have no target.
    if (!console.linkUpOrTell() || m_shownKey.isEmpty())
        return;
    // Not const: build takes the values by reference and may change them, and the same object then
    // goes to showTimes and the group writer.
    SimPanelValues panel = values();
    const BuildOutcome outcome = build(panel);
    // Done before the outcome is tested, so that after a refusal too the table shows the times as
    // build left them.
    timeTable->showTimes(panel);
    if (!outcome.ok()) {
        refused(outcome);
        return;
    }
    ItemTable commands;
    if (m_shownKey.startsWith(QLatin1String("SIM"))) {
        // The slot is the sixth character of the key: "SIM032".mid(5, 1) is "2", and the
        // description ends in " Sim 2".
        commands.fill({{outcome.command, PortName::text(m_shownKey) + QStringLiteral(" Sim ") +
                                             m_shownKey.mid(5, 1)}});
    } else {
        // The writer works on a copy, so m_shownKey still names the group for the next write. The
        // command from build is not used on this path; there build serves as the check.
        QString key = m_shownKey;
        QStringList notes;
        GroupSelectionWriter::WriteSimSelection(
            key, commands, console.groups, QString::number(CmbCallID->currentIndex()),
            txtCallMinutes->text(), txtCelLock->text(), panel, &notes);
        for (const QString &note : std::as_const(notes))
            console.debugSink->note(note);
    }
    // A table left empty by a group without members is reported to the operator there.
    PanelWrite::start(console, commands);
}

BuildOutcome SimPanel::build(SimPanelValues &panel)
{
    const QString callerId = QString::number(CmbCallID->currentIndex());
    // Phone number and PIN are passed as arguments for a single SIM only; the group call has them
    // just inside panel.
    if (m_shownKey.startsWith(QLatin1String("SIM")))
        return SimCommandBuilder::BuildSimCommand(m_shownKey, txtPhoneNum->text(), txtPIN->text(),
                                                  callerId, txtCallMinutes->text(),
                                                  txtCelLock->text(), panel);
    return SimCommandBuilder::BuildGroupSimCommand(m_shownKey, callerId, txtCallMinutes->text(),
                                                   txtCelLock->text(), panel);
}

void SimPanel::refused(const BuildOutcome &outcome)
{
    // Without a message the write ends quietly and the focus stays where it is.
    if (outcome.message.isEmpty())
        return;
    console.prompter->tell(outcome.message, outcome.title);
    if (QWidget *field = fieldWidget(outcome.field, outcome.row))
        field->setFocus();
}

QWidget *SimPanel::fieldWidget(int field, int row) const
{
    // In the order of SimPanelValues::Field up to the time boxes.
    const std::array<QWidget *, SimPanelValues::TimeFrom> fields{
        txtPhoneNum, txtPIN, txtCallMinutes, txtCelLock, txtBcchTimer, txtBcchNetID};
    // The array has TimeFrom entries, so a new field ahead of TimeFrom needs its widget at the
    // same position; a forgotten last one would be null. Any other number goes to the time table,
    // the only place where row matters.
    if (field >= 0 && field < int(fields.size()))
        return fields[field];
    return timeTable->timeBox(field, row);
}
