/*
 * Builds an RTF document from coloured runs. The add methods append to the body at once and
 * collect the colours met; document only wraps the body in the header and the colour table, so it
 * can be called again after more runs. Colour numbers follow first use and do not change, which
 * keeps the switches already in the body valid.
 */
#include "mainwin/RtfWriter.h"

namespace {

constexpr quint32 RgbMask = 0x00FFFFFF;

// 0xFF8000 gives \red255\green128\blue0; with the semicolon closing the entry.
QByteArray colourEntry(quint32 rgb)
{
    return QByteArrayLiteral("\\red") + QByteArray::number((rgb >> 16) & 0xFF) +
           QByteArrayLiteral("\\green") + QByteArray::number((rgb >> 8) & 0xFF) +
           QByteArrayLiteral("\\blue") + QByteArray::number(rgb & 0xFF) + ';';
}

} // namespace

void RtfWriter::addRun(QStringView text, quint32 colour)
{
    if (text.isEmpty()) {
        return;
    }
    const int index = colourIndex(colour & RgbMask);
    // m_current starts at -1, so the first run writes its switch. The space ends the control word;
    // without it a digit opening the text would join the number.
    if (index != m_current) {
        m_current = index;
        m_body += QByteArrayLiteral("\\cf") + QByteArray::number(index) + ' ';
    }
    for (const QChar ch : text) {
        addCharacter(ch.unicode());
    }
}

void RtfWriter::addParagraphEnd()
{
    m_body += QByteArrayLiteral("\\par\r\n");
}

QByteArray RtfWriter::document() const
{
    QByteArray table = QByteArrayLiteral("{\\colortbl ;");
    for (const quint32 rgb : m_colours) {
        table += colourEntry(rgb);
    }
    table += '}';
    return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier "
                             "New;}}") +
           table + QByteArrayLiteral("\r\n\\f0\\fs18 ") + m_body + QByteArrayLiteral("}\r\n");
}

// Indexes count from 1: entry 0 of the table is the reader's default colour.
int RtfWriter::colourIndex(quint32 rgb)
{
    const qsizetype found = m_colours.indexOf(rgb);
    if (found >= 0) {
        return static_cast<int>(found) + 1;
    }
    m_colours.append(rgb);
    return static_cast<int>(m_colours.size());
}

void RtfWriter::addCharacter(char16_t ch)
{
    if (ch == u'\\' || ch == u'{' || ch == u'}') {
        m_body += '\\';
        m_body += static_cast<char>(ch);
    } else if (ch < 0x80) {
        m_body += static_cast<char>(ch);
    } else if (ch < 0x100) {
        m_body += QByteArrayLiteral("\\'") + QByteArray::number(ch, 16).rightJustified(2, '0');
    } else {
        // Beyond Latin-1: the code as a signed 16-bit number, "?" for readers without it.
        m_body += QByteArrayLiteral("\\u") + QByteArray::number(static_cast<qint16>(ch)) + '?';
    }
}
