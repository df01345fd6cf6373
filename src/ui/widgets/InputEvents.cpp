#include "ui/widgets/InputEvents.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>

#include "ui/widgets/ControlEvents.h"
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
        bool bStop = false;
        if (event->type() == m_type)
            Trapped([&] { bStop = m_handler(event); });
        return bStop || QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<bool(QEvent*)> m_handler;
};

// The loss of focus of one control.
class LostFocusHook : public QObject {
public:
    LostFocusHook(QWidget* w, std::function<void()> handler)
        : QObject(w), m_control(w), m_type(w->metaObject()), m_handler(std::move(handler))
    {
        w->installEventFilter(this);
    }
    void Run()
    {
        if (!BeingDestroyed())
            Trapped(m_handler);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !FocusStaysInside())
                Run();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A control losing the focus while it is destroyed has already become
    // its base class: its handler would work on a control that is gone.
    bool BeingDestroyed() const
    {
        const QMetaObject* now = m_control->metaObject();
        return now != m_type && m_type->inherits(now);
    }
    // The focus gone to a part of the control's own, such as a combo's
    // drop-down, which is a window of its own under the control.
    bool FocusStaysInside() const
    {
        for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w == m_control)
                return true;
        return false;
    }

    QWidget* m_control;
    const QMetaObject* m_type;
    std::function<void()> m_handler;
};

// Runs the loss of focus of the control that holds the focus (and of the
// controls it sits in) before a command that takes no focus runs.
class EditEnder : public QObject {
public:
    static void Install()
    {
        static QPointer<EditEnder> ender;
        if (!ender && qApp) {
            ender = new EditEnder(qApp);
            qApp->installEventFilter(ender);
        }
    }

protected:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut) {
            EndEditOf(QApplication::focusWidget(), nullptr);
        } else if (event->type() == QEvent::MouseButtonPress) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isEnabled() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QMenuBar*>(w)))
                EndEditOf(w->window()->focusWidget(), w);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void EndEditOf(QWidget* focus, const QWidget* pressed)
    {
        for (QWidget* c = focus; c; c = c->parentWidget()) {
            // A button of the control's own does not end its edit.
            if (pressed && (c == pressed || c->isAncestorOf(pressed)))
                return;
            const QObjectList children = c->children();
            for (QObject* child : children)
                if (auto* hook = dynamic_cast<LostFocusHook*>(child))
                    hook->Run();
            if (c->isWindow())
                return;
        }
    }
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

void OnMouseClick(QWidget* w, std::function<void()> handler)
{
    // The control that took the press gets the release, wherever it is.
    new EventHook(w, QEvent::MouseButtonRelease, [w, handler = std::move(handler)](QEvent* e) {
        const auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() == Qt::LeftButton && w->rect().contains(mouse->position().toPoint()))
            handler();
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

void OnLostFocus(QWidget* w, std::function<void()> handler)
{
    new LostFocusHook(w, std::move(handler));
    EditEnder::Install();
}

} // namespace Events
