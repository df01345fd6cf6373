#pragma once
#include <QString>

class QLineEdit;
class QWidget;

// The text of a field as the program's texts hold it, with CR LF between
// lines; the widgets hold line feeds. Text boxes of one or more lines and
// combo boxes; other widgets give "" and take nothing.
QString FieldText(const QWidget* box);
void SetFieldText(QWidget* box, const QString& sText);

// A one-line box given a text by the program shows its start, as the
// platform's boxes do; Qt would scroll it to its end.
void ShowFromStart(QLineEdit* box, const QString& sText);

// The tag a control carries (its "Tag" property); "" without one.
QString TagOf(const QWidget* w);
