/*
 * Draws and drives one command, check or option button. Property setters store a value, rebuild
 * what depends on it and ask for a repaint through RedrawButton. CreateShapeRegion settles size
 * and mask, CalcLayout places caption and picture inside the resulting body, and paintEvent hands
 * a look() snapshot to HButtonPainter. Mouse, key and shortcut input updates the state flags and
 * ends in clickHandling, which acts only when m_lastButton is the left button. In mode 2 an
 * OptionGroup found through the parent is asked to clear the other buttons. While m_delayDrawing
 * is set, RedrawButton and resizeHandling do nothing.
 */
#include "controls/buttons/ucButtons_H.h"

#include "controls/buttons/ButtonInput.h"
#include "controls/buttons/HButtonPainter.h"
#include "controls/buttons/OleColor.h"
#include "controls/buttons/OptionGroup.h"
#include "controls/buttons/SavedProps.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <array>
#include <cmath>

namespace {

using namespace ButtonInput;

// One pixel is 15 twips at 96 pixels per inch and a point is 20 twips, hence 20 x Size / 15 in
// refreshFont.
constexpr int TwipsPerPixel = 15;
constexpr int ShapedPictureSize = 48;

// Window offsets indexed by m_customClick, y growing downwards: 1 moves one pixel up, 4 one right
// and one down, 8 one left. Entry 0 keeps the indices aligned, since ShiftWindow returns before
// the lookup when m_customClick is 0.
const std::array<QPoint, 9> ShiftOffsets{
    {{0, 0}, {0, -1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {1, 0}, {0, 1}, {-1, 0}}};

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Shapes 7 and 8 get their outline from the picture, and that outline also supplies the scaled
// image.
bool pictureShape(int shape)
{
    return shape == 7 || shape == 8;
}

} // namespace

ucButtons_H::ucButtons_H(QWidget *parent)
    : QAbstractButton(parent), m_foreColor(OleColor::ButtonText), m_backColor(OleColor::ButtonFace),
      m_gradientColor(OleColor::ButtonFace), m_hoverForeColor(OleColor::ButtonText),
      m_hoverBackColor(OleColor::ButtonFace)
{
    setFocusPolicy(Qt::StrongFocus);
    // The font comes first because CalcLayout, run inside resizeHandling, measures the caption
    // with m_drawFont.
    refreshFont();
    resizeHandling();
}

ucButtons_H::~ucButtons_H()
{
    // m_group is set by joining and, being a QPointer, reads null if the group was destroyed
    // first.
    if (m_group)
        m_group->leave(this);
}

// Resolves system colours through this widget's palette, so a result is out of date after a
// palette change; look() resolves them again for each snapshot.
quint32 ucButtons_H::translated(quint32 colour) const
{
    return OleColor::translate(colour, palette());
}

// The caption's font at 20 x Size / 15 pixels, halves rounded to even.
void ucButtons_H::refreshFont()
{
    m_drawFont = font();
    m_drawFont.setStyleStrategy(QFont::NoAntialias);
    // A font set in pixels has a point size of -1 and keeps its pixel size. Otherwise 9 points
    // give 20 x 9 / 15 = 12 pixels and 10 points give 13.33, so 13. Tiny sizes are held at 1, as
    // Qt rejects a pixel size of 0.
    if (font().pointSizeF() > 0) {
        const double pixels = 20.0 * font().pointSizeF() / TwipsPerPixel;
        m_drawFont.setPixelSize(std::max(1, int(std::nearbyint(pixels))));
    }
}

void ucButtons_H::setButtonStyle(int style)
{
    if (!inRange(style, 0, 7))
        return;
    const int old = m_buttonStyle;
    m_buttonStyle = style;
    // Shapes 0 to 3 get a new outline on any style change, shapes 4 to 6 only when style 5 is
    // entered or left. With shape 4, going from style 2 to 5 rebuilds it and going from 2 to 3
    // does not.
    if (m_buttonShape < 4 || ((old == 5 || style == 5) && m_buttonShape < 7))
        CreateShapeRegion();
    CalcLayout();
    RedrawButton();
}

void ucButtons_H::setMode(int mode)
{
    if (!inRange(mode, 0, 2))
        return;
    const int old = m_mode;
    // OptionToggle reads m_group and m_value but not m_mode, so it can run before m_mode changes.
    if (old == 2 && mode != 2)
        OptionToggle(-1);
    // If m_value is already true, joining also asks the group to clear the others, so a checked
    // button that becomes an option stays selected.
    if (mode == 2 && old != 2)
        OptionToggle(1);
    // A command button holds no value. setValue lets false through in every mode, so it does not
    // matter that m_mode still has the old number.
    if (mode == 0 && old != 0)
        setValue(false);
    m_mode = mode;
    RedrawButton();
}

void ucButtons_H::setCaption(const QString &caption)
{
    // The shortcut comes from the & mnemonic and must be renewed with the caption; event() turns
    // it into a click. A caption without a mnemonic gives an empty sequence, which removes the old
    // shortcut.
    setShortcut(QKeySequence::mnemonic(caption));
    m_caption = caption;
    CalcLayout();
    RedrawButton();
}

void ucButtons_H::setCaptionAlign(int align)
{
    if (!inRange(align, 0, 2))
        return;
    // With a picture at alignment 4 or 5 the caption has to stay at 2, so 0 and 1 are dropped;
    // setPictureAlign forces 2 for the same pairing.
    if (!m_picture.isNull() && (m_pictureAlign == 4 || m_pictureAlign == 5) && align < 2)
        return;
    m_captionAlign = align;
    CalcLayout();
    RedrawButton();
}

void ucButtons_H::setCaptionStyle(int style)
{
    if (!inRange(style, 0, 2))
        return;
    m_captionStyle = style;
    if (!m_caption.isEmpty()) {
        CalcLayout();
        RedrawButton();
    }
}

// Only stored: ShiftWindow reads it the next time the button is pushed, so no redraw is needed.
void ucButtons_H::setCustomClick(int direction)
{
    if (inRange(direction, 0, 8))
        m_customClick = direction;
}

void ucButtons_H::setButtonShape(int shape)
{
    if (!inRange(shape, 0, 8))
        return;
    if (pictureShape(shape)) {
        if (m_picture.isNull() || m_picture.isIcon())
            return;
        // The size must become 48 pixels before m_buttonShape changes, because setPictureSize
        // refuses picture shapes. The delay flag holds back its redraw until the new shape is in
        // place.
        if (PictureSize() != 4) {
            m_delayDrawing = true;
            setPictureSize(4);
            m_delayDrawing = false;
        }
    }
    m_buttonShape = shape;
    if (m_captionAlign != 2)
        setCaptionAlign(2);
    resizeHandling();
    setDelayDrawing(false);
}

void ucButtons_H::setPicture(const ButtonPicture &picture)
{
    m_picture = picture;
    // 0 means no size has been chosen yet, and the first picture settles it at 16 pixels.
    if (m_pictureSize == 0)
        m_pictureSize = 16;
    // Drops the image scaled from the old picture. CalcLayout(true) refills it or, for shapes 7
    // and 8, the new outline does.
    m_scaled = HButtonShape::Scaled();
    if (!pictureShape(m_buttonShape)) {
        CalcLayout(true);
        RedrawButton();
        return;
    }
    // A picture shape cannot go on with a null picture or an icon, so the button falls back to
    // shape 0.
    if (picture.isNull() || picture.isIcon())
        setButtonShape(0);
    resizeHandling();
}

void ucButtons_H::setPictureAlign(int align)
{
    if (!inRange(align, 0, 5))
        return;
    m_pictureAlign = align;
    if (align == 4 || align == 5)
        setCaptionAlign(2);
    CalcLayout();
    RedrawButton();
}

void ucButtons_H::setShowFocusRect(bool show)
{
    m_showFocusRect = show;
    m_default = false;
    RedrawButton();
}

void ucButtons_H::setValue(bool value)
{
    // Mode 0 has no on state, so true is refused there.
    if (value && m_mode == 0)
        return;
    m_value = value;
    // m_value must be stored first: OptionToggle(0) clears the rest of the group only if this
    // button is on.
    if (value && m_mode == 2)
        OptionToggle(0);
    RedrawButton();
}

void ucButtons_H::setPictureSize(int size)
{
    if (!inRange(size, 0, 4) || pictureShape(m_buttonShape))
        return;
    // Turns the index into pixels: 0 gives (0 + 2) x 8 = 16 and 4 gives 48. PictureSize() does the
    // reverse.
    m_pictureSize = (size + 2) * 8;
    CalcLayout(true);
    RedrawButton();
}

void ucButtons_H::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    ButtonInput::applyPointer(*this, pointer, m_mouseIcon);
}

