// Name and note lines cut to their columns of a formed specification.
#include "excel/clsQuorel.h"

namespace {

// The room a cell keeps between its text and its lines, both sides.
constexpr double kCellMargins = 6;

// The line cut at its blanks into lines that each fit a column of the
// width; a word wider than the column stays whole.
QStringList LinesInColumn(const QString& sLine, const QString& sFontName, double dColumnPoints)
{
    // Names and notes are set in from the line on their left.
    const double dRoom = dColumnPoints - kCellMargins - clsQuorel::kIndentPoints;
    const auto fits = [&](const QString& s) { return clsQuorel::SheetTextPoints(s, sFontName) <= dRoom; };
    if (fits(sLine))
        return {sLine};
    const QStringList lines = clsQuorel::LinesAtBlanks(sLine, fits);
    return lines.isEmpty() ? QStringList{sLine} : lines;
}

} // namespace

QStringList clsQuorel::LinesAtBlanks(const QString& sLine, const std::function<bool(const QString&)>& fits)
{
    QStringList lines;
    for (const QString& sWord : sLine.split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && fits(lines.last() + u' ' + sWord))
            lines.last() += u' ' + sWord;
        else
            lines << sWord;
    }
    return lines;
}

QStringList clsQuorel::NameLinesInColumn(const QString& sLine, const QString& sFontName, bool bGroupSpec)
{
    return LinesInColumn(sLine, sFontName, bGroupSpec ? NameColumnPointsSPB() : NameColumnPointsA4());
}

QStringList clsQuorel::NoteLinesInColumn(const QString& sLine, const QString& sFontName, bool bGroupSpec)
{
    return LinesInColumn(sLine, sFontName, bGroupSpec ? NoteColumnPointsSPB() : NoteColumnPointsA4());
}
