#pragma once
#include <QMetaObject>
#include <QObject>
#include <QWidget>

// What the fields ask of the window's focus colouring and number
// spinner, late bound: skipped while the window lacks the member.
namespace TitleFieldHooks {

// Every caption label grey but the field's own, black; the field's text
// black with bFieldBlack.
inline void LabelsForeColorByFocus(QObject* form, QWidget* field, QWidget* label = nullptr, bool bFieldBlack = true)
{
    if (form->metaObject()->indexOfMethod("LabelsForeColorByFocus(QWidget*,QWidget*,bool)") >= 0)
        QMetaObject::invokeMethod(form, "LabelsForeColorByFocus", Q_ARG(QWidget*, field), Q_ARG(QWidget*, label),
                                  Q_ARG(bool, bFieldBlack));
}

// The number spinner placed at the field's right edge with its number.
inline void ScrollNumbToTextBox(QObject* form, QWidget* field)
{
    if (form->metaObject()->indexOfMethod("ScrollNumbToTextBox(QWidget*)") >= 0)
        QMetaObject::invokeMethod(form, "ScrollNumbToTextBox", Q_ARG(QWidget*, field));
}

} // namespace TitleFieldHooks
