#include "model/XmlSettings.h"

#include "model/WholeFile.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

struct Entry
{
    QString name;
    QString value;
};

struct Section
{
    QString name;
    QList<Entry> keys;
};

using Document = QList<Section>;

enum class FileState
{
    Missing,
    Read,
    Unreadable,
    Damaged
};

struct Loaded
{
    FileState state = FileState::Missing;
    Document document;
};

const QString rootTag = QStringLiteral("settings");
const QString sectionTag = QStringLiteral("section");
const QString keyTag = QStringLiteral("key");
const QString nameAttribute = QStringLiteral("name");

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// XML 1.0 cannot hold NUL, the C0 controls other than TAB, LF and CR, U+FFFE, U+FFFF or a lone
// surrogate: written out they would make the whole file unreadable. They carry no meaning in a
// setting, so they are dropped on the way to the file and the value read back lacks them. Names
// pass the same rule on reading too, so a name holding one still finds its own value.
QString xmlSafe(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            safe += c;
            safe += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        const bool control = u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r';
        if (!control && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF)
            safe += c;
    }
    return safe;
}

Section readSection(QXmlStreamReader &reader)
{
    Section section{reader.attributes().value(nameAttribute).toString(), {}};
    while (reader.readNextStartElement()) {
        if (reader.name() == keyTag) {
            const QString name = reader.attributes().value(nameAttribute).toString();
            const QString value =
                reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            section.keys.append({name, value});
        } else {
            reader.skipCurrentElement();
        }
    }
    return section;
}

// Elements other than sections and keys are skipped (and not written back): the file is ours.
bool parse(const QByteArray &bytes, Document &document)
{
    QXmlStreamReader reader(bytes);
    if (!reader.readNextStartElement() || reader.name() != rootTag)
        return false;
    while (reader.readNextStartElement()) {
        if (reader.name() == sectionTag)
            document.append(readSection(reader));
        else
            reader.skipCurrentElement();
    }
    // Read on to the end, so that anything after the root element counts as damage as well.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

Loaded load(const QString &path)
{
    Loaded loaded;
    if (!QFileInfo::exists(path))
        return loaded;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Settings: cannot read %s: %s", qUtf8Printable(shownPath(path)),
                 qUtf8Printable(file.errorString()));
        loaded.state = FileState::Unreadable;
        return loaded;
    }
    if (!parse(file.readAll(), loaded.document)) {
        qWarning("Settings: %s is damaged and reads as empty", qUtf8Printable(shownPath(path)));
        loaded.document.clear();
        loaded.state = FileState::Damaged;
        return loaded;
    }
    loaded.state = FileState::Read;
    return loaded;
}

const Section *findSection(const Document &document, const QString &name)
{
    for (const Section &section : document) {
        if (section.name == name)
            return &section;
    }
    return nullptr;
}

void setValue(Document &document, const QString &sectionName, const QString &keyName,
              const QString &value)
{
    auto section = std::find_if(document.begin(), document.end(),
                                [&](const Section &s) { return s.name == sectionName; });
    if (section == document.end())
        section = document.insert(document.end(), Section{sectionName, {}});
    for (Entry &entry : section->keys) {
        if (entry.name == keyName) {
            entry.value = value;
            return;
        }
    }
    section->keys.append({keyName, value});
}

// A raw CR in element text comes back as LF (XML end-of-line handling), so every CR goes out as
// a character reference.
void writeText(QXmlStreamWriter &writer, const QString &text)
{
    const QStringList pieces = xmlSafe(text).split(u'\r');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        writer.writeCharacters(pieces.at(i));
    }
}

QByteArray serialize(const Document &document)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(rootTag);
    for (const Section &section : document) {
        writer.writeStartElement(sectionTag);
        writer.writeAttribute(nameAttribute, xmlSafe(section.name));
        for (const Entry &entry : section.keys) {
            writer.writeStartElement(keyTag);
            writer.writeAttribute(nameAttribute, xmlSafe(entry.name));
            writeText(writer, entry.value);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return bytes;
}

bool moveAside(const QString &path)
{
    const QString bad = path + QStringLiteral(".bad");
    QFile::remove(bad); // only the latest damaged file is kept
    if (QFile::rename(path, bad)) {
        qWarning("Settings: damaged %s kept as %s", qUtf8Printable(shownPath(path)),
                 qUtf8Printable(shownPath(bad)));
        return true;
    }
    qWarning("Settings: cannot move damaged %s aside", qUtf8Printable(shownPath(path)));
    return false;
}

bool save(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (WholeFile::open(file) && file.write(bytes) == bytes.size() && WholeFile::commit(file))
        return true;
    qWarning("Settings: cannot save %s: %s", qUtf8Printable(shownPath(path)),
             qUtf8Printable(file.errorString()));
    return false;
}

} // namespace

bool XmlSettings::Open(const QString &path)
{
    m_path = path;
    return !path.isEmpty();
}

QString XmlSettings::ReadValue(const QString &section, const QString &key) const
{
    if (m_path.isEmpty())
        return {};
    const Loaded loaded = load(m_path);
    const Section *found = findSection(loaded.document, xmlSafe(section));
    if (!found)
        return {};
    const QString keyName = xmlSafe(key);
    for (const Entry &entry : found->keys) {
        if (entry.name == keyName)
            return entry.value;
    }
    return {};
}

bool XmlSettings::WriteValue(const QString &section, const QString &key, const QString &value)
{
    return WriteValues(section, {{key, value}});
}

bool XmlSettings::WriteValues(const QString &section, const QList<KeyValue> &values)
{
    if (m_path.isEmpty())
        return false;
    Loaded loaded = load(m_path);
    // Saving over a file we could not read would throw away every other value in it.
    if (loaded.state == FileState::Unreadable)
        return false;
    if (loaded.state == FileState::Damaged && !moveAside(m_path))
        return false;
    for (const KeyValue &value : values)
        setValue(loaded.document, xmlSafe(section), xmlSafe(value.first), value.second);
    return save(m_path, serialize(loaded.document));
}
