/*
 * Shows the module settings of one port or a port group and turns what the operator leaves in the
 * fields into write commands. A display starts with commonStart, followed by showPort, showGroup
 * or showMissing; showPort relies on that first call, since neither maker's branch hides the
 * option lists of the other. The show methods set m_shownKey, and the write takes its target from
 * that key alone. cmdWritePort_Click has queueWrite collect the fields and let PortCommandBuilder
 * check them, then passes the filled table to PanelWrite.
 */
#include "mainwin/pages/PortPanel.h"

#include "link/Console.h"
#include "mainwin/pages/GroupCaption.h"
#include "mainwin/pages/PanelWrite.h"
#include "model/GroupSelectionWriter.h"
#include "model/NumberText.h"
#include "model/PortName.h"
#include "monitor/BgrColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

namespace {

// Colours are BGR numbers with red in the lowest byte, so plain red is 255.
constexpr unsigned Black = 0;
constexpr unsigned Red = 255;
constexpr int WaveComTop = 6;
constexpr int SiemensTop = 4;
constexpr int Columns = 3; // caption, field, include box

// The ModuleKind that selects the Siemens branch in showPort; any other value, an empty one too,
// shows as WaveCom.
const QString Siemens = QStringLiteral("1");

// A WaveCom slider shows the stored step; a Siemens slider runs the other way.
int sliderPosition(const QString &stored, bool reversed, int top)
{
    // With top 4 a reversed "1" gives 4 - 1 = 3. The clamp keeps an odd record on the scale: an
    // unreversed "9" with top 6 shows as 6, and "-2" as 0.
    const double v = NumberText::value(stored);
    return int(std::clamp<long long>(NumberText::roundHalfEven(reversed ? top - v : v), 0, top));
}

QSlider *slider(QWidget *parent, const char *name, int top)
{
    auto *bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, top);
    // The default page step of 10 would throw the handle from end to end on one click in the
    // groove.
    bar->setPageStep(1);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(1);
    bar->setMinimumWidth(160);
    return bar;
}

void setShown(std::initializer_list<QWidget *> controls, bool shown)
{
    for (QWidget *control : controls)
        control->setVisible(shown);
}

// Makes the object names of numbered controls: "chkIncGrpMod" with 3 gives "chkIncGrpMod_3".
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

} // namespace

PortPanel::PortPanel(Console &console, QWidget *parent) : QFrame(parent), console(console)
{
    setObjectName(QStringLiteral("framPort"));
    setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(this);
    lblModCaption = label(QString(), QStringLiteral("lblModCaption"));
    QFont bold = lblModCaption->font();
    bold.setBold(true);
    lblModCaption->setFont(bold);
    grid->addWidget(lblModCaption, 0, 0, 1, Columns);
    // The fields come first, because buildFields creates the include boxes that buildOptions
    // places.
    buildFields(grid);
    buildOptions(grid);
    buildButtons(grid);
    grid->setColumnStretch(Columns, 1);
    // rowCount() is one past the last used row, so this empty row takes the spare height. It has
    // to follow the build calls, whose rows would otherwise land below it.
    grid->setRowStretch(grid->rowCount(), 1);
}

void PortPanel::buildFields(QGridLayout *grid)
{
    lblModuleType = label(QString(), QStringLiteral("lblModuleType"));
    addRow(grid, label(QStringLiteral("Module Name: "), indexed("lblCaption", 23)), lblModuleType);
    lblCdmaNumber = label(QStringLiteral("CDMA Phone number "), QStringLiteral("lblCdmaNumber"));
    txtCdmaNumber = edit("txtCdmaNumber");
    addRow(grid, lblCdmaNumber, txtCdmaNumber);
    // Made before the rows that use them, since addRow places a box by its index. Box 5 covers
    // both volumes and is placed by buildOptions instead. They start ticked, so values() reports
    // Set until the operator unticks one.
    for (int i = 0; i < PortPanelValues::IncludeBoxes; ++i) {
        chkIncGrpMod[i] = new QCheckBox(this);
        chkIncGrpMod[i]->setObjectName(indexed("chkIncGrpMod", i));
        chkIncGrpMod[i]->setChecked(true);
    }
    TxtDayRestore = edit("TxtDayRestore");
    addRow(grid,
           label(QStringLiteral("Day of restore call limit (Between 1-250)"),
                 indexed("lblPortSet", 0)),
           TxtDayRestore);
    TxtMinDigits = edit("TxtMinDigits");
    addRow(grid, label(QStringLiteral("Min. Digits (Between 2-7)"), indexed("lblCaption", 2)),
           TxtMinDigits, 0);
    TxtMaxDigits = edit("TxtMaxDigits");
    addRow(grid, label(QStringLiteral("Max. Digits (Between 5-32)"), indexed("lblCaption", 3)),
           TxtMaxDigits, 1);
    TxtIntDigPause = edit("TxtIntDigPause");
    addRow(grid,
           label(QStringLiteral("Inter digit pause (Between 1-200)"), indexed("lblCaption", 20)),
           TxtIntDigPause, 2);
    // The list index is what is shown and written, 0 for OMIT and 1 for HASH, so the order of the
    // entries must stay.
    CmbSendComplete = list("CmbSendComplete", {QStringLiteral("OMIT"), QStringLiteral("HASH")});
    addRow(grid,
           label(QStringLiteral("Send complete (Choose from list)"), indexed("lblCaption", 21)),
           CmbSendComplete, 3);
}

