/*
 * Builds the connection window, fills it from the saved settings and turns a confirmed choice into
 * the public result fields. The constructor creates the widgets first and only then loads the
 * settings into them. From there the mode box drives everything: its handler sets g_Mode and shows
 * the matching frame, and OK reads g_Mode to decide which frame's fields to collect. A network
 * choice must pass the host and port checks before the window closes, while a cancel overwrites
 * g_Mode, so callers look at that field first.
 */
#include "link/frmConnectionSelect.h"

#include "controls/common/AutoCombo.h"
#include "link/LinkMode.h"
#include "link/Prompter.h"
#include "link/SerialDeviceList.h"
#include "model/AppPaths.h"
#include "model/AutostartEntry.h"
#include "model/NumberText.h"
#include "model/SettingsKeys.h"
#include "model/XmlSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

namespace Keys = SettingsKeys::IPConfig;

// Used twice: as the first text of the port box and again when the stored port is blank.
const QString DefaultNetPort = QStringLiteral("4001");
// These two are positions in the mode box, so they must follow the order in which buildWindow adds
// its entries.
constexpr int SerialEntry = 0;
constexpr int NetworkEntry = 1;
constexpr double HighestPort = 65535;

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    // The parent owns the label. Plain text format keeps Qt from guessing at rich text when a
    // caption happens to look like markup.
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

bool ticked(const QString &stored)
{
    // Any number other than zero counts as ticked, so a stored "-1" ticks the box just as "1"
    // does; flag writes back only "0" or "1".
    return NumberText::value(stored) != 0;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A name without a folder is a device in /dev, as the serial port takes it.
bool deviceExists(const QString &device)
{
    // "ttyS0" is looked up as "/dev/ttyS0", while "/dev/pts/3" is taken as it stands.
    const QString path = device.startsWith(u'/') ? device : QStringLiteral("/dev/") + device;
    return QFileInfo::exists(path);
}

} // namespace

// The prompter is kept by reference and used when OK is pressed, so it must outlive the window.
frmConnectionSelect::frmConnectionSelect(Prompter &prompter, const QStringList &serialDevices,
                                         QWidget *parent)
    : QDialog(parent), prompter(prompter)
{
    setObjectName(QStringLiteral("frmConnectionSelect"));
    setWindowTitle(QStringLiteral("Select Connection"));
    setModal(true);
    buildWindow(serialDevices);
    Form_Load();
}

QString frmConnectionSelect::autoConnectValue() const
{
    // Read from the box at the time of the call, not copied on OK as the g_ fields are, so it
    // needs the window to be still alive.
    return flag(chkAutoCon->isChecked());
}

void frmConnectionSelect::reject()
{
    // The Cancel button, Escape and closing the window all arrive here. The mode is set before the
    // base call, because that call ends the dialog and its listeners may read g_Mode at once.
    g_Mode = LinkMode::Cancelled;
    QDialog::reject();
}

void frmConnectionSelect::buildWindow(const QStringList &serialDevices)
{
    cmbConSelect = new QComboBox(this);
    cmbConSelect->setObjectName(QStringLiteral("cmbConSelect"));
    cmbConSelect->addItems({QStringLiteral("Com port"), QStringLiteral("TCP/IP (net)")});
    // Connected only after the entries are added: adding the first one changes the index from -1
    // to 0, and the handler would then run while the frames do not exist yet.
    connect(cmbConSelect, &QComboBox::currentIndexChanged, this,
            &frmConnectionSelect::cmbConSelect_Click);

    // Both frames exist from the start and are only switched, so what was typed in one survives a
    // look at the other.
    frames = new QStackedWidget(this);
    frames->addWidget(buildSerialFrame(serialDevices));
    frames->addWidget(buildNetworkFrame());

    // Form_Load never fills this box, so it starts empty in each new window.
    txtPass = new QLineEdit(this);
    txtPass->setObjectName(QStringLiteral("txtPass"));
    txtPass->setEchoMode(QLineEdit::Password);
    chkStarup = new QCheckBox(QStringLiteral("Run at startup"), this);
    chkStarup->setObjectName(QStringLiteral("chkStarup"));
    chkAutoCon = new QCheckBox(QStringLiteral("Save Auto connection"), this);
    chkAutoCon->setObjectName(QStringLiteral("chkAutoCon"));
    chkReceivingMode = new QCheckBox(QStringLiteral("Work only with monitor"), this);
    chkReceivingMode->setObjectName(QStringLiteral("chkReceivingMode"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmConnectionSelect::cmdOK_Click);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdCancel, &QPushButton::clicked, this, &frmConnectionSelect::reject);

    auto *mode = new QFormLayout;
    mode->addRow(plainLabel(QStringLiteral("Connection mode"), this), cmbConSelect);
    auto *password = new QFormLayout;
    password->addRow(plainLabel(QStringLiteral("Password"), this), txtPass);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *window = new QVBoxLayout(this);
    window->addLayout(mode);
    window->addWidget(frames);
    window->addLayout(password);
    window->addWidget(chkStarup);
    window->addWidget(chkAutoCon);
    window->addWidget(chkReceivingMode);
    window->addStretch();
    window->addLayout(buttons);
    setMinimumWidth(420);
}

