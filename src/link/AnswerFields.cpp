#include "link/AnswerFields.h"

#include <algorithm>
#include <utility>

AnswerFields::AnswerFields() : m_items(FieldListSize) {}

QStringList AnswerFields::splitString(const QString &str, const QString &sCH)
{
    return AnswerFields().split(str, sCH);
}

QStringList AnswerFields::split(const QString &str, QStringView separator)
{
    return cut(str, separator) < 0 ? QStringList() : m_items;
}

QStringList AnswerFields::presentFields(const QString &str, QStringView separator)
{
    const qsizetype end = cut(str, separator);
    if (end < 0) {
        return {};
    }
    for (qsizetype i = 0; i <= end; ++i) {
        if (std::as_const(m_items)[i] == EndMarker) {
            m_items[i] = QString();
        }
    }
    return m_items;
}

// The fields into m_items, the end marker behind them and null texts behind it; gives the end
// marker's place, or -1 when the text holds more fields than a list can (the next cut tidies up
// what this one left).
qsizetype AnswerFields::cut(const QString &str, QStringView separator)
{
    qsizetype count = 0;
    qsizetype itemStart = 0;
    qsizetype searchFrom = 1;
    for (;;) {
        const qsizetype found = separator.size() == 1 ? str.indexOf(separator.front(), searchFrom)
                                                      : str.indexOf(separator, searchFrom);
        if (count == MaxFields) {
            return -1;
        }
        setField(count++, str, itemStart, (found < 0 ? str.size() : found) - itemStart);
        if (found < 0) {
            break;
        }
        itemStart = found + separator.size();
        searchFrom = itemStart;
    }
    m_items[count] = EndMarker;
    for (qsizetype i = count + 1; i < FieldListSize; ++i) {
        if (!std::as_const(m_items)[i].isNull()) {
            m_items[i] = QString();
        }
    }
    return count;
}

// Field i as str.mid(from, length) gives it: the whole text shared, an empty part an empty (not a
// null) text. A field that has the room and is nobody else's takes the characters in place.
void AnswerFields::setField(qsizetype i, const QString &str, qsizetype from, qsizetype length)
{
    if (length == str.size()) {
        m_items[i] = str;
        return;
    }
    QString &field = m_items[i];
    if (!field.isDetached() || field.capacity() < length) {
        field = QStringView(str).mid(from, length).toString();
        return;
    }
    field.resize(length);
    std::copy_n(str.constData() + from, length, field.data());
}

QList<int> AnswerFields::getIndexs(const QString &str)
{
    if (str.size() > DigitListSize) {
        return {};
    }
    QList<int> digits(DigitListSize, 0);
    for (qsizetype i = 0; i < str.size(); ++i) {
        const QChar c = str[i];
        if (c < u'0' || c > u'9') {
            return {};
        }
        digits[i] = c.unicode() - u'0';
    }
    return digits;
}
