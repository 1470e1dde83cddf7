/*
 * Paints the button into a fresh image in three passes: the outer fill, the style's own drawing
 * and the closing frame. Each style first prepares the clip and fills the face, then draws picture
 * and caption, edges and focus mark on top. Face preparation leaves a clip, a draw state and a
 * button state in members; the edge tables read and may change the button state, and the closing
 * frame depends on the draw state and frame colour. This makes the order of the passes part of the
 * contract. Colours travel as int where a negative value means none.
 */
#include "controls/buttons/HButtonPainter.h"

#include "controls/buttons/OleColor.h"
#include "controls/buttons/PixelLine.h"

#include <cmath>

namespace {

using HButtonColor::shifted;
using OleColor::Black;
using OleColor::Grey;
using OleColor::White;

constexpr quint32 LightGrey = OleColor::rgb(233, 233, 233);
// Hex literals have blue in the high byte and red in the low one: 0x0096E7 below is red 231, green
// 150, blue 0.
constexpr quint32 Lavender = 0xCC9999;
constexpr quint32 DarkBlue = 0x733C00;
constexpr quint32 DefaultBlue = 0xEF826B;
constexpr quint32 HoverOrange = 0x0096E7;
constexpr quint32 RopBrush = 0x80;
constexpr int MinBandRatio = 4;
constexpr int DarkCopyStep = 40;

QColor qc(quint32 bgr)
{
    return OleColor::toQColor(bgr);
}

int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

// Values other than 1 and 2 align left. The mnemonic flag makes a single ampersand underline the
// character after it instead of being drawn.
int alignFlags(int captionAlign)
{
    const int h = captionAlign == 1   ? Qt::AlignRight
                  : captionAlign == 2 ? Qt::AlignHCenter
                                      : Qt::AlignLeft;
    return h | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

// The prefix is matched in any letter case and its five characters are removed: "stat>Off" becomes
// "Off" with stat set. DrawCaption uses the flag only to choose how a disabled caption is drawn.
QString withoutStat(const QString &caption, bool &stat)
{
    stat = caption.startsWith(QStringLiteral("STAT>"), Qt::CaseInsensitive);
    return stat ? caption.mid(5) : caption;
}

} // namespace

QImage HButtonPainter::render(const HButtonLook &look)
{
    // Negative sizes are raised to 0, and a size with a zero side gives a null image, which is
    // returned before a painter is opened on it.
    QImage image(look.size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::black);
    HButtonPainter painter(look, image);
    painter.paintOutlineFill();
    painter.paintStyle();
    painter.paintFrame();
    return image;
}

HButtonPainter::HButtonPainter(const HButtonLook &look, QImage &image)
    : m(look), m_image(image), m_painter(&image), m_w(image.width()), m_h(image.height())
{
    m_painter.setFont(look.font);
}

// Runs without a clip, before the face. For shapes whose face is later clipped to an inset, what
// is painted here stays visible as the rim. Style 5 gets no rim here for shapes 4 to 6, because
// PrepareFace adds one only when the button is hovered, pushed or has its value set.
void HButtonPainter::paintOutlineFill()
{
    const int shape = m.shape;
    if ((shape == 4 || shape == 5) && m.style != 5)
        FillGradient(White, Grey, 3);
    else if (shape == 6 && m.style != 5)
        frameRegion(m.outline.region, Black);
    else if (shape == 7)
        frameRegion(m.outline.region, m.backColor);
    else if (shape == 8)
        FillGradient(White, Grey, 3);
}

void HButtonPainter::paintStyle()
{
    switch (m.style) {
    case 0:
        paintCommon(&HButtonPainter::style0Table);
        break;
    case 1:
        paintCommon(&HButtonPainter::style1Table);
        break;
    case 2:
        PaintStyle2();
        break;
    case 3:
        PaintStyle3();
        break;
    case 4:
        paintCommon(&HButtonPainter::style4Table);
        break;
    case 5:
        PaintStyle5();
        break;
    case 6:
        paintCommon(&HButtonPainter::style6Table);
        break;
    case 7:
        PaintStyle7();
        break;
    default:
        break;
    }
}

// Each row fills two neighbouring slots and the column is the state: 0 at rest, 1 default, 2
// pushed, 3 checked. The slots run inner ring 1 to 4, middle ring 5 to 8, outer ring 9 to 12, each
// in the order left, top, right, bottom, so a pair is left and top or right and bottom. A pushed
// button keeps just the middle right and bottom lines besides its outer ring.
void HButtonPainter::style0Table(Colours &c)
{
    const bool checked = m.checked();
    if (checked)
        m_state = 3;
    const std::array<std::array<int, 4>, 4> rows{{
        {None, int(LightGrey), None, None},
        {None, int(Grey), None, None},
        {int(LightGrey), int(White), None, None},
        {int(Grey), int(Black), int(Grey), int(LightGrey)},
    }};
    for (std::size_t k = 0; k < 4; ++k)
        c[2 * k + 1] = c[2 * k + 2] = rows[k][std::size_t(m_state)];
    c[9] = c[10] = int(checked || m.defaultFlag ? Black : White);
    c[11] = c[12] = int(checked ? White : Black);
}

void HButtonPainter::style1Table(Colours &c)
{
    // Rest and default share state 1 here, as this style has one raised look; state 2 swaps light
    // and dark so that the edges look sunken.
    m_state = m.checked() ? 2 : std::max(m_state, 1);
    const int light = int(m_state == 2 ? Grey : White);
    const int dark = int(m_state == 2 ? White : Grey);
    c[1] = c[2] = c[5] = c[6] = light;
    c[3] = c[4] = c[7] = c[8] = dark;
    c[9] = c[10] = c[11] = c[12] = int(Black);
}

// Only the outer ring is coloured; slots 1 to 8 stay None and DrawEdges skips them.
void HButtonPainter::style4Table(Colours &c)
{
    m_state = m.checked() ? 2 : std::max(m_state, 1);
    c[9] = c[10] = int(m_state == 1 ? White : Grey);
    c[11] = c[12] = int(m_state == 1 ? Grey : White);
}

void HButtonPainter::style6Table(Colours &c)
{
    // Replaces the state from PaintFace, so the default flag has no effect on these edges. State 0
    // is raised and state 1 swaps the two colours. The light shade is 0xDF + 8 = 0xE7 in each
    // channel.
    m_state = (m.checked() || m.pushed()) ? 1 : 0;
    const int light = int(shifted(0xDFDFDF, 8));
    const int a = m_state == 0 ? light : int(Grey);
    const int b = m_state == 0 ? int(Grey) : light;
    c[5] = c[6] = c[9] = c[10] = a;
    c[7] = c[8] = c[11] = c[12] = b;
}

// The table runs after PaintFace because it starts from the state set there. Edges come after the
// picture and caption, so these cannot cover them. Only shapes 0 to 3 have edges; for the others
// the colours stay None until tail.
void HButtonPainter::paintCommon(EdgeTable table)
{
    const quint32 f = m.mode != 0 && m.value ? m.cache.checkedFace : m.cache.face;
    PaintFace(f, int(m.gradientColor), int(m.cache.hoverFace));
    if (m_drawState == 0)
        return;
    const int c = !m.enabled && m.mode > 0 ? int(Grey) : None;
    DrawCaption(f, c, m.value, m.mode > 0);
    Colours colours;
    colours.fill(None);
    if (m.shape >= 0 && m.shape <= 3) {
        (this->*table)(colours);
        DrawEdges(colours);
    }
    tail(colours);
    // For shape 0 without a check the focus colour may stay None, which DrawFocus turns into
    // black.
    int focus = c;
    if (m.shape >= 0 && m.shape <= 3) {
        if (m.checked())
            focus = int(Black);
        else if (m.shape >= 1)
            focus = int(shifted(f, -48));
    }
    DrawFocus(focus, m.value, false);
}

// Decides whether paintFrame has work left. Draw state 1 makes it return at once, which also keeps
// it from using a frame colour that is still None for shapes 4 and 5. Shape 6 gets its black frame
// only while hovered or pushed, shapes 7 and up keep the draw state from PrepareFace.
void HButtonPainter::tail(Colours &c)
{
    if (m.shape < 6 || (m.shape == 6 && !m.hover && !m.pushed()))
        m_drawState = 1;
    else
        c[12] = int(Black);
    m_frameColour = c[12];
}

// Keeps two colours apart: f is the face as filled, b the base for the edge shades, so in mode 0 a
// pushed or disabled face changes while its edges are still derived from the normal face.
void HButtonPainter::PaintStyle2()
{
    quint32 b = m.cache.face;
    quint32 f = b;
    if (m.mode > 0) {
        b = m.value ? m.cache.checkedFace : m.cache.face;
        f = b;
    } else if (m.pushed() && m.gradientMode == 0) {
        f = m.cache.edge;
    } else if (!m.enabled) {
        f = shifted(b, -24, true);
    }
    // The gradient colour gets the same shift of 48 with proportional blue that the colour cache
    // gives this style's face, so both ends of the gradient are lightened alike.
    const int gradient = m.shape >= 7          ? int(Black)
                         : m.gradientMode != 0 ? int(shifted(m.gradientColor, 48, true))
                                               : int(f);
    PaintFace(f, gradient, int(m.cache.hoverFace));
    if (m_drawState == 0)
        return;
    DrawCaption(f, m.enabled ? int(Black) : int(shifted(f, -104, true)), m.value, true);
    // These shapes have no edge rings, so the state shows in the colour that paintFrame uses
    // later. Hover wins over the default flag, and with neither no frame is drawn.
    if (m.shape < 0 || m.shape > 3) {
        if (m.defaultFlag && !m.hover)
            m_frameColour = int(DefaultBlue);
        else if (m.hover)
            m_frameColour = int(HoverOrange);
        else
            m_drawState = 1;
        return;
    }
    Colours c;
    c.fill(None);
    style2Edges(c, m_state, b);
}

// Works on its own copy of the state. The columns are 0 at rest, 1 default, 2 pushed or checked
// and 3 hovered; the rows are slots 1 to 8. A disabled button skips the table and gets just the
// outer ring.
void HButtonPainter::style2Edges(Colours &c, int state, quint32 b)
{
    quint32 outline = DarkBlue;
    if (!m.enabled) {
        outline = shifted(b, -84, true);
    } else {
        if (m.checked())
            state = m.defaultFlag ? 1 : 2;
        // Hover replaces even the checked look, and the default look falls back to rest when the
        // focus mark is switched off. The checked test must come first, since it may set state 1
        // itself.
        if (m.hot && !m.pressed)
            state = 3;
        else if (state == 1 && !m.showFocusRect)
            state = 0;
        const auto s = [b](int n) { return int(shifted(b, n, true)); };
        const std::array<std::array<int, 4>, 8> rows{{
            {s(-10), 0xF0D1B5, s(-22), 0x6BCBFF},
            {s(10), 0xF7D7BD, s(-24), 0x8CDBFF},
            {s(-24), 0xF0D1B5, int(b), 0x6BCBFF},
            {s(-32), 0xE7AE8C, s(10), 0x31B2FF},
            {s(-5), 0xE7AE8C, s(-32), 0x31B2FF},
            {s(16), 0xFFDFBF, s(-32), 0xA6E9FF},
            {s(-36), 0xE7AE8C, s(5), 0x31B2FF},
            {s(-48), 0xEF826B, s(16), 0x0096E7},
        }};
        for (std::size_t k = 0; k < 8; ++k)
            c[k + 1] = rows[k][std::size_t(state)];
    }
    c[9] = c[10] = c[11] = c[12] = int(outline);
    DrawEdges(c);
    const QColor o = qc(outline);
    // On an upright side the pixels diagonally inside the two corners take the outline colour,
    // which softens the corner. A slanted side has no such corner and is left alone.
    if (m.outline.bodyLeft == 0) {
        PixelLine::pixel(m_painter, 1, m_h - 2, o);
        PixelLine::pixel(m_painter, 1, 1, o);
    }
    if (m.outline.bodyRight == m_w) {
        PixelLine::pixel(m_painter, m_w - 2, m_h - 2, o);
        PixelLine::pixel(m_painter, m_w - 2, 1, o);
    }
}

// The caption is not moved when this style is pressed, so the face colour and the middle ring
// carry the pushed state.
void HButtonPainter::PaintStyle3()
{
    quint32 f = m.cache.face;
    if (m.mode == 0 && m.pushed())
        f = m.cache.edge;
    else if (m.mode > 0 && m.value)
        f = m.cache.checkedFace;
    PaintFace(f, int(m.gradientColor), int(m.cache.hoverFace));
    if (m_drawState == 0)
        return;
    DrawCaption(f, int(m.enabled ? Grey : shifted(Grey, -16)), false, true);
    Colours c;
    c.fill(None);
    if (m.shape >= 0 && m.shape <= 3) {
        const int d = int(shifted(Grey, -26));
        // The two inner rings take the face colour and disappear into it, leaving a plain outline.
        if (!m.enabled && m.mode == 0) {
            for (std::size_t k = 1; k <= 8; ++k)
                c[k] = int(f);
            c[9] = c[10] = c[11] = c[12] = d;
        } else {
            int state = m_state;
            // In modes above 0 the edges follow value and held instead of the mouse state: 3 is
            // raised and 2 sunken. The two differ only in the upper left of the middle ring, which
            // is white when raised and face-coloured when sunken.
            if (m.mode > 0)
                state = !m.value && !m.held ? 3 : 2;
            state = std::max(state, 1);
            c[5] = c[6] = state == 2 ? int(f) : int(White);
            c[7] = c[8] = c[9] = c[10] = d;
            c[11] = c[12] = int(White);
        }
        DrawEdges(c);
    }
    tail(c);
    DrawFocus(int(Lavender), true, true);
}

// At rest this style is flat: without hot or value the table stays None and DrawEdges draws
// nothing. Once active, one outer ring appears, light at the upper left when raised and reversed
// when pushed or checked.
void HButtonPainter::PaintStyle5()
{
    const quint32 f = m.mode != 0 && m.value ? m.cache.checkedFace : m.cache.face;
    PaintFace(f, int(m.gradientColor), int(m.cache.hoverFace));
    if (m_drawState == 0)
        return;
    const int c = !m.enabled && m.mode > 0 ? int(Grey) : None;
    DrawCaption(f, c, m.value, m.mode > 0);
    const bool plain = m.shape > 0 && !(m.mode != 0 && m.value);
    const int focus = plain ? int(shifted(m.containerColour, -32)) : int(Black);
    Colours colours;
    colours.fill(None);
    if (m.shape >= 0 && m.shape <= 3) {
        if (m.hot || m.value) {
            const int state = m.checked() ? 2 : std::max(m_state, 1);
            colours[9] = colours[10] = int(state == 1 ? White : Grey);
            colours[11] = colours[12] = int(state == 1 ? Grey : White);
        }
        DrawEdges(colours);
    }
    tail(colours);
    DrawFocus(focus, m.value, false);
}

void HButtonPainter::PaintStyle7()
{
    quint32 f = m.cache.face;
    if (m.mode == 0 && m.pushed())
        f = m.cache.edge;
    else if (m.mode > 0 && m.value)
        f = m.cache.checkedFace;
    int gradient = int(f);
    // With a gradient the pushed face goes back to the normal one, so pressing does not change the
    // gradient's starting colour. The shift of 31 matches the one the colour cache applies to this
    // style's face.
    if (m.gradientMode != 0 && !m.value) {
        gradient = int(shifted(m.gradientColor, 31));
        if (m.pushed())
            f = m.cache.face;
    }
    PaintFace(f, gradient, int(m.cache.hoverFace));
    if (m_drawState == 0)
        return;
    int c = None;
    // A pushed or set button writes its caption in the normal face colour, because its own face
    // has changed to another one. A disabled button in mode 0 without value keeps None, which
    // makes DrawCaption use the white and grey pair.
    if ((m.pushed() && m.mode == 0) || m.value)
        c = !m.enabled && m.value ? int(shifted(f, -32, true)) : int(m.cache.face);
    else if (!m.enabled && m.mode > 0)
        c = int(Grey);
    else if (m.enabled)
        c = int(m.foreColor);
    // Passing c as the hover colour keeps the caption from changing under the mouse when both fore
    // colours were set alike or the value is on.
    const bool swap = m.foreIsHoverFore || m.value;
    DrawCaption(f, c, m.value, m.mode > 0, swap ? c : None);
    Colours colours;
    colours.fill(None);
    // A button that is held without its value set is checked but uses state 0, so it keeps the
    // raised edges.
    if (m.shape >= 0 && m.shape <= 3)
        style7Edges(colours, m.checked() ? (m.value ? 2 : 0) : m_state, f);
    tail(colours);
    DrawFocus(swap ? int(m.hoverForeColor) : None, m.value, true);
}

void HButtonPainter::style7Edges(Colours &c, int state, quint32 f)
{
    if (state != 2) {
        c[1] = c[2] = int(White);
        c[3] = c[4] = int(f);
        c[5] = c[6] = int(shifted(f, 31, true));
        c[7] = c[8] = int(shifted(f, -64, true));
    } else {
        const quint32 b = m.gradientMode == 0 ? Grey : m.cache.face;
        // The corner pixels further down use f as well, so it has to follow the sunken base
        // colour.
        f = b;
        c[1] = c[2] = int(shifted(b, -32));
        c[3] = c[4] = int(b);
        c[5] = c[6] = int(shifted(b, -64));
        c[7] = c[8] = int(shifted(b, -16));
    }
    c[9] = c[10] = c[11] = c[12] = int(Black);
    DrawEdges(c);
    const auto px = [this](int x, int y, quint32 colour) {
        PixelLine::pixel(m_painter, x, y, qc(colour));
    };
    // Corner pixels are placed after the rings, since they replace parts of them. Slots 1, 5 and 7
    // were set in both branches above, so the casts never see None.
    if (m.outline.bodyLeft == 0) {
        px(3, 3, quint32(c[1]));
        px(1, m_h - 3, f);
        px(2, 2, quint32(c[5]));
        px(1, m_h - 2, Black);
        px(1, 1, Black);
    }
    if (m.outline.bodyRight == m_w) {
        px(m_w - 4, m_h - 4, f);
        px(m_w - 3, 1, f);
        px(m_w - 3, m_h - 3, quint32(c[7]));
        px(m_w - 2, m_h - 2, Black);
        px(m_w - 2, 1, Black);
    }
}

// Each call replaces the previous clip instead of narrowing it. Outlines without insets are drawn
// unclipped.
void HButtonPainter::clipTo(bool inset1)
{
    if (!m.outline.hasInsets) {
        noClip();
        return;
    }
    m_painter.setClipRegion(inset1 ? m.outline.inset1 : m.outline.inset2);
}

void HButtonPainter::noClip()
{
    m_painter.setClipping(false);
}

// Draws the rims around the face and leaves the clip for everything that follows up to paintFrame.
// The result becomes the draw state: 1 means no closing frame, 3 and 4 allow one.
int HButtonPainter::PrepareFace()
{
    int code = 1;
    if (m.style == 5 && !m.hover && !m.pushed() && !m.value) {
        noClip();
        return code;
    }
    noClip();
    const bool roundFrame = m.shape == 6 || m.shape == 7;
    // This light-to-dark rim gives style 5 its outline once it is active. The pushed branch below
    // may still draw over the part within the first inset.
    if (m.style == 5 && (m.value || !roundFrame)) {
        FillGradient(White, Grey, 3);
        clipTo(false);
        code = 4;
    }
    // The reversed gradient is limited to the first inset and the face to the second, so the ring
    // between them shows dark above light and looks sunken.
    if ((m.pushed() || m.value) && !roundFrame) {
        clipTo(true);
        FillGradient(Grey, White, 3);
        clipTo(false);
        return 4;
    }
    if (!roundFrame) {
        clipTo(true);
        return 3;
    }
    if (m.shape == 7 || m.hover) {
        // A clip to the second inset may still be set from above and would cut off the ring at the
        // region's border.
        noClip();
        frameRegion(m.outline.region, m.shape == 7 ? m.backColor : Black);
        clipTo(true);
        return 3;
    }
    return code;
}

// Must run before the edges, since it sets the state that the tables start from. Pushed takes
// precedence over the default flag. A negative hover colour falls back to the face.
void HButtonPainter::PaintFace(quint32 face, int gradient, int hover)
{
    m_drawState = PrepareFace();
    if (m_drawState == 0)
        return;
    m_state = m.pushed() ? 2 : m.defaultFlag ? 1 : 0;
    if (hover < 0)
        hover = int(face);
    // In mode 0 the hover colour gives way while the button is pushed; in modes 1 and 2 it gives
    // way once the value is set.
    const bool hoverFill =
        m.hover && ((!m.pushed() && m.mode == 0) || (!m.value && (m.mode == 1 || m.mode == 2)));
    faceFill(hoverFill ? quint32(hover) : face, face, gradient, hover);
}

// Gets both the fill, which may be the hover colour, and the plain face, because a gradient always
// starts from the face.
void HButtonPainter::faceFill(quint32 fill, quint32 face, int gradient, int hover)
{
    if (m.gradientMode != 0 && !m.value && m.shape < 7) {
        // Hover replaces the gradient with a flat colour only if that colour was set differently
        // from the gradient colour; otherwise the gradient stays under the mouse.
        if (m.hover && !m.pushed() && !m.gradientIsHoverBack)
            this->fill(QRect(0, 0, m_w, m_h), quint32(hover));
        else
            FillGradient(face, gradient < 0 ? face : quint32(gradient), m.gradientMode);
        return;
    }
    if (m.style == 2 && (m.enabled || m.mode == 1 || m.mode == 2)) {
        for (int y = 0; y <= m_h && m_h > 0; ++y) {
            // The face darkens row by row down to -25 at the bottom. For a height of 50, row 25
            // gives -12.5, which rounds to -12.
            const int amount = roundHalfEven(-25.0 * y / m_h);
            this->fill(QRect(0, y, m_w, 1), shifted(fill, amount, true));
        }
        return;
    }
    this->fill(QRect(0, 0, m_w, m_h), fill);
}

// Modes 3 and 4 run from top to bottom, the others from left to right; odd modes go from first to
// second and even ones back.
void HButtonPainter::FillGradient(quint32 first, quint32 second, int mode)
{
    const bool vertical = mode == 3 || mode == 4;
    const int size = vertical ? m_h : m_w;
    if (size <= 0)
        return;
    const int screen = vertical ? m.screen.height() : m.screen.width();
    // Sizes above a quarter of the screen use bands of two pixels to halve the fills. On a 1920
    // pixel wide screen a width of 500 gives 1920 / 500 = 3 and so 250 bands, while a width of 400
    // gives 4 and single-pixel bands.
    const int thickness = screen / size < MinBandRatio ? 2 : 1;
    const int count = size / thickness;
    const QList<quint32> steps = HButtonColor::GradientColors(count, first, second);
    const bool forward = mode % 2 == 1;
    for (int i = 0; i < count; ++i) {
        const quint32 colour = steps[forward ? i : count - 1 - i];
        const QRect band = vertical ? QRect(0, i * thickness, m_w, thickness)
                                    : QRect(i * thickness, 0, thickness, m_h);
        fill(band, colour);
    }
}

// Builds three nested rings of five points each: 0 to 4 inner, 5 to 9 middle, 10 to 14 outer.
// Within a ring the path goes from the lower left up, across the top, down the right side and back
// along the bottom. The a and b terms bend the points for a slanted left or right side.
void HButtonPainter::DrawEdges(const Colours &c)
{
    const int a = (m.shape == 1 || m.shape == 3) ? 1 : 0;
    const int b = (m.shape == 2 || m.shape == 3) ? 1 : 0;
    const int l = m.outline.bodyLeft;
    const int r = m.outline.bodyRight;
    const int w = m_w;
    const int h = m_h;
    std::array<QPoint, 16> p{};
    p[0] = {l + 2 - 4 * a, h - 3};
    p[1] = {2 * a + 2, 2};
    p[2] = {r - 3 + 3 * b, 2};
    p[3] = {w - 3 - 3 * b, h - 3};
    p[4] = {l + 1 - 4 * a, h - 3};
    const std::array<int, 5> dx{a - 1, -a - 1, 1 - b, b + 1, -1};
    const std::array<int, 5> dy{1, -1, -1, 1, 1};
    for (std::size_t k = 0; k < 5; ++k)
        p[k + 5] = p[k] + QPoint(dx[k], dy[k]);
    p[10] = {l - a, h - 1 + a};
    p[11] = {0, 0};
    p[12] = {r - 1 + b, 0};
    p[13] = {w - 1, h - 1 + b};
    p[14] = {l - 1 - 2 * a, h - 1};
    p[15] = {w - 1, h - 1};
    int last = None;
    for (std::size_t s = 0; s < 14; ++s) {
        // These two segments would join one ring to the next, so they are left out.
        if (s == 4 || s == 9)
            continue;
        // Skipping segments 4 and 9 puts the index out of step with the slots: segment 0 reads
        // slot 1, segment 5 reads slot 5 and segment 10 reads slot 9.
        const int colour = c[s < 4 ? s + 1 : s < 9 ? s : s - 1];
        if (colour < 0)
            continue;
        PixelLine::draw(m_painter, p[s], p[s + 1], qc(quint32(colour)));
        last = colour;
    }
    // With a slanted right side, point 13 lies one row below the image and the bottom segment runs
    // at a slope. This line closes the bottom row straight, in the last colour used, and is left
    // out if every slot was None.
    if (last >= 0)
        PixelLine::draw(m_painter, p[14], p[15], qc(quint32(last)));
}

// Draws nothing without the default flag. Shapes 1 to 3 follow their slanted sides with coloured
// lines whatever solid says; shapes 4 to 6 are forced to the frame around the caption.
void HButtonPainter::DrawFocus(int colour, bool solid, bool captionFrameFlag)
{
    if (!m.defaultFlag || m.shape == 7 || m.shape == 8)
        return;
    if (m.shape >= 4 && m.shape <= 6) {
        if (m.style == 2)
            return;
        captionFrameFlag = true;
    }
    if (colour < 0)
        colour = int(Black);
    if (m.shape >= 1 && m.shape <= 3) {
        const int c = m.outline.bodyLeft != 0 ? 1 : 0;
        const int d = m_w > m.outline.bodyRight ? 1 : 0;
        const int l = m.outline.bodyLeft;
        const int r = m.outline.bodyRight;
        const std::array<QPoint, 5> p{{{l + 4 - 6 * c, m_h - 5},
                                       {4 * c + 4, 4},
                                       {r - 5 + 4 * d, 4},
                                       {m_w - 5 - 6 * d, m_h - 5},
                                       {l + 3 - 4 * c, m_h - 5}}};
        for (std::size_t k = 0; k < 4; ++k)
            PixelLine::draw(m_painter, p[k], p[k + 1], qc(quint32(colour)));
        return;
    }
    // The two-point rectangle includes both corners: with bodyRight at 100 it ends on pixel 95 and
    // leaves four pixels to the edge.
    const QRect rect = captionFrameFlag ? captionFrame()
                                        : QRect(QPoint(m.outline.bodyLeft + 4, 4),
                                                QPoint(m.outline.bodyRight - 5, m_h - 5));
    if (solid) {
        solidOutline(rect, quint32(colour));
        return;
    }
    // The colour is not used here; it matters only for solid outlines and slanted shapes.
    PixelLine::focusRect(m_painter, m_image, rect);
}

// Without a visible caption the frame goes around the picture, which is first cut to stay 4 pixels
// inside the image.
QRect HButtonPainter::captionFrame() const
{
    HButtonLayout::Box box = m.layout.caption;
    if (!m.layout.captionShown) {
        box = m.layout.picture;
        box.right = std::min(box.right, m_w - 4);
        box.bottom = std::min(box.bottom, m_h - 4);
    }
    const int l = m.outline.bodyLeft;
    const int r = m.outline.bodyRight;
    // Near the body's sides the frame keeps a distance of 1 instead of 2, so that it does not run
    // into the edges.
    const int p = (box.right >= r - 4 || box.left <= l + 4) ? 1 : 2;
    // Follows the shift that DrawCaption applies to a pushed button: down for every shape, but
    // sideways only below shape 4. A box from 20 to 60 with distance 2 becomes 19 to 64 when
    // pushed.
    const int s = (m.style != 3 && (m.value || m.pushed())) ? 1 : 0;
    const int s2 = m.shape < 4 ? s : 0;
    return HButtonLayout::Box{box.left - p + s2, box.top - p + s, box.right + p + 2 * s2,
                              box.bottom + p + 2 * s}
        .rect();
}

void HButtonPainter::solidOutline(const QRect &rect, quint32 colour)
{
    const QColor c = qc(colour);
    const QPoint tl = rect.topLeft();
    const QPoint tr(rect.x() + rect.width() - 1, rect.y());
    const QPoint br(rect.x() + rect.width() - 1, rect.y() + rect.height() - 1);
    const QPoint bl(rect.x(), rect.y() + rect.height() - 1);
    PixelLine::draw(m_painter, tl, tr, c);
    PixelLine::draw(m_painter, tr, br, c);
    PixelLine::draw(m_painter, br, bl, c);
    PixelLine::draw(m_painter, bl, tl, c);
}

// The colour argument matters only for disabled captions and for style 7; other enabled captions
// use the fore colours. The picture is drawn first so that the text lies on top of it.
void HButtonPainter::DrawCaption(quint32 face, int colour, bool pushed, bool skipGrey,
                                 int hoverForeOverride)
{
    QRect box = m.layout.caption.rect();
    QRect picture = m.layout.picture.rect();
    if ((pushed || m.pushed()) && m.style != 3) {
        const QPoint by = m.shape >= 0 && m.shape <= 3 ? QPoint(1, 1) : QPoint(0, 1);
        box.translate(by);
        picture.translate(by);
    }
    // On shapes 7 and 8 a set value hides the picture, and from shape 5 up only a set value shows
    // the caption, so on 7 and 8 the two never appear together.
    if (!(m.value && (m.shape == 7 || m.shape == 8)))
        DrawPicture(picture);
    if (!m.layout.captionShown || m.caption.isEmpty() || (m.shape >= 5 && !m.value))
        return;
    bool stat = false;
    const QString lines = withoutStat(HButtonLayout::lines(m.caption), stat);
    const int flags = alignFlags(m.captionAlign);
    quint32 textColour = 0;
    if (!m.enabled) {
        if (colour >= 0 && m.gradientMode == 0) {
            textColour = quint32(colour);
        } else {
            // Prepares the embossed look: white text one pixel down and right, with the second
            // copy added at the end. That copy is essential here, so the caller's wish to skip it
            // is overruled.
            textColour = White;
            box.translate(1, 1);
            skipGrey = false;
        }
    } else {
        const quint32 hoverFore =
            hoverForeOverride >= 0 ? quint32(hoverForeOverride) : m.hoverForeColor;
        textColour = m.hover && !m.pushed() ? hoverFore : m.foreColor;
        // Style 7 takes the caller's colour unless the hover colour applies or a gradient is
        // showing; a set value suppresses the gradient, so the caller's colour applies again.
        if (m.style == 7 && !(m.hover && !m.pushed()) && !(!m.value && m.gradientMode != 0))
            textColour = colour >= 0 ? quint32(colour) : m.foreColor;
        if (m.captionStyle == 1 || m.captionStyle == 2) {
            captionEffect(box, face, flags, lines);
            // The copies sit at offsets (-1, 0) and (1, 2), so the main text moves down by 1 to
            // lie midway between them.
            box.translate(0, 1);
        }
    }
    text(box, flags, lines, textColour);
    // Moving back by one pixel puts the grey text at the original position and leaves the white
    // showing as a highlight. A STAT caption is drawn black at the same place as the first copy
    // and covers it.
    if (!m.enabled && !skipGrey) {
        if (stat)
            text(box, flags, lines, Black);
        else
            text(box.translated(-1, -1), flags, lines, Grey);
    }
}

void HButtonPainter::captionEffect(const QRect &box, quint32 face, int flags, const QString &lines)
{
    // Style 2 puts the lighter copy at the upper left and the darker one at the lower right, which
    // looks raised; style 1 swaps them and looks engraved.
    const int k = m.captionStyle == 2 ? DarkCopyStep : -DarkCopyStep;
    text(box.translated(-1, 0), flags, lines, shifted(face, k));
    text(box.translated(1, 2), flags, lines, shifted(face, -k));
}

// Shapes 7 and 8 ignore the layout box and cover the whole image, shrunk by one pixel on each side
// while pushed. The prepared copy is used when there is one and is stretched to the rectangle if
// the sizes differ; otherwise a copy is scaled for this paint.
void HButtonPainter::DrawPicture(QRect rect)
{
    if (m.picture.isNull())
        return;
    if (m.shape == 7 || m.shape == 8) {
        rect = QRect(0, 0, m_w, m_h);
        if (m.pushed())
            rect.adjust(1, 1, -1, -1);
    }
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    if (!m.enabled) {
        disabledPicture(rect);
        return;
    }
    if (m.picture.isIcon()) {
        m.picture.icon().paint(&m_painter, rect);
        return;
    }
    const QImage masked =
        m.scaled.masked.isNull()
            ? HButtonShape::ScalePicture(m.picture, rect.width(), rect.height()).masked
            : m.scaled.masked;
    m_painter.drawImage(rect, masked);
}

// Blends the picture into what is already painted, so the face must be finished before this runs.
// The white background stands for the parts the picture leaves open.
void HButtonPainter::disabledPicture(const QRect &rect)
{
    QImage work(rect.size(), QImage::Format_RGB32);
    work.fill(Qt::white);
    {
        // The inner scope ends this painter before the pixels of its image are read.
        QPainter onWork(&work);
        if (m.picture.isIcon()) {
            m.picture.icon().paint(&onWork, work.rect());
        } else {
            const QImage masked =
                m.scaled.masked.isNull()
                    ? HButtonShape::ScalePicture(m.picture, rect.width(), rect.height()).masked
                    : m.scaled.masked;
            onWork.drawImage(work.rect(), masked);
        }
    }
    const QImage face = m_image.copy(rect).convertToFormat(QImage::Format_RGB32);
    QImage patch(rect.size(), QImage::Format_RGB32);
    // A white source (255) gives back the face value unchanged and a black one (0) gives 128, so
    // light parts vanish into the face and dark parts turn grey.
    const auto rop = [](int sv, int dv) { return int(RopBrush ^ (sv & (dv ^ RopBrush))); };
    for (int y = 0; y < rect.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(work.constScanLine(y));
        const auto *dst = reinterpret_cast<const QRgb *>(face.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(patch.scanLine(y));
        for (int x = 0; x < rect.width(); ++x)
            out[x] = qRgb(rop(qRed(src[x]), qRed(dst[x])), rop(qGreen(src[x]), qGreen(dst[x])),
                          rop(qBlue(src[x]), qBlue(dst[x])));
    }
    // Going through the painter keeps the current clip in force, which writing into the image
    // directly would not.
    m_painter.drawImage(rect.topLeft(), patch);
}

// Needs the draw state and frame colour left by the style pass. The clip is lifted first because
// the rings lie on or outside the inset that the face was clipped to.
void HButtonPainter::paintFrame()
{
    if (m_drawState < 2 || m.shape < 4)
        return;
    noClip();
    const QRegion &window = m.outline.region;
    if (m.shape <= 6) {
        if (m.style == 2 && !m.pushed())
            frameRegion(m.outline.inset1, quint32(m_frameColour));
        else if (m.shape == 6)
            frameRegion(window, quint32(m_frameColour));
        return;
    }
    if (m.hover && !m.pushed()) {
        const quint32 colour = m.style == 2 ? quint32(m_frameColour) : m.cache.hoverFace;
        // A hover colour equal to the back colour would add no visible change, so the ring is left
        // out; style 2 draws its own hover colour regardless.
        if (m.style == 2 || colour != m.backColor)
            frameRegion(window, colour);
        return;
    }
    if (!m.defaultFlag)
        return;
    const quint32 colour =
        (!m.value || m.style == 2) ? quint32(m_frameColour) : shifted(m.cache.edge, -32);
    frameRegion(m.shape == 8 ? m.outline.inset2 : m.outline.inset1, colour);
}

void HButtonPainter::fill(const QRect &rect, quint32 colour)
{
    m_painter.fillRect(rect, qc(colour));
}

// Cutting the region to the image first puts the ring on the image's own edge where the region
// reaches beyond it.
void HButtonPainter::frameRegion(const QRegion &region, quint32 colour)
{
    const QRegion ring = PixelLine::border(region & QRegion(0, 0, m_w, m_h));
    for (const QRect &r : ring)
        m_painter.fillRect(r, qc(colour));
}

void HButtonPainter::text(const QRect &box, int flags, const QString &lines, quint32 colour)
{
    // Clipping in the layout can leave a box without positive width or height, and such a caption
    // is left out.
    if (box.width() <= 0 || box.height() <= 0)
        return;
    m_painter.setPen(qc(colour));
    m_painter.drawText(box, flags, lines);
}