QWidget *frmConnectionSelect::buildSerialFrame(const QStringList &serialDevices)
{
    framCOM = new QGroupBox(this);
    framCOM->setObjectName(QStringLiteral("framCOM"));
    auto *prompt = plainLabel(QStringLiteral("Please select the number of com that you want to "
                                             "connect , and press ok to continue :"),
                              framCOM);
    prompt->setWordWrap(true);
    // Editable, so that a device the list does not show (a pseudo-terminal) can be typed.
    cmbComNum = new QComboBox(framCOM);
    // A typed device must not become a list entry, since g_com is counted from the list; hence
    // NoInsert below.
    cmbComNum->setObjectName(QStringLiteral("cmbComNum"));
    cmbComNum->setEditable(true);
    cmbComNum->setInsertPolicy(QComboBox::NoInsert);
    cmbComNum->addItems(serialDevices);
    // Qt selects the first entry added to an empty box. Clearing that leaves the text empty, so a
    // device is never chosen merely because it comes first.
    cmbComNum->setCurrentIndex(-1);

    auto *layout = new QVBoxLayout(framCOM);
    layout->addWidget(prompt);
    layout->addWidget(cmbComNum);
    layout->addStretch();
    return framCOM;
}

QWidget *frmConnectionSelect::buildNetworkFrame()
{
    framNET = new QGroupBox(this);
    framNET->setObjectName(QStringLiteral("framNET"));
    auto *prompt = plainLabel(
        QStringLiteral("Please enter detail for the host that you want to connect :"), framNET);
    prompt->setWordWrap(true);
    hostBox = new AutoCombo(framNET);
    hostBox->setObjectName(QStringLiteral("txtIP"));
    // cmdOK is still null while this frame is built; the lambda reads the member only when Enter
    // is pressed, by which time buildWindow has created the button.
    connect(hostBox, &AutoCombo::Enter, this, [this] { cmdOK->click(); });
    txtPort = new QLineEdit(DefaultNetPort, framNET);
    txtPort->setObjectName(QStringLiteral("txtPort"));

    auto *fields = new QFormLayout;
    fields->addRow(plainLabel(QStringLiteral("Host address :"), framNET), hostBox);
    fields->addRow(plainLabel(QStringLiteral("Port number :"), framNET), txtPort);
    auto *layout = new QVBoxLayout(framNET);
    layout->addWidget(prompt);
    layout->addLayout(fields);
    layout->addStretch();
    return framNET;
}

// Each step shows what it could read and leaves the rest at the window's defaults.
void frmConnectionSelect::Form_Load()
{
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    chkStarup->setChecked(ticked(settings.ReadValue(Keys::Section, Keys::Startup)));
    chkAutoCon->setChecked(ticked(settings.ReadValue(Keys::Section, Keys::Auto)));
    showSerialSetting(settings.ReadValue(Keys::Section, Keys::CComNum));
    const QString port = settings.ReadValue(Keys::Section, Keys::NetPort);
    // Only a blank value is replaced; other text is shown as stored and is not checked until OK.
    txtPort->setText(port.trimmed().isEmpty() ? DefaultNetPort : port);
    chkReceivingMode->setChecked(ticked(settings.ReadValue(Keys::Section, Keys::RecMode)));

    // Zero means the serial entry and any other number the network entry.
    const double lastCon = NumberText::value(settings.ReadValue(Keys::Section, Keys::LastCon));
    {
        // The index may already be right, in which case Qt would send no signal. Blocking it and
        // calling the handler below makes it run exactly once either way, so g_Mode is set even if
        // the operator never touches the box.
        const QSignalBlocker quiet(cmbConSelect);
        cmbConSelect->setCurrentIndex(lastCon == 0 ? SerialEntry : NetworkEntry);
    }
    cmbConSelect_Click();

    hostBox->INIT(SettingsKeys::History::HostSection);
}

