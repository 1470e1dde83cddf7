#pragma once

#include <QList>
#include <QString>

#include <utility>

// The settings store: text values by section and key in one small XML file,
//   <settings><section name="IPConfig"><key name="Auto">1</key></section></settings>
// It keeps no copy of the file: every read looks at the file as it is now, and every write
// re-reads it, changes one value and replaces the file atomically, so several instances open on
// the same file never lose each other's writes. A missing file, section or key reads as an empty
// text, and reading never creates the file. A file that is not a settings file reads as empty;
// the next write keeps it aside as "<name>.bad" (replacing an older one) and starts afresh.
class XmlSettings
{
public:
    // Remembers the full path of the file; the file itself is not touched.
    bool Open(const QString &path);
    QString ReadValue(const QString &section, const QString &key) const;
    using KeyValue = std::pair<QString, QString>;

    // False (with a warning) when the file cannot be read or saved; the old file then stays.
    bool WriteValue(const QString &section, const QString &key, const QString &value);
    // The values of several keys of one section in one save: the file holds all of them or,
    // when the save fails, none.
    bool WriteValues(const QString &section, const QList<KeyValue> &values);

private:
    QString m_path;
};