void ucButtons_H::setMouseIcon(const ButtonPicture &icon)
{
    m_mouseIcon = icon;
    // A real icon selects pointer 99 and is applied at once; a null icon is stored and leaves the
    // current pointer number alone.
    if (!icon.isNull())
        setMousePointer(99);
}

int ucButtons_H::FontStyle() const
{
    return (font().bold() ? 2 : 0) + (font().italic() ? 4 : 0) + (font().underline() ? 8 : 0);
}

// The values add up, so 10 sets bold and underline and clears italic. If the font really changes,
// setFont raises FontChange, and changeEvent then renews m_drawFont and the layout.
void ucButtons_H::setFontStyle(int style)
{
    QFont styled = font();
    styled.setBold(style & 2);
    styled.setItalic(style & 4);
    styled.setUnderline(style & 8);
    setFont(styled);
}

void ucButtons_H::setForeColor(quint32 colour)
{
    if (colour == m_foreColor)
        return;
    m_foreColor = colour;
    // Locks 0 and 1 let the hover text colour follow. m_foreColor is already updated, so
    // setHoverForeColor finds the two equal and does not raise the lock.
    if (m_hoverColorLocks == 0 || m_hoverColorLocks == 1)
        setHoverForeColor(colour);
    m_delayDrawing = false;
    RedrawButton();
}

