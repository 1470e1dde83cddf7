/*
 * Turns call-record rows into CSV or XML bytes and puts finished files in place. The row writers
 * do not fetch rows themselves: they hand a sink to the row source, which calls it once per row,
 * and the sink formats that row and writes it to the device. A sink returns nothing, so it cannot
 * stop the source; each writer keeps a flag instead, which skips further writes after a failed
 * one. Success needs both the source's result and that flag. writeFile supplies the device for a
 * complete file and commits it only when the writer passed to it returns true.
 */
#include "cdr/CdrExports.h"

#include "model/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// Ends each CSV row, the header row included, so a blank line follows every row. The XML export
// uses LineEnd alone.
const QByteArray RowEnd = QByteArrayLiteral("\r\n\r\n");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// The character range of XML 1.0: of the control characters only tab, line feed and carriage
// return pass, while surrogates, 0xFFFE and 0xFFFF do not.
bool xmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString xmlValue(const QString &value)
{
    QString text;
    // Walks code points, not UTF-16 units: a character above 0xFFFF would otherwise arrive as two
    // surrogates, and xmlChar would drop both.
    for (char32_t c : value.toUcs4()) {
        if (!xmlChar(c))
            continue;
        // Escaping in a single pass keeps the ampersand of an inserted entity from being escaped a
        // second time.
        if (c == U'&')
            text += QStringLiteral("&amp;");
        else if (c == U'<')
            text += QStringLiteral("&lt;");
        else if (c == U'>')
            text += QStringLiteral("&gt;");
        else
            text += QString::fromUcs4(&c, 1);
    }
    return text;
}

// Each field followed by ","; converted as one text, which gives the bytes of its fields.
QByteArray csvLine(const QStringList &fields)
{
    // The join puts commas only between fields, so the last one is added apart: fields 1 and 2
    // give "1,2,". An empty list gives the row end alone.
    QString line = fields.join(u',');
    if (!fields.isEmpty())
        line += u',';
    return line.toUtf8() + RowEnd;
}

} // namespace

const QStringList &CdrExports::headerTexts()
{
    // The order is binding: XMLExport names field i of a row after entry i, so a header moved here
    // without its field would mislabel the values.
    static const QStringList headers{QStringLiteral("Port"),
                                     QStringLiteral("Sim"),
                                     QStringLiteral("Direction"),
                                     QStringLiteral("Type of call"),
                                     QStringLiteral("Sim ID"),
                                     QStringLiteral("Dialed \\ CLI number"),
                                     QStringLiteral("Calling \\ Redirect number"),
                                     QStringLiteral("Originate Time"),
                                     QStringLiteral("AnswerTime"),
                                     QStringLiteral("Disconnect Time"),
                                     QStringLiteral("Duration"),
                                     QStringLiteral("Clear Cause"),
                                     QStringLiteral("Release Cause"),
                                     QStringLiteral("RSSI"),
                                     QStringLiteral("BCCH"),
                                     QStringLiteral("Operator ID")};
    return headers;
}

QString CdrExports::XmlTagName(const QString &text)
{
    QString tag = text.trimmed();
    const qsizetype slash = tag.indexOf(u'\\');
    if (slash >= 0)
        tag.remove(slash, 1);
    return tag.replace(u' ', u'_');
}

bool CdrExports::CSVExport(QIODevice &device, const RowSource &rows, bool header)
{
    // Without a header nothing is written yet and the flag starts true. QIODevice::write reports
    // an error as -1.
    bool written = !header || device.write(csvLine(headerTexts())) >= 0;
    const bool read =
        rows([&](const QStringList &row) { written = written && device.write(csvLine(row)) >= 0; });
    return read && written;
}

