/*
 * Answers "R_SID" and puts its own "C_CDR" answer in front of the one already registered, passing
 * on whatever is not a controller clear.
 */
#include "EmulatedCommandFiles.h"

// The old answer is fetched in the initializer, before setAnswer below takes its place; fetched
// later, answerCdr would call itself.
EmulatedCommandFiles::EmulatedCommandFiles(GatewayEmulator &gateway)
    : m_callRecords(gateway.answer(QStringLiteral("C_CDR")))
{
    gateway.setAnswer(QStringLiteral("R_SID"),
                      [this](const QString &key) { return answerSid(key); });
    gateway.setAnswer(QStringLiteral("C_CDR"),
                      [this](const QString &arguments) { return answerCdr(arguments); });
}

QString EmulatedCommandFiles::simId(const QString &key) const
{
    return m_simIds.value(key, QStringLiteral("8997201200000000") + key);
}

QStringList EmulatedCommandFiles::answerSid(const QString &key) const
{
    if (silentPorts.contains(key))
        return {};
    return {QStringLiteral("A_SID") + key + u',' + simId(key)};
}

QStringList EmulatedCommandFiles::answerCdr(const QString &arguments)
{
    // "11,9#" loses its last three characters and leaves the key "11".
    if (arguments.endsWith(QLatin1String(",9#"))) {
        const QString key = arguments.chopped(3);
        clearedControllers << key;
        return {QStringLiteral("OK#") + key};
    }
    return m_callRecords ? m_callRecords(arguments) : QStringList();
}
