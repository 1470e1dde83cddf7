/*
 * Turns mouse, keyboard, focus and property changes into one button look and into the host's
 * signals. Changes to the look update the fields and what derives from them (colour table, text
 * layout, outline mask), then go through Redraw(), which records the state and schedules a paint.
 * paintEvent() gathers the fields with look() and has ChamPainter render them to an image. load()
 * fills the fields first and rebuilds the derived data afterwards.
 */
#include "controls/buttons/chameleonButton.h"

#include "controls/buttons/ButtonInput.h"
#include "controls/buttons/ChamPainter.h"
#include "controls/buttons/OleColor.h"
#include "controls/buttons/SavedProps.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

using namespace ButtonInput;

constexpr int DownState = 2;
constexpr int ArrowPointer = 1;
constexpr int CustomPointer = 99;

} // namespace

chameleonButton::chameleonButton(QWidget *parent)
    : QAbstractButton(parent), m_backColor(OleColor::sysColor(15, palette())),
      m_backOver(m_backColor), m_foreColor(OleColor::sysColor(18, palette())),
      m_foreOver(m_foreColor)
{
    setFocusPolicy(Qt::StrongFocus);
    applyFont(font());
    SetColors();
    sizeChanged();
}

// The face colour is a parameter so that look() can ask for a table built on m_backOver while
// m_colours keeps the one for m_backColor.
ChamColors::Table chameleonButton::colourTable(quint32 face) const
{
    ChamColors::Source source;
    source.scheme = m_colorScheme;
    source.buttonType = m_buttonType;
    source.softBevel = m_softBevel;
    source.backColor = face;
    source.foreColor = m_foreColor;
    source.foreOver = m_foreOver;
    source.maskColor = m_maskColor;
    const QWidget *container = parentWidget() ? parentWidget() : this;
    source.containerBack = OleColor::fromQColor(container->palette().window().color());
    source.containerText = OleColor::fromQColor(container->palette().windowText().color());
    return ChamColors::SetColors(source, palette());
}

void chameleonButton::SetColors()
{
    m_colours = colourTable(m_backColor);
}

// The table is built from the stored fields, so SetColors() has to run after the assignment;
// passing m_lastState keeps a pressed button down.
void chameleonButton::setBackColor(quint32 colour)
{
    m_backColor = colour;
    SetColors();
    Redraw(m_lastState, true);
}

void chameleonButton::setBackOver(quint32 colour)
{
    m_backOver = colour;
    SetColors();
    Redraw(m_lastState, true);
}

void chameleonButton::setForeColor(quint32 colour)
{
    m_foreColor = colour;
    SetColors();
    Redraw(m_lastState, true);
}

void chameleonButton::setForeOver(quint32 colour)
{
    m_foreOver = colour;
    SetColors();
    Redraw(m_lastState, true);
}

void chameleonButton::setMaskColor(quint32 colour)
{
    m_maskColor = colour;
    SetColors();
    Redraw(m_lastState, true);
}

void chameleonButton::setButtonType(int type)
{
    m_buttonType = type;
    sizeChanged();
}

void chameleonButton::setCaption(const QString &caption)
{
    m_caption = caption;
    SetAccessKeys();
    CalcTextRects();
    Redraw(0, true);
}

void chameleonButton::setEnabledFlag(bool enabled)
{
    // m_enabled is set first, so when setEnabled() raises EnabledChange, changeEvent() finds the
    // two equal and does not redraw again.
    m_enabled = enabled;
    Redraw(0, true);
    setEnabled(enabled);
}

// Turns off antialiasing. The font setters below start from font(), so they carry this strategy
// along.
void chameleonButton::applyFont(const QFont &font)
{
    QFont crisp = font;
    crisp.setStyleStrategy(QFont::NoAntialias);
    setFont(crisp);
}

// No redraw here: setFont() raises FontChange, and changeEvent() then lays out the text and
// redraws.
void chameleonButton::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void chameleonButton::setFontItalic(bool italic)
{
    QFont f = font();
    f.setItalic(italic);
    setFont(f);
}

void chameleonButton::setFontUnderline(bool underline)
{
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
}

int chameleonButton::FontSize() const
{
    // Halves go to the even number in the default rounding mode: 10.5 gives 10 and 11.5 gives 12.
    // A font sized in pixels has a point size of -1, and that is what comes back.
    return int(std::nearbyint(font().pointSizeF()));
}

