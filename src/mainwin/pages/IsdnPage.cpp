/*
 * Builds the form for the ISDN line settings and carries values between its widgets, the record
 * console.data.Gateway.Isdn and the gateway. For showing, IsdnSettings turns the record into an
 * IsdnPageValues, which setValues puts on the widgets. Writing runs the other way: values()
 * gathers the widgets, IsdnSettings makes a command of them or names the field it refuses, and the
 * command goes to console.writePump. Lists travel as entry positions and boxes as text, so their
 * meaning is left to IsdnSettings.
 */
#include "mainwin/pages/IsdnPage.h"

#include "link/Console.h"
#include "link/MWriteSet.h"
#include "model/IsdnSettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr int LocalNumberLength = 9;
// Equal to QLineEdit's own default limit, so a box given this length is not restricted further.
constexpr int AnyLength = 32767;

} // namespace

IsdnPage::IsdnPage(Console &console, QWidget *parent)
    : PageFrame(console, 1, QStringLiteral("ISDN Setting"), parent)
{
    auto *columns = new QHBoxLayout;
    columns->addLayout(buildLists());
    columns->addSpacing(24);
    columns->addLayout(buildBoxes());
    columns->addStretch(1);
    cmdIsdnRefresh = new QPushButton(QStringLiteral("Refresh"), this);
    cmdIsdnRefresh->setObjectName(QStringLiteral("cmdIsdnRefresh"));
    CmdWriteISDN = new QPushButton(QStringLiteral("Write ISDN Setting"), this);
    CmdWriteISDN->setObjectName(QStringLiteral("CmdWriteISDN"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdIsdnRefresh);
    buttons->addWidget(CmdWriteISDN);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    layout->addStretch(1);
    connect(cmdIsdnRefresh, &QPushButton::clicked, this, &IsdnPage::cmdIsdnRefresh_Click);
    connect(CmdWriteISDN, &QPushButton::clicked, this, &IsdnPage::CmdWriteISDN_Click);
    // activated is sent for a pick by the operator and not for setCurrentIndex. Filling the page
    // in setValues therefore leaves the synchronization as the record gives it; with
    // currentIndexChanged the access list could overwrite it.
    connect(CmbNetworkAccess, &QComboBox::activated, this, &IsdnPage::CmbNetworkAccess_Click);
}

QFormLayout *IsdnPage::buildLists()
{
    using L = IsdnSettings;
    // The texts come from IsdnSettings, which also receives the chosen positions from values(), so
    // the order of the entries must not be changed here.
    CmbNetworkAccess = list("CmbNetworkAccess", L::texts(L::NetworkAccessList));
    CmbSynchronization = list("CmbSynchronization", L::texts(L::SynchronizationList));
    CmbIncomingCalls = list("CmbIncomingCalls", L::texts(L::IncomingCallsList));
    CmbCountryCode = list("CmbCountryCode", L::texts(L::CountryList));
    CmbISDNVersion = list("CmbISDNVersion", L::texts(L::VersionList));
    cmbTypeOfNumber = list("cmbTypeOfNumber", L::typeOfNumberTexts());
    cmbNumIdentif = list("cmbNumIdentif", L::numIdentifTexts());
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("Network Access :"), CmbNetworkAccess);
    form->addRow(QStringLiteral("Synchronization :"), CmbSynchronization);
    form->addRow(QStringLiteral("Incoming calls :"), CmbIncomingCalls);
    form->addRow(QStringLiteral("Country :"), CmbCountryCode);
    form->addRow(QStringLiteral("ISDN version :"), CmbISDNVersion);
    form->addRow(QStringLiteral("Type of number :"), cmbTypeOfNumber);
    form->addRow(QStringLiteral("Numbering plan :"), cmbNumIdentif);
    return form;
}

QFormLayout *IsdnPage::buildBoxes()
{
    TxtISM_VER = box("TxtISM_VER", AnyLength);
    TxtSystemVer = box("TxtSystemVer", AnyLength);
    // The two versions are for display: the operator cannot edit them, though values() still
    // carries them along.
    TxtISM_VER->setReadOnly(true);
    TxtSystemVer->setReadOnly(true);
    TxtMinCalls = box("TxtMinCalls", AnyLength);
    TxtMaxCalls = box("TxtMaxCalls", AnyLength);
    TxtLocalNumber = box("TxtLocalNumber", LocalNumberLength);
    TxtLocalSubAddress = box("TxtLocalSubAddress", 1);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("ISM version :"), TxtISM_VER);
    form->addRow(QStringLiteral("System version :"), TxtSystemVer);
    form->addRow(QStringLiteral("Incoming min. digits (Overlap Mode) :"), TxtMinCalls);
    form->addRow(QStringLiteral("Max number :"), TxtMaxCalls);
    form->addRow(QStringLiteral("Local number :"), TxtLocalNumber);
    form->addRow(QStringLiteral("Local sub address :"), TxtLocalSubAddress);
    return form;
}

QComboBox *IsdnPage::list(const char *name, const QStringList &entries)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(entries);
    // addItems makes the first entry current; -1 undoes that, so an unfilled list looks empty and
    // does not pass for a setting that was read.
    combo->setCurrentIndex(-1);
    return combo;
}