void ucButtons_H::setBackColor(quint32 colour)
{
    m_backColor = colour;
    // The free hover background follows the gradient colour while a gradient is on, and the plain
    // back colour otherwise.
    if (m_hoverColorLocks == 0 || m_hoverColorLocks == 2)
        setHoverBackColor(m_gradientMode != 0 ? m_gradientColor : colour);
    RedrawButton();
}

void ucButtons_H::setGradientColor(quint32 colour)
{
    // Writes the field directly, because setHoverBackColor compares with m_backColor and would
    // take a differing gradient colour for a separate choice, raising the lock.
    if ((m_hoverColorLocks == 0 || m_hoverColorLocks == 2) && m_gradientMode > 0)
        m_hoverBackColor = colour;
    m_gradientColor = colour;
    if (m_gradientMode != 0)
        RedrawButton();
}

void ucButtons_H::setGradientMode(int mode)
{
    if (!inRange(mode, 0, 4))
        return;
    m_gradientMode = mode;
    if (m_hoverColorLocks == 0 || m_hoverColorLocks == 2)
        m_hoverBackColor = mode == 0 ? m_backColor : m_gradientColor;
    RedrawButton();
}

// Freeing a hover colour copies the current normal one into it at once. The number is stored
// unchecked; look() handles values outside 0 to 3.
void ucButtons_H::setHoverColorLocks(int locks)
{
    m_hoverColorLocks = locks;
    if (locks == 0 || locks == 2)
        m_hoverBackColor = m_gradientMode != 0 ? m_gradientColor : m_backColor;
    if (locks == 0 || locks == 1)
        m_hoverForeColor = m_foreColor;
}

void ucButtons_H::setHoverForeColor(quint32 colour)
{
    if (colour == m_hoverForeColor)
        return;
    m_hoverForeColor = colour;
    // A hover text colour of its own raises the lock by 2: 0 becomes 2 and 1 becomes 3. Testing
    // for 0 or 1 keeps a second call from adding 2 again.
    if (colour != m_foreColor && (m_hoverColorLocks == 0 || m_hoverColorLocks == 1))
        m_hoverColorLocks += 2;
}

void ucButtons_H::setHoverBackColor(quint32 colour)
{
    if (colour == m_hoverBackColor)
        return;
    m_hoverBackColor = colour;
    // The background counts 1 instead: 0 becomes 1 and 2 becomes 3.
    if (colour != m_backColor && (m_hoverColorLocks == 0 || m_hoverColorLocks == 2))
        m_hoverColorLocks += 1;
}

void ucButtons_H::setDelayDrawing(bool delay)
{
    m_delayDrawing = delay;
    if (!delay)
        Refresh();
}

void ucButtons_H::setDisplayAsDefault(bool isDefault)
{
    m_displayAsDefault = isDefault;
    updateDefaultFlag();
}