void chameleonButton::setFontSize(int size)
{
    if (size <= 0)
        return;
    QFont f = font();
    f.setPointSize(size);
    setFont(f);
}

void chameleonButton::setFontName(const QString &name)
{
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

void chameleonButton::setColorScheme(int scheme)
{
    m_colorScheme = scheme;
    SetColors();
    Redraw(0, true);
}

void chameleonButton::setShowFocusRect(bool show)
{
    m_showFocusRect = show;
    Redraw(m_lastState, true);
}

void chameleonButton::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    ButtonInput::applyPointer(*this, pointer, m_mouseIcon);
}

void chameleonButton::setMouseIcon(const ButtonPicture &icon)
{
    m_mouseIcon = icon;
    ButtonInput::applyPointer(*this, m_mousePointer, m_mouseIcon);
}

void chameleonButton::setHandPointer(bool hand)
{
    m_handPointer = hand;
    // The hand cursor is set directly, without applyPointer() or m_mouseIcon; switching it off
    // drops m_mouseIcon and returns to the arrow.
    if (hand) {
        m_mousePointer = CustomPointer;
        setCursor(Qt::PointingHandCursor);
    } else {
        m_mouseIcon = ButtonPicture();
        m_mousePointer = ArrowPointer;
        setCursor(Qt::ArrowCursor);
    }
}

void chameleonButton::setSoftBevel(bool soft)
{
    m_softBevel = soft;
    SetColors();
    Redraw(m_lastState, true);
}

void chameleonButton::setPictureNormal(const ButtonPicture &picture)
{
    m_pictureNormal = picture;
    CalcTextRects();
    Redraw(m_lastState, true);
}

void chameleonButton::setPictureOver(const ButtonPicture &picture)
{
    m_pictureOver = picture;
    if (m_hover)
        Redraw(m_lastState, true);
}

void chameleonButton::setPicturePosition(int position)
{
    m_picturePosition = position;
    CalcTextRects();
    Redraw(m_lastState, true);
}

void chameleonButton::setUseMaskColor(bool use)
{
    m_useMaskColor = use;
    if (!m_pictureNormal.isNull())
        Redraw(m_lastState, true);
}

void chameleonButton::setUseGreyscale(bool use)
{
    m_useGreyscale = use;
    if (!m_pictureNormal.isNull())
        Redraw(m_lastState, true);
}

void chameleonButton::setSpecialEffect(int effect)
{
    m_specialEffect = effect;
    Redraw(m_lastState, true);
}

void chameleonButton::setCheckBoxBehaviour(bool check)
{
    m_checkBoxBehaviour = check;
    Redraw(m_lastState, true);
}

void chameleonButton::setValue(bool value)
{
    // Raises no Click. The state 0 asked for below becomes down inside Redraw() when the value is
    // True; without check-box behaviour the value is stored and nothing redraws.
    m_value = value;
    if (m_checkBoxBehaviour)
        Redraw(0, true);
}

void chameleonButton::setDisplayAsDefault(bool isDefault)
{
    m_displayAsDefault = isDefault;
    Redraw(m_lastState, true);
}

void chameleonButton::Refresh()
{
    SetColors();
    CalcTextRects();
    m_drawingAllowed = true;
    Redraw(m_lastState, true);
}

void chameleonButton::Redraw(int state, bool force)
{
    // Replaces the requested state before the comparison below, so a checked button stays down and
    // an unforced request for the up state does not paint it again.
    if (m_checkBoxBehaviour && m_value)
        state = DownState;
    if (!force && m_caption == m_lastCaption && state == m_lastState)
        return;
    // Leaves m_lastState and m_lastCaption alone, so a request dropped here is not taken for one
    // already shown.
    if (height() == 0 || !m_drawingAllowed)
        return;
    m_lastState = state;
    m_lastCaption = m_caption;
    update();
}

void chameleonButton::CalcTextRects()
{
    // The size comes from the normal picture alone, while either picture is enough to count as
    // having one.
    const QSize picture = m_pictureNormal.size();
    ChamLayout::Input in{width(),           height(),
                         m_caption,         font(),
                         m_picturePosition, picture.width(),
                         picture.height(),  !m_pictureNormal.isNull() || !m_pictureOver.isNull()};
    m_text = ChamLayout::CalcTextRects(in, m_text);
}

