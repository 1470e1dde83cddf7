/*
 * Works out once per change what a label shows and where, so that painting only has to draw it.
 * The setters store their value and call changed(), which shortens the text, looks for a caption
 * held by the background, places the remaining text and asks for a repaint. paintCaption() and
 * paint() draw the two parts of the text, and both depend on the caption index chosen there.
 */
#include "monitor/CellLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>
#include <QWidget>

CellLabel::CellLabel(const QWidget &owner, Repaint repaint, const QRect &geometry,
                     const QString &text)
    : m_owner(owner), m_repaint(std::move(repaint)), m_geometry(geometry), m_text(text)
{
    m_painted.setTextFormat(Qt::PlainText);
    m_painted.setPerformanceHint(QStaticText::AggressiveCaching);
    setFont(owner.font());
    changed();
}

void CellLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    changed();
}

void CellLabel::setBold(bool bold)
{
    if (bold == m_font.bold())
        return;
    QFont font = m_font;
    font.setBold(bold);
    setFont(font);
    changed();
}

// Only measures and prepares; the caller must follow with changed() to place the text by the new
// line height.
void CellLabel::setFont(const QFont &font)
{
    m_font = font;
    m_lineHeight = QFontMetricsF(font).height();
    m_painted.prepare(QTransform(), font);
}

void CellLabel::setColour(const QColor &wanted)
{
    // Compares with the colour in effect: asking for the owner's own colour while none is set
    // stores nothing, so the label goes on following the owner's palette. An invalid colour
    // returns it to that state.
    if (wanted == colour())
        return;
    m_colour = wanted;
    changed();
}

QString CellLabel::toolTip() const
{
    return m_toolTip.isEmpty() && m_shown != m_text ? m_text : m_toolTip;
}

void CellLabel::setVisible(bool visible)
{
    // The two flags are opposites, so unequal values mean that the label is already in the wanted
    // state.
    if (visible != m_hidden)
        return;
    m_hidden = !visible;
    changed();
}

void CellLabel::setPixmap(const QPixmap &pixmap)
{
    // The key identifies the pixmap's data, not its look: an equal picture loaded separately
    // counts as a change.
    if (pixmap.cacheKey() == m_pixmap.cacheKey())
        return;
    m_pixmap = pixmap;
    changed();
}

void CellLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    changed();
}

void CellLabel::setElideWidth(int width)
{
    m_elideWidth = width;
    changed();
}

void CellLabel::setCaptions(const QStringList &captions)
{
    m_captions = captions;
    const QFontMetricsF metrics(m_font);
    m_captionWidths.clear();
    for (const QString &caption : captions)
        m_captionWidths.push_back(metrics.horizontalAdvance(caption));
    changed();
}

int CellLabel::findCaption() const
{
    // A caption is baked only in the plain look. Hidden, bold or specially coloured labels get -1,
    // and paint() then draws the whole text itself.
    if (m_hidden || m_font.bold() || colour() != m_owner.palette().color(QPalette::WindowText))
        return -1;
    for (int index = 0; index < m_captions.size(); ++index) {
        // The first match wins, so a caption that begins with another one must stand before it in
        // the list.
        if (m_text.startsWith(m_captions[index]))
            return index;
    }
    return -1;
}

// As a plain-text label paints it.
void CellLabel::paintCaption(QPainter &painter) const
{
    if (m_baked < 0)
        return;
    painter.setFont(m_font);
    painter.setPen(colour());
    painter.drawText(m_geometry, int(m_alignment) | Qt::TextForceLeftToRight, m_captions[m_baked]);
}

void CellLabel::paint(QPainter &painter) const
{
    if (m_hidden)
        return;
    if (!m_pixmap.isNull())
        painter.drawPixmap(m_geometry.topLeft(), m_pixmap);
    if (m_painted.text().isEmpty())
        return;
    if (painter.font() != m_font)
        painter.setFont(m_font);
    painter.setPen(colour());
    // Clipping needs a saved painter state, so it is done only for a text that passes the right
    // edge.
    const bool tooLong =
        m_textAt.x() + m_painted.size().width() > m_geometry.x() + m_geometry.width();
    if (!tooLong) {
        painter.drawStaticText(m_textAt, m_painted);
        return;
    }
    painter.save();
    painter.setClipRect(m_geometry, Qt::IntersectClip);
    painter.drawStaticText(m_textAt, m_painted);
    painter.restore();
}

void CellLabel::changed()
{
    m_shown = m_elideWidth > 0
                  ? QFontMetricsF(m_font).elidedText(m_text, Qt::ElideRight, m_elideWidth)
                  : m_text;
    m_baked = findCaption();
    const qreal captionWidth = m_baked < 0 ? 0 : m_captionWidths[std::size_t(m_baked)];
    // With the caption "Count:" the text "Count: 12" leaves " 12", which starts one caption width
    // further right.
    const QString painted = m_baked < 0 ? m_shown : m_text.mid(m_captions[m_baked].size());
    if (painted != m_painted.text())
        m_painted.setText(painted);
    // Where a painter's aligned one-line text starts in height.
    const qreal room = m_geometry.height() - m_lineHeight;
    // A place 20 high with a line of 14 leaves a room of 6: centred text starts 3 down, bottom
    // text 6 down.
    const qreal top = m_alignment & Qt::AlignVCenter  ? room / 2
                      : m_alignment & Qt::AlignBottom ? room
                                                      : 0;
    m_textAt = QPointF(m_geometry.left() + captionWidth, m_geometry.top() + top);
    m_repaint(m_geometry);
}

QColor CellLabel::colour() const
{
    return m_colour.isValid() ? m_colour : m_owner.palette().color(QPalette::WindowText);
}
