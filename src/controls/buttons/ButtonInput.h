#pragma once

#include <Qt>

class ButtonPicture;
class QWidget;

// The numbers the buttons' events carry: mouse buttons 1 left, 2 right, 4 middle; shift state
// 1 Shift, 2 Ctrl, 4 Alt; key codes of the classic virtual-key table (Space 32, Left 37...).
namespace ButtonInput {

inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int MiddleButton = 4;

inline constexpr int KeyEnter = 13;
inline constexpr int KeyShift = 16;
inline constexpr int KeyEscape = 27;
inline constexpr int KeySpace = 32;
inline constexpr int KeyLeft = 37;
inline constexpr int KeyUp = 38;
inline constexpr int KeyRight = 39;
inline constexpr int KeyDown = 40;

int mouseButton(Qt::MouseButton button);
int shiftState(Qt::KeyboardModifiers modifiers);
int keyCode(int qtKey);
bool isArrow(int keyCode);
// The buttons held, as the sum of the numbers above.
int mouseButtons(Qt::MouseButtons buttons);
// The classic pointer numbers: 0 the default, 1 arrow ... 15 size all, 99 the custom `icon`.
void applyPointer(QWidget &widget, int pointer, const ButtonPicture &icon);

} // namespace ButtonInput
