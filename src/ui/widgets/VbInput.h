#pragma once
#include <Qt>

class QKeyEvent;

// Keys, modifier keys and mouse buttons as the windows' handlers take them.
namespace InputCodes {

// The key code of a pressed or released key (65 for A, 46 for Delete, 110
// for the keypad's decimal point, 112 for F1 ...); 0 for a key without one.
int KeyCode(const QKeyEvent& event);
// 1 Shift, 2 Ctrl, 4 Alt, added together.
int ShiftMask(Qt::KeyboardModifiers modifiers);
// 1 left, 2 right, 4 middle.
int MouseButton(Qt::MouseButton button);
// The buttons held, added together as MouseButton gives them.
int MouseButtons(Qt::MouseButtons buttons);

} // namespace InputCodes