void PortPanel::buildOptions(QGridLayout *grid)
{
    cmbRelaxTime =
        list("cmbRelaxTime", {"0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5"});
    // Editable, so that the operator can type a time and showDialFields can show a stored one that
    // is not in the list.
    cmbRelaxTime->setEditable(true);
    addRow(grid, label(QStringLiteral("Intercall Timer ( in Second ) "), indexed("lblCaption", 22)),
           cmbRelaxTime, 4);
    // Index 0 disables and 1 enables; showOptions sets the lists by these positions.
    const QStringList disableEnable{QStringLiteral("Disable"), QStringLiteral("Enable")};
    lblResetStatic =
        label(QStringLiteral("Reset Statistics at '00:00' :"), indexed("lblCaption", 36));
    cmbResetStatic = list("cmbResetStatic", disableEnable);
    addRow(grid, lblResetStatic, cmbResetStatic, 6);
    lblID_LCR[0] = label(QStringLiteral("Comfort tone"), indexed("lblID_LCR", 0));
    cmbID_LCR = list("cmbID_LCR", disableEnable);
    addRow(grid, lblID_LCR[0], cmbID_LCR);
    lblID_LCR[1] = label(QStringLiteral("Audio mode"), indexed("lblID_LCR", 1));
    // Runs against the option bit: showOptions picks index 0, mode 2, when the bit is set.
    cmbAUDIO = list("cmbAUDIO", {QStringLiteral("Audio mode 2"), QStringLiteral("Audio mode 6")});
    addRow(grid, lblID_LCR[1], cmbAUDIO);
    auto *volumes = new QHBoxLayout;
    volumes->setContentsMargins(0, 0, 0, 0);
    // Both frames sit side by side in one layout, and showing a port leaves just one of them
    // visible, so the volumes keep their place whichever maker the module has.
    for (int maker = 0; maker < 2; ++maker)
        volumes->addWidget(framRX_TX[maker] = buildVolumes(maker));
    const int row = grid->rowCount();
    grid->addLayout(volumes, row, 0, 1, 2);
    grid->addWidget(chkIncGrpMod[5], row, 2);
    framRX_TX[1]->hide();
}

// Maker 0 is the WaveCom module (steps 0 to 6), maker 1 the Siemens module (0 to 4).
QWidget *PortPanel::buildVolumes(int maker)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(indexed("framRX_TX", maker));
    frame->setFrameShape(QFrame::StyledPanel);
    const int top = maker == 0 ? WaveComTop : SiemensTop;
    QSlider *tx = slider(frame, maker == 0 ? "SldTXvol" : "SldTX_SE", top);
    QSlider *rx = slider(frame, maker == 0 ? "SldRXvol" : "SldRX_SE", top);
    (maker == 0 ? SldTXvol : SldTX_SE) = tx;
    (maker == 0 ? SldRXvol : SldRX_SE) = rx;
    // Each scale has one mark per slider position. WaveCom position 3 sits at 0 on both scales. A
    // stored Siemens step 0 becomes position 4 and sits at the last mark, -3 for TX and +3 for RX.
    const QString txScale = maker == 0 ? QStringLiteral("-6 -4 -2  0 +2 +4 +6")
                                       : QStringLiteral("-25  -20   -15   -10  -3");
    const QString rxScale = maker == 0 ? QStringLiteral("-3 -2 -1  0 +1 +2 +3")
                                       : QStringLiteral("-25  -20  -15  -10  +3");
    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("TX vol."), frame), 0, 0);
    grid->addWidget(tx, 0, 1);
    grid->addWidget(new QLabel(txScale, frame), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("RX vol."), frame), 2, 0);
    grid->addWidget(rx, 2, 1);
    grid->addWidget(new QLabel(rxScale, frame), 3, 1);
    return frame;
}