void ucButtons_H::Refresh()
{
    m_delayDrawing = false;
    RedrawButton();
}

// May move the widget first, then schedules a paint, which reads the state as it is at paint time
// and not as it is now.
void ucButtons_H::RedrawButton()
{
    if (m_delayDrawing)
        return;
    ShiftWindow();
    update();
}

void ucButtons_H::Initialise()
{
    m_caption = objectName();
    setShortcut(QKeySequence::mnemonic(m_caption));
    CalcLayout();
    RedrawButton();
}

void ucButtons_H::updateDefaultFlag()
{
    m_default = (hasFocus() || m_displayAsDefault) && m_showFocusRect;
    RedrawButton();
}

// Must run after CreateShapeRegion whenever the outline may have changed, since it reads the body
// edges. refit forces the picture to be scaled again even if the layout does not ask for it.
void ucButtons_H::CalcLayout(bool refit)
{
    HButtonLayout::Input in;
    in.w = width();
    in.h = height();
    in.shape = m_buttonShape;
    in.bodyLeft = m_outline.bodyLeft;
    // Until a valid outline exists, the body reaches across the full width.
    in.bodyRight = m_outline.valid ? m_outline.bodyRight : width();
    in.picture = m_picture.size();
    in.pictureSize = pictureSizePixels();
    in.pictureAlign = m_pictureAlign;
    in.caption = m_caption;
    in.captionAlign = m_captionAlign;
    in.captionStyle = m_captionStyle;
    const QFontMetrics metrics(m_drawFont);
    // Measures with the font the painter also receives, wrapping at the box width and taking & as
    // a mnemonic mark instead of text.
    m_layout = HButtonLayout::CalcLayout(in, [&metrics](QSize box, const QString &text) {
        return metrics
            .boundingRect(QRect(QPoint(0, 0), box), Qt::TextWordWrap | Qt::TextShowMnemonic, text)
            .size();
    });
    // Shapes 7 and 8 keep the image that came with their outline; scaling to the layout's box
    // would replace it.
    if ((refit || m_layout.refit) && !pictureShape(m_buttonShape)) {
        const QRect box = m_layout.picture.rect();
        m_scaled = HButtonShape::ScalePicture(m_picture, box.width(), box.height());
    }
}

void ucButtons_H::CreateShapeRegion(bool fromResizeEvent)
{
    const QSize need = HButtonShape::requiredSize(m_buttonShape, size(), m_picture);
    // Resizing from inside the widget's own resizeEvent would nest events, so the correction is
    // queued and comes back with fromResizeEvent false. Qt drops the queued call if the button is
    // destroyed first.
    if (need != size() && fromResizeEvent) {
        QMetaObject::invokeMethod(
            this, [this] { resizeHandling(); }, Qt::QueuedConnection);
    } else if (need != size()) {
        // setFixedSize can deliver a resizeEvent at once. The flag makes that handler return, as
        // this call already goes on with the new size().
        m_selfSizing = true;
        setFixedSize(need);
        m_selfSizing = false;
    }
    HButtonShape::Outline outline = HButtonShape::CreateShapeRegion(m_buttonShape, m_buttonStyle,
                                                                    isEnabled(), size(), m_picture);
    // Without a valid outline the previous body edges and mask stay in force; only the insets are
    // switched off.
    if (!outline.valid) {
        m_outline.hasInsets = false;
        return;
    }
    // The picture has to be copied before outline is moved from below.
    if (pictureShape(m_buttonShape))
        m_scaled = outline.picture;
    m_outline = std::move(outline);
    // An outline that covers the whole rectangle needs no mask, and hitButton takes an empty mask
    // to mean the full rectangle.
    if (QRegion(rect()).subtracted(m_outline.region).isEmpty() || size().isEmpty())
        clearMask();
    else
        setMask(m_outline.region);
}

void ucButtons_H::resizeHandling(bool fromResizeEvent)
{
    if (m_delayDrawing)
        return;
    CreateShapeRegion(fromResizeEvent);
    CalcLayout();
    RedrawButton();
}

