#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The texts of TT points as the window's lists show them: a line break is
// " ¶ " there and CR LF in the editor, the database and the drawing.
namespace TTPoints {

// The marker of a line break in list form.
QString LineMarker();

// Every sFind (exact) and every CR CR replaced by sReplace, each run of
// blanks made one blank, the ends trimmed. An empty sFind replaces nothing
// but the text is still tidied.
QString ReplaceString(const QString& sExpression, const QString& sFind, const QString& sReplace);

// The upper-case pattern (Text::Like) that finds a point in a list's
// upper-case texts: an asterisk of the text stands for itself, "?" and "#"
// for any run. A "[" without a "]" after it stands for itself.
QString MaskPoint(const QString& sPointText);

// One row of the current TT list: its text column and its tooltip.
struct TTListRow {
    QString sDisplay; // list form
    QString sLink;    // property links and format codes kept
};

struct TTListArrays {
    QStringList display; // the rows' texts as they stand
    QStringList link;    // line breaks as the host's separator
    QString preview;     // " • 1 A", CR LF, " • 2 B1", CR LF, "B2"
};

// The display and link texts of the rows and the numbered preview; without
// rows one empty text each and an empty preview.
TTListArrays TTArraysFromList(const QList<TTListRow>& rows);

} // namespace TTPoints
