#pragma once
#include <functional>

class QWidget;

// Focus, mouse and key events of a control as the windows' handlers take
// them (GotFocus, DblClick, MouseDown, MouseMove, KeyPress, KeyUp). A text
// box of several lines is watched with its viewport, an editable combo with
// its entry line, so that clicks and keys inside them count. The hooks go
// with the control, and their handlers run trapped (Events::Trapped).
namespace Events {

void OnGotFocus(QWidget* w, std::function<void()> handler);
void OnDblClick(QWidget* w, std::function<void()> handler);
// The button as InputCodes::MouseButton gives it (1 left, 2 right, 4 middle).
void OnMouseDown(QWidget* w, std::function<void(int nButton)> handler);
// A press and release of the left button on the control (a label's Click).
void OnMouseClick(QWidget* w, std::function<void()> handler);
// Every move of the pointer over the control, pressed or not.
void OnMouseMove(QWidget* w, std::function<void()> handler);
// Before the key takes effect, with its InputCodes::KeyCode; the handler returns
// true when the key is to have no effect of its own.
void OnKeyPress(QWidget* w, std::function<bool(int nKeyCode)> handler);
void OnKeyUp(QWidget* w, std::function<void(int nKeyCode)> handler);
// The control loses the focus to another control of the program (not to a
// drop-down or menu of its own, nor to another program). A button, tool
// button, menu bar or shortcut used while the control holds its window's
// focus ends the edit first too: such a click may take no focus, and a
// command must never run past the value still being typed.
void OnLostFocus(QWidget* w, std::function<void()> handler);

} // namespace Events
