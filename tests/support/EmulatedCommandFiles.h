#pragma once

#include "GatewayEmulator.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// What the gateway answers to the stored patterns of the command-file window that no other part
// of the emulator answers: "R_SID" with the SIM card identity of the port ("A_SID" and the key),
// and the controller clear "C_CDR" key ",9#" with "OK#" and the key. Any other "C_CDR" goes to
// the answer registered before this one (the call-record exchange), so create this after it.
class EmulatedCommandFiles
{
public:
    explicit EmulatedCommandFiles(GatewayEmulator &gateway);

    // The identity a port key answers with.
    QString simId(const QString &key) const;
    void setSimId(const QString &key, const QString &id) { m_simIds.insert(key, id); }
    // Ports whose "R_SID" stays unanswered.
    QSet<QString> silentPorts;
    // The controller keys cleared, in order.
    QStringList clearedControllers;

private:
    QStringList answerSid(const QString &key) const;
    QStringList answerCdr(const QString &arguments);

    GatewayEmulator::Answer m_callRecords;
    QHash<QString, QString> m_simIds;
};