// Moves the whole widget by a pixel while a command button is pushed, and back afterwards.
// m_shifted keeps repeated redraws from moving it further each time.
void ucButtons_H::ShiftWindow()
{
    if (m_customClick == 0 || m_mode != 0 || !parentWidget())
        return;
    const bool pushed = m_pressed && m_hot;
    if (pushed && !m_shifted) {
        // Remembered so that the way back uses the same offset even if another direction is set
        // meanwhile. From (10, 10), direction 2 goes to (11, 9) and returns to (10, 10).
        m_shiftOffset = ShiftOffsets[std::size_t(m_customClick)];
        move(pos() + m_shiftOffset);
        m_shifted = true;
    } else if (m_shifted && !pushed) {
        move(pos() - m_shiftOffset);
        m_shifted = false;
    }
}

// Action 1 joins, -1 leaves and 0 only enforces the single selection. A button that has not joined
// looks the group up through its parent, and without a group nothing happens.
void ucButtons_H::OptionToggle(int action)
{
    OptionGroup *group = m_group ? m_group.data() : OptionGroup::of(parentWidget());
    if (!group)
        return;
    if ((action == 1 || group->count() > 0) && m_value)
        group->clearOthers(this);
    if (action == 1) {
        group->join(this);
        m_group = group;
    } else if (action == -1) {
        group->leave(this);
        m_group = nullptr;
    }
}

OptionGroup *ucButtons_H::optionGroup() const
{
    return m_group;
}

// Copies what the painter needs into one value with the colours resolved, so rendering does not
// have to read the widget.
HButtonLook ucButtons_H::look() const
{
    HButtonLook l;
    l.size = size();
    l.style = m_buttonStyle;
    l.shape = m_buttonShape;
    l.mode = m_mode;
    l.value = m_value;
    l.enabled = isEnabled();
    l.showFocusRect = m_showFocusRect;
    l.captionAlign = m_captionAlign;
    l.captionStyle = m_captionStyle;
    l.gradientMode = m_gradientMode;
    l.caption = m_caption;
    l.font = m_drawFont;
    l.layout = m_layout;
    // A lock number outside 0 to 3, such as 4, makes the hover colours equal the normal ones.
    const bool locked = inRange(m_hoverColorLocks, 0, 3);
    const quint32 hoverFore = locked ? m_hoverForeColor : m_foreColor;
    const quint32 hoverBack =
        locked ? m_hoverBackColor : (m_gradientMode != 0 ? m_gradientColor : m_backColor);
    l.foreColor = translated(m_foreColor);
    l.hoverForeColor = translated(hoverFore);
    // Compares the unresolved values, so a system colour and a literal that look alike still count
    // as different.
    l.foreIsHoverFore = m_foreColor == hoverFore;
    l.backColor = translated(m_backColor);
    l.gradientColor = translated(m_gradientColor);
    l.gradientIsHoverBack = m_gradientColor == hoverBack;
    l.cache = HButtonColor::colourCache(m_buttonStyle, l.backColor, translated(hoverBack));
    const QWidget *container = parentWidget();
    l.containerColour =
        OleColor::fromQColor((container ? container : this)->palette().window().color());
    l.defaultFlag = m_default;
    l.pressed = m_pressed;
    l.hot = m_hot;
    l.hover = m_hover;
    l.held = m_held;
    l.outline = m_outline;
    l.picture = m_picture;
    l.scaled = m_scaled;
    if (const QScreen *s = screen())
        l.screen = s->size();
    return l;
}

void ucButtons_H::paintEvent(QPaintEvent *)
{
    // A paint can also be caused from outside during a delay; it shows the current state and ends
    // the delay.
    m_delayDrawing = false;
    const QImage image = HButtonPainter::render(look());
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void ucButtons_H::resizeEvent(QResizeEvent *)
{
    if (!m_selfSizing)
        resizeHandling(true);
}

void ucButtons_H::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        enabledChanged();
        break;
    case QEvent::FontChange:
        // The pixel-sized copy must be renewed before the caption is measured with it.
        refreshFont();
        CalcLayout();
        RedrawButton();
        break;
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        if (m_buttonShape > 3 || m_buttonStyle == 5)
            RedrawButton();
        break;
    default:
        break;
    }
}

void ucButtons_H::enabledChanged()
{
    // The outline is built with the enabled state as an input, so this combination needs a new
    // one. setDelayDrawing(false) then requests the redraw.
    if (m_buttonStyle == 3 && m_mode == 0 && m_buttonShape < 4) {
        m_delayDrawing = true;
        CreateShapeRegion();
        CalcLayout();
        setDelayDrawing(false);
        return;
    }
    RedrawButton();
}

