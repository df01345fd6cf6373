#pragma once
#include <QMetaObject>
#include <QObject>
#include <QWidget>

// What the fields ask of the window's focus colouring and floating value
// list, late bound: skipped while the window lacks the member.
namespace TitleFieldHooks {

// Every caption label grey and the field's text black.
inline void LabelsForeColorByFocus(QObject* form, QWidget* field)
{
    if (form->metaObject()->indexOfMethod("LabelsForeColorByFocus(QWidget*,QWidget*,bool)") >= 0)
        QMetaObject::invokeMethod(form, "LabelsForeColorByFocus", Q_ARG(QWidget*, field), Q_ARG(QWidget*, nullptr),
                                  Q_ARG(bool, true));
}

// The floating list of the database's values for the field, over it.
inline void FloatListFill(QObject* form, QWidget* field)
{
    if (form->metaObject()->indexOfMethod("FloatListFill(QWidget*)") >= 0)
        QMetaObject::invokeMethod(form, "FloatListFill", Q_ARG(QWidget*, field));
}

} // namespace TitleFieldHooks
