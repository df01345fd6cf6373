#include "ui/widgets/InputEvents.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "ui/widgets/VbInput.h"

namespace Events {

namespace {

// One event kind of a control and what runs on it; true from the handler
// stops the event.
class EventHook : public QObject {
public:
    EventHook(QWidget* w, QEvent::Type type, std::function<bool(QEvent*)> handler)
        : QObject(w), m_type(type), m_handler(std::move(handler))
    {
        // Clicks reach the part under the mouse; focus and keys the control.
        QWidget* target = w;
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
                target = area->viewport();
            else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
                target = combo->lineEdit();
        }
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type && m_handler(event))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<bool(QEvent*)> m_handler;
};

} // namespace

void OnGotFocus(QWidget* w, std::function<void()> handler)
{
    new EventHook(w, QEvent::FocusIn, [handler = std::move(handler)](QEvent*) {
        handler();
        return false;
    });
}

void OnDblClick(QWidget* w, std::function<void()> handler)
{
    new EventHook(w, QEvent::MouseButtonDblClick, [handler = std::move(handler)](QEvent*) {
        handler();
        return false;
    });
}

void OnMouseDown(QWidget* w, std::function<void(int)> handler)
{
    new EventHook(w, QEvent::MouseButtonPress, [handler = std::move(handler)](QEvent* e) {
        handler(InputCodes::MouseButton(static_cast<QMouseEvent*>(e)->button()));
        return false;
    });
}

void OnMouseMove(QWidget* w, std::function<void()> handler)
{
    // Moves over the control count, not only drags.
    w->setMouseTracking(true);
    new EventHook(w, QEvent::MouseMove, [handler = std::move(handler)](QEvent*) {
        handler();
        return false;
    });
}

void OnKeyPress(QWidget* w, std::function<bool(int)> handler)
{
    new EventHook(w, QEvent::KeyPress, [handler = std::move(handler)](QEvent* e) {
        return handler(InputCodes::KeyCode(*static_cast<QKeyEvent*>(e)));
    });
}

void OnKeyUp(QWidget* w, std::function<void(int)> handler)
{
    new EventHook(w, QEvent::KeyRelease, [handler = std::move(handler)](QEvent* e) {
        handler(InputCodes::KeyCode(*static_cast<QKeyEvent*>(e)));
        return false;
    });
}

} // namespace Events
