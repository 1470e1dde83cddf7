#pragma once

#include "controls/buttons/HButtonLook.h"

#include <QImage>
#include <QPainter>

#include <array>

// Paints the self-painted button for one look: the outline's own fill, the painter of the
// ButtonStyle (face, picture, caption, edge rings, focus) and the outline frame of shaped
// buttons. Colours are 0x00BBGGRR values; -1 in a colour table means "not drawn".
class HButtonPainter
{
public:
    static QImage render(const HButtonLook &look);

private:
    using Colours = std::array<int, 13>;
    static constexpr int None = -1;

    HButtonPainter(const HButtonLook &look, QImage &image);

    void paintOutlineFill();
    void paintStyle();
    void paintFrame();

    using EdgeTable = void (HButtonPainter::*)(Colours &);
    // The steps the styles share; `table` fills the edge colours for shapes 0 to 3.
    void paintCommon(EdgeTable table);
    void style0Table(Colours &c);
    void style1Table(Colours &c);
    void style4Table(Colours &c);
    void style6Table(Colours &c);
    void PaintStyle2();
    void PaintStyle3();
    void PaintStyle5();
    void PaintStyle7();
    void style7Edges(Colours &c, int state, quint32 f);
    void style2Edges(Colours &c, int state, quint32 b);
    void tail(Colours &c);

    int PrepareFace();
    void PaintFace(quint32 face, int gradient, int hover);
    void faceFill(quint32 fill, quint32 face, int gradient, int hover);
    void FillGradient(quint32 first, quint32 second, int mode);
    void DrawEdges(const Colours &c);
    void DrawFocus(int colour, bool solid, bool captionFrame);
    QRect captionFrame() const;
    void solidOutline(const QRect &rect, quint32 colour);
    void DrawCaption(quint32 face, int colour, bool pushed, bool skipGrey,
                     int hoverForeOverride = None);
    void captionEffect(const QRect &box, quint32 face, int flags, const QString &text);
    void DrawPicture(QRect rect);
    void disabledPicture(const QRect &rect);

    void fill(const QRect &rect, quint32 colour);
    void frameRegion(const QRegion &region, quint32 colour);
    void text(const QRect &box, int flags, const QString &text, quint32 colour);
    void clipTo(bool inset1);
    void noClip();

    const HButtonLook &m;
    QImage &m_image;
    QPainter m_painter;
    int m_w;
    int m_h;
    // The face state of the edge tables: 0 normal, 1 default, 2 pushed, 3 checked or hot.
    int m_state = 0;
    // 0 nothing shown, 1 shown, 2 or more shown with the outline frame.
    int m_drawState = 0;
    int m_frameColour = 0;
};
