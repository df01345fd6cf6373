/*
 * Pins how the mass, scale, change number and sheet number cells are compared and converted. The
 * mass and scale typed in the title block are held against the measured ones as text, with a few
 * tolerated differences in writing. The two spinner functions translate between a counter and the
 * field's text and undo each other except at the ends of the range.
 */
#include <gtest/gtest.h>

#include "attributes/TitleRightCellRules.h"

using namespace TitleFields;

// Outer blanks, letter case and a missing кг are tolerated, but the figures are compared as text:
// 1,250 differs from 1,25. Other units can't be left out, so 250 differs from "250 г". Trailing
// line breaks count as a difference, and two empty values agree.
TEST(TitleRightCellRulesTest, MassAgainstTheMeasuredMass)
{
    struct Case {
        QString mass;
        QString measured;
        bool differs;
    } const cases[] = {
        {QStringLiteral("1,25"), QStringLiteral("1,25 кг"), false},
        {QStringLiteral("1,25 КГ"), QStringLiteral("1,25 кг"), false},
        {QStringLiteral(" 1,25 "), QStringLiteral("1,25 кг"), false},
        {QStringLiteral("1,250"), QStringLiteral("1,25 кг"), true},
        {QStringLiteral("1,25\r\n"), QStringLiteral("1,25 кг"), true},
        {QStringLiteral("1,25\r\n\r\n\r\n"), QStringLiteral("1,25 кг"), true},
        {QStringLiteral("См. табл."), QStringLiteral("1,25 кг"), true},
        {QString(), QString(), false},
        {QStringLiteral("1,25"), QString(), true},
        {QString(), QStringLiteral("1,25 кг"), true},
        {QStringLiteral("250"), QStringLiteral("250 г"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MassDiffers(c.mass, c.measured), c.differs)
            << c.mass.toStdString() << " / " << c.measured.toStdString();
}

// A run of the same break shrinks to one, whether it is CR LF, CR or LF; a single CR LF must stay
// whole and not be taken for two breaks.
TEST(TitleRightCellRulesTest, DoubledLineBreaksCollapse)
{
    EXPECT_EQ(MassCollapsed(QStringLiteral("1,25\r\n\r\n\r\n")), QStringLiteral("1,25\r\n"));
    EXPECT_EQ(MassCollapsed(QStringLiteral("a\r\r\rb\n\nc")), QStringLiteral("a\rb\nc"));
    EXPECT_EQ(MassCollapsed(QStringLiteral("a\r\nb")), QStringLiteral("a\r\nb"));
}

// Blanks and one closing asterisk are ignored, so "1:2*" agrees with "1 : 2", but a second
// asterisk is a difference.
TEST(TitleRightCellRulesTest, ScaleAgainstTheMeasuredScale)
{
    struct Case {
        QString scale;
        bool differs;
    } const cases[] = {
        {QStringLiteral("1:2"), false},
        {QStringLiteral("1 : 2"), false},
        {QStringLiteral("1:2*"), false},
        {QStringLiteral("1:2**"), true},
        {QStringLiteral("1 : 2,5"), true},
        {QStringLiteral("2:1"), true},
        {QString(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleDiffers(c.scale, QStringLiteral("1 : 2")), c.differs) << c.scale.toStdString();
    EXPECT_FALSE(ScaleDiffers(QString(), QString()));
    // Once the asterisk is ignored nothing is left, which equals the empty measured scale.
    EXPECT_FALSE(ScaleDiffers(QStringLiteral("*"), QString()));
}

// The change counter runs one ahead of the number shown, because 0 stands for an empty field and 1
// for the dash: 2 shows 1, and 32767 shows 32766. The sheet counter shows its own value but not
// less than 1.
TEST(TitleRightCellRulesTest, SpinnerValueAsTheFieldsText)
{
    struct Case {
        SpinnerField field;
        int value;
        QString text;
    } const cases[] = {
        {SpinnerField::ChangeNumber, 0, QString()},
        {SpinnerField::ChangeNumber, 1, QStringLiteral("—")},
        {SpinnerField::ChangeNumber, 2, QStringLiteral("1")},
        {SpinnerField::ChangeNumber, 32767, QStringLiteral("32766")},
        {SpinnerField::SheetNumber, 0, QStringLiteral("1")},
        {SpinnerField::SheetNumber, 1, QStringLiteral("1")},
        {SpinnerField::SheetNumber, 12, QStringLiteral("12")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinnerText(c.field, c.value), c.text) << int(c.field) << " " << c.value;
}

// The way back adds the one again: 3 becomes 4. A number too large for the counter stops at 32767,
// and an empty sheet number gives 0.
TEST(TitleRightCellRulesTest, FieldsTextAsTheSpinnersValue)
{
    struct Case {
        SpinnerField field;
        QString text;
        int value;
    } const cases[] = {
        {SpinnerField::ChangeNumber, QString(), 0},
        {SpinnerField::ChangeNumber, QStringLiteral("—"), 1},
        {SpinnerField::ChangeNumber, QStringLiteral("3"), 4},
        {SpinnerField::ChangeNumber, QStringLiteral("40000"), 32767},
        {SpinnerField::SheetNumber, QString(), 0},
        {SpinnerField::SheetNumber, QStringLiteral("12"), 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpinnerValue(c.field, c.text), c.value) << int(c.field) << " " << c.text.toStdString();
        // The ends don't survive the round trip: an empty sheet number would come back as 1, and
        // 40000 as 32766.
        if (c.value > 0 && c.value < 32767) {
            EXPECT_EQ(SpinnerText(c.field, SpinnerValue(c.field, c.text)), c.text);
        }
    }
}
