/*
 * Draws one push button into an off-screen image from a ChamLook. render lays down the face
 * colour, then drawType picks the disabled, up or down drawing, which branches on the button type
 * to paint surface, caption, edges and focus mark. Pictures come last, and DrawCaption remembers
 * its mode so that the caption can be painted again over a picture that shares its place. Later
 * steps cover earlier ones, so their order matters. m_c and m_text are working copies that some
 * types change for a moment and then put back.
 */
#include "controls/buttons/ChamPainter.h"

#include "controls/buttons/OleColor.h"
#include "controls/buttons/PixelLine.h"
#include "controls/buttons/TransBlt.h"

#include <cmath>

namespace {

constexpr quint32 TextFrame = 0xCC9999;
constexpr quint32 DarkBlue = 0x733C00;
constexpr quint32 CornerBlue = 0x7B4D10;
constexpr int EffectStep = 40;
// Wrapping and mnemonic handling must match the flags CalcTextRects measures with, or the lines
// would break differently from the rectangle made for them.
constexpr int CaptionFlags =
    Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

// Blue is in the high byte of these values, so 0xCC9999 means red 0x99, green 0x99 and blue 0xCC.
QColor qc(quint32 bgr)
{
    return OleColor::toQColor(bgr);
}

} // namespace

QImage ChamPainter::render(const ChamLook &look)
{
    if (look.w <= 0 || look.h <= 0)
        return QImage();
    QImage image(look.w, look.h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    ChamPainter painter(look, image);
    // Type 11 starts from a transparent image, so whatever lies behind it can show around its
    // caption and picture.
    if (look.buttonType != 11)
        painter.fill(0, 0, look.w, look.h, painter.m_c.cFace);
    painter.drawType();
    return image;
}

ChamPainter::ChamPainter(const ChamLook &look, QImage &image)
    : m(look), m_c(look.colours), m_image(image), m_painter(&image), m_w(look.w), m_h(look.h),
      m_text(look.text)
{
    m_painter.setFont(look.font);
}

// Moves all three channels equally, where T moves blue in proportion to itself. Both halve the
// amount under softBevel, dropping the fraction: -9 becomes -4.
quint32 ChamPainter::S(quint32 colour, int amount) const
{
    return ChamColors::ShiftColor(colour, amount, false, m.softBevel);
}

quint32 ChamPainter::T(quint32 colour, int amount) const
{
    return ChamColors::ShiftColor(colour, amount, true, m.softBevel);
}

void ChamPainter::drawType()
{
    // Disabled outranks the pressed state. An enabled button in a state other than 0 or 2 gets no
    // more than the background from render.
    if (!m.enabled) {
        disabled();
        DrawPictures(2);
    } else if (m.state == 0) {
        up();
        DrawPictures(0);
    } else if (m.state == 2) {
        down();
        DrawPictures(1);
    }
}

void ChamPainter::up()
{
    // Type 6 is bevelled here but goes through downFlat when pressed, because down splits the
    // types one number lower.
    if (m.buttonType >= 7)
        upFlat();
    else
        upBevelled();
}

void ChamPainter::upBevelled()
{
    const int hoverMode = m.hover ? 1 : 0;
    switch (m.buttonType) {
    case 1:
        DrawCaption(hoverMode);
        // The offset of -1 pulls the bevel in by one pixel on all sides, which leaves the outer
        // ring free for the dark frame that follows.
        DrawFrame(m_c.cHighlight, m_c.cShadow, m_c.cHighlight, m_c.cShadow, -1);
        frame(0, 0, m_w, m_h, m_c.cDarkShadow);
        focus();
        break;
    case 2:
        DrawCaption(hoverMode);
        // A default button gives its outermost pixel to a dark ring, so the bevel moves in by one.
        // This needs showFocusRect but not the focus itself.
        if (m.showFocusRect && m.isDefault) {
            DrawFrame(m_c.cHighlight, m_c.cDarkShadow, m_c.cLight, m_c.cShadow, -1);
            focus();
            frame(0, 0, m_w, m_h, m_c.cDarkShadow);
        } else {
            DrawFrame(m_c.cHighlight, m_c.cDarkShadow, m_c.cLight, m_c.cShadow, 0);
        }
        break;
    case 3:
        upType3();
        break;
    case 4:
        fill(1, 1, m_w - 2, m_h - 2, m_c.cLight);
        DrawCaption(hoverMode);
        raisedEdge4();
        break;
    case 5:
        fill(1, 1, m_w - 1, m_h - 1, S(m_c.cFace, 12));
        DrawCaption(hoverMode);
        frame(1, 1, m_w - 1, m_h - 1, m_c.cHighlight);
        frame(0, 0, m_w - 1, m_h - 1, S(m_c.cShadow, -26));
        pixel(1, m_h - 2, S(m_c.cShadow, 26));
        pixel(m_w - 2, 1, S(m_c.cShadow, 26));
        textframe();
        break;
    case 6:
        DrawCaption(hoverMode);
        DrawFrame(S(m_c.cLight, 8), m_c.cShadow, S(m_c.cLight, 8), m_c.cShadow, 0);
        focus();
        break;
    default:
        break;
    }
}

void ChamPainter::upFlat()
{
    const int hoverMode = m.hover ? 1 : 0;
    switch (m.buttonType) {
    case 7:
    case 8:
        DrawCaption(hoverMode);
        // Type 7 keeps its thin edge at rest, while type 8 gets one on hover. The two zero colours
        // are not used, because a flat frame has no inner ring.
        if (m.buttonType == 7 || m.hover)
            DrawFrame(m_c.cHighlight, m_c.cShadow, 0, 0, 0, true);
        focus();
        break;
    case 9:
        if (m.hover)
            fill(1, 1, m_w, m_h, m_c.cSelectLight);
        DrawCaption(hoverMode);
        if (m.hover)
            frame(0, 0, m_w, m_h, m_c.cSelect);
        focus();
        break;
    case 11:
        DrawCaption(hoverMode);
        focus();
        break;
    case 12:
        DrawCaption(hoverMode);
        if (m.hover)
            DrawFrame(m_c.cHighlight, m_c.cDarkShadow, m_c.cLight, m_c.cShadow, 0);
        focus();
        break;
    case 13:
        // At rest the outline has the face colour and does not stand out; hovering reveals it. The
        // ellipse is filled, so it has to come before the caption.
        ellipse(m.hover ? m_c.cShadow : m_c.cFace, m_c.cFace);
        DrawCaption(hoverMode);
        break;
    case 14:
        upType14();
        break;
    default:
        break;
    }
}

void ChamPainter::down()
{
    if (m.buttonType >= 6)
        downFlat();
    else
        downBevelled();
}

void ChamPainter::downBevelled()
{
    switch (m.buttonType) {
    case 1:
        DrawCaption(2);
        // Highlight and shadow change places compared with the up state, which makes the same
        // bevel look sunken.
        DrawFrame(m_c.cShadow, m_c.cHighlight, m_c.cShadow, m_c.cHighlight, -1);
        frame(0, 0, m_w, m_h, m_c.cDarkShadow);
        focus();
        break;
    case 2:
        DrawCaption(2);
        if (m.showFocusRect && m.isDefault) {
            frame(0, 0, m_w, m_h, m_c.cDarkShadow);
            frame(1, 1, m_w - 2, m_h - 2, m_c.cShadow);
            focus();
        } else {
            DrawFrame(m_c.cDarkShadow, m_c.cHighlight, m_c.cShadow, m_c.cLight, 0);
        }
        break;
    case 3:
        downType3();
        break;
    case 4:
        downType4();
        break;
    case 5:
        downType5();
        break;
    default:
        break;
    }
}

void ChamPainter::downFlat()
{
    switch (m.buttonType) {
    case 6:
        DrawCaption(2);
        DrawFrame(m_c.cShadow, S(m_c.cLight, 8), m_c.cShadow, S(m_c.cLight, 8), 0);
        focus();
        break;
    case 7:
    case 8:
        DrawCaption(2);
        DrawFrame(m_c.cShadow, m_c.cHighlight, 0, 0, 0, true);
        focus();
        break;
    case 9:
        // In scheme 2 cSelectLight is the face colour itself, so it is darkened by 32. Otherwise
        // cSelect is blended by 128, less than the 176 of schemeTable, for a stronger tint: a
        // channel of 0 becomes 128, not 176.
        if (m.hover)
            fill(0, 0, m_w, m_h,
                 m.colorScheme == 2 ? S(m_c.cSelectLight, -32)
                                    : ChamColors::BlendColor(m_c.cSelect, 128));
        DrawCaption(2);
        frame(0, 0, m_w, m_h, m_c.cSelect);
        focus();
        break;
    case 11:
        DrawCaption(2);
        focus();
        break;
    case 12:
        DrawCaption(2);
        DrawFrame(m_c.cDarkShadow, m_c.cHighlight, m_c.cShadow, m_c.cLight, 0);
        focus();
        break;
    case 13:
        ellipse(m_c.cDarkShadow, S(m_c.cFace, -32));
        DrawCaption(2);
        break;
    case 14:
        fill(1, 1, m_w, m_h, S(m_c.cFace, -9));
        frame(0, 0, m_w, m_h, S(m_c.cShadow, -48));
        line(2, m_h - 2, m_w - 2, m_h - 2, m_c.cHighlight);
        line(m_w - 2, 2, m_w - 2, m_h - 1, m_c.cHighlight);
        DrawCaption(7);
        focus();
        break;
    default:
        break;
    }
}

void ChamPainter::disabled()
{
    switch (m.buttonType) {
    case 1:
        DrawCaption(3);
        DrawFrame(m_c.cHighlight, m_c.cShadow, m_c.cHighlight, m_c.cShadow, -1);
        frame(0, 0, m_w, m_h, m_c.cDarkShadow);
        break;
    case 2:
        DrawCaption(3);
        DrawFrame(m_c.cHighlight, m_c.cDarkShadow, m_c.cLight, m_c.cShadow, 0);
        break;
    case 3:
        // The disabled surface is one flat tone instead of a gradient. Caption, frame and corners
        // are tinted shifts of the same base, so they keep its hue.
        fill(0, 0, m_w, m_h, T(m_c.cGradientBase, -24));
        DrawCaption(5);
        frame(0, 0, m_w, m_h, T(m_c.cGradientBase, -84));
        corners(T(m_c.cGradientBase, -72));
        break;
    case 4:
        fill(1, 1, m_w - 2, m_h - 2, m_c.cLight);
        DrawCaption(3);
        raisedEdge4();
        break;
    case 5:
        DrawCaption(4);
        frame(0, 0, m_w, m_h, m_c.cShadow);
        break;
    case 6:
        DrawCaption(4);
        DrawFrame(S(m_c.cLight, 8), m_c.cShadow, S(m_c.cLight, 8), m_c.cShadow, 0);
        break;
    case 7:
        DrawCaption(3);
        DrawFrame(m_c.cHighlight, m_c.cShadow, 0, 0, 0, true);
        break;
    case 9:
        DrawCaption(4);
        break;
    case 8:
    case 11:
    case 12:
    case 13:
        DrawCaption(3);
        break;
    case 14:
        gradient(58.0f, false, m_c.cHighlight, false);
        edge14();
        DrawCaption(6);
        break;
    default:
        break;
    }
}

// Rows 1 to H in base shifted by -steps / H * y, rounded, halves to even.
void ChamPainter::gradient(float steps, bool tinted, quint32 base, bool upsideDown)
{
    // The shift is spread over the height: 25 steps on 50 rows give 0.5 a row, so row 10 is
    // shifted by -5. In the normal direction row 0 is not reached, and the callers cover it with a
    // frame afterwards. Upside down, y = m_h lands on row 0 and makes the top the darkest. render
    // rejects a height of zero, so the division is defined.
    const float k = steps / float(m_h);
    for (int y = 1; y <= m_h; ++y) {
        const int n = int(std::nearbyint(-k * float(y)));
        const quint32 colour = tinted ? T(base, n) : S(base, n);
        const int row = upsideDown ? m_h - y : y;
        line(0, row, m_w, row, colour);
    }
}

void ChamPainter::upType3()
{
    gradient(25.0f, true, m_c.cGradientBase, false);
    DrawCaption(m.hover ? 1 : 0);
    frame(0, 0, m_w, m_h, DarkBlue);
    corners(CornerBlue);
    // Hover outranks the focus and default marks. This type shows focus through coloured lines and
    // has no dotted or separate focus rectangle of its own.
    if (m.hover)
        hoverLines3();
    else if (m.showFocusRect && (m.focus || m.isDefault))
        focusLines3();
    else
        plainLines3();
}

void ChamPainter::hoverLines3()
{
    // The frame covers rows 2 to m_h - 3. The lines add rows 1 and m_h - 2 and recolour the
    // frame's top row, so they must come after it.
    frame(1, 2, m_w - 2, m_h - 4, 0x31B2FF);
    line(2, m_h - 2, m_w - 2, m_h - 2, 0x0096E7);
    line(2, 1, m_w - 2, 1, 0xCEF3FF);
    line(1, 2, m_w - 1, 2, 0x8CDBFF);
    line(2, 3, 2, m_h - 3, 0x6BCBFF);
    line(m_w - 3, 3, m_w - 3, m_h - 3, 0x6BCBFF);
}

void ChamPainter::focusLines3()
{
    // The geometry is that of hoverLines3 in other colours, so a change to one set of coordinates
    // belongs in both.
    frame(1, 2, m_w - 2, m_h - 4, 0xE7AE8C);
    line(2, m_h - 2, m_w - 2, m_h - 2, 0xEF826B);
    line(2, 1, m_w - 2, 1, 0xFFE7CE);
    line(1, 2, m_w - 1, 2, 0xF7D7BD);
    line(2, 3, 2, m_h - 3, 0xF0D1B5);
    line(m_w - 3, 3, m_w - 3, m_h - 3, 0xF0D1B5);
}

void ChamPainter::plainLines3()
{
    // The shades start from the gradient's base, not from the row beneath. At the bottom and right
    // the outer line is darker than the one inside it (-48 against -32, -36 against -24), while
    // the top is lighter, which rounds the surface.
    const quint32 g = m_c.cGradientBase;
    line(2, m_h - 2, m_w - 2, m_h - 2, T(g, -48));
    line(1, m_h - 3, m_w - 2, m_h - 3, T(g, -32));
    line(m_w - 2, 2, m_w - 2, m_h - 2, T(g, -36));
    line(m_w - 3, 3, m_w - 3, m_h - 3, T(g, -24));
    line(2, 1, m_w - 2, 1, T(g, 16));
    line(1, 2, m_w - 2, 2, T(g, 10));
    line(1, 2, 1, m_h - 2, T(g, -5));
    line(2, 3, 2, m_h - 3, T(g, -10));
}

void ChamPainter::downType3()
{
    // The pressed surface starts 32 darker and its gradient runs from bottom to top, so the top is
    // darkest. The edge lines turn round as well: lighter at the bottom, darker at the top and
    // left.
    const quint32 b = T(m_c.cGradientBase, -32);
    gradient(25.0f, true, b, true);
    DrawCaption(2);
    frame(0, 0, m_w, m_h, DarkBlue);
    corners(CornerBlue);
    line(2, m_h - 2, m_w - 2, m_h - 2, T(b, 16));
    line(1, m_h - 3, m_w - 2, m_h - 3, T(b, 10));
    line(m_w - 2, 2, m_w - 2, m_h - 2, T(b, 5));
    line(m_w - 3, 3, m_w - 3, m_h - 3, m_c.cGradientBase);
    line(2, 1, m_w - 2, 1, T(b, -32));
    line(1, 2, m_w - 2, 2, T(b, -24));
    line(1, 2, 1, m_h - 2, T(b, -32));
    line(2, 2, 2, m_h - 2, T(b, -22));
}

// The up and disabled states share this edge. Highlight goes to the top and left, face colour and
// shadow to the right and bottom, and the single pixels thicken the inner corners.
void ChamPainter::raisedEdge4()
{
    frame(0, 0, m_w, m_h, m_c.cDarkShadow);
    corners(m_c.cDarkShadow);
    line(1, 2, 2, 0, m_c.cFace);
    line(3, 2, m_w - 3, 2, m_c.cHighlight);
    line(2, 2, 2, m_h - 3, m_c.cHighlight);
    pixel(3, 3, m_c.cHighlight);
    line(m_w - 3, 1, m_w - 3, m_h - 3, m_c.cFace);
    line(1, m_h - 3, m_w - 3, m_h - 3, m_c.cFace);
    pixel(m_w - 4, m_h - 4, m_c.cFace);
    line(m_w - 2, 2, m_w - 2, m_h - 2, m_c.cShadow);
    line(2, m_h - 2, m_w - 2, m_h - 2, m_c.cShadow);
    pixel(m_w - 3, m_h - 3, m_c.cShadow);
}

void ChamPainter::downType4()
{
    const quint32 s = m_c.cShadow;
    fill(1, 1, m_w - 2, m_h - 2, S(s, -16));
    // captionEffect takes cGradientBase as the background of type 4, so it must equal the pressed
    // fill while the caption is drawn. The line after the caption sets it back with the shift of
    // 48 that SetColors uses.
    m_c.cGradientBase = S(s, -16);
    DrawCaption(2);
    m_c.cGradientBase = S(m_c.cFace, 48);
    frame(0, 0, m_w, m_h, m_c.cDarkShadow);
    // Both dark frames run round all four sides. The lines further down repaint the right and
    // bottom in lighter shades, so moving them above the frames would lose the sunken look.
    frame(1, 1, m_w - 2, m_h - 2, S(s, -64));
    frame(2, 2, m_w - 4, m_h - 4, S(s, -32));
    pixel(2, 2, S(s, -64));
    pixel(3, 3, S(s, -32));
    corners(m_c.cDarkShadow);
    line(m_w - 3, 1, m_w - 3, m_h - 3, s);
    line(1, m_h - 3, m_w - 2, m_h - 3, s);
    pixel(m_w - 4, m_h - 4, s);
    line(m_w - 2, 3, m_w - 2, m_h - 2, S(s, -16));
    line(3, m_h - 2, m_w - 2, m_h - 2, S(s, -16));
    line(m_w - 2, m_h - 3, m_w - 4, m_h - 1, S(s, -32));
    pixel(2, m_h - 2, S(s, -32));
    pixel(m_w - 2, 2, S(s, -32));
}

void ChamPainter::downType5()
{
    fill(1, 1, m_w - 2, m_h - 2, S(m_c.cShadow, 16));
    frame(0, 0, m_w - 1, m_h - 1, S(m_c.cShadow, -26));
    line(m_w - 1, 1, m_w - 1, m_h, m_c.cHighlight);
    line(1, m_h - 1, m_w - 1, m_h - 1, m_c.cHighlight);
    // The text is drawn here and not through DrawCaption, so it stays in the up rectangle and gets
    // no special effect. DrawPictures keeps this type's picture in place on a press too.
    m_painter.setPen(qc(m_c.cTextOver));
    m_painter.drawText(m_text.textRect, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                       m.caption);
    textframe();
}

void ChamPainter::upType14()
{
    if (m.hover)
        fill(0, 0, m_w, m_h, m_c.cLight);
    else
        gradient(58.0f, false, m_c.cHighlight, false);
    if (m.isDefault) {
        // Bold text is wider and may wrap elsewhere, so the caption is measured again before it is
        // drawn with this font.
        QFont bold = m.font;
        bold.setBold(true);
        ChamLayout::Input in{m_w,
                             m_h,
                             m.caption,
                             bold,
                             m.picturePosition,
                             m.picWidth,
                             m.picHeight,
                             !m.pictureNormal.isNull()};
        m_text = ChamLayout::CalcTextRects(in, m.text);
        m_painter.setFont(bold);
    }
    DrawCaption(m.hover ? 1 : 0);
    // Font and layout go back before DrawPictures reads the picture's place from m_text. The
    // picture therefore stays where the normal font puts it, even on a default button.
    m_painter.setFont(m.font);
    m_text = m.text;
    edge14();
    focus();
}

void ChamPainter::edge14()
{
    // With the highlight bars the edge is four pixels thick at the top and left but two at the
    // right and bottom. The uneven margins of ChamLayout::focusRect for type 14 leave two pixels
    // free on every side.
    frame(0, 0, m_w, m_h, S(m_c.cShadow, -50));
    frame(1, 1, m_w - 2, m_h - 2, S(m_c.cFace, -9));
    fill(2, 2, m_w - 4, 2, m_c.cHighlight);
    fill(2, 4, 2, m_h - 6, m_c.cHighlight);
}

void ChamPainter::DrawCaption(int mode)
{
    m_lastCaptionMode = mode;
    const QRect &up = m_text.textRect;
    const QRect &down = m_text.textRectDown;
    switch (mode) {
    case 0:
    case 1:
        captionEffect(up);
        text(up, mode == 0 ? m_c.cText : m_c.cTextOver);
        break;
    case 2:
        captionEffect(down);
        // A pressed type 4 is filled from the shadow colour, so its text takes the light colour to
        // stand out.
        text(down, m.buttonType == 4 ? m_c.cLight : m_c.cTextOver);
        break;
    case 3:
        // The light copy, one pixel to the lower right, goes first and the darker text covers most
        // of it, leaving an etched rim. In reverse order the light copy would cut into the text.
        text(down, m_c.cHighlight);
        text(up, m_c.cShadow);
        break;
    case 4:
        text(up, m_c.cShadow);
        break;
    case 5:
        text(up, T(m_c.cGradientBase, -104));
        break;
    case 6:
        text(down, m_c.cHighlight);
        text(up, m_c.cFace);
        break;
    case 7:
        text(down, S(m_c.cShadow, -50));
        text(up, m_c.cHighlight);
        break;
    default:
        break;
    }
}

void ChamPainter::captionEffect(const QRect &rect)
{
    if (m.specialEffect < 1 || m.specialEffect > 3)
        return;
    // The effect is made of shades of the surface behind the caption, so the base follows that
    // surface: the gradient's colour for types 3, 4 and 14, the selection tint for a hovered type
    // 9. In scheme 2 that tint equals the face, so cFace serves.
    quint32 base = m_c.cFace;
    if (m.buttonType == 3 || m.buttonType == 4 || m.buttonType == 14)
        base = m_c.cGradientBase;
    else if (m.buttonType == 9 && m.hover && m.state == 0 && m.colorScheme != 2)
        base = m_c.cSelectLight;
    // Effects 1 and 3 put a darker copy at the lower right, effect 2 a lighter one. Without
    // softBevel, effect 1 on a channel of 192 gives 152 there and 232 at the upper left; effect 3
    // leaves out the second copy.
    const int k = m.specialEffect == 2 ? EffectStep : -EffectStep;
    text(rect.translated(1, 1), S(base, k));
    if (m.specialEffect != 3)
        text(rect.translated(-1, -1), S(base, -k));
}

void ChamPainter::DrawPictures(int mode)
{
    // The normal picture is the condition for the rest: without it the over picture is not drawn
    // either.
    if (m.pictureNormal.isNull())
        return;
    const ButtonPicture &normal = m.pictureNormal;
    const ButtonPicture &over = m.pictureOver;
    const int type = m.buttonType;
    // A hovered type 9 seems to lift: the picture moves one pixel up and left, and a copy given
    // the shadow colour lies two pixels from it at the lower right.
    if (mode == 0 && m.hover && type == 9) {
        pictureEffect(-1, normal);
        blit(normal, {1, 1}, m_c.cShadow, false, false, false);
        blit(normal, {-1, -1}, -1, false, false, false);
    } else if (mode == 0 && m.hover) {
        const ButtonPicture &shown = over.isNull() ? normal : over;
        pictureEffect(0, shown);
        blit(shown, {0, 0}, -1, false, false, false);
    } else if (mode == 0) {
        pictureEffect(0, normal);
        // Greyscale takes precedence: type 9 asks for blending only when greyscale is off.
        blit(normal, {0, 0}, -1, false, m.useGreyscale, !m.useGreyscale && type == 9);
    } else if (mode == 1 && !over.isNull() && type != 9) {
        // A press shows the over picture if there is one, moved by one pixel together with the
        // caption. Type 5 does not move, and type 9 keeps its normal picture in the last pressed
        // branch.
        blit(over, type == 5 ? QPoint(0, 0) : QPoint(1, 1), -1, false, false, false);
    } else if (mode == 1 && type != 5 && type != 9) {
        pictureEffect(1, normal);
        blit(normal, {1, 1}, -1, false, false, false);
    } else if (mode == 1) {
        pictureEffect(0, normal);
        blit(normal, {0, 0}, -1, false, false, false);
    } else if (mode == 2 && type == 3) {
        blit(normal, {1, 1}, -1, false, true, false);
    } else if (mode == 2 && (type == 5 || type == 6 || type == 9)) {
        blit(normal, {0, 0}, type == 9 ? S(m_c.cShadow, 13) : m_c.cShadow, true, false, false);
    } else if (mode == 2) {
        // This is the etched pair of caption mode 3 applied to the picture, and the highlight has
        // to go first here as well.
        blit(normal, {1, 1}, m_c.cHighlight, true, false, false);
        blit(normal, {0, 0}, m_c.cShadow, true, false, false);
    }
    if (m.picturePosition == 4)
        DrawCaption(m_lastCaptionMode);
}

void ChamPainter::pictureEffect(int offset, const ButtonPicture &picture)
{
    if (m.specialEffect < 1 || m.specialEffect > 3)
        return;
    // The offset has two roles. It moves the copies along with the picture, and -1 also marks the
    // hovered type 9, whose surface is the selection tint. With -1 the copies land at (0, 0) and
    // (-2, -2), on either side of the picture at (-1, -1).
    quint32 base = m_c.cFace;
    if (m.buttonType == 3)
        base = m_c.cGradientBase;
    else if (offset == -1 && m.colorScheme != 2)
        base = m_c.cSelectLight;
    const int k = m.specialEffect == 2 ? EffectStep : -EffectStep;
    blit(picture, {1 + offset, 1 + offset}, S(base, k), false, false, false);
    if (m.specialEffect != 3)
        blit(picture, {-1 + offset, -1 + offset}, S(base, -k), false, false, false);
}

void ChamPainter::blit(const ButtonPicture &picture, QPoint at, qint64 brush, bool darkOnly,
                       bool grey, bool blend)
{
    const QRect area(m_text.picX + at.x(), m_text.picY + at.y(), m.picWidth, m.picHeight);
    // Only the part inside the image is composed. A picture 16 wide at x = -3 leaves 13 visible
    // columns, and part then starts at column 3 of the picture.
    const QRect visible = area & m_image.rect();
    if (visible.isEmpty())
        return;
    const QRect part = visible.translated(-area.topLeft());
    // An icon is drawn at the layout size over the mask colour, so its empty areas carry the same
    // colour that is passed as maskColour below. A bitmap is copied unscaled.
    const QRgb maskRgb = OleColor::toQColor(m_c.cMask).rgb();
    const QImage source = picture.isIcon()
                              ? picture.image(QSize(m.picWidth, m.picHeight), maskRgb).copy(part)
                              : picture.bitmap().copy(part);
    TransBlt::Options options;
    // The mask is a 64-bit value so that -1, for no mask, cannot be mistaken for a colour.
    options.maskColour = m.useMaskColor ? qint64(m_c.cMask) : -1;
    options.brush = brush;
    options.darkOnly = darkOnly;
    options.greyscale = grey;
    options.blend = blend;
    // The backdrop is copied from the image as painted so far, so surface and earlier copies must
    // be in place before this call.
    m_painter.drawImage(visible.topLeft(),
                        TransBlt::compose(m_image.copy(visible), source, options));
}

void ChamPainter::fill(int x, int y, int w, int h, quint32 colour)
{
    // On small buttons callers pass sizes such as m_h - 6 that reach zero or less; those are
    // skipped.
    if (w > 0 && h > 0)
        m_painter.fillRect(x, y, w, h, qc(colour));
}

void ChamPainter::frame(int x, int y, int w, int h, quint32 colour)
{
    if (w <= 0 || h <= 0)
        return;
    const QColor c = qc(colour);
    m_painter.fillRect(x, y, w, 1, c);
    // The far edges lie at h - 1 and w - 1, so the frame stays within its w by h area, and a size
    // of 1 by 1 gives a single pixel.
    m_painter.fillRect(x, y + h - 1, w, 1, c);
    m_painter.fillRect(x, y, 1, h, c);
    m_painter.fillRect(x + w - 1, y, 1, h, c);
}

void ChamPainter::line(int x1, int y1, int x2, int y2, quint32 colour)
{
    PixelLine::draw(m_painter, {x1, y1}, {x2, y2}, qc(colour));
}

void ChamPainter::pixel(int x, int y, quint32 colour)
{
    PixelLine::pixel(m_painter, x, y, qc(colour));
}

// These points lie one step in from each corner. For types 3 and 4 MakeRegion cuts away the pixels
// around them, so they become the rounded corners of the outline.
void ChamPainter::corners(quint32 colour)
{
    pixel(1, 1, colour);
    pixel(1, m_h - 2, colour);
    pixel(m_w - 2, 1, colour);
    pixel(m_w - 2, m_h - 2, colour);
}

void ChamPainter::DrawFrame(quint32 c1, quint32 c2, quint32 c3, quint32 c4, int offset, bool flat)
{
    // A negative offset moves all four sides inwards: with a button of 100 by 30 and -1, the ring
    // runs from 1 to 98 across and 1 to 28 down. With 0 it lies on the button's edge.
    const int a = std::abs(offset);
    const int r = m_w - 1 + offset;
    const int b = m_h - 1 + offset;
    line(a, b, a, a, c1);
    line(a, a, r, a, c1);
    line(r, a, r, b, c2);
    line(r, b, a - 1, b, c2);
    if (flat)
        return;
    // The second ring lies one pixel further in, with c3 at the left and top and c4 at the right
    // and bottom.
    line(a + 1, b - 1, a + 1, a + 1, c3);
    line(a + 1, a + 1, r - 1, a + 1, c3);
    line(r - 1, a + 1, r - 1, b - 1, c4);
    line(r - 1, b - 1, a, b - 1, c4);
}

void ChamPainter::ellipse(quint32 outline, quint32 inside)
{
    QPen pen(qc(outline));
    // A pen of width 2 reaches one pixel to each side of its path. The path is inset by one, so
    // the outline just touches the image's edge and is not cut off.
    pen.setWidth(2);
    m_painter.setPen(pen);
    m_painter.setBrush(qc(inside));
    m_painter.drawEllipse(QRectF(1, 1, m_w - 2, m_h - 2));
    // The brush stays set on the shared painter, so it is cleared to keep later shapes from being
    // filled.
    m_painter.setBrush(Qt::NoBrush);
}

void ChamPainter::focus()
{
    if (m.showFocusRect && m.focus)
        PixelLine::focusRect(m_painter, m_image, m.focusRect);
}

void ChamPainter::textframe()
{
    // Type 5 marks focus around its caption instead of along the button's edge. The frame is 2
    // pixels wider on each side and 1 higher at top and bottom, so text of 40 by 14 gets a frame
    // of 44 by 16.
    if (m.focus && m.showFocusRect)
        frame(m_text.textRect.left() - 2, m_text.textRect.top() - 1, m_text.textRect.width() + 4,
              m_text.textRect.height() + 2, TextFrame);
}

void ChamPainter::text(const QRect &rect, quint32 colour)
{
    if (m.caption.isEmpty())
        return;
    m_painter.setPen(qc(colour));
    // Top alignment suffices because the rectangle already has the measured height and place;
    // horizontal centring matters for the shorter lines of a wrapped caption.
    m_painter.drawText(rect, CaptionFlags, m.caption);
}
