// Name and note lines cut to their columns of a formed specification.
#include "excel/clsQuorel.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPointer>

#include "platform/workbook/Geometry.h"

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
    QStringList lines;
    for (const QString& sWord : sLine.split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && fits(lines.last() + u' ' + sWord))
            lines.last() += u' ' + sWord;
        else
            lines << sWord;
    }
    return lines.isEmpty() ? QStringList{sLine} : lines;
}

// A drawn font's metrics at the size, as this machine draws the font.
QFontMetricsF DrawnFontMetrics(const QString& sFontName, double dSize)
{
    QFont font(sFontName);
    font.setPointSizeF(dSize);
    // A device of 72 dots per inch measures in points.
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(2835);
    device.setDotsPerMeterY(2835);
    return QFontMetricsF(font, &device);
}

// A text's width in a drawn font, kept by font and text: forming measures
// the same names and captions again and again, and shaping a text costs far
// more than a look-up. Each font's metrics are kept too, so that the font is
// found once (a sheet font's size follows from its name). All is forgotten
// when the application's fonts change.
double DrawnTextPoints(const QString& sText, const QString& sFontName)
{
    // Enough for the distinct lines of the largest documents; a full cache
    // starts again rather than grow.
    constexpr qsizetype kMostWidths = 100000;
    static QHash<QString, QFontMetricsF> fonts;
    static QHash<std::pair<QString, QString>, double> widths;
    // A child of the application: gone with it, so a later application is
    // watched afresh.
    static QPointer<QObject> watch;
    if (!watch) {
        fonts.clear();
        widths.clear();
        watch = new QObject(QCoreApplication::instance());
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, watch, [] {
            fonts.clear();
            widths.clear();
        });
    }
    const std::pair<QString, QString> key{sFontName, sText};
    if (const auto it = widths.constFind(key); it != widths.cend())
        return *it;
    if (widths.size() >= kMostWidths)
        widths.clear();
    auto font = fonts.find(sFontName);
    if (font == fonts.end())
        font = fonts.emplace(sFontName, DrawnFontMetrics(sFontName, clsQuorel::SheetFontSize(sFontName)));
    return *widths.insert(key, font->horizontalAdvance(sText));
}

} // namespace

double clsQuorel::SheetTextPoints(const QString& sText, const QString& sFontName)
{
    const double dSize = SheetFontSize(sFontName);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        wb::Font font;
        font.name = sFontName;
        font.size = dSize;
        return wb::Geometry::TextWidthPoints(sText, font);
    }
    return DrawnTextPoints(sText, sFontName);
}

QStringList clsQuorel::NameLinesInColumn(const QString& sLine, const QString& sFontName, bool bGroupSpec)
{
    return LinesInColumn(sLine, sFontName, bGroupSpec ? NameColumnPointsSPB() : NameColumnPointsA4());
}

QStringList clsQuorel::NoteLinesInColumn(const QString& sLine, const QString& sFontName, bool bGroupSpec)
{
    return LinesInColumn(sLine, sFontName, bGroupSpec ? NoteColumnPointsSPB() : NoteColumnPointsA4());
}
