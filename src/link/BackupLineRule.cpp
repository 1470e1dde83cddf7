#include "link/BackupLineRule.h"

#include "link/AnswerFields.h"
#include "model/NumberText.h"

#include <QStringList>

namespace {

// A field at or behind the end marker is absent: the restore gets an empty field.
QString present(const QStringList &fields, int i)
{
    return fields[i] == AnswerFields::EndMarker ? QString() : fields[i];
}

} // namespace

std::optional<QString> BackupLineRule::restoreCommand(const QString &line)
{
    if (line.contains(u"A_ISD")) {
        return isdnCommand(line);
    }
    if (line.contains(u"A_MOD")) {
        return u'C' + line.mid(1) + u',';
    }
    if (line.contains(u"A_PRT")) {
        return flagsCommand(QStringLiteral("C_PRT"), line, 4);
    }
    if (line.contains(u"A_BCH")) {
        return flagsCommand(QStringLiteral("C_BCH"), line, 3);
    }
    return u'C' + line.mid(1);
}

// The answer's first field is the ISDN version, which the write command has no
// place for. An answer of the version alone holds no setting to restore.
std::optional<QString> BackupLineRule::isdnCommand(const QString &line)
{
    const qsizetype comma = line.indexOf(u',', AnswerFields::WordLength - 1);
    if (comma < 0) {
        return std::nullopt;
    }
    return QStringLiteral("C_ISD") + line.mid(comma + 1);
}

// Of the flags field (f1) only the enable bit goes back to the gateway.
std::optional<QString> BackupLineRule::flagsCommand(const QString &word, const QString &line,
                                                    int fieldCount)
{
    const QStringList fields = AnswerFields::splitString(
        line.mid(AnswerFields::WordLength, AnswerFields::MaxDataLength), QStringLiteral(","));
    if (fields.isEmpty() || !NumberText::isNumeric(fields[1])) {
        return std::nullopt;
    }
    const long long flags = NumberText::roundHalfEven(NumberText::value(fields[1]));
    QString command = word + fields[0] + u',' + QString::number(flags & 1);
    for (int i = 2; i < fieldCount; ++i) {
        command += u',' + present(fields, i);
    }
    return command;
}
