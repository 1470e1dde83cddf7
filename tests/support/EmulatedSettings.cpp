/*
 * Stores the module, SIM and ISDN settings as lists of text fields, which the read answers join
 * with commas. Writes pass through a handler made by answerWrite: it looks up the reply mode of
 * the word, runs the apply function if the mode is Ok, and answers. Settings are merged into the
 * stored list, so a read after a write gives the new values; the clock goes to the gateway
 * instead. Port and SIM keys are turned into indexes first, and a read with a bad key gets no
 * answer.
 */
#include "EmulatedSettings.h"

#include "GatewayEmulator.h"

#include <QDateTime>

namespace {

// The place in a list is the field number, and merge keeps the length, so these lists fix how many
// fields an answer carries.
const QStringList DefaultModule{"0", "", "", "1", "0", "51", "4", "20", "30", "1", "75", "4"};
const QStringList DefaultSim{"",         "",  "",         "0",        "59999", "",         "0",
                             "0",        "0", "0",        "00005923", "127",   "00000000", "0",
                             "00000000", "0", "00000000", "0",        "0"};
const QStringList DefaultIsdn{"8", "4", "130", "49", "11", "8", "16", "1234", "", "2", "1"};

// The key digits of a write: "111" of "C_SIM111,...".
QString keyOf(const QString &arguments)
{
    return arguments.section(u',', 0, 0);
}

} // namespace

EmulatedSettings::EmulatedSettings(GatewayEmulator &gateway)
    : m_gateway(gateway), m_isdn(DefaultIsdn)
{
    m_modules.fill(DefaultModule);
    m_sims.fill(DefaultSim);
    gateway.setAnswer(QStringLiteral("R_MOD"),
                      [this](const QString &key) { return answerModule(key); });
    gateway.setAnswer(QStringLiteral("R_SIM"),
                      [this](const QString &key) { return answerSim(key); });
    gateway.setAnswer(QStringLiteral("R_ISD"), [this](const QString &) { return answerIsdn(); });
    answerWrite(QStringLiteral("C_SIM"), &EmulatedSettings::applySim);
    answerWrite(QStringLiteral("C_MOD"), &EmulatedSettings::applyModule);
    answerWrite(QStringLiteral("C_ISD"), &EmulatedSettings::applyIsdn);
    answerWrite(QStringLiteral("C_CLK"), &EmulatedSettings::applyClock);
    answerWrite(QStringLiteral("C_COM"), nullptr);
    answerWrite(QStringLiteral("C_NET"), nullptr);
}

QString EmulatedSettings::portKey(int port)
{
    return QString::number((port - 1) / 4 + 1) + QString::number((port - 1) % 4 + 1);
}

// Sets fields 0 and 1, which applyModule skips, so a later "C_MOD" leaves them as they are.
void EmulatedSettings::setCdma(int port, const QString &number)
{
    m_modules[port - 1][0] = QStringLiteral("1");
    m_modules[port - 1][1] = number;
}

void EmulatedSettings::setModuleField(int port, int field, const QString &value)
{
    m_modules[port - 1][field] = value;
}

void EmulatedSettings::setSimField(int port, int slot, int field, const QString &value)
{
    m_sims[simIndex(port, slot)][field] = value;
}

void EmulatedSettings::setReply(const QString &word, Reply reply)
{
    // Registering sets the mode to Ok, so it has to come before the wanted reply is stored.
    if (!m_replies.contains(word))
        answerWrite(word, nullptr);
    m_replies.insert(word, reply);
}

void EmulatedSettings::answerWrite(const QString &word, Apply apply)
{
    m_replies.insert(word, Reply::Ok);
    m_gateway.setAnswer(word, [this, word, apply](const QString &arguments) -> QStringList {
        if (word == u"C_COM" || word == u"C_NET")
            m_modeSwitches.append(word);
        // Looked up when the command arrives, so setReply works without registering again; after
        // Error or Silent the stored data is unchanged.
        switch (m_replies.value(word)) {
        case Reply::Ok:
            if (apply)
                (this->*apply)(arguments);
            return {QStringLiteral("OK")};
        case Reply::Error:
            return {QStringLiteral("ERROR")};
        case Reply::Silent:
            break;
        }
        return {};
    });
}

