/*
 * Checks the list texts that join a material's name and density in either order, and their
 * splitting back into the two. Padding is worked out with a measuring function passed in, so the
 * tests need no font. The split is told the order by its caller; ItemTextDensityFirst supplies it
 * from the text where the text shows it.
 */
#include <gtest/gtest.h>

#include "app/MateItemTexts.h"

namespace {

// One unit a character.
double Chars(const QString& s)
{
    return double(s.size());
}

} // namespace

TEST(MateItemTextsTest, NameFirstLinesTheDensitiesUpDensityFirstLeadsWithIt)
{
    // The 8 characters of the name take 5 blanks and reach 13, the first width past 12.5; four
    // more blanks follow, so the density starts at index 17 for both names.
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

TEST(MateItemTextsTest, ItemTextsSplitBackIntoNameAndDensity)
{
    // densFirst is the order that ItemTextDensityFirst should report, and the split is then made
    // with that answer. A density written with a point is not recognised, so "7.85" comes out as
    // the name.
    struct Case {
        QString text;
        bool densFirst;
        QString name;
        QString dens;
    } const cases[] = {
        {QStringLiteral("Сталь 20        7,85"), false, QStringLiteral("Сталь 20"), QStringLiteral("7,85")},
        {QStringLiteral(" 7,85     Сталь 20"), true, QStringLiteral("Сталь 20"), QStringLiteral("7,85")},
        {QStringLiteral("11,34     Свинец"), true, QStringLiteral("Свинец"), QStringLiteral("11,34")},
        // 20 and more is not read as a density.
        {QStringLiteral("21,45     Платина"), false, QStringLiteral("21,45"), QStringLiteral("Платина")},
        {QStringLiteral("7.85     Сталь"), false, QStringLiteral("7.85"), QStringLiteral("Сталь")},
        {QStringLiteral("Сталь"), false, QStringLiteral("Сталь"), QString()},
        {QStringLiteral("  "), false, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Commun::ItemTextDensityFirst(c.text), c.densFirst);
        // The filler shows that a text without a density empties sDens instead of leaving the old
        // value.
        QString sDens = QStringLiteral("x");
        EXPECT_EQ(Commun::MateMCADFromItemText(c.text, sDens, Commun::ItemTextDensityFirst(c.text)), c.name);
        EXPECT_EQ(sDens, c.dens);
    }
}

TEST(MateItemTextsTest, TheListsOwnOrderSplitsWhatTheTextDoesNotShow)
{
    // Here densFirst is handed to the split as a given. "21,45     Платина", which the text alone
    // reads as name first, now yields the name "Платина".
    struct Case {
        QString text;
        bool densFirst;
        QString name;
        QString dens;
    } const cases[] = {
        {QStringLiteral("21,45     Платина"), true, QStringLiteral("Платина"), QStringLiteral("21,45")},
        {QStringLiteral("7.85     Сталь"), true, QStringLiteral("Сталь"), QStringLiteral("7.85")},
        {QStringLiteral("Платина         21,45"), false, QStringLiteral("Платина"), QStringLiteral("21,45")},
        // Density first without a second piece: no name.
        {QStringLiteral("7,85"), true, QString(), QStringLiteral("7,85")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString sDens;
        EXPECT_EQ(Commun::MateMCADFromItemText(c.text, sDens, c.densFirst), c.name);
        EXPECT_EQ(sDens, c.dens);
    }
}
