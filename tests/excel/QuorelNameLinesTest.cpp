#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>

#include "excel/clsQuorel.h"

namespace {

// A width as a fresh measurement in the sheet's size at 72 dots per inch.
double FreshPoints(const QString& sText, const QString& sFontName)
{
    QFont font(sFontName);
    font.setPointSizeF(clsQuorel::SheetFontSize(sFontName));
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(2835);
    device.setDotsPerMeterY(2835);
    return QFontMetricsF(font, &device).horizontalAdvance(sText);
}

// Widths measured again give what a fresh measurement gives: per font, and
// after the application's fonts change.
TEST(SheetTextPointsTest, WidthsMeasuredAgainAreThoseOfTheFontAsItIsNow)
{
    const QString sText = QStringLiteral("iiiiiiii WWWW");
    for (const QString& sFont : {QStringLiteral("Arial"), QStringLiteral("DejaVu Sans Mono")}) {
        SCOPED_TRACE(sFont.toStdString());
        EXPECT_EQ(clsQuorel::SheetTextPoints(sText, sFont), FreshPoints(sText, sFont));
        EXPECT_EQ(clsQuorel::SheetTextPoints(sText, sFont), FreshPoints(sText, sFont));
    }

    // A face this machine lacks is drawn in another; once it stands for a
    // monospaced face and the fonts change, its widths are those of that one.
    const QString sFace = QStringLiteral("Tovrin Test Face");
    const QString sFontFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    if (!QFile::exists(sFontFile))
        GTEST_SKIP() << "no font file to add";
    const double dBefore = clsQuorel::SheetTextPoints(sText, sFace);
    QFont::insertSubstitution(sFace, QStringLiteral("DejaVu Sans Mono"));
    const int id = QFontDatabase::addApplicationFont(sFontFile);
    const double dAfter = clsQuorel::SheetTextPoints(sText, sFace);
    const double dFresh = FreshPoints(sText, sFace);
    QFontDatabase::removeApplicationFont(id);
    QFont::removeSubstitutions(sFace);
    ASSERT_NE(dFresh, dBefore) << "the substitution changed no width";
    EXPECT_EQ(dAfter, dFresh);
}

} // namespace
