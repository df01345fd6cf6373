/*
 * Connects the controls' Qt signals to window handlers that take no arguments, and runs each
 * handler inside Trapped. The lambdas drop the signal's arguments and own the handler, since the
 * connection outlives the call that made it. A standard exception ends in a warning message, and
 * the control carries on.
 */
#include "ui/widgets/ControlEvents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "app/Commun.h"
#include "app/ErrorReason.h"

#include <exception>

namespace Events {

void Trapped(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        // The described errors and a lack of memory by their reason, any
        // other (Qt's, the standard library's) as an unforeseen error.
        Commun::MsgWarn(Commun::ErrorReason(e), vbOKOnly);
    }
}

void OnClick(QCheckBox* box, std::function<void()> handler)
{
    QObject::connect(box, &QCheckBox::stateChanged, box, [handler = std::move(handler)](int) { Trapped(handler); });
}

void OnClick(QRadioButton* button, std::function<void()> handler)
{
    // In a group, choosing one button also switches another off, and both emit toggled. Only the
    // one switched on runs its handler, so a choice counts once.
    QObject::connect(button, &QRadioButton::toggled, button, [handler = std::move(handler)](bool bOn) {
        if (bOn)
            Trapped(handler);
    });
}

void OnClick(QComboBox* combo, std::function<void()> handler)
{
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                     [handler = std::move(handler)](int) { Trapped(handler); });
}

void OnChange(QLineEdit* box, std::function<void()> handler)
{
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [handler = std::move(handler)](const QString&) { Trapped(handler); });
}

void OnChange(QPlainTextEdit* box, std::function<void()> handler)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [handler = std::move(handler)] { Trapped(handler); });
}

} // namespace Events