// A row of ASCII goes as it is; any other goes through the text conversion, which writes an
// invalid sequence as the replacement character, as the conversion of each field does.
bool CdrExports::CSVExportJoined(QIODevice &device, const JoinedSource &rows, bool header)
{
    bool written = !header || device.write(csvLine(headerTexts())) >= 0;
    QByteArray line;
    const bool read = rows([&](QByteArrayView joined, const QStringList &fields) {
        // A null view means the row comes as separate fields. An empty view that is not null is
        // still a joined row and takes the path below.
        if (joined.isNull()) {
            written = written && device.write(csvLine(fields)) >= 0;
            return;
        }
        // Emptying the array instead of making a new one lets its buffer serve from row to row.
        line.resize(0);
        line.append(joined);
        // Works on the copy, byte by byte, which is sound for a separator below 0x80, as no byte
        // of a multi-byte UTF-8 character lies in that range.
        std::replace(line.begin(), line.end(), char(CallsDatabase::FieldSeparator.unicode()), ',');
        if (std::any_of(line.cbegin(), line.cend(), [](char c) { return uchar(c) >= 0x80; }))
            line = QString::fromUtf8(line).toUtf8();
        // Separators stand only between the fields, so the comma after the last one is added here,
        // as csvLine does.
        line += ',';
        line += RowEnd;
        written = written && device.write(line) >= 0;
    });
    return read && written;
}

// The root text is written as given, so it has to be a valid XML element name. No encoding is
// declared, and XML then takes the bytes as UTF-8.
bool CdrExports::XMLExport(QIODevice &device, const RowSource &rows, const QString &root)
{
    QStringList tags;
    for (const QString &header : headerTexts())
        tags.append(XmlTagName(header));
    bool written = device.write("<?xml version=\"1.0\"?>" + LineEnd + '<' + root.toUtf8() + '>' +
                                LineEnd) >= 0;
    // Numbers the records from 1 in the order the source delivers them; the number is part of both
    // the opening and the closing tag.
    int n = 0;
    const bool read = rows([&](const QStringList &row) {
        const QByteArray number = QByteArray::number(++n);
        QByteArray text = QByteArray(10, ' ') + "<RECORD_" + number + '>' + LineEnd;
        // Stops at the shorter of the two lists: a row of three fields gives three elements, and
        // fields beyond the headers are left out.
        for (int i = 0; i < row.size() && i < tags.size(); ++i) {
            const QByteArray tag = tags[i].toUtf8();
            // The blanks around the value belong to the element's text, so a reader gets "5" back
            // as " 5 " and an empty field as two blanks.
            text += QByteArray(15, ' ') + '<' + tag + " > " + xmlValue(row[i]).toUtf8() + " </" +
                    tag + '>' + LineEnd;
        }
        text += QByteArray(10, ' ') + "</RECORD_" + number + '>' + LineEnd;
        written = written && device.write(text) >= 0;
    });
    // The root is closed even when the source stopped early, but the result is then still false.
    written = written && device.write("</" + root.toUtf8() + '>' + LineEnd) >= 0;
    return read && written;
}

bool CdrExports::writeFile(const QString &target, bool replace,
                           const std::function<bool(QIODevice &)> &write)
{
    // Checked before anything is opened or written, so a refused export never calls the writer.
    if (!replace && QFileInfo::exists(target))
        return false;
    QSaveFile file(target);
    if (!WholeFile::open(file))
        return false;
    // The writer's result alone decides between cancel and commit, so it has to return false for
    // every failure that should keep the old target.
    if (!write(file)) {
        file.cancelWriting();
        return false;
    }
    return WholeFile::commit(file);
}

bool CdrExports::copyDatabase(CallsDatabase &source, const QString &target, bool replace,
                              qint64 &rows)
{
    // rows is filled while the file is read, before the commit, so its value counts only when the
    // whole call returns true.
    return writeFile(target, replace, [&](QIODevice &out) {
        return source.readFile(
            [&out](QByteArrayView chunk) {
                // A chunk counts as written only when the device took all of its bytes.
                return out.write(chunk.data(), chunk.size()) == chunk.size();
            },
            rows);
    });
}

QString CdrExports::automaticName(const QString &folder, const QString &serial,
                                  const QDateTime &now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    // The numbers are not padded: 5 March 2024, 09:07:03 gives "(5 - 3-2024 9,7,3)". Colons would
    // not be allowed in a Windows file name. Two calls within the same second give the same name.
    const QString name = QStringLiteral("CDR_%1 (%2 - %3-%4 %5,%6,%7)")
                             .arg(serial)
                             .arg(d.day())
                             .arg(d.month())
                             .arg(d.year())
                             .arg(t.hour())
                             .arg(t.minute())
                             .arg(t.second());
    return QDir(folder).filePath(name);
}
