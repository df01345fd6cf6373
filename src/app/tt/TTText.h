#pragma once
#include <QString>
#include <QStringList>

#include <functional>

// The text of technical requirements (TT): a list of points in the window,
// one numbered text of up to three columns in the drawing. A line break
// inside a point is " ¶ " in the list and the line separator in the text.
namespace CommonMCAD {

// The host's line separator: CR LF.
QString LineSeparator();

// The numbered text of the points: empty points skipped and unnumbered, a
// single point without a number, continuation rows indented by
// cfgTTIndentedLine, numbers with a dot by cfgTTPointsWithPoints, sub-items
// ("а) ") set in by five blanks.
QString TTTextFromItems(const QStringList& items);

// How the rows of a TT text print: the width of a row's text and the room a
// row has, in millimetres; without a room nothing is broken.
struct TTPaper {
    std::function<double(const QString&)> widthOf;
    double dRoom = 0;
};

// The TT text with each row wider than the room broken at its blanks onto
// further rows that stand under its text: past as many blanks as its
// leading blanks and number take ("   1 "), at the left edge where points
// start with an indented line (cfgTTIndentedLine). A word wider than the
// room alone stays whole. Each row of the text given that another follows
// ends with a zero-width blank, so that a row the user broke is told from one
// broken here, also where both start at the left edge.
QString TTRowsOnPaper(const QString& sText, const TTPaper& paper);

// The TT text with the rows TTRowsOnPaper broke joined again and its marks
// gone: a row after one that ends unmarked, that stands where the row before
// it would go on and begins with a word that row had no room for, joins it.
// A text without marks (written before rows were marked) reads the same way.
QString TTRowsJoined(const QString& sText, const TTPaper& paper);

// The rows of the text trimmed; 0 for an empty or blank text.
int TTItemsCount(const QString& sText);

// The points of up to three column texts read from a drawing, the numbers
// of a numbered text (two points or more) dropped; one empty point for no
// text. sSeparator: empty for the host's.
QStringList TTItemsFromText(const QString& sText1, const QString& sText2, const QString& sText3,
                            const QString& sSeparator = QString());

// The numbered text of the points, its rows as they print on the paper
// (TTRowsOnPaper), cut into three columns of nRows1 and nRows2 rows and the
// rest, whose count nRows3 receives. False, nothing changed, when the
// points give no text; true with the columns left as they were when the
// counts do not fit the text (negative, or more than it has).
bool TTTextSplit(const QStringList& items, QString& sText1, QString& sText2, QString& sText3, int nRows1, int nRows2,
                 int& nRows3, const TTPaper& paper = {});

// Whether the points of dimensions marked with one to four asterisks
// ("**Размер ...") and the dimensions so marked agree; shows and returns
// the warning where they do not, else returns an empty text.
QString TTDimMarksCheck(const QStringList& items, int nDimsFound, int nMarked1, int nMarked2, int nMarked3,
                        int nMarked4);

} // namespace CommonMCAD
