/*
 * Looks captions up in an SQLite table and strips the quotation marks from a two-column CSV file.
 * A lookup cuts the caption down to a key, searches over a connection that lives for that one
 * call, and falls back to the whole caption when nothing usable comes back. The CSV conversion is
 * independent of it and streams line by line into a QSaveFile.
 */
#include "mainwin/CaptionTranslation.h"

#include "model/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>

namespace {

constexpr qsizetype ExtensionLength = 4;

// The key is matched literally: LIKE's wildcards and the escape character lose their meaning.
QString likePattern(const QString &key)
{
    QString escaped;
    for (const QChar ch : key) {
        if (ch == u'%' || ch == u'_' || ch == u'\\') {
            escaped += u'\\';
        }
        escaped += ch;
    }
    // The key "50%" gives the pattern "%50\%%": only the outer two signs are wildcards.
    return u'%' + escaped + u'%';
}

// A function of its own, so that the database and query objects are destroyed on return;
// removeDatabase in the caller needs the connection to be out of use.
QString lookUp(const QString &connection, const QString &path, const QString &key)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    database.setDatabaseName(path);
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!database.open()) {
        return {};
    }
    QSqlQuery query(database);
    if (!query.prepare(QStringLiteral("SELECT BR FROM LANG WHERE EN LIKE ? ESCAPE '\\'"))) {
        return {};
    }
    query.addBindValue(likePattern(key));
    if (!query.exec() || !query.next()) {
        return {};
    }
    return query.value(0).toString();
}

// The first two fields without their first and last character.
QString unquotedLine(const QString &line)
{
    const QStringList pieces = line.split(u',');
    const QString first = pieces.value(0);
    const QString second = pieces.value(1);
    // The clamp to 0 keeps a missing or one-character field from handing mid a negative length.
    return first.trimmed().mid(1, std::max<qsizetype>(first.size() - 2, 0)) + u',' +
           second.mid(1, std::max<qsizetype>(second.size() - 2, 0));
}

bool skipped(const QString &line)
{
    const QString bare = line.trimmed();
    return bare.isEmpty() || bare == u"\"";
}

} // namespace

QString CaptionTranslation::CleanCaption(const QString &caption)
{
    if (caption.trimmed().isEmpty()) {
        return {};
    }
    // A colon wins even behind a parenthesis: "Total (all): 5" gives "Total (all)".
    qsizetype end = caption.indexOf(u':');
    if (end < 0) {
        end = caption.indexOf(u'(');
    }
    return end < 0 ? caption : caption.left(end);
}

QString CaptionTranslation::TranslateCaption(const QString &caption, const QString &databasePath)
{
    const QString key = CleanCaption(caption);
    if (key.isEmpty()) {
        return caption;
    }
    // A fresh name for each call, because addDatabase replaces a connection already registered
    // under the same name.
    const QString connection = QUuid::createUuid().toString();
    const QString found = lookUp(connection, databasePath, key);
    QSqlDatabase::removeDatabase(connection);
    return found.trimmed().isEmpty() ? caption : found;
}

QString CaptionTranslation::unquotedPath(const QString &inputPath)
{
    const QFileInfo input(inputPath);
    const QString name = input.fileName();
    // Four characters go, whatever they are: "lang.csv" becomes "lang_new.txt".
    return input.dir().filePath(name.left(std::max<qsizetype>(name.size() - ExtensionLength, 0)) +
                                QStringLiteral("_new.txt"));
}

bool CaptionTranslation::unquoteCsv(const QString &inputPath)
{
    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly)) {
        return false;
    }
    QSaveFile output(unquotedPath(inputPath));
    if (!WholeFile::open(output)) {
        return false;
    }
    while (!input.atEnd()) {
        QByteArray raw = input.readLine();
        // Both line-end characters are cut, so each written line ends in exactly one CR LF
        // whatever the input used.
        while (raw.endsWith('\n') || raw.endsWith('\r')) {
            raw.chop(1);
        }
        const QString line = QString::fromLatin1(raw);
        if (!skipped(line)) {
            output.write(unquotedLine(line).toLatin1() + "\r\n");
        }
    }
    return WholeFile::commit(output);
}