void chameleonButton::sizeChanged()
{
    m_focusRect = ChamLayout::focusRect(m_buttonType, width(), height());
    CalcTextRects();
    const QRegion outline = ChamLayout::MakeRegion(m_buttonType, width(), height());
    // An outline equal to the full rectangle needs no mask, and an empty widget gets none;
    // hitButton() reads a missing mask as the whole rectangle.
    if (outline == QRegion(rect()) || size().isEmpty())
        clearMask();
    else
        setMask(outline);
    if (height() != 0)
        Redraw(0, true);
}

void chameleonButton::SetAccessKeys()
{
    // A null key gives an empty QKeySequence, which removes the earlier shortcut; the key S gives
    // Alt+S.
    m_accessKey = ChamLayout::SetAccessKeys(m_caption);
    setShortcut(m_accessKey.isNull() ? QKeySequence()
                                     : QKeySequence(QStringLiteral("Alt+") + m_accessKey));
}

ChamLook chameleonButton::look() const
{
    ChamLook l;
    l.w = width();
    l.h = height();
    l.buttonType = m_buttonType;
    l.colorScheme = m_colorScheme;
    l.softBevel = m_softBevel;
    // Only scheme 2 swaps the face colour under the pointer. The table is built on each call and
    // m_colours stays untouched, so leaving needs no rebuild.
    l.colours = m_hover && m_colorScheme == 2 ? colourTable(m_backOver) : m_colours;
    l.caption = m_caption;
    l.font = font();
    l.text = m_text;
    l.focusRect = m_focusRect;
    l.picturePosition = m_picturePosition;
    l.picWidth = m_pictureNormal.size().width();
    l.picHeight = m_pictureNormal.size().height();
    l.pictureNormal = m_pictureNormal;
    l.pictureOver = m_pictureOver;
    l.useMaskColor = m_useMaskColor;
    l.useGreyscale = m_useGreyscale;
    l.specialEffect = m_specialEffect;
    l.state = m_lastState;
    // The two can differ: setEnabledFlag(true) under a disabled parent sets m_enabled while
    // isEnabled() stays false.
    l.enabled = m_enabled && isEnabled();
    l.hover = m_hover;
    l.focus = hasFocus();
    l.isDefault = m_displayAsDefault || hasFocus();
    l.showFocusRect = m_showFocusRect;
    return l;
}

void chameleonButton::paintEvent(QPaintEvent *)
{
    const QImage image = ChamPainter::render(look());
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void chameleonButton::resizeEvent(QResizeEvent *)
{
    sizeChanged();
}

void chameleonButton::showEvent(QShowEvent *)
{
    m_drawingAllowed = true;
    SetColors();
    Redraw(0, true);
}

void chameleonButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    switch (event->type()) {
    // System colours and the container's colours come from palettes, so either change outdates
    // m_colours.
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        SetColors();
        Redraw(m_lastState, true);
        break;
    case QEvent::FontChange:
        CalcTextRects();
        Redraw(0, true);
        break;
    case QEvent::EnabledChange:
        // Picks up a change made through QWidget::setEnabled() or by an ancestor.
        if (m_enabled != isEnabled()) {
            m_enabled = isEnabled();
            Redraw(0, true);
        }
        break;
    default:
        break;
    }
}

bool chameleonButton::event(QEvent *event)
{
    // The access key is handled here because the base class would answer it with its own clicked()
    // rather than Click().
    if (event->type() != QEvent::Shortcut)
        return QAbstractButton::event(event);
    // Makes the shortcut pass as a left click, since clickHandling() tests this field.
    m_lastButton = LeftButton;
    clickHandling();
    return true;
}

bool chameleonButton::hitButton(const QPoint &pos) const
{
    // An empty mask means none is set, so the whole rectangle counts; otherwise pixels outside the
    // outline do not click.
    return rect().contains(pos) && (mask().isEmpty() || mask().contains(pos));
}

void chameleonButton::clickHandling()
{
    // Tested again at release, since a MouseDown or MouseUp handler may have disabled the button.
    if (m_lastButton != LeftButton || !m_enabled)
        return;
    toggleAndClick();
}

void chameleonButton::toggleAndClick()
{
    if (m_checkBoxBehaviour)
        m_value = !m_value;
    Redraw(0, true);
    // Redraw() only schedules a paint; repaint() does it at once, so the new look is on screen
    // before a Click handler runs, however long that takes.
    repaint();
    emit Click();
}

