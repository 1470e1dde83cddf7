/*
 * Lays out the gateway's clock, date format, e-mail notification and link-mode controls, and turns
 * the buttons into gateway commands. When the page is shown it fills itself from the clock record
 * already held, or starts a read if there is none. From construction to destruction it is also
 * attached to the console's system clock, which can read and set the captions, date and weekday
 * through the view methods. The clock setting goes out through the write pump, while a mode switch
 * is sent directly on the link after a confirmation. Changing the date always recalculates the
 * weekday, so code that sets both must set the date first.
 */
#include "mainwin/pages/SystemPage.h"

#include "controls/common/ctlHyperLink.h"
#include "link/Console.h"
#include "link/LinkMode.h"
#include "link/MWriteSet.h"
#include "mainwin/ConnectionController.h"
#include "model/AppPaths.h"
#include "model/ClockSettings.h"
#include "model/NumberText.h"
#include "model/SettingsKeys.h"
#include "model/XmlSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Plain text format makes the label show its caption literally, where Qt's automatic detection
// could take it for rich text.
QLabel *plainLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

SystemPage::SystemPage(Console &console, const ConnectionController &controller, QWidget *parent)
    : PageFrame(console, 2, QStringLiteral("System Setting"), parent), controller(controller)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildClock(), 0, Qt::AlignLeft);
    layout->addWidget(buildEmail(), 0, Qt::AlignLeft);
    layout->addLayout(buildButtons());
    layout->addWidget(buildBackupLink(), 0, Qt::AlignLeft);
    layout->addStretch(1);
    // Attached last, because the view methods use labels and pickers that must exist before the
    // clock can call them.
    console.systemClock.attach(*this);
}

SystemPage::~SystemPage()
{
    // The child widgets are deleted later, in the QWidget destructor, so detaching here ends the
    // clock's access while they still exist.
    console.systemClock.detach(*this);
}

QWidget *SystemPage::buildClock()
{
    auto *framTIME = new QGroupBox(QStringLiteral("System time"), this);
    framTIME->setObjectName(QStringLiteral("framTIME"));
    auto *clock = new QHBoxLayout;
    lblHoure = plainLabel(QStringLiteral("lblHoure"), framTIME);
    lblMinute = plainLabel(QStringLiteral("lblMinute"), framTIME);
    lblSecond = plainLabel(QStringLiteral("lblSecond"), framTIME);
    lblDate = plainLabel(QStringLiteral("lblDate"), framTIME);
    QFont clockFont = lblHoure->font();
    clockFont.setPointSize(clockFont.pointSize() + 4);
    clockFont.setBold(true);
    for (QLabel *label : {lblHoure, lblMinute, lblSecond, lblDate}) {
        label->setFont(clockFont);
        // Reserves room for two digits in the enlarged font, so the row does not shift as narrow
        // and wide digits alternate.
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
    auto *timeLayout = new QVBoxLayout(framTIME);
    timeLayout->addLayout(clock);
    timeLayout->addLayout(buildPickers(framTIME));
    return framTIME;
}

// The returned form has no parent yet; buildClock hands it over by adding it to the group box's
// layout.
QFormLayout *SystemPage::buildPickers(QWidget *framTIME)
{
    dtpDate = new QDateEdit(framTIME);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    dtpDate->setCalendarPopup(true);
    // dtpDate_Change writes to cmbDay, which is created further down, so nothing between here and
    // there may change the date.
    connect(dtpDate, &QDateEdit::dateChanged, this, &SystemPage::dtpDate_Change);
    dtpClock = new QTimeEdit(framTIME);
    dtpClock->setObjectName(QStringLiteral("dtpClock"));
    dtpClock->setDisplayFormat(QStringLiteral("HH:mm"));
    cmbDay = new QComboBox(framTIME);
    cmbDay->setObjectName(QStringLiteral("cmbDay"));
    // The position in the list is the weekday number used by the clock code, with Sunday at 0, so
    // the order must match ClockSettings::weekdayIndex.
    cmbDay->addItems({QStringLiteral("Sunday "), QStringLiteral("Monday "),
                      QStringLiteral("Tuesday "), QStringLiteral("Wednesday "),
                      QStringLiteral("Thursday "), QStringLiteral("Friday "),
                      QStringLiteral("Saturday ")});
    cmbDateFormat = new QComboBox(framTIME);
    cmbDateFormat->setObjectName(QStringLiteral("cmbDateFormat"));
    // The index is what gets stored as the setting: 0 for yy-mm-dd, 1 for dd-mm-yy. Reordering the
    // entries would change the meaning of formats already saved.
    cmbDateFormat->addItems({QStringLiteral("yy-mm-dd"), QStringLiteral("dd-mm-yy")});

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("Date (dd/mm/yy):"), dtpDate);
    form->addRow(QStringLiteral("Time (hh : mm) :"), dtpClock);
    form->addRow(QStringLiteral("Day :"), cmbDay);
    form->addRow(QStringLiteral("Date Format :"), cmbDateFormat);
    return form;
}

