#pragma once

#include "cdr/CallsDatabase.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// The text layouts of the call-record exports and the copy of the database file. The writers
// take their rows from a source, so the automatic export can stream the database and the
// manual one the list in the order shown. Texts are UTF-8.
class CdrExports
{
public:
    using RowSink = std::function<void(const QStringList &)>;
    // Calls the sink once per row; false when the rows could not all be read.
    using RowSource = std::function<bool(const RowSink &)>;

    // The calls list's column headers, which the exports use as their column names.
    static const QStringList &headerTexts();
    // Trimmed, the first backslash removed, every blank a "_".
    static QString XmlTagName(const QString &text);

    // Each field followed by ",", each row by CR LF CR LF, no quoting.
    static bool CSVExport(QIODevice &device, const RowSource &rows, bool header);
    // The same bytes from the database's joined rows, without a text per field.
    using JoinedSource = std::function<bool(const CallsDatabase::Utf8RowFn &)>;
    static bool CSVExportJoined(QIODevice &device, const JoinedSource &rows, bool header);
    // Values are escaped (&, <, >) and characters XML cannot hold are dropped.
    static bool XMLExport(QIODevice &device, const RowSource &rows, const QString &root);

    // The whole file written to a file of its own, through QSaveFile: the target is replaced
    // only once the copy is complete. With replace false an existing target is left alone and
    // the copy fails.
    static bool writeFile(const QString &target, bool replace,
                          const std::function<bool(QIODevice &)> &write);
    // The database's file as its connection committed it, written as writeFile does; rows gets
    // the rows the copy holds.
    static bool copyDatabase(CallsDatabase &source, const QString &target, bool replace,
                             qint64 &rows);

    // The automatic export's name in folder: CDR_<serial> (d - m-yyyy h,m,s) without extension.
    static QString automaticName(const QString &folder, const QString &serial,
                                 const QDateTime &now);
};
