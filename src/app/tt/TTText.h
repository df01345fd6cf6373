#pragma once
#include <QString>
#include <QStringList>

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

// The rows of the text trimmed; 0 for an empty or blank text.
int TTItemsCount(const QString& sText);

// The points of up to three column texts read from a drawing, the numbers
// of a numbered text (two points or more) dropped; one empty point for no
// text. sSeparator: empty for the host's.
QStringList TTItemsFromText(const QString& sText1, const QString& sText2, const QString& sText3,
                            const QString& sSeparator = QString());

// The numbered text of the points cut into three columns of nRows1 and
// nRows2 rows and the rest, whose count nRows3 receives. False, nothing
// changed, when the points give no text; true with the columns left as they
// were when the counts do not fit the text (negative, or more than it has).
bool TTTextSplit(const QStringList& items, QString& sText1, QString& sText2, QString& sText3, int nRows1, int nRows2,
                 int& nRows3);

// Whether the points of dimensions marked with one to four asterisks
// ("**Размер ...") and the dimensions so marked agree; shows and returns
// the warning where they do not, else returns an empty text.
QString TTDimMarksCheck(const QStringList& items, int nDimsFound, int nMarked1, int nMarked2, int nMarked3,
                        int nMarked4);

} // namespace CommonMCAD
