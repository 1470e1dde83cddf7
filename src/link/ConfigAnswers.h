#pragma once

#include "link/AnswerFields.h"

#include <QString>

class Console;

// The answers that copy the gateway's identity and configuration into the data
// record (serial number, versions, module presence, clock, ISDN, SIM and module
// settings, e-mail mask), and the echoes of the matching write commands: the write
// pump feeds every acknowledged "C_" command back, so the record follows what was
// written without reading it again.
//
// A field at or after the end marker is absent: an answer stores an empty text for
// it, an echo leaves its record field as it is. A line that cannot be used (a key
// that names no record, a number too large for its conversion, more fields than a
// line can hold) ends where it fails: what was stored before stays, nothing out of
// range is touched.
class ConfigAnswers
{
public:
    explicit ConfigAnswers(Console &console);

    // True for the command words handled here: "A_ESN", "A_VER", "A_SYS", "A_PPR"
    // and both "A_" and "C_" of "CLK", "ISD", "SIM", "MOD" and "EML".
    static bool handles(const QString &word);
    // word: the five-character command word; data: the line from its sixth
    // character on.
    void handle(const QString &word, const QString &data);

private:
    Console &m_console;
    AnswerFields m_fields;
};
