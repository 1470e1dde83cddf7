#include "link/AnswerFields.h"

QStringList AnswerFields::splitString(const QString &str, const QString &sCH)
{
    QStringList items;
    items.reserve(FieldListSize);
    qsizetype itemStart = 0;
    qsizetype searchFrom = 1;
    for (;;) {
        const qsizetype separator = str.indexOf(sCH, searchFrom);
        if (items.size() == MaxFields) {
            return {};
        }
        items.append(separator < 0 ? str.mid(itemStart)
                                   : str.mid(itemStart, separator - itemStart));
        if (separator < 0) {
            break;
        }
        itemStart = separator + sCH.size();
        searchFrom = itemStart;
    }
    items.append(EndMarker);
    while (items.size() < FieldListSize) {
        items.append(QString());
    }
    return items;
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
