#pragma once
#include <QMetaObject>
#include <QObject>
#include <QWidget>

// What the fields ask of the window's focus colouring, late bound:
// skipped while the window lacks the member.
namespace TitleFieldHooks {

// Every caption label grey and the field's text black.
inline void LabelsForeColorByFocus(QObject* form, QWidget* field)
{
    if (form->metaObject()->indexOfMethod("LabelsForeColorByFocus(QWidget*,QWidget*,bool)") >= 0)
        QMetaObject::invokeMethod(form, "LabelsForeColorByFocus", Q_ARG(QWidget*, field), Q_ARG(QWidget*, nullptr),
                                  Q_ARG(bool, true));
}

} // namespace TitleFieldHooks
