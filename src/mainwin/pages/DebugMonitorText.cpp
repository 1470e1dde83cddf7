/*
 * Gathers coloured text runs and writes them into a read-only document in batches. Line ends are
 * counted when a run arrives, so the count already includes runs that still wait, while saving and
 * searching flush first to see the same text. Two CR flags are kept because the text received and
 * the text shown differ until a flush: one serves the count, the other the insertion.
 */
#include "mainwin/pages/DebugMonitorText.h"

#include "mainwin/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

DebugMonitorText::DebugMonitorText(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("txtBuf"));
    setReadOnly(true);
    // With undo on, the document would keep a history entry for the inserted text.
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette shades = palette();
    shades.setColor(QPalette::Base, Qt::black);
    shades.setColor(QPalette::Text, Qt::white);
    setPalette(shades);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    setFont(mono);
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(FlushInterval);
    connect(&m_flushTimer, &QTimer::timeout, this, &DebugMonitorText::flush);
}

void DebugMonitorText::appendRun(const QString &text, quint32 colour)
{
    if (text.isEmpty()) {
        return;
    }
    countLineEnds(text);
    m_pending.append({text, colour});
    // A running timer is not restarted, so a steady stream of runs cannot keep putting the flush
    // off.
    if (!m_flushTimer.isActive()) {
        m_flushTimer.start();
    }
}

void DebugMonitorText::clearAll()
{
    // Dropping the timer and the waiting runs keeps text from before the clear from turning up
    // after it.
    m_flushTimer.stop();
    m_pending.clear();
    clear();
    m_lineEnds = 0;
    m_empty = true;
    m_endsWithCr = false;
    m_shownEndsWithCr = false;
}

void DebugMonitorText::flush()
{
    m_flushTimer.stop();
    if (m_pending.isEmpty()) {
        return;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // One edit block makes the whole batch a single layout update.
    cursor.beginEditBlock();
    QTextCharFormat format;
    for (const Run &run : std::as_const(m_pending)) {
        format.setForeground(QColor::fromRgba(run.colour));
        // The CR before already ended the line: its LF must not end another one.
        const bool lfOfCrLf = m_shownEndsWithCr && run.text.front() == u'\n';
        cursor.insertText(lfOfCrLf ? run.text.mid(1) : run.text, format);
        m_shownEndsWithCr = run.text.back() == u'\r';
    }
    cursor.endEditBlock();
    m_pending.clear();
    ensureCursorVisible();
}

QString DebugMonitorText::plainTextCrLf()
{
    flush();
    return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QByteArray DebugMonitorText::richText()
{
    flush();
    RtfWriter writer;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            writer.addRun(part.text(), part.charFormat().foreground().color().rgba());
        }
        // The last block gets no paragraph end: "a\r\nb" is two blocks with one end between them.
        if (block.next().isValid()) {
            writer.addParagraphEnd();
        }
    }
    return writer.document();
}

int DebugMonitorText::findFrom(const QString &text, int position)
{
    flush();
    if (text.isEmpty()) {
        return -1;
    }
    const QTextCursor found = document()->find(text, position);
    if (found.isNull()) {
        return -1;
    }
    setTextCursor(found);
    return found.selectionStart();
}

// A CR LF may be split between two appends.
void DebugMonitorText::countLineEnds(const QString &text)
{
    m_lineEnds += static_cast<int>(text.count(QStringLiteral("\r\n")));
    // With "a\r" then "\nb", neither piece holds a whole CR LF; the pair is counted here, which
    // makes two lines.
    if (m_endsWithCr && text.front() == u'\n') {
        ++m_lineEnds;
    }
    m_endsWithCr = text.back() == u'\r';
    m_empty = false;
}
