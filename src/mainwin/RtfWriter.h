#pragma once

#include <QByteArray>
#include <QList>
#include <QStringView>
#include <QtGlobal>

// Writes coloured text as a rich-text document: one colour table, a colour switch
// for every run whose colour differs from the one before, a paragraph mark for each
// line end. Backslash and braces are escaped; characters above 127 are written as
// their code (Latin-1 ones as \'hh), so the document itself is plain ASCII.
class RtfWriter
{
public:
    // colour: 0xAARRGGBB; the alpha byte is ignored.
    void addRun(QStringView text, quint32 colour);
    void addParagraphEnd();
    QByteArray document() const;

private:
    int colourIndex(quint32 rgb);
    void addCharacter(char16_t ch);

    QList<quint32> m_colours;
    QByteArray m_body;
    int m_current = -1;
};
