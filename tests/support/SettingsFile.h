/*
 * Writes, reads and lists the values of the settings file that AppPaths names. store and read go
 * through the program's own XmlSettings, opened anew for each call, while stored parses the XML by
 * itself.
 */
#pragma once

#include "model/AppPaths.h"
#include "model/XmlSettings.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// The program folder's Setting.xml as the suites prepare and inspect it.
namespace SettingsFile {

inline bool store(const QString &section, const QString &key, const QString &value)
{
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    return settings.WriteValue(section, key, value);
}

inline QString read(const QString &section, const QString &key)
{
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    return settings.ReadValue(section, key);
}

// Every value of the file as "section/key=value", in file order.
inline QStringList stored()
{
    QFile file(AppPaths::settingsFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList values;
    QXmlStreamReader xml(&file);
    QString section;
    // readNextStartElement also returns false at an end tag, so the loop goes on until the
    // document ends or fails. On its result alone it would stop when the first section closes.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"section") {
            section = xml.attributes().value(QStringLiteral("name")).toString();
        } else if (xml.name() == u"key") {
            const QString key = xml.attributes().value(QStringLiteral("name")).toString();
            values << section + u'/' + key + u'=' + xml.readElementText();
        }
    }
    return values;
}

} // namespace SettingsFile
