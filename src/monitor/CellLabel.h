#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPainter;
class QWidget;

// A text or picture that its port cell paints itself, where a label widget of its own would
// cost a paint of its own. It keeps the label's look: the text at the left and centred in
// height (or at the top), clipped to its place, a picture at its top left. A setter that
// changes nothing asks for no repaint; one that changes something asks for its place only.
class CellLabel
{
public:
    using Repaint = std::function<void(const QRect &place)>;

    // The owner gives the font and colours; repaint is asked for the places that changed.
    CellLabel(const QWidget &owner, Repaint repaint, const QRect &geometry,
              const QString &text = {});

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
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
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
    int bakedCaption() const { return m_baked; }
    void paintCaption(QPainter &painter) const;
    void paint(QPainter &painter) const;

private:
    // Works out what is painted where, and asks for the place to be repainted.
    void changed();
    int findCaption() const;
    void setFont(const QFont &font);

    const QWidget &m_owner;
    Repaint m_repaint;
    QRect m_geometry;
    QString m_text;
    QString m_shown;
    // Invalid: the owner's window text colour.
    QColor m_colour;
    QFont m_font;
    qreal m_lineHeight = 0;
    bool m_hidden = false;
    QString m_toolTip;
    QPixmap m_pixmap;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int m_elideWidth = 0;
    QStringList m_captions;
    std::vector<qreal> m_captionWidths;
    int m_baked = -1;
    // The text painted over the background and where it starts. It is laid out when it is
    // first painted, not at every change, so a flood of changes costs no text layout.
    QStaticText m_painted;
    QPointF m_textAt;
};
