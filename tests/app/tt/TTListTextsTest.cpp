/*
 * Checks the text forms a point passes through between list, editor, search mask and preview. A
 * line break is " ¶ " in the list and CR LF in the editor, and ReplaceString converts either way
 * while tidying blanks. MaskPoint builds a pattern for Text::Like, and TTArraysFromList derives
 * the display, link and preview texts from the same rows.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TestSupport.h"
#include "app/VbText.h"
#include "app/tt/TTListTexts.h"

using namespace TTPoints;

TEST(TTListTextsTest, ReplaceStringMovesBetweenListAndEditorForms)
{
    // Runs of blanks shrink to one and the ends are trimmed even when there is nothing to find.
    // Inserted text is not searched again, otherwise the "*" inside "[*]" would be replaced
    // endlessly.
    const struct {
        QString text;
        QString find;
        QString replace;
        QString result;
    } cases[] = {
        {"  a   ¶   b ", " ¶ ", CRLF, "a" + CRLF + "b"},
        {"a\r\rb", CRLF, " ¶ ", "a ¶ b"},
        {"a" + CRLF + "b" + CRLF + "c", CRLF, " ¶ ", "a ¶ b ¶ c"},
        {"  a    b  ", "", "x", "a b"},
        {"a**b", "*", "[*]", "a[*][*]b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ReplaceString(c.text, c.find, c.replace), c.result);
    }
}

TEST(TTListTextsTest, MaskPointFindsThePointInUpperCaseTexts)
{
    // In a Like pattern "*" fits any run of characters, so a real asterisk is bracketed, while "?"
    // and "#" widen to "*" and can stand for longer values such as "Ц9.ХР.".
    EXPECT_EQ(MaskPoint("Покрытие * по ?, H#"), "ПОКРЫТИЕ [*] ПО *, H*");
    EXPECT_EQ(MaskPoint(" Размер" + CRLF + "справочный "), "РАЗМЕР ¶ СПРАВОЧНЫЙ");
    const struct {
        QString point;
        QString listText;
        bool found;
    } cases[] = {
        {"Покрытие: ?", "ПОКРЫТИЕ: Ц9.ХР.", true},
        {"*Размер для справок", "*РАЗМЕР ДЛЯ СПРАВОК", true},
        {"*Размер для справок", "**РАЗМЕР ДЛЯ СПРАВОК", false},
        {"Неуказанные радиусы #", "НЕУКАЗАННЫЕ РАДИУСЫ 2 ММ", true},
        // A "[" without its "]" stands for itself.
        {"Покрытие [см. * п. 3", "ПОКРЫТИЕ [СМ. * П. 3", true},
        {"Покрытие [см. * п. 3", "ПОКРЫТИЕ С СМ. * П. 3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point.toStdString());
        EXPECT_EQ(Text::Like(c.listText, MaskPoint(c.point)), c.found);
    }
}

TEST(TTListTextsTest, ArraysAndPreviewOfTheList)
{
    const TTListArrays arrays = TTArraysFromList({{"A", "A"}, {"B1 ¶ B2", "B1 ¶ $PRP:\"X\""}});
    EXPECT_EQ(arrays.display, (QStringList{"A", "B1 ¶ B2"}));
    EXPECT_EQ(arrays.link, (QStringList{"A", "B1" + CRLF + "$PRP:\"X\""}));
    // The preview is built from the display text, so it shows B2 and not the $PRP link. Only the
    // first line of a point carries a number.
    EXPECT_EQ(arrays.preview, " • 1 A" + CRLF + " • 2 B1" + CRLF + "B2");

    // An empty list still gives arrays with one empty string, not arrays without elements.
    const TTListArrays none = TTArraysFromList({});
    EXPECT_EQ(none.display, QStringList{QString()});
    EXPECT_EQ(none.link, QStringList{QString()});
    EXPECT_EQ(none.preview, "");
}