// MouseDown comes first; a host that disables the button in it gets no down look.
void chameleonButton::mouseDown(int button, int shift, QPointF at)
{
    emit MouseDown(button, shift, float(at.x()), float(at.y()));
    m_lastButton = button;
    if (button != RightButton && isEnabled() && m_enabled)
        Redraw(DownState, false);
}

void chameleonButton::mousePressEvent(QMouseEvent *event)
{
    mouseDown(mouseButton(event->button()), shiftState(event->modifiers()), event->position());
    event->accept();
}

void chameleonButton::mouseReleaseEvent(QMouseEvent *event)
{
    const int button = mouseButton(event->button());
    emit MouseUp(button, shiftState(event->modifiers()), float(event->position().x()),
                 float(event->position().y()));
    if (button != RightButton)
        Redraw(0, false);
    // The release that ends a double-click raises MouseUp but no Click. The flag is cleared before
    // the click, so a handler that runs its own event loop finds it reset.
    const bool afterDoubleClick = m_afterDoubleClick;
    m_afterDoubleClick = false;
    if (!afterDoubleClick && hitButton(event->position().toPoint()))
        clickHandling();
    event->accept();
}

void chameleonButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends a double-click in place of the second press, so MouseDown is raised from here, with
    // shift 0 and position (0, 0). If the last press was another button, the event is only
    // accepted.
    if (m_lastButton == LeftButton) {
        mouseDown(LeftButton, 0, QPointF(0, 0));
        m_afterDoubleClick = true;
    }
    event->accept();
}

void chameleonButton::mouseMoveEvent(QMouseEvent *event)
{
    const int buttons = mouseButtons(event->buttons());
    emit MouseMove(buttons, shiftState(event->modifiers()), float(event->position().x()),
                   float(event->position().y()));
    // Moves with a button other than left, or with left plus another, only raise the signal.
    if (buttons != 0 && buttons != LeftButton)
        return;
    // Dragging off the shape shows the button up and dragging back shows it down, matching the
    // test the release makes before it clicks.
    if (!hitButton(event->position().toPoint()))
        Redraw(0, false);
    else if (buttons == LeftButton)
        Redraw(DownState, false);
}

void chameleonButton::enterEvent(QEnterEvent *event)
{
    // A drag that comes in from elsewhere with a button held starts no hover.
    if (m_hover || event->buttons() != Qt::NoButton)
        return;
    m_hover = true;
    Redraw(0, true);
    emit MouseOver();
}

void chameleonButton::leaveEvent(QEvent *)
{
    if (!m_hover)
        return;
    m_hover = false;
    Redraw(0, true);
    emit MouseOut();
}

void chameleonButton::keyPressEvent(QKeyEvent *event)
{
    const int code = keyCode(event->key());
    emit KeyDown(code, shiftState(event->modifiers()));
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
    m_lastKey = code;
    // Space shows the press and clicks on release; the arrows move the focus instead, Left and Up
    // backwards, Right and Down forwards.
    if (code == KeySpace)
        Redraw(DownState, false);
    else if (code == ButtonInput::KeyLeft || code == ButtonInput::KeyUp)
        focusNextPrevChild(false);
    else if (code == ButtonInput::KeyRight || code == ButtonInput::KeyDown)
        focusNextPrevChild(true);
    event->accept();
}

void chameleonButton::keyReleaseEvent(QKeyEvent *event)
{
    // A held key can repeat its release as well as its press; skipping those leaves one Click per
    // real release.
    if (event->isAutoRepeat())
        return;
    const int code = keyCode(event->key());
    emit KeyUp(code, shiftState(event->modifiers()));
    // Space pressed, then another key, then Space released gives no Click.
    if (m_lastKey == KeySpace && code == KeySpace && m_enabled) {
        if (m_checkBoxBehaviour)
            m_value = !m_value;
        // Unforced is enough: the press left state 2, so a request for 0 paints, unless the value
        // just became True, which keeps the button down.
        Redraw(0, false);
        repaint();
        emit Click();
    }
    event->accept();
}

void chameleonButton::focusInEvent(QFocusEvent *)
{
    // Focus changes what look() returns but not the state, so the redraw has to be forced.
    Redraw(m_lastState, true);
}

void chameleonButton::focusOutEvent(QFocusEvent *)
{
    Redraw(m_lastState, true);
}

