#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The call-record buffer of one controller: its place in the download exchange and the record
// last decoded for it. The sixteen fields from port to OperatorID are the stored call record,
// in the order of the database columns and the calls list's columns.
struct CdrRec
{
    qint32 State = 0;      // 0 nothing awaited, 1 acknowledged and awaiting "OK#", 2 stored
    qint32 Remaining = -1; // records left on the controller; -1 unknown or finished
    QString RecordId;

    QString port;
    QString sim;
    QString Direction;
    QString TypeOfCall;
    QString SimID;
    QString Dialed_CLI;
    QString Calling_Redirect;
    QString OriginateTime;
    QString AnswerTime;
    QString DisconnectTime;
    QString Duration;
    QString ClearCause;
    QString ReleaseCause;
    QString RSSI;
    QString BCCH;
    QString OperatorID;

    QStringList values() const
    {
        return {port,
                sim,
                Direction,
                TypeOfCall,
                SimID,
                Dialed_CLI,
                Calling_Redirect,
                OriginateTime,
                AnswerTime,
                DisconnectTime,
                Duration,
                ClearCause,
                ReleaseCause,
                RSSI,
                BCCH,
                OperatorID};
    }
};