QWidget *SystemPage::buildEmail()
{
    auto *frame = new QGroupBox(QStringLiteral("E-mail notification"), this);
    auto *column = new QVBoxLayout(frame);
    const QStringList captions{QStringLiteral("Enable/Disable All notification"),
                               QStringLiteral("System reboot"), QStringLiteral("ISDN Line loss"),
                               QStringLiteral("Network loss by port"),
                               QStringLiteral("CDR full for port")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *box = new QCheckBox(captions[i], frame);
        box->setObjectName(QStringLiteral("chkEML%1").arg(i));
        column->addWidget(box);
        // The position in chkEML is the index into the e-mail values that InitTime exchanges, so
        // the captions must keep their order.
        chkEML.append(box);
    }
    return frame;
}

QLayout *SystemPage::buildButtons()
{
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmdSetTime = button("cmdSetTime", QStringLiteral("Write Setting"));
    cmdSwitchCOM = button("cmdSwitchCOM", QStringLiteral("Switch to COM mode"));
    cmdSwitchNET = button("cmdSwitchNET", QStringLiteral("Switch to NET mode"));
    connect(cmdSetTime, &QPushButton::clicked, this, &SystemPage::cmdSetTime_Click);
    connect(cmdSwitchCOM, &QPushButton::clicked, this, &SystemPage::cmdSwitchCOM_Click);
    connect(cmdSwitchNET, &QPushButton::clicked, this, &SystemPage::cmdSwitchNET_Click);
    QPushButton *fromFile = button("cmdWriteFromFile1", QStringLiteral("Write From file"));
    // writeFromFile is itself a signal, so the click is passed on to whoever is connected to the
    // page.
    connect(fromFile, &QPushButton::clicked, this, &SystemPage::writeFromFile);
    auto *row = new QHBoxLayout;
    row->addWidget(cmdSetTime);
    row->addWidget(cmdSwitchCOM);
    row->addWidget(cmdSwitchNET);
    row->addWidget(fromFile);
    row->addStretch(1);
    return row;
}

QWidget *SystemPage::buildBackupLink()
{
    auto *cmdBackupWizard = new ctlHyperLink(this);
    cmdBackupWizard->setObjectName(QStringLiteral("cmdBackupWizard"));
    cmdBackupWizard->setCaption(QStringLiteral("open Back \\ Restore Wizard"));
    cmdBackupWizard->setAutoSize(true);
    connect(cmdBackupWizard, &ctlHyperLink::Click, this, &SystemPage::openBackupWizard);
    return cmdBackupWizard;
}

// Does nothing without a link, so the controls keep what they showed before.
void SystemPage::pageShown()
{
    if (!console.link.isConnected())
        return;
    // A non-empty e-mail mask serves as the sign that the clock record has been read. Otherwise
    // R_CLK is requested, and the controls are not filled in this call.
    if (!console.data.Gateway.EmailMask.isEmpty())
        InitTime();
    else
        startRead({{QStringLiteral("R_CLK"), QStringLiteral("System time")}});
}

void SystemPage::InitTime()
{
    // The current control values go in as the starting point, so whatever ClockSettings::InitTime
    // does not replace is written back unchanged.
    ClockPageValues page{dtpDate->date(), dtpClock->time(), cmbDay->currentIndex(), {}};
    for (int i = 0; i < chkEML.size(); ++i)
        page.email[i] = chkEML[i]->isChecked();
    ClockSettings::InitTime(console.data.Gateway.Clock, console.data.Gateway.EmailMask, page);
    dtpDate->setDate(page.date);
    dtpClock->setTime(page.time);
    // Must follow setDate: a changed date triggers dtpDate_Change, which selects the calculated
    // weekday and would overwrite the one from the record.
    cmbDay->setCurrentIndex(page.weekday);
    for (int i = 0; i < chkEML.size(); ++i)
        chkEML[i]->setChecked(page.email[i]);
}

