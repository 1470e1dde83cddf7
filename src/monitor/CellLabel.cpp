#include "monitor/CellLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

CellLabel::CellLabel(QWidget &owner, const QRect &geometry, const QString &text)
    : m_owner(owner), m_geometry(geometry), m_text(text), m_shown(text), m_font(owner.font())
{}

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
    m_font.setBold(bold);
    changed();
}

void CellLabel::setColour(const QColor &wanted)
{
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
    if (visible != m_hidden)
        return;
    m_hidden = !visible;
    changed();
}

void CellLabel::setPixmap(const QPixmap &pixmap)
{
    if (pixmap.cacheKey() == m_pixmap.cacheKey())
        return;
    m_pixmap = pixmap;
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

int CellLabel::bakedCaption() const
{
    if (m_hidden || m_font.bold() || colour() != m_owner.palette().color(QPalette::WindowText))
        return -1;
    for (int index = 0; index < m_captions.size(); ++index) {
        if (m_text.startsWith(m_captions[index]))
            return index;
    }
    return -1;
}

void CellLabel::paintCaption(QPainter &painter) const
{
    const int baked = bakedCaption();
    if (baked >= 0)
        paintText(painter, m_geometry, m_captions[baked]);
}

void CellLabel::paint(QPainter &painter) const
{
    if (m_hidden)
        return;
    if (!m_pixmap.isNull())
        painter.drawPixmap(m_geometry.topLeft(), m_pixmap);
    const int baked = bakedCaption();
    if (baked < 0) {
        paintText(painter, m_geometry, m_shown);
        return;
    }
    const QString rest = m_text.mid(m_captions[baked].size());
    paintText(painter, QRectF(m_geometry).adjusted(m_captionWidths[std::size_t(baked)], 0, 0, 0),
              rest);
}

void CellLabel::changed()
{
    m_shown = m_elideWidth > 0
                  ? QFontMetricsF(m_font).elidedText(m_text, Qt::ElideRight, m_elideWidth)
                  : m_text;
    m_owner.update(m_geometry);
}

// As a plain-text label paints: clipped to its place, in the font and colour set.
void CellLabel::paintText(QPainter &painter, const QRectF &place, const QString &text) const
{
    if (text.isEmpty())
        return;
    if (painter.font() != m_font)
        painter.setFont(m_font);
    painter.setPen(colour());
    painter.drawText(place, int(m_alignment) | Qt::TextForceLeftToRight, text);
}

QColor CellLabel::colour() const
{
    return m_colour.isValid() ? m_colour : m_owner.palette().color(QPalette::WindowText);
}