QStringList EmulatedSettings::answerModule(const QString &key) const
{
    const int port = portOf(key);
    if (port < 1)
        return {};
    return {QStringLiteral("A_MOD") + key + u',' + m_modules[port - 1].join(u',')};
}

QStringList EmulatedSettings::answerSim(const QString &key) const
{
    // "233" is port 7, slot 3; a slot that is not a number becomes 0 and fails the range check.
    const int port = portOf(key.left(2));
    const int slot = key.mid(2).toInt();
    if (port < 1 || key.size() != 3 || slot < 1 || slot > Slots)
        return {};
    return {QStringLiteral("A_SIM") + key + u',' + m_sims[simIndex(port, slot)].join(u',')};
}

QStringList EmulatedSettings::answerIsdn() const
{
    return {QStringLiteral("A_ISD") + m_ismVersion + u',' + m_isdn.join(u',')};
}

// Blank phone numbers and PINs, empty fields and an empty time table keep what is stored.
void EmulatedSettings::applySim(const QString &arguments)
{
    const QString key = keyOf(arguments);
    const int port = portOf(key.left(2));
    const int slot = key.mid(2).toInt();
    if (port < 1 || key.size() != 3 || slot < 1 || slot > Slots)
        return;
    QStringList fields = arguments.split(u',').mid(1);
    // merge skips empty fields but would store spaces, so the first two are cleared when blank.
    for (int i = 0; i < 2 && i < fields.size(); ++i) {
        if (fields[i].trimmed().isEmpty())
            fields[i].clear();
    }
    merge(m_sims[simIndex(port, slot)], fields, 0);
}

// The kind of module is the gateway's own: a write does not change it.
void EmulatedSettings::applyModule(const QString &arguments)
{
    const int port = portOf(keyOf(arguments));
    if (port < 1)
        return;
    // Fields 0 to 2 are passed over but still take up their places, so the fourth field after the
    // key lands in field 3.
    merge(m_modules[port - 1], arguments.split(u',').mid(1), 3);
}

void EmulatedSettings::applyIsdn(const QString &arguments)
{
    merge(m_isdn, arguments.split(u','), 0);
}

// Day, month, two-digit year, weekday, hour, minute.
void EmulatedSettings::applyClock(const QString &arguments)
{
    const QStringList f = arguments.split(u',');
    if (f.size() < 6)
        return;
    const QDate date(2000 + f[2].toInt(), f[1].toInt(), f[0].toInt());
    const QTime time(f[4].toInt(), f[5].toInt());
    if (date.isValid() && time.isValid())
        m_gateway.setClock(QDateTime(date, time));
}

void EmulatedSettings::merge(QStringList &target, const QStringList &fields, int from)
{
    // Stops at the shorter list: missing and empty fields keep the stored value, surplus ones are
    // dropped. {"8", "4", "130"} with {"", "5"} becomes {"8", "5", "130"}.
    for (int i = from; i < target.size() && i < fields.size(); ++i) {
        if (!fields[i].isEmpty())
            target[i] = fields[i];
    }
}

// Board 1-8 and position 1-4 as the port number, 0 for anything else.
int EmulatedSettings::portOf(const QString &digits)
{
    if (digits.size() != 2)
        return 0;
    // digitValue() is -1 for a character that is no digit, which the range check turns away; "84"
    // gives 7 * 4 + 4 = 32.
    const int board = digits[0].digitValue();
    const int position = digits[1].digitValue();
    if (board < 1 || board > 8 || position < 1 || position > 4)
        return 0;
    return (board - 1) * 4 + position;
}
