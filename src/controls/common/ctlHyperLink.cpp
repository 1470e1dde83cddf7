/*
 * Wraps a label in a focusable control and turns mouse and key events into Click and DblClick. The
 * label covers nearly the whole control, so its mouse events are caught by an event filter, while
 * those on the border reach the control's own handlers; both ways meet in clickOnRelease().
 * Colours go through the palette, and changes of caption, font or auto-size end in fitText().
 */
#include "controls/common/ctlHyperLink.h"

#include "controls/buttons/OleColor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {

constexpr int Border = 1; // room for the focus rectangle around the label

Qt::Alignment qtAlignment(int alignment)
{
    switch (alignment) {
    case ctlHyperLink::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ctlHyperLink::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    // Unknown numbers show as left-aligned, yet m_alignment keeps them and save() writes them
    // back.
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

ctlHyperLink::ctlHyperLink(QWidget *parent) : QWidget(parent), m_label(new QLabel(this))
{
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(qtAlignment(m_alignment));
    m_label->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Border, Border, Border, Border);
    layout->addWidget(m_label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    applyColours();
}

QString ctlHyperLink::Caption() const
{
    return m_label->text();
}

void ctlHyperLink::setCaption(const QString &caption)
{
    m_label->setText(caption);
    fitText();
}

void ctlHyperLink::setBackColor(quint32 colour)
{
    m_backColor = colour;
    applyColours();
}

void ctlHyperLink::setForeColor(quint32 colour)
{
    m_foreColor = colour;
    applyColours();
}

void ctlHyperLink::setAlignment(int alignment)
{
    m_alignment = alignment;
    m_label->setAlignment(qtAlignment(alignment));
}

void ctlHyperLink::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    fitText();
}

QVariantMap ctlHyperLink::save() const
{
    // Colours are saved as signed ints: the default 0x8000000F becomes -2147483633, and load()
    // casts it back to the same bits.
    return {{QStringLiteral("BackColor"), int(m_backColor)},
            {QStringLiteral("ForeColor"), int(m_foreColor)},
            {QStringLiteral("Enabled"), isEnabled()},
            {QStringLiteral("Font"), font()},
            {QStringLiteral("AutoSize"), m_autoSize},
            {QStringLiteral("Caption"), Caption()},
            {QStringLiteral("Alignment"), m_alignment}};
}

void ctlHyperLink::load(const QVariantMap &saved)
{
    const auto value = [&saved](const char *key, const QVariant &fallback) {
        return saved.value(QLatin1String(key), fallback);
    };
    setBackColor(quint32(value("BackColor", int(m_backColor)).toInt()));
    setForeColor(quint32(value("ForeColor", int(m_foreColor)).toInt()));
    setEnabled(value("Enabled", isEnabled()).toBool());
    // Without a saved font none is set, so the control goes on inheriting its parent's. setFont()
    // reaches the label through changeEvent().
    if (saved.contains(QStringLiteral("Font")))
        setFont(saved.value(QStringLiteral("Font")).value<QFont>());
    setAlignment(value("Alignment", m_alignment).toInt());
    setCaption(value("Caption", objectName()).toString());
    // Comes after the font and caption, so that turning auto-size on measures the loaded text in
    // its final font.
    setAutoSize(value("AutoSize", m_autoSize).toBool());
}

QSize ctlHyperLink::sizeHint() const
{
    return m_label->sizeHint() + QSize(2 * Border, 2 * Border);
}

bool ctlHyperLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::MouseButtonDblClick) {
        emit DblClick();
        return true;
    }
    // The label keeps the mouse from its press to its release, wherever the release happens.
    if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
        const auto *release = static_cast<QMouseEvent *>(event);
        // The label's coordinates start inside the border, so its (0, 0) is (1, 1) here. Returning
        // true keeps the release from also reaching mouseReleaseEvent(), which would raise a
        // second Click.
        clickOnRelease(release->button(), m_label->mapTo(this, release->position().toPoint()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ctlHyperLink::mouseReleaseEvent(QMouseEvent *event)
{
    clickOnRelease(event->button(), event->position().toPoint());
}

// A press released off the control is no click.
void ctlHyperLink::clickOnRelease(Qt::MouseButton button, const QPoint &at)
{
    if (button == Qt::LeftButton && rect().contains(at))
        emit Click();
}

void ctlHyperLink::mouseDoubleClickEvent(QMouseEvent *)
{
    emit DblClick();
}

void ctlHyperLink::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on a link that isn't the default goes to the base class like other keys, so that a
    // parent can handle it.
    if (enter && m_default) {
        event->accept();
        // Holding Enter down raises one Click; the repeats are swallowed.
        if (!event->isAutoRepeat())
            emit Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ctlHyperLink::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void ctlHyperLink::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // The label gets the font explicitly before the fit, since sizeHint() is measured from the
        // label.
        m_label->setFont(font());
        fitText();
    }
    QWidget::changeEvent(event);
}

void ctlHyperLink::applyColours()
{
    QPalette colours = palette();
    // System colours are looked up in a fresh palette, not in the control's own, whose Window and
    // WindowText are overwritten here.
    const QPalette system;
    colours.setColor(QPalette::Window,
                     OleColor::toQColor(OleColor::translate(m_backColor, system)));
    colours.setColor(QPalette::WindowText,
                     OleColor::toQColor(OleColor::translate(m_foreColor, system)));
    setPalette(colours);
}

void ctlHyperLink::fitText()
{
    // Turning auto-size off leaves the control at its current size.
    if (m_autoSize)
        resize(sizeHint());
}
