/*
 * Translates Qt's key, modifier and mouse values into the integers the windows' handlers work
 * with. A key event is first tried as a keypad character and then against the general ranges and
 * the table, so the keypad's answer wins where both know the key. No state is kept, and an input
 * without a code gives 0, not an error.
 */
#include "ui/widgets/VbInput.h"

#include <QKeyEvent>

namespace InputCodes {

namespace {

// Answers -1 for a key it does not know, and KeyCode then goes on to its general table: keypad
// Enter still becomes 13.
int KeypadCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    // The keypad's decimal key may arrive as either character, depending on the keyboard layout.
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    }
    return -1;
}

} // namespace

int KeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    // Has to come before the digit range below: keypad 5 also arrives as Qt::Key_5 and would give
    // 53 instead of 101.
    if (event.modifiers() & Qt::KeypadModifier) {
        const int code = KeypadCode(key);
        if (code >= 0)
            return code;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    // Qt reports Shift+Tab as Key_Backtab.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    }
    return 0;
}

int ShiftMask(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
           | (modifiers & Qt::AltModifier ? 4 : 0);
}

int MouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int MouseButtons(Qt::MouseButtons buttons)
{
    int mask = 0;
    // Each listed button has a bit of its own, so adding is safe from overlap: left and middle
    // give 1 + 4 = 5. Other buttons add nothing.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (buttons & button)
            mask += MouseButton(button);
    return mask;
}

} // namespace InputCodes