void PortPanel::buildButtons(QGridLayout *grid)
{
    cmdWritePort = new QPushButton(QStringLiteral("Write Port Setting"), this);
    cmdWritePort->setObjectName(QStringLiteral("cmdWritePort"));
    cmdModRefresh = new QPushButton(QStringLiteral("Refresh"), this);
    cmdModRefresh->setObjectName(QStringLiteral("cmdModRefresh"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdModRefresh);
    buttons->addWidget(cmdWritePort);
    buttons->addStretch(1);
    grid->addLayout(buttons, grid->rowCount(), 0, 1, Columns);
    connect(cmdWritePort, &QPushButton::clicked, this, &PortPanel::cmdWritePort_Click);
    // The click is passed on as a signal; reading the node again is left to whoever is connected.
    connect(cmdModRefresh, &QPushButton::clicked, this, &PortPanel::refreshClicked);
}

QLabel *PortPanel::label(const QString &text, const QString &name)
{
    auto *caption = new QLabel(text, this);
    caption->setObjectName(name);
    // A group name that holds markup such as <b> must appear as typed; the default format could
    // take it for rich text.
    caption->setTextFormat(Qt::PlainText);
    return caption;
}

QLineEdit *PortPanel::edit(const char *name)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(120);
    return box;
}

QComboBox *PortPanel::list(const char *name, const QStringList &entries)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(entries);
    combo->setMinimumWidth(120);
    return combo;
}

// Appends at rowCount(), so the order of the calls is the order on screen. An include of -1 leaves
// the third column empty; other values index chkIncGrpMod, whose box must exist by then.
void PortPanel::addRow(QGridLayout *grid, QLabel *caption, QWidget *field, int include)
{
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    if (include >= 0)
        grid->addWidget(chkIncGrpMod[include], row, 2);
}

// --- showing ----------------------------------------------------------------------------------

void PortPanel::commonStart()
{
    // This and the next line undo showMissing, which turns the caption red and disables the
    // button; without them the next port shown could not be written.
    setCaptionColour(Black);
    cmdWritePort->setEnabled(true);
    hideModuleOptions();
    // Only showWaveCom brings these back, so they stay hidden for a Siemens port and for a group.
    setShown({chkIncGrpMod[6], lblResetStatic, cmbResetStatic}, false);
}

void PortPanel::hideModuleOptions()
{
    setShown({cmbAUDIO, cmbID_LCR, lblID_LCR[0], lblID_LCR[1]}, false);
}

void PortPanel::clearPanel(bool all)
{
    chkIncGrpMod[5]->setVisible(all);
    show();
    for (QLineEdit *box : {TxtDayRestore, TxtMinDigits, TxtMaxDigits, TxtIntDigPause})
        box->clear();
    // Position 3 is the 0 mark of the WaveCom scales. For a group, whose sliders are hidden, it is
    // also what inputs() delivers. The Siemens sliders are not reset here; showSiemens sets them
    // from the record.
    SldTXvol->setValue(MiddleMark);
    SldRXvol->setValue(MiddleMark);
    CmbSendComplete->setCurrentIndex(0);
}

void PortPanel::showPort(const QString &sKey, const QList<int> &andx)
{
    const int board = GroupCaption::digit(andx, 0);
    const int position = GroupCaption::digit(andx, 1);
    // A later write goes to this key: "MOD" with board 0 and position 3 gives "MOD03".
    m_shownKey = sKey + QString::number(board) + QString::number(position);
    // Has to come before the record's values are filled in, which it would otherwise wipe.
    clearPanel(true);
    // Sent before the maker is looked at. For a Siemens module showSiemens then sends false, so
    // the later signal is the one that holds.
    emit bcchLockShown(true);
    // A board and position outside the valid keys are not looked up but shown as a default record.
    // Either way rec is a copy.
    const ModuleRec rec = GatewayData::validKey(board, position)
                              ? console.data.Gateway.module(board, position)
                              : ModuleRec{};
    // The record's type, not sKey, decides here whether the caption says CDMA and the phone number
    // row appears.
    const bool cdma = rec.ModuleType == u"CDM";
    lblCdmaNumber->setVisible(cdma);
    txtCdmaNumber->setVisible(cdma);
    if (cdma)
        txtCdmaNumber->setText(rec.CdmaNumber);
    lblModCaption->setText((cdma ? QStringLiteral("CDMA Port ") : QStringLiteral("GSM Port ")) +
                           QString::number(PortName::number(board, position)) +
                           QStringLiteral(" Setting"));
    if (rec.ModuleKind == Siemens)
        showSiemens(rec);
    else
        showWaveCom(rec);
    showDialFields(rec);
    showOptions(rec);
}

