// Texts measured in the fonts of the sheets as this machine draws them:
// their widths, the height of the capitals, a family's narrow face.
#include "excel/clsQuorel.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPointer>

#include "platform/workbook/Geometry.h"

namespace {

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

// What is measured of the drawn fonts, kept: forming measures the same
// names and captions again and again, and shaping a text costs far more
// than a look-up. Each font's metrics are kept too, so that the font is
// found once (a sheet font's size follows from its name).
struct DrawnFonts {
    QHash<QString, QFontMetricsF> metrics;
    QHash<std::pair<QString, QString>, double> widths;
    QHash<QString, double> capitals;

    void Clear()
    {
        metrics.clear();
        widths.clear();
        capitals.clear();
    }
};

// All is forgotten when the application's fonts change.
DrawnFonts& Kept()
{
    static DrawnFonts kept;
    // A child of the application: gone with it, so a later application is
    // watched afresh.
    static QPointer<QObject> watch;
    if (!watch) {
        kept.Clear();
        watch = new QObject(QCoreApplication::instance());
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, watch, [] { kept.Clear(); });
    }
    return kept;
}

// A text's width in a drawn font, kept by font and text.
double DrawnTextPoints(const QString& sText, const QString& sFontName)
{
    // Enough for the distinct lines of the largest documents; a full cache
    // starts again rather than grow.
    constexpr qsizetype kMostWidths = 100000;
    DrawnFonts& kept = Kept();
    const std::pair<QString, QString> key{sFontName, sText};
    if (const auto it = kept.widths.constFind(key); it != kept.widths.cend())
        return *it;
    if (kept.widths.size() >= kMostWidths)
        kept.widths.clear();
    auto font = kept.metrics.find(sFontName);
    if (font == kept.metrics.end())
        font = kept.metrics.emplace(sFontName, DrawnFontMetrics(sFontName, clsQuorel::SheetFontSize(sFontName)));
    return *kept.widths.insert(key, font->horizontalAdvance(sText));
}

bool FontsAreDrawn()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

double clsQuorel::SheetTextPoints(const QString& sText, const QString& sFontName)
{
    const double dSize = SheetFontSize(sFontName);
    if (!FontsAreDrawn()) {
        wb::Font font;
        font.name = sFontName;
        font.size = dSize;
        return wb::Geometry::TextWidthPoints(sText, font);
    }
    return DrawnTextPoints(sText, sFontName);
}

double clsQuorel::SheetCapitalShare(const QString& sFontName)
{
    if (!FontsAreDrawn())
        return 0.7;
    DrawnFonts& kept = Kept();
    if (const auto it = kept.capitals.constFind(sFontName); it != kept.capitals.cend())
        return *it;
    // The ink of a capital at a size large enough to measure finely: the
    // height a font declares for its capitals is not always the one drawn.
    constexpr double kSize = 1000;
    return *kept.capitals.insert(
        sFontName, DrawnFontMetrics(sFontName, kSize).tightBoundingRect(QStringLiteral("Н")).height() / kSize);
}

QString clsQuorel::NarrowFace(const QString& sFontName)
{
    if (!FontsAreDrawn() || sFontName.endsWith(QStringLiteral(" Narrow")))
        return QString();
    const QString sNarrow = sFontName + QStringLiteral(" Narrow");
    // A name the machine has no face for is drawn in another font, as wide.
    static const QString kSample = QStringLiteral("Изм. Лист № докум. Подп. Дата 0123456789");
    const double dRegular = SheetTextPoints(kSample, sFontName) / SheetFontSize(sFontName);
    const double dNarrow = SheetTextPoints(kSample, sNarrow) / SheetFontSize(sNarrow);
    return dNarrow < 0.9 * dRegular ? sNarrow : QString();
}
