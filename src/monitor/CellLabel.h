#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QWidget;

// A text or picture that its port cell paints itself, where a label widget of its own would
// cost a paint of its own. It keeps the label's look: the text at the left and centred in
// height (or at the top), clipped to its place, a picture at its top left. A setter that
// changes nothing repaints nothing; one that changes something repaints only the place.
class CellLabel
{
public:
    CellLabel(QWidget &owner, const QRect &geometry, const QString &text = {});

    QString text() const { return m_text; }
    void setText(const QString &text);
    void clear() { setText({}); }
    QFont font() const { return m_font; }
    void setBold(bool bold);
    // The colour set, or the owner's window text colour.
    QColor colour() const;
    void setColour(const QColor &wanted);
    // The tooltip set, or the whole text of a text cut short.
    QString toolTip() const;
    void setToolTip(const QString &tip) { m_toolTip = tip; }
    bool isHidden() const { return m_hidden; }
    void hide() { setVisible(false); }
    void setVisible(bool visible);
    QRect geometry() const { return m_geometry; }
    QPixmap pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap);
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    // A text wider than `width` pixels is cut short with an ellipsis, and its whole text
    // becomes the tooltip.
    void setElideWidth(int width);
    // The text as it is painted.
    QString shownText() const { return m_shown; }

    // Texts the label begins with that never change with the state, such as "Count:": the
    // cell's background picture holds the one shown, and the label paints the rest.
    void setCaptions(const QStringList &captions);
    bool hasCaptions() const { return !m_captions.isEmpty(); }
    // The index of the caption the background holds now, or -1 when it holds none.
    int bakedCaption() const;
    void paintCaption(QPainter &painter) const;
    void paint(QPainter &painter) const;

private:
    void changed();
    void paintText(QPainter &painter, const QRectF &place, const QString &text) const;

    QWidget &m_owner;
    QRect m_geometry;
    QString m_text;
    QString m_shown;
    // Invalid: the owner's window text colour.
    QColor m_colour;
    QFont m_font;
    bool m_hidden = false;
    QString m_toolTip;
    QPixmap m_pixmap;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int m_elideWidth = 0;
    QStringList m_captions;
    std::vector<qreal> m_captionWidths;
};