bool ucButtons_H::event(QEvent *event)
{
    // The mnemonic counts as a left click and is handled here without the base class's animated
    // press. m_lastButton has to be set, or clickHandling would go by the last mouse button.
    if (event->type() != QEvent::Shortcut)
        return QAbstractButton::event(event);
    if (!m_default)
        RedrawButton();
    m_lastButton = LeftButton;
    clickHandling();
    return true;
}

bool ucButtons_H::hitButton(const QPoint &pos) const
{
    // Corners cut away by the mask do not count as the button, for hovering as well as clicking.
    return rect().contains(pos) && (mask().isEmpty() || mask().contains(pos));
}

void ucButtons_H::pressHandling(int button, int shift, QPointF at)
{
    m_lastButton = button;
    if (button == LeftButton) {
        m_pressed = true;
        m_held = true;
        m_delayDrawing = false;
        RedrawButton();
    }
    emit MouseDown(button, shift, float(at.x()), float(at.y()));
}

void ucButtons_H::mousePressEvent(QMouseEvent *event)
{
    // The base handler is not called here or in the release and key handlers, so this input
    // arrives as Click() and not as QAbstractButton's clicked().
    pressHandling(mouseButton(event->button()), shiftState(event->modifiers()), event->position());
    event->accept();
}

void ucButtons_H::mouseReleaseEvent(QMouseEvent *event)
{
    const int button = mouseButton(event->button());
    m_held = false;
    if (button == LeftButton) {
        m_pressed = false;
        m_delayDrawing = false;
        // Modes 1 and 2 are redrawn by setValue when the click changes the value.
        if (m_mode == 0)
            RedrawButton();
    }
    emit MouseUp(button, shiftState(event->modifiers()), float(event->position().x()),
                 float(event->position().y()));
    m_lastButton = button;
    // Qt sends press, release, double click, release. The flag swallows the click of that last
    // release, so a left double click yields at most one Click but two MouseUp signals.
    const bool afterDoubleClick = m_afterDoubleClick;
    m_afterDoubleClick = false;
    if (!afterDoubleClick && hitButton(event->position().toPoint()))
        clickHandling();
    event->accept();
}

void ucButtons_H::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    emit DoubleClick(m_lastButton);
    if (m_lastButton == LeftButton) {
        // pressHandling stores the left button in m_lastButton, so the -1 must be written after
        // it.
        pressHandling(LeftButton, 0, at);
        m_lastButton = -1;
        m_afterDoubleClick = true;
    } else {
        emit MouseDown(LeftButton, 0, float(at.x()), float(at.y()));
    }
    event->accept();
}

void ucButtons_H::mouseMoveEvent(QMouseEvent *event)
{
    const bool inside = hitButton(event->position().toPoint());
    if (inside && !m_hover)
        startHover(event->buttons() & Qt::LeftButton);
    else if (!inside && m_hover)
        CheckMouseLeave();
    emit MouseMove(mouseButtons(event->buttons()), shiftState(event->modifiers()),
                   float(event->position().x()), float(event->position().y()));
}

void ucButtons_H::enterEvent(QEnterEvent *event)
{
    if (!m_hover && hitButton(event->position().toPoint()))
        startHover(event->buttons() & Qt::LeftButton);
}

void ucButtons_H::leaveEvent(QEvent *)
{
    if (m_hover)
        CheckMouseLeave();
}

void ucButtons_H::startHover(bool leftHeld)
{
    m_hot = true;
    emit MouseOnButton(true);
    m_hover = true;
    m_delayDrawing = false;
    // Coming back with the left button still down restores m_held, which leaving had cleared.
    if (leftHeld)
        m_held = true;
    RedrawButton();
}

// m_pressed stays as it is, so dragging back in finds the button still pushed. With m_hot false,
// the redraw also takes back a shift of the window.
void ucButtons_H::CheckMouseLeave()
{
    m_hot = false;
    m_hover = false;
    m_delayDrawing = false;
    emit MouseOnButton(false);
    m_held = false;
    RedrawButton();
}

