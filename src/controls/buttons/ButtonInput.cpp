/*
 * Turns Qt mouse buttons, modifiers and keys into the plain integers the button events carry, and
 * maps pointer numbers to widget cursors. The conversions hold no state and can be called in any
 * order, but isArrow expects a code that has already been through keyCode, not a Qt key.
 * applyPointer alone has a side effect: it changes the cursor of the widget it is given.
 */
#include "controls/buttons/ButtonInput.h"

#include "controls/buttons/ButtonPicture.h"

#include <QCursor>
#include <QWidget>

#include <array>

namespace ButtonInput {

int mouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return LeftButton;
    case Qt::RightButton:
        return RightButton;
    case Qt::MiddleButton:
        return MiddleButton;
    default:
        return 0;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

int keyCode(int qtKey)
{
    // Qt numbers digits and capital letters by their ASCII values, so they pass through unchanged:
    // Key_A is already 65.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    // Qt's function keys run without gaps, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyEnter;
    case Qt::Key_Shift:
        return KeyShift;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return KeyEscape;
    case Qt::Key_Space:
        return KeySpace;
    case Qt::Key_Left:
        return KeyLeft;
    case Qt::Key_Up:
        return KeyUp;
    case Qt::Key_Right:
        return KeyRight;
    case Qt::Key_Down:
        return KeyDown;
    case Qt::Key_Delete:
        return 46;
    default:
        return qtKey & 0xFFFF;
    }
}

bool isArrow(int keyCode)
{
    return keyCode >= KeyLeft && keyCode <= KeyDown;
}

int mouseButtons(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? LeftButton : 0) |
           (buttons & Qt::RightButton ? RightButton : 0) |
           (buttons & Qt::MiddleButton ? MiddleButton : 0);
}

void applyPointer(QWidget &widget, int pointer, const ButtonPicture &icon)
{
    constexpr int CustomPointer = 99;
    static constexpr std::array<Qt::CursorShape, 16> Shapes{
        Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};
    // With a null icon, 99 fails this test and then the range test below, so the widget falls back
    // to its inherited cursor.
    if (pointer == CustomPointer && !icon.isNull()) {
        widget.setCursor(QCursor(QPixmap::fromImage(icon.image(icon.size()))));
        return;
    }
    // Zero ends here too, so the first entry of Shapes is there to keep each index equal to its
    // pointer number.
    if (pointer <= 0 || pointer >= int(Shapes.size())) {
        widget.unsetCursor();
        return;
    }
    widget.setCursor(Shapes[std::size_t(pointer)]);
}

} // namespace ButtonInput
