#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The two shapes every reader of protocol lines relies on: the field list of a
// line and the digit list of a key.
//
// An object of this class cuts line after line into one field list it keeps:
// a field whose text still has room takes the next line's text in place, so a
// steady stream of lines is cut without allocating. The list it hands out is
// shared with the caller; should a caller still hold one when the next line is
// cut (a line handled inside the handling of another), that caller keeps its
// fields as they were and the object makes itself a new list.
class AnswerFields
{
public:
    static constexpr int MaxFields = 50;                // fields one list can hold
    static constexpr int FieldListSize = MaxFields + 1; // with room for the end marker
    static constexpr int DigitListSize = 11;
    // A line is its five-character command word, then the data part, of which at most
    // MaxDataLength characters are read.
    static constexpr qsizetype WordLength = 5;
    static constexpr qsizetype MaxDataLength = 255;
    static inline const QString EndMarker = QStringLiteral("<end>");

    AnswerFields();

    // Cuts str at every sCH into its fields. The result always has FieldListSize
    // items: the fields, then EndMarker, then empty texts. The search for the
    // first separator starts at the second character, so a separator in the very
    // first position stays at the front of the first field; an empty text is one
    // empty field.
    // A text of more than MaxFields fields gives an EMPTY list: callers treat an
    // empty list as a line they cannot read and drop it.
    static QStringList splitString(const QString &str, const QString &sCH);

    // splitString(str, separator), into the fields this object keeps.
    QStringList split(const QString &str, QStringView separator);

    // The fields as a window may see them: split(str, separator) with the end
    // marker, and every field that reads as it, made empty texts, so an absent
    // field never shows as "<end>".
    QStringList presentFields(const QString &str, QStringView separator);

    // The digits of a key ("111" is board 1, position 1, SIM 1): item i is the
    // value of the key's character i (from 0); the result always has
    // DigitListSize items, 0 behind the key's last character.
    // A key with a character other than an ASCII digit, or longer than
    // DigitListSize, gives an EMPTY list: callers drop what they were doing.
    static QList<int> getIndexs(const QString &str);

private:
    qsizetype cut(const QString &str, QStringView separator);
    void setField(qsizetype i, const QString &str, qsizetype from, qsizetype length);

    QStringList m_items;
};