void PortPanel::showSiemens(const ModuleRec &rec)
{
    emit bcchLockShown(false);
    setShown({cmbAUDIO, cmbID_LCR, lblID_LCR[0], lblID_LCR[1]}, true);
    lblModuleType->setText(QStringLiteral("Siemens"));
    framRX_TX[0]->hide();
    framRX_TX[1]->show();
    SldTX_SE->setValue(sliderPosition(rec.TxVolume, true, SiemensTop));
    SldRX_SE->setValue(sliderPosition(rec.RxVolume, true, SiemensTop));
}

void PortPanel::showWaveCom(const ModuleRec &rec)
{
    lblModuleType->setText(QStringLiteral("WaveCom"));
    // Brings back what commonStart hid and, after a group display, the slider frame that showGroup
    // hid.
    setShown({lblResetStatic, cmbResetStatic, chkIncGrpMod[6], framRX_TX[0]}, true);
    framRX_TX[1]->hide();
    SldTXvol->setValue(sliderPosition(rec.TxVolume, false, WaveComTop));
    SldRXvol->setValue(sliderPosition(rec.RxVolume, false, WaveComTop));
}

void PortPanel::showDialFields(const ModuleRec &rec)
{
    const std::pair<QLineEdit *, const QString *> boxes[] = {{TxtDayRestore, &rec.DayRestore},
                                                             {TxtMinDigits, &rec.MinDigits},
                                                             {TxtMaxDigits, &rec.MaxDigits},
                                                             {TxtIntDigPause, &rec.IntDigPause}};
    // The text goes through a number and back, so the boxes show plain numbers and not the raw
    // record text.
    for (const auto &[box, text] : boxes)
        box->setText(NumberText::plain(NumberText::value(*text)));
    // A stored value without an entry leaves the list at OMIT, where clearPanel has put it.
    const int sendComplete = NumberText::wholeNumber(rec.SendComplete);
    if (sendComplete >= 0 && sendComplete < CmbSendComplete->count())
        CmbSendComplete->setCurrentIndex(sendComplete);
    cmbRelaxTime->setCurrentText(rec.RelaxTime);
}

// Set for both makers, so the lists of the other maker are right when it is shown.
void PortPanel::showOptions(const ModuleRec &rec)
{
    // One bit per option. Options "5" is binary 101: bit 4 enables the statistics reset, bit 1
    // enables the comfort tone, and the clear bit 2 selects index 1, Audio mode 6.
    const long long o = NumberText::roundHalfEven(NumberText::value(rec.Options));
    cmbResetStatic->setCurrentIndex((o & 4) != 0 ? 1 : 0);
    cmbID_LCR->setCurrentIndex((o & 1) != 0 ? 1 : 0);
    cmbAUDIO->setCurrentIndex((o & 2) != 0 ? 0 : 1);
}

void PortPanel::showGroup(const QList<int> &andx)
{
    const int g1 = GroupCaption::digit(andx, 0);
    const int g2 = GroupCaption::digit(andx, 1);
    // Group digits 0 and 7 give "MDD07". A key with neither MOD nor CDM in it is what sends
    // queueWrite down the group path.
    m_shownKey = QStringLiteral("MDD") + QString::number(g1) + QString::number(g2);
    lblModuleType->clear();
    // No module record is read for a group: the dial boxes stay empty for the operator to fill,
    // and the volumes and the statistics reset are hidden.
    setShown({framRX_TX[0], framRX_TX[1], lblResetStatic, cmbResetStatic, chkIncGrpMod[6]}, false);
    clearPanel(false);
    lblModCaption->setText(GroupCaption::groupName(g1, g2) + QStringLiteral(" Ports: ") +
                           GroupCaption::memberPorts(console.groups, g1, g2) +
                           QStringLiteral(" Setting"));
}