// Common end of mouse, Space, arrow, shortcut and focus activation; callers must set m_lastButton
// first.
void ucButtons_H::clickHandling()
{
    if (m_lastButton != LeftButton)
        return;
    if (m_mode == 0) {
        emit Click();
        return;
    }
    if (m_mode != 1 && m_mode != 2)
        return;
    // Clicking a selected option neither switches it off nor emits Click.
    if (m_mode == 2 && m_value)
        return;
    // The value changes before Click goes out, so a connected slot reads the new state.
    setValue(!m_value);
    emit Click();
}

void ucButtons_H::keyPressEvent(QKeyEvent *event)
{
    const int code = keyCode(event->key());
    if (isArrow(code)) {
        event->ignore();
        return;
    }
    // Auto-repeat finds m_pressed already set and skips this block, though KeyDown is still
    // emitted for each repeat.
    if (code == KeySpace && !m_pressed) {
        m_hot = true;
        m_pressed = true;
        m_held = true;
        if (!m_delayDrawing) {
            ShiftWindow();
            // Paints at once, while m_hot is raised. update() would paint only after m_hot had
            // gone back to m_hover, losing the hot state when the pointer is elsewhere.
            repaint();
        }
        m_hot = m_hover;
    }
    emit KeyDown(code, shiftState(event->modifiers()));
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
    event->accept();
}

void ucButtons_H::keyReleaseEvent(QKeyEvent *event)
{
    // Auto-repeat delivers releases while the key is still down; acting on them would click over
    // and over during a held Space.
    if (event->isAutoRepeat())
        return;
    int code = keyCode(event->key());
    const int shift = shiftState(event->modifiers());
    m_held = false;
    if (code == KeySpace && m_pressed) {
        m_lastButton = LeftButton;
        m_pressed = false;
        if (m_mode == 1 || m_mode == 2) {
            // In modes 1 and 2 KeyUp comes before Click, and code 0 stops a second KeyUp at the
            // end. In mode 0 Click comes first.
            emit KeyUp(code, shift);
            code = 0;
        } else {
            RedrawButton();
        }
        clickHandling();
    }
    if (isArrow(code)) {
        // Releasing an arrow key on an unselected option selects it and emits Click. The event is
        // still ignored, so it passes on to the parent.
        if (m_mode == 2 && !m_value) {
            m_lastButton = LeftButton;
            clickHandling();
        }
        event->ignore();
        return;
    }
    if (code != 0 && code != KeyShift)
        emit KeyUp(code, shift);
    event->accept();
}

void ucButtons_H::focusInEvent(QFocusEvent *)
{
    updateDefaultFlag();
    // Focus reaching an option while nothing in its group is selected selects it through the click
    // path, so Click is emitted too. A button without a group is treated the same way.
    if (m_mode == 2 && !m_value && !(m_group && m_group->anySelected())) {
        m_lastButton = LeftButton;
        clickHandling();
    }
}

void ucButtons_H::focusOutEvent(QFocusEvent *)
{
    updateDefaultFlag();
}

QStringList ucButtons_H::savedKeys()
{
    return {QStringLiteral("Caption"),     QStringLiteral("CapAlign"),  QStringLiteral("BackStyle"),
            QStringLiteral("Shape"),       QStringLiteral("Font"),      QStringLiteral("cFore"),
            QStringLiteral("cFHover"),     QStringLiteral("cBhover"),   QStringLiteral("Focus"),
            QStringLiteral("LockHover"),   QStringLiteral("cGradient"), QStringLiteral("Gradient"),
            QStringLiteral("CapStyle"),    QStringLiteral("Mode"),      QStringLiteral("Value"),
            QStringLiteral("CustomClick"), QStringLiteral("ImgAlign"),  QStringLiteral("Image"),
            QStringLiteral("ImgSize"),     QStringLiteral("Enabled"),   QStringLiteral("cBack"),
            QStringLiteral("mPointer"),    QStringLiteral("mIcon")};
}