// Runs for dates set by code as well as by the user, since dateChanged is emitted for both.
void SystemPage::dtpDate_Change()
{
    cmbDay->setCurrentIndex(ClockSettings::weekdayIndex(dtpDate->date()));
}

void SystemPage::cmdSetTime_Click()
{
    if (!console.linkUpOrTell())
        return;
    // The date format is a setting of this program and is not part of the clock command. It is
    // saved before the write starts, so it is kept whatever becomes of the write.
    saveDateFormat();
    const QString command =
        ClockSettings::BuildClockCommand(dtpDate->date(), cmbDay->currentIndex(), dtpClock->time());
    ItemTable commands;
    commands.fill({{command, QStringLiteral("System Time")}});
    console.writePump.startWrite(commands);
}

// Updates the settings file and the value in memory together, so the running program and the next
// start use the same format.
void SystemPage::saveDateFormat()
{
    namespace CdrKeys = SettingsKeys::CDRConfig;
    const QString format = QString::number(cmbDateFormat->currentIndex());
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    settings.WriteValue(CdrKeys::Section, CdrKeys::DateFormat, format);
    console.data.Cdr.DateFormat = format;
}

void SystemPage::cmdSwitchCOM_Click()
{
    switchMode(LinkMode::Serial, QStringLiteral("C_COM"));
}

void SystemPage::cmdSwitchNET_Click()
{
    switchMode(LinkMode::Network, QStringLiteral("C_NET"));
}

// The gateway takes its console link the other way from then on; the console keeps its link
// until the gateway drops it.
void SystemPage::switchMode(const QString &mode, const QString &command)
{
    // Both the link and the controller's own connected mark must agree before a switch is offered;
    // either one missing ends here with a message.
    if (!console.link.isConnected() || !controller.linkOpen()) {
        console.prompter->tell(
            QStringLiteral("the gateway not connected, you must to connect first."),
            QStringLiteral("info"));
        return;
    }
    // Asking for the mode already in use sends nothing, which spares the user a pointless loss of
    // the connection.
    if (console.link.ConnectMode() == mode) {
        console.prompter->tell(QStringLiteral("no change in connection mode!!"),
                               QStringLiteral("info"));
        return;
    }
    const Prompter::Button choice = console.prompter->ask(
        QStringLiteral("Warning: if you change the connection mode your connection to the "
                       "gateway will lose..!!\nAre you sure that you want to continue?"),
        QStringLiteral("Warning"), Prompter::Icon::Warning, Prompter::Yes | Prompter::No,
        Prompter::Yes);
    if (choice == Prompter::Yes)
        console.link.SendCommand(command);
}

// The stored text is read as a number and rounded half to even: "1" selects dd-mm-yy and "0.5"
// gives 0, while "1.5" gives 2, which is past the two entries and changes nothing.
void SystemPage::selectDateFormat(const QString &dateFormat)
{
    const double value = NumberText::value(dateFormat);
    if (value < 0)
        return;
    const long long index = NumberText::roundHalfEven(value);
    if (index < cmbDateFormat->count())
        cmbDateFormat->setCurrentIndex(static_cast<int>(index));
}

// The labels themselves hold the clock state; no separate copy is kept, so this returns exactly
// what is displayed.
ClockCaptions SystemPage::clockCaptions() const
{
    return {lblHoure->text(), lblMinute->text(), lblSecond->text(), lblDate->text()};
}

void SystemPage::setClockCaptions(const ClockCaptions &captions)
{
    lblHoure->setText(captions.hour);
    lblMinute->setText(captions.minute);
    lblSecond->setText(captions.second);
    lblDate->setText(captions.date);
}

// Setting a new date also moves the weekday list through dtpDate_Change, so a weekday that comes
// from the gateway has to be set after this call.
void SystemPage::setDtpDate(const QDate &date)
{
    if (date.isValid())
        dtpDate->setDate(date);
}

void SystemPage::setCmbDay(int index)
{
    // An index outside the list is dropped, because passing -1 to the combo box would clear the
    // selection.
    if (index >= 0 && index < cmbDay->count())
        cmbDay->setCurrentIndex(index);
}