void PortPanel::showMissing(const QList<int> &andx)
{
    // An empty key stops cmdWritePort_Click even when it is called without the button, which is
    // disabled below.
    m_shownKey.clear();
    lblModuleType->clear();
    setCaptionColour(Red);
    const int port = PortName::number(GroupCaption::digit(andx, 0), GroupCaption::digit(andx, 1));
    lblModCaption->setText(QStringLiteral("Port %1: Port not found").arg(port));
    cmdWritePort->setEnabled(false);
}

void PortPanel::setCaptionColour(unsigned bgr)
{
    QPalette shades = lblModCaption->palette();
    shades.setColor(QPalette::WindowText, BgrColor::fromBgr(bgr));
    lblModCaption->setPalette(shades);
}

// --- writing ----------------------------------------------------------------------------------

PortCommandBuilder::Inputs PortPanel::inputs() const
{
    // Filled by position, so the order must match the members of PortCommandBuilder::Inputs. The
    // volumes here are the WaveCom sliders; the Siemens ones travel in values().
    return {m_shownKey,
            TxtDayRestore->text(),
            QString::number(SldTXvol->value()),
            QString::number(SldRXvol->value()),
            TxtMinDigits->text(),
            TxtMaxDigits->text(),
            TxtIntDigPause->text(),
            QString::number(CmbSendComplete->currentIndex()),
            cmbRelaxTime->currentText()};
}

PortPanelValues PortPanel::values() const
{
    PortPanelValues panel;
    // Raw control states, those of hidden controls included. The Siemens volumes leave as slider
    // positions, which showSiemens reversed from the stored steps, and the audio mode as a list
    // index, where 0 is mode 2.
    panel.txSe = SldTX_SE->value();
    panel.rxSe = SldRX_SE->value();
    panel.resetStatic = cmbResetStatic->currentIndex();
    panel.audio = cmbAUDIO->currentIndex();
    panel.idLcr = cmbID_LCR->currentIndex();
    for (int i = 0; i < PortPanelValues::IncludeBoxes; ++i)
        panel.include[i] = chkIncGrpMod[i]->isChecked() ? IncludeState::Set : IncludeState::Cleared;
    return panel;
}

void PortPanel::cmdWritePort_Click()
{
    // The link is tested first, so a link that is down is reported even when no port is shown.
    // PanelWrite makes no test of its own.
    if (!console.linkUpOrTell() || m_shownKey.isEmpty())
        return;
    ItemTable commands;
    if (queueWrite(commands))
        PanelWrite::start(console, commands);
}

// The panel checked once, with the key shown; a group then gets one command per member.
bool PortPanel::queueWrite(ItemTable &commands)
{
    const PortCommandBuilder::Inputs page = inputs();
    const PortPanelValues panel = values();
    const bool cdma = m_shownKey.contains(QLatin1String("CDM"));
    // WriteMod checks the page and builds the command in one go. For a group only the check
    // counts, since WritePortSelection fills the table for the members.
    const BuildOutcome outcome =
        PortCommandBuilder::WriteMod(page, true, cdma, panel, console.data.Gateway);
    if (!outcome.ok()) {
        // A refusal without a message ends the write quietly and leaves the focus alone.
        if (!outcome.message.isEmpty()) {
            console.prompter->tell(outcome.message, outcome.title);
            if (QWidget *field = fieldWidget(outcome.field))
                field->setFocus();
        }
        return false;
    }
    if (cdma || m_shownKey.contains(QLatin1String("MOD"))) {
        // A single port gives one entry: the command and the port's name as its description.
        commands.fill({{outcome.command, PortName::text(m_shownKey)}});
        return true;
    }
    // The writer gets a copy, so m_shownKey still names the group for the next write. If the table
    // comes back empty the result is still true, and PanelWrite tells the operator that the group
    // has no members.
    QString key = m_shownKey;
    QStringList notes;
    GroupSelectionWriter::WritePortSelection(key, commands, console.groups, page, panel,
                                             console.data.Gateway, &notes);
    // as_const keeps the range loop from detaching the list.
    for (const QString &note : std::as_const(notes))
        console.debugSink->note(note);
    return true;
}

QWidget *PortPanel::fieldWidget(int field) const
{
    switch (field) {
    case PortPanelValues::DayRestore:
        return TxtDayRestore;
    case PortPanelValues::MinDigits:
        return TxtMinDigits;
    case PortPanelValues::MaxDigits:
        return TxtMaxDigits;
    case PortPanelValues::IntDigPause:
        return TxtIntDigPause;
    case PortPanelValues::RelaxTime:
        return cmbRelaxTime;
    // For a field without a control here the caller leaves the focus where it is.
    default:
        return nullptr;
    }
}
