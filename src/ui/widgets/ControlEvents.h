#pragma once
#include <QObject>

#include <cstddef>
#include <functional>
#include <iterator>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The one event rule of every window: a check box's Click runs on each
// change of its value, by the user or by code; an option button's when it
// becomes selected; a combo box's Click when its index changes; a text
// box's Change on each change of its text. Handlers are connected with the
// control as context, so they go with it, and run trapped.
namespace Events {

// Runs a window's handler where Qt hands control to it: a CAD or workbook
// error it raises is told through the message service and goes no further
// (unwinding through Qt's frames is undefined).
void Trapped(const std::function<void()>& handler);

// A menu item's command, run trapped while context lives.
void OnTriggered(QAction* item, QObject* context, std::function<void()> handler);
void OnClick(QCheckBox* box, std::function<void()> handler);
void OnClick(QRadioButton* button, std::function<void()> handler);
void OnClick(QComboBox* combo, std::function<void()> handler);
void OnChange(QLineEdit* box, std::function<void()> handler);
void OnChange(QPlainTextEdit* box, std::function<void()> handler);

// A control array: an array of pointers whose positions are the controls'
// indexes (an empty place is a missing index); the handler gets the index.
template <class Array>
void OnClickEach(const Array& controls, const std::function<void(int)>& handler)
{
    for (std::size_t i = 0; i < std::size(controls); ++i)
        if (controls[i])
            OnClick(controls[i], [handler, i] { handler(int(i)); });
}

template <class Array>
void OnChangeEach(const Array& controls, const std::function<void(int)>& handler)
{
    for (std::size_t i = 0; i < std::size(controls); ++i)
        if (controls[i])
            OnChange(controls[i], [handler, i] { handler(int(i)); });
}

} // namespace Events