// The stored port is a device name or path; an older number n picks the n-th entry. A device that
// is not on the list is shown when it exists (a pseudo-terminal); otherwise no entry is chosen.
void frmConnectionSelect::showSerialSetting(const QString &stored)
{
    QStringList listed;
    for (int i = 0; i < cmbComNum->count(); ++i)
        listed.append(cmbComNum->itemText(i));
    // An empty result leaves the box without a choice, as buildSerialFrame set it up.
    const QString device = SerialDeviceList::resolve(stored, listed);
    if (device.isEmpty())
        return;
    // The match is on the whole text, so "ttyS1" does not select "ttyS10".
    const int entry = cmbComNum->findText(device, Qt::MatchExactly);
    if (entry >= 0)
        cmbComNum->setCurrentIndex(entry);
    else if (deviceExists(device))
        cmbComNum->setEditText(device);
}

void frmConnectionSelect::cmbConSelect_Click()
{
    // The mode and the visible frame change together here, which is what lets OK trust g_Mode to
    // name the frame the operator sees.
    if (cmbConSelect->currentIndex() == SerialEntry) {
        g_Mode = LinkMode::Serial;
        frames->setCurrentWidget(framCOM);
        // During construction the window is not shown yet, so the focus is moved only when the
        // operator switches modes later.
        if (framCOM->isVisible())
            cmbComNum->setFocus();
    } else {
        g_Mode = LinkMode::Network;
        frames->setCurrentWidget(framNET);
        if (framNET->isVisible())
            hostBox->setFocus();
    }
}

void frmConnectionSelect::cmdOK_Click()
{
    if (g_Mode == LinkMode::Cancelled)
        g_Mode = LinkMode::Serial;
    g_receiving_mode = chkReceivingMode->isChecked() ? 1 : 0;
    if (g_Mode == LinkMode::Serial) {
        g_comDevice = cmbComNum->currentText().trimmed();
        // With the entries "ttyS0" and "ttyUSB0", choosing the second gives 1 + 1 = 2. A typed
        // "/dev/pts/3" is not found, and -1 + 1 gives 0.
        g_com = g_comDevice.isEmpty() ? 0 : cmbComNum->findText(g_comDevice, Qt::MatchExactly) + 1;
    } else {
        // A failed check returns before accept, so the window stays open for a correction and the
        // autostart entry is untouched.
        if (!hostAndPortValid())
            return;
        // The text goes through its number, so g_port holds the plain form of the value and not
        // the operator's spelling.
        g_port = NumberText::plain(NumberText::value(txtPort->text().trimmed()));
        g_ip = hostBox->text().trimmed();
    }
    // Spaces at either end of a password are lost here.
    g_Pass = txtPass->text().trimmed();
    g_StartUp = flag(chkStarup->isChecked());
    // Only a confirmed choice touches the autostart entry, so that it never disagrees with the
    // "startup" value the caller stores.
    applyAutostart();
    // Comes last, because the caller reads the results as soon as the dialog has ended.
    accept();
}

// Both checks run, so the operator learns of both faults at once.
bool frmConnectionSelect::hostAndPortValid()
{
    bool valid = true;
    if (hostBox->text().trimmed().isEmpty()) {
        prompter.tell(QStringLiteral("Wrong host address, please enter a valid host address!!"),
                      QStringLiteral("info"));
        valid = false;
    }
    // A TCP port is a whole number from 1 to 65535; anything else could only fail later, as a
    // connection error that does not say why.
    const QString port = txtPort->text().trimmed();
    // 4001 passes; 0 and 65536 are out of range, and 80.5 fails because its floor is 80. Text that
    // is not numeric is refused whatever value it was given here.
    const double number = NumberText::value(port);
    if (!NumberText::isNumeric(port) || number < 1 || number > HighestPort ||
        number != std::floor(number)) {
        prompter.tell(QStringLiteral("Wrong port number, please enter a valid port number!!"),
                      QStringLiteral("info"));
        valid = false;
    }
    return valid;
}

// A failure leaves the entry as it was; the operator sees the box as ticked or not either way.
void frmConnectionSelect::applyAutostart()
{
    // Runs on every confirmed choice, so leaving the box unticked also removes an entry made
    // earlier.
    const bool done = chkStarup->isChecked() ? AutostartEntry::write() : AutostartEntry::remove();
    // A failure is only logged: the window still closes and the chosen connection stays valid.
    if (!done)
        qWarning("Connection dialog: cannot change the autostart entry %s",
                 qUtf8Printable(AutostartEntry::path()));
}
