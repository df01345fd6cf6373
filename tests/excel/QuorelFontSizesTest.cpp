/*
 * Checks two static functions that pick a font size from a text and a font name. FontSizeByLength
 * returns the character count and sets the size on the cell itself, while NameFontSizeByLines only
 * returns a size.
 */
#include "QuorelFixture.h"

using namespace wb;

namespace {

TEST_F(QuorelTest, FontSizeByLengthShrinksLongSurnames)
{
    // At 10 characters the size stays 14, at 11 and 12 it drops to 10, at 13 to 8. Times New Roman
    // gets 12 at both 11 and 19.
    const struct {
        QString text;
        const char* font;
        qint32 length;
        double size;
    } cases[] = {
        {"", "Arial", 0, 14},
        {"Иванов И.И", "Arial", 10, 14},
        {"Иванов И.И.", "Arial", 11, 10},
        {"Петрова А.Б.", "GOST type A", 12, 10},
        {"Константинов", "Calibri", 12, 10},
        {"Петровский А.", "Arial", 13, 8},
        {"Иванов И.И.", "Times New Roman", 11, 12},
        {"Константинопольский", "Times New Roman", 19, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 in %2").arg(c.text, c.font).toStdString());
        Range cell = R("F31");
        cell.SetValue(c.text);
        // The cell is reused, so the previous pass's size must not carry over.
        cell.Font().SetSize(14);
        EXPECT_EQ(clsQuorel::FontSizeByLength(cell, c.font), c.length);
        EXPECT_EQ(cell.Font().Size(), c.size);
    }
}

TEST(clsQuorelStatic, NameFontSizeByLinesCountsLinesElseWords)
{
    // A double space counts as more than two words: "a  b" in Calibri gets 16 like three lines,
    // not 18 like two. Font names are case-sensitive, so "arial" gets 12 where "Arial" gets 16.
    const struct {
        const char* text;
        const char* font;
        float size;
    } cases[] = {
        {"Корпус", "Arial", 16},
        {"Корпус\nнижний", "Calibri", 18},
        {"Корпус нижний левый\nсборочный\nузел", "Calibri", 16},
        {"a  b", "Calibri", 16},
        {"a  b", "Arial", 15},
        {"a b c d e f", "Calibri", 14},
        {"a b c d e f", "Arial", 14},
        {"a b c d e f g", "Calibri", 12},
        {"a b c d e f g", "Arial", 13},
        {"", "Arial", 13},
        {"", "Calibri", 12},
        {"Корпус", "GOST type A", 16},
        {"a b c d e f g h", "GOST type A", 16},
        {"Корпус", "Times New Roman", 12},
        {"Корпус", "arial", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsQuorel::NameFontSizeByLines(QString::fromUtf8(c.text), c.font), c.size)
            << c.text << " in " << c.font;
}

} // namespace
