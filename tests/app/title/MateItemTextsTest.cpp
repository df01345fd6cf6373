#include <gtest/gtest.h>

#include "app/title/MateItemTexts.h"

namespace {

// One unit a character.
double Chars(const QString& s)
{
    return double(s.size());
}

} // namespace

TEST(MateItemTextsTest, NameFirstLinesTheDensitiesUpDensityFirstLeadsWithIt)
{
    const QString a = Commun::MateItemNameFirst(QStringLiteral("Сталь 20"), QStringLiteral(" 7,85"), Chars, 12.5);
    const QString b = Commun::MateItemNameFirst(QStringLiteral("Медь"), QStringLiteral("8,93"), Chars, 12.5);
    EXPECT_EQ(a, QStringLiteral("Сталь 20") + QString(5, u' ') + QStringLiteral("    7,85"));
    EXPECT_EQ(a.indexOf(u'7'), b.indexOf(u'8'));
    // A name past the target takes no padding.
    EXPECT_EQ(Commun::MateItemNameFirst(QStringLiteral("Очень длинное имя"), QStringLiteral("11,34"), Chars, 5),
              QStringLiteral("Очень длинное имя    11,34"));
    EXPECT_EQ(Commun::MateItemDensityFirst(QStringLiteral(" 7,85"), QStringLiteral("Сталь 20")),
              QStringLiteral(" 7,85     Сталь 20"));
}

// The text read as its own order shows it, and as the list's order says
// (the list knows what a density of 20 or one with a point cannot show).
TEST(MateItemTextsTest, ItemTextsSplitBackIntoNameAndDensity)
{
    enum Order { AsRead, NameFirst, DensFirst };
    struct Case {
        QString text;
        bool readDensFirst;
        Order order;
        QString name;
        QString dens;
    } const cases[] = {
        {QStringLiteral("Сталь 20        7,85"), false, AsRead, QStringLiteral("Сталь 20"), QStringLiteral("7,85")},
        {QStringLiteral(" 7,85     Сталь 20"), true, AsRead, QStringLiteral("Сталь 20"), QStringLiteral("7,85")},
        {QStringLiteral("11,34     Свинец"), true, AsRead, QStringLiteral("Свинец"), QStringLiteral("11,34")},
        // 20 and more is not read as a density.
        {QStringLiteral("21,45     Платина"), false, AsRead, QStringLiteral("21,45"), QStringLiteral("Платина")},
        {QStringLiteral("7.85     Сталь"), false, AsRead, QStringLiteral("7.85"), QStringLiteral("Сталь")},
        {QStringLiteral("Сталь"), false, AsRead, QStringLiteral("Сталь"), QString()},
        {QStringLiteral("  "), false, AsRead, QString(), QString()},
        {QStringLiteral("21,45     Платина"), false, DensFirst, QStringLiteral("Платина"), QStringLiteral("21,45")},
        {QStringLiteral("7.85     Сталь"), false, DensFirst, QStringLiteral("Сталь"), QStringLiteral("7.85")},
        {QStringLiteral("Платина         21,45"), false, NameFirst, QStringLiteral("Платина"), QStringLiteral("21,45")},
        // Density first without a second piece: no name.
        {QStringLiteral("7,85"), false, DensFirst, QString(), QStringLiteral("7,85")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Commun::ItemTextDensityFirst(c.text), c.readDensFirst);
        const bool bDensFirst = c.order == AsRead ? c.readDensFirst : c.order == DensFirst;
        QString sDens = QStringLiteral("x");
        EXPECT_EQ(Commun::MateMCADFromItemText(c.text, sDens, bDensFirst), c.name);
        EXPECT_EQ(sDens, c.dens);
    }
}
