#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// The table files of the prefix, access-to-E1 and unlimited DELA tables: one line per row, each
// cell followed by a comma, CR LF line ends, Latin-1. Reading accepts CR LF, CR and LF line ends.
class TslTableFile
{
public:
    enum class Layout
    {
        // Every comma ends a field; an empty line damages the file.
        Table,
        // A line is cut as the gateway's answer fields are: a comma in the very first position
        // stays at the front of the number. An empty line ends the table.
        Dela
    };

    struct Read
    {
        // The rows read before the end, a bad line or the table's last row.
        QList<QStringList> rows;
        // False when the file could not be opened or read: nothing of it is known.
        bool readable = false;
        // False when the file was unreadable, or a line had too few fields or was empty.
        bool ok = false;
    };

    static QByteArray text(const QList<QStringList> &rows);
    // Replaces the file only by a complete new one; false, keeping the old file, on a failure.
    static bool write(const QString &path, const QList<QStringList> &rows);
    // Takes the first `columns` fields of each line, at most maxRows lines.
    static Read read(QIODevice &device, int columns, int maxRows, Layout layout = Layout::Table);
    static Read read(const QString &path, int columns, int maxRows, Layout layout = Layout::Table);

private:
    static bool readWhole(QIODevice &device, QByteArray &bytes);
    static QStringList fields(const QString &line, Layout layout);
};
