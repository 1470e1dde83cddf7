#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QTimer>

// The debug page's monitor text. Appended runs are gathered and reach the widget at
// most every 50 ms, so a flood of echoed lines does not redraw for every one; every
// read of the text takes in what is gathered first. The line count runs along with
// the appends: the pieces of the text split at CR LF, 0 when it is empty.
class DebugMonitorText : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int FlushInterval = 50;

    explicit DebugMonitorText(QWidget *parent);

    // colour: 0xAARRGGBB.
    void appendRun(const QString &text, quint32 colour);
    int lineCount() const { return m_empty ? 0 : m_lineEnds + 1; }
    void clearAll();
    // The gathered runs go into the widget now.
    void flush();

    // The text with CR LF line ends.
    QString plainTextCrLf();
    QByteArray richText();
    // Finds text from the position on, ignoring letter case, and selects it; -1 when
    // there is none.
    int findFrom(const QString &text, int position);

private:
    struct Run
    {
        QString text;
        quint32 colour;
    };

    void countLineEnds(const QString &text);

    QList<Run> m_pending;
    QTimer m_flushTimer;
    int m_lineEnds = 0;
    bool m_empty = true;
    bool m_endsWithCr = false;
    bool m_shownEndsWithCr = false;
};