QVariantMap ucButtons_H::save() const
{
    QVariantMap out;
    // An invalid fallback means the key is written whatever the value. Otherwise a value equal to
    // the fallback is left out: CapAlign 2 is dropped, 1 is kept.
    const auto put = [&out](const char *key, const QVariant &value, const QVariant &fallback) {
        if (!fallback.isValid() || value != fallback)
            out.insert(QLatin1String(key), value);
    };
    const auto colour = [](quint32 c) { return QVariant(SavedProps::stored(c)); };
    put("Caption", m_caption, QString());
    put("CapAlign", m_captionAlign, 2);
    put("BackStyle", m_buttonStyle, 0);
    put("Shape", m_buttonShape, 0);
    put("Font", font(), QVariant());
    put("cFore", colour(m_foreColor), colour(OleColor::ButtonText));
    put("cFHover", colour(m_hoverForeColor), colour(OleColor::ButtonText));
    put("cBhover", colour(m_hoverBackColor), colour(m_backColor));
    put("Focus", m_showFocusRect, true);
    put("LockHover", m_hoverColorLocks, 0);
    put("cGradient", colour(m_gradientColor), colour(OleColor::ButtonFace));
    put("Gradient", m_gradientMode, 0);
    put("CapStyle", m_captionStyle, 0);
    put("Mode", m_mode, QVariant());
    put("Value", m_value, QVariant());
    put("CustomClick", m_customClick, 0);
    put("ImgAlign", m_pictureAlign, 0);
    if (!m_picture.isNull())
        put("Image", m_picture.toVariant(), QVariant());
    // Stored in pixels, not as the 0 to 4 index that PictureSize() returns.
    put("ImgSize", pictureSizePixels(), 16);
    put("Enabled", isEnabled(), true);
    put("cBack", colour(m_backColor), QVariant());
    put("mPointer", m_mousePointer, 0);
    if (!m_mouseIcon.isNull())
        put("mIcon", m_mouseIcon.toVariant(), QVariant());
    return out;
}

// The keys stored directly, in the order they are read, without range checks.
void ucButtons_H::loadStored(const SavedProps &saved)
{
    // Plain fields are written directly, so setter side effects such as raising hover locks or
    // joining a group do not run here.
    m_caption = saved.text(QStringLiteral("Caption"), QString());
    m_captionAlign = saved.integer(QStringLiteral("CapAlign"), 2);
    m_buttonStyle = saved.integer(QStringLiteral("BackStyle"), 0);
    m_buttonShape = saved.integer(QStringLiteral("Shape"), 0);
    m_gradientMode = saved.integer(QStringLiteral("Gradient"), 0);
    m_gradientColor = saved.colour(QStringLiteral("cGradient"), OleColor::ButtonFace);
    m_foreColor = saved.colour(QStringLiteral("cFore"), OleColor::ButtonText);
    setFont(saved.font(QStringLiteral("Font"), font()));
    m_showFocusRect = saved.boolean(QStringLiteral("Focus"), true);
    m_mode = saved.integer(QStringLiteral("Mode"), 0);
    m_value = saved.boolean(QStringLiteral("Value"), false);
    m_customClick = saved.integer(QStringLiteral("CustomClick"), 0);
    m_picture = ButtonPicture::fromVariant(saved.value(QStringLiteral("Image")));
    m_pictureSize = saved.integer(QStringLiteral("ImgSize"), 16);
    m_pictureAlign = saved.integer(QStringLiteral("ImgAlign"), 0);
    m_hoverForeColor = saved.colour(QStringLiteral("cFHover"), OleColor::ButtonText);
    setEnabled(saved.boolean(QStringLiteral("Enabled"), true));
    m_backColor = saved.colour(QStringLiteral("cBack"), OleColor::ButtonFace);
    m_hoverBackColor = saved.colour(QStringLiteral("cBHover"), m_backColor);
    m_hoverColorLocks = saved.integer(QStringLiteral("LockHover"), 0);
    m_captionStyle = saved.integer(QStringLiteral("CapStyle"), 0);
    setMouseIcon(ButtonPicture::fromVariant(saved.value(QStringLiteral("mIcon"))));
    // Has to follow setMouseIcon, which switches to pointer 99 for a real icon; the saved pointer
    // gets the last word.
    setMousePointer(saved.integer(QStringLiteral("mPointer"), 0));
}

void ucButtons_H::load(const QVariantMap &saved)
{
    m_delayDrawing = true;
    loadStored(SavedProps(saved));
    m_scaled = HButtonShape::Scaled();
    // The text is already in m_caption; the call is needed for its mnemonic shortcut.
    setCaption(m_caption);
    // m_mode was written without setMode, so the group is joined here, and a saved true value also
    // clears the others.
    if (m_mode == 2)
        OptionToggle(1);
    // resizeHandling returns at once during a delay, so the flag has to be cleared first.
    m_delayDrawing = false;
    resizeHandling();
}