QLineEdit *IsdnPage::box(const char *name, int maxLength)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    // The limit also applies to text set by code: with 9, a ten-character local number would be
    // cut to its first nine characters.
    edit->setMaxLength(maxLength);
    edit->setMinimumWidth(160);
    return edit;
}

void IsdnPage::pageShown()
{
    if (!console.link.isConnected())
        return;
    // A filled MaxCalls is taken as the sign that the record has been read. Without a link the
    // method has already returned, silently and with the page as it was.
    if (!console.data.Gateway.Isdn.MaxCalls.isEmpty())
        ShowIsdnSettings();
    else
        cmdIsdnRefresh_Click();
}

void IsdnPage::ShowIsdnSettings()
{
    // The current page goes in and comes back changed, so a field that IsdnSettings does not set
    // keeps what the widget shows.
    IsdnPageValues page = values();
    IsdnSettings::ShowIsdnSettings(console.data.Gateway.Isdn, page);
    setValues(page);
}

IsdnPageValues IsdnPage::values() const
{
    // The members are filled by position, so this order must match IsdnPageValues. Two swapped
    // lists would still compile, as both are plain numbers.
    return {TxtISM_VER->text(),
            TxtSystemVer->text(),
            CmbNetworkAccess->currentIndex(),
            CmbSynchronization->currentIndex(),
            CmbIncomingCalls->currentIndex(),
            CmbCountryCode->currentIndex(),
            CmbISDNVersion->currentIndex(),
            TxtMinCalls->text(),
            TxtMaxCalls->text(),
            TxtLocalNumber->text(),
            TxtLocalSubAddress->text(),
            cmbTypeOfNumber->currentIndex(),
            cmbNumIdentif->currentIndex()};
}

void IsdnPage::setValues(const IsdnPageValues &page)
{
    // Each box is paired with the address of its text in page, so nothing is copied; the pointers
    // are used only while page is alive. For the lists below, a position of -1 clears the choice.
    const std::pair<QLineEdit *, const QString *> boxes[] = {
        {TxtISM_VER, &page.ismVersion},      {TxtSystemVer, &page.systemVersion},
        {TxtMinCalls, &page.minCalls},       {TxtMaxCalls, &page.maxCalls},
        {TxtLocalNumber, &page.localNumber}, {TxtLocalSubAddress, &page.localSubAddress}};
    for (const auto &[edit, text] : boxes)
        edit->setText(*text);
    CmbNetworkAccess->setCurrentIndex(page.networkAccess);
    CmbSynchronization->setCurrentIndex(page.synchronization);
    CmbIncomingCalls->setCurrentIndex(page.incomingCalls);
    CmbCountryCode->setCurrentIndex(page.countryCode);
    CmbISDNVersion->setCurrentIndex(page.isdnVersion);
    cmbTypeOfNumber->setCurrentIndex(page.typeOfNumber);
    cmbNumIdentif->setCurrentIndex(page.numIdentif);
}

void IsdnPage::cmdIsdnRefresh_Click()
{
    if (!console.linkUpOrTell())
        return;
    // Two reads go out together because the system version, which has its own box on this page,
    // comes from a command other than the ISDN settings.
    startRead({{QStringLiteral("R_ISD"), QStringLiteral("ISDN")},
               {QStringLiteral("R_SYS"), QStringLiteral("System version")}});
}

void IsdnPage::CmdWriteISDN_Click()
{
    if (!console.linkUpOrTell())
        return;
    // The values are checked before anything is sent. On a refusal the outcome brings the message,
    // its title and the number of the field, which gets the focus so the operator can correct it.
    const BuildOutcome outcome = IsdnSettings::WriteIsdnSettings(values());
    if (!outcome.ok()) {
        console.prompter->tell(outcome.message, outcome.title);
        if (QWidget *field = fieldWidget(outcome.field))
            field->setFocus();
        return;
    }
    // The write pump takes a table of commands, so the single command is wrapped in a table of one
    // row.
    ItemTable commands;
    commands.fill({{outcome.command, QStringLiteral("ISDN")}});
    console.writePump.startWrite(commands);
}

void IsdnPage::CmbNetworkAccess_Click()
{
    // Works on positions: entry 0 selects synchronization 0, and any other, say 2, selects 1. The
    // operator can still change the synchronization afterwards.
    CmbSynchronization->setCurrentIndex(CmbNetworkAccess->currentIndex() == 0 ? 0 : 1);
}

QWidget *IsdnPage::fieldWidget(int field) const
{
    // The order here is the field numbering of the build outcome: 0 is the network access list, 5
    // the TxtMinCalls box. A number outside 0 to 8 gives null, and the caller then leaves the
    // focus alone.
    const std::array<QWidget *, 9> fields{CmbNetworkAccess, CmbSynchronization, CmbIncomingCalls,
                                          CmbCountryCode,   CmbISDNVersion,     TxtMinCalls,
                                          TxtMaxCalls,      TxtLocalNumber,     TxtLocalSubAddress};
    return field >= 0 && field < int(fields.size()) ? fields[field] : nullptr;
}