// The order matches the list in save() entry by entry; a key added here needs its value at the
// same place there.
QStringList chameleonButton::savedKeys()
{
    return {QStringLiteral("BTYPE"), QStringLiteral("TX"),      QStringLiteral("ENAB"),
            QStringLiteral("FONT"),  QStringLiteral("COLTYPE"), QStringLiteral("FOCUSR"),
            QStringLiteral("BCOL"),  QStringLiteral("BCOLO"),   QStringLiteral("FCOL"),
            QStringLiteral("FCOLO"), QStringLiteral("MCOL"),    QStringLiteral("MPTR"),
            QStringLiteral("MICON"), QStringLiteral("PICN"),    QStringLiteral("PICH"),
            QStringLiteral("UMCOL"), QStringLiteral("SOFT"),    QStringLiteral("PICPOS"),
            QStringLiteral("NGREY"), QStringLiteral("FX"),      QStringLiteral("HAND"),
            QStringLiteral("CHECK"), QStringLiteral("VALUE")};
}

QVariantMap chameleonButton::save() const
{
    const QVariantList values{m_buttonType,
                              m_caption,
                              m_enabled,
                              font(),
                              m_colorScheme,
                              m_showFocusRect,
                              SavedProps::stored(m_backColor),
                              SavedProps::stored(m_backOver),
                              SavedProps::stored(m_foreColor),
                              SavedProps::stored(m_foreOver),
                              SavedProps::stored(m_maskColor),
                              m_mousePointer,
                              m_mouseIcon.toVariant(),
                              m_pictureNormal.toVariant(),
                              m_pictureOver.toVariant(),
                              m_useMaskColor,
                              m_softBevel,
                              m_picturePosition,
                              m_useGreyscale,
                              m_specialEffect,
                              m_handPointer,
                              m_checkBoxBehaviour,
                              m_value};
    QVariantMap out;
    const QStringList keys = savedKeys();
    for (qsizetype i = 0; i < keys.size(); ++i)
        out.insert(keys[i], values[i]);
    return out;
}

void chameleonButton::loadStored(const SavedProps &saved)
{
    m_buttonType = saved.integer(QStringLiteral("BTYPE"), 2);
    m_caption = saved.text(QStringLiteral("TX"), QString());
    m_enabled = saved.boolean(QStringLiteral("ENAB"), true);
    applyFont(saved.font(QStringLiteral("FONT"), font()));
    m_colorScheme = saved.integer(QStringLiteral("COLTYPE"), 1);
    m_showFocusRect = saved.boolean(QStringLiteral("FOCUSR"), true);
    m_backColor = saved.colour(QStringLiteral("BCOL"), OleColor::sysColor(15, palette()));
    // Read after BCOL, since the loaded back colour is the default for a missing BCOLO; FCOLO
    // depends on FCOL the same way.
    m_backOver = saved.colour(QStringLiteral("BCOLO"), m_backColor);
    m_foreColor = saved.colour(QStringLiteral("FCOL"), OleColor::sysColor(18, palette()));
    m_foreOver = saved.colour(QStringLiteral("FCOLO"), m_foreColor);
    m_maskColor = saved.colour(QStringLiteral("MCOL"), 0xC0C0C0);
    m_mousePointer = saved.integer(QStringLiteral("MPTR"), 0);
    m_mouseIcon = ButtonPicture::fromVariant(saved.value(QStringLiteral("MICON")));
    m_pictureNormal = ButtonPicture::fromVariant(saved.value(QStringLiteral("PICN")));
    m_pictureOver = ButtonPicture::fromVariant(saved.value(QStringLiteral("PICH")));
    m_useMaskColor = saved.boolean(QStringLiteral("UMCOL"), true);
    m_softBevel = saved.boolean(QStringLiteral("SOFT"), false);
    m_picturePosition = saved.integer(QStringLiteral("PICPOS"), 0);
    m_useGreyscale = saved.boolean(QStringLiteral("NGREY"), false);
    m_specialEffect = saved.integer(QStringLiteral("FX"), 0);
    setHandPointer(saved.boolean(QStringLiteral("HAND"), false));
    m_checkBoxBehaviour = saved.boolean(QStringLiteral("CHECK"), false);
    m_value = saved.boolean(QStringLiteral("VALUE"), false);
}

void chameleonButton::load(const QVariantMap &saved)
{
    // The fields go in first, because the colour table, outline, text layout and shortcut below
    // are worked out from them. sizeChanged() also replaces a text layout made when the font
    // changed halfway through loadStored().
    loadStored(SavedProps(saved));
    setEnabled(m_enabled);
    SetColors();
    sizeChanged();
    SetAccessKeys();
}
