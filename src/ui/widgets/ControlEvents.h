#pragma once
#include <QObject>

#include <cstddef>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>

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

// Runs a window's handler where Qt hands control to it: an exception it
// raises is told through the message service and goes no further
// (unwinding through Qt's frames is undefined). An error with a reason for
// the user (a CAD or workbook error ...) and a lack of memory are told by
// their reason, any other as an unforeseen error of the program.
void Trapped(const std::function<void()>& handler);

// QObject::connect for a slot of window code (a lambda or a member function
// of context, taking the signal's leading arguments): the slot runs trapped
// while context lives. The wrapper is callable with just the argument
// lists the slot takes, so Qt hands it as many of the signal's arguments as
// it would hand the slot.
template <class Sender, class Signal, class Context, class Slot>
QMetaObject::Connection Connect(Sender* sender, Signal signal, Context* context, Slot slot,
                                Qt::ConnectionType type = Qt::AutoConnection)
{
    auto bound = [&] {
        if constexpr (std::is_member_function_pointer_v<Slot>)
            return std::bind_front(slot, context);
        else
            return std::move(slot);
    }();
    using Bound = decltype(bound);
    return QObject::connect(
        sender, signal, context,
        [bound = std::move(bound)](
            auto&&... args) mutable -> std::enable_if_t<std::is_invocable_v<Bound&, decltype(args)...>> {
            Trapped([&] { std::invoke(bound, args...); });
        },
        type);
}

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
