#pragma once
#include <QColor>
#include <QString>

class QLineEdit;
class QTimer;
class QTreeWidget;

// A search box that shows a grey hint while it is empty and, after a pause
// in typing, marks the matching nodes of a tree. The window wires the box's
// textChanged, focus-in and focus-out, and the timer's timeout to these.
namespace Commun {

// The pause after the last change before the search runs.
inline constexpr int nHintSearchPauseMs = 700;

// The text colours of the box: the hint, typed text, a search without matches.
QColor HintGrayTextColor();
QColor HintWindowTextColor();
inline QColor HintNotFoundColor()
{
    return QColor(255, 0, 0);
}

void HintTextChange(QLineEdit* box, QTimer* timer, const QString& sHint, int nPauseMs = nHintSearchPauseMs);
void HintTextGotFocus(QLineEdit* box, const QString& sHint);
void HintTextLostFocus(QLineEdit* box, const QString& sHint);
// The pause is over: marks the tree's matches and reports their number in
// the box's tooltip; the list view's marks are cleared too when one is given.
void HintSearchTimer(QLineEdit* box, QTimer* timer, QTreeWidget* tree, QTreeWidget* list, const QString& sHint);
// What a search of the box's text found, in its tooltip ("Найдено  " and
// the number) and its colour (red for none); no tooltip for an empty box
// or the hint.
void HintSearchShowCount(QLineEdit* box, const QString& sHint, int nFound);

} // namespace Commun
