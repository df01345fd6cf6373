#include "ui/widgets/ControlEvents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace Events {

void OnClick(QCheckBox* box, std::function<void()> handler)
{
    QObject::connect(box, &QCheckBox::stateChanged, box, [handler = std::move(handler)](int) { handler(); });
}

void OnClick(QRadioButton* button, std::function<void()> handler)
{
    QObject::connect(button, &QRadioButton::toggled, button, [handler = std::move(handler)](bool bOn) {
        if (bOn)
            handler();
    });
}

void OnClick(QComboBox* combo, std::function<void()> handler)
{
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [handler = std::move(handler)](int) { handler(); });
}

void OnChange(QLineEdit* box, std::function<void()> handler)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [handler = std::move(handler)](const QString&) { handler(); });
}

void OnChange(QPlainTextEdit* box, std::function<void()> handler)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, std::move(handler));
}

} // namespace Events
