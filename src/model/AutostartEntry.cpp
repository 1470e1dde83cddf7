/*
 * Keeps a desktop entry for the running executable in the user's autostart folder. The entry is
 * built in memory, the name passing through the string escapes and the executable path through
 * execValue, which also quotes it. Writing, testing and removing all locate the file through
 * path(), so the application name must be set beforehand and stay the same between calls.
 */
#include "model/AutostartEntry.h"

#include "model/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Inside a quoted argument these four must be escaped with a backslash.
QString quotedArgument(const QString &text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

// The escapes of a string value, applied to the whole value after the quoting.
QString stringValue(const QString &text)
{
    QString value;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        default:
            value += c;
        }
    }
    return value;
}

} // namespace

QString AutostartEntry::path()
{
    const QDir config(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return config.filePath(QStringLiteral("autostart/") + QCoreApplication::applicationName() +
                           QStringLiteral(".desktop"));
}

bool AutostartEntry::exists()
{
    return QFileInfo::exists(path());
}

bool AutostartEntry::write()
{
    const QString file = path();
    // QSaveFile does not create folders, and a user may have no autostart folder yet.
    if (!QDir().mkpath(QFileInfo(file).path()))
        return false;
    const QString name = QCoreApplication::applicationName();
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=") +
                          stringValue(name) + QStringLiteral("\nExec=") +
                          execValue(QCoreApplication::applicationFilePath()) + u'\n';
    const QByteArray bytes = entry.toUtf8();
    QSaveFile saved(file);
    // The commit is reached only after a full write; otherwise the destructor of saved drops the
    // temporary file and the old entry stays.
    return saved.open(QIODevice::WriteOnly) && saved.write(bytes) == bytes.size() &&
           WholeFile::commit(saved);
}

bool AutostartEntry::remove()
{
    return !exists() || QFile::remove(path());
}

QString AutostartEntry::execValue(const QString &program)
{
    QString argument = quotedArgument(program);
    // The order matters: /opt/a$b%c is first quoted as "/opt/a\$b%c", then the percent sign is
    // doubled, and last the string escape doubles the backslash, giving "/opt/a\\$b%%c".
    argument.replace(u'%', QStringLiteral("%%"));
    return stringValue(argument);
}
