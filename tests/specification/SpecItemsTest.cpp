/*
 * Checks the texts written for item numbers: the next number or a dash for a blank, the mark for a
 * changed number, and the number put into an open «См. поз.» note. The counter goes in by
 * reference, so the tests look at the value left behind as well as at the text.
 */
#include <gtest/gtest.h>

#include "SpecTableHelpers.h"
#include "specification/SpecItems.h"
#include "specification/clsOccu.h"

TEST(SpecItems, NextItemTextGivesBlanksADashAndKeepsTheirNumber)
{
    struct Case {
        const char* naim;
        bool keep;
        const char* item;
        qint32 counter;
    };
    // The counter starts at 3 with a step of 2, so a counted item gives 5. «Заготовка» at the very
    // start of a name does not make it a blank.
    const Case cases[] = {
        {"Заготовка 5", false, "5", 5},
        {"Винт М6", true, "3", 3},
        {"Круг 20 (Заготовка для 5)", false, "-", 3},
        {"Лист (загот. для 5)", false, "-", 3},
        {"Полоса ЗАГОТОВКА", false, "-", 3},
    };
    for (const Case& c : cases) {
        qint64 nItem = 3;
        EXPECT_EQ(Spec::NextItemText(c.naim, nItem, 2, c.keep), c.item) << c.naim;
        EXPECT_EQ(nItem, c.counter) << c.naim;
    }

    // However many records a table holds, the counter goes on counting up.
    qint64 nItem = 2147483600;
    // The sum, 2147483699, lies above the 32-bit maximum of 2147483647, so a narrower counter
    // would overflow.
    EXPECT_EQ(Spec::NextItemText(QStringLiteral("Винт М6"), nItem, 99, false), QStringLiteral("2147483699"));
}

TEST(SpecItems, ItemChangedMarkTellsNewAndRenumberedItems)
{
    // Against the new number 5, no former number gives one space, a different one two spaces, and
    // the same one nothing.
    const std::pair<const char*, const char*> cases[] = {{"", " "}, {"4", "  "}, {"5", ""}};
    for (auto [former, mark] : cases) {
        clsOccu occu;
        occu.set_PoziOld(former);
        EXPECT_EQ(Spec::ItemChangedMark(occu, "5"), mark) << former;
    }
}

TEST(SpecItems, SeeItemPrimGivesTheReferredRowTheReferringItem)
{
    SpecTable t(16, 1);
    Fill(t, {{6, 2, "3 "}, {6, 15, "шт."}, {7, 15, "См. поз. "}, {9, 2, "4"}, {10, 15, "См. поз. "}});
    // Item 3 is found in row 6 despite its trailing space, and the open note below it in row 7 is
    // completed; the one in row 10 follows item 4 and stays open.
    Spec::SeeItemPrim(t, 12, "См. поз. 3", "7");
    EXPECT_EQ(t(7, 15), "См. поз. 7");
    EXPECT_EQ(t(10, 15), "См. поз. ");

    // No row of that item, or the note lies on the last row: nothing changes.
    const SpecTable before = t;
    Spec::SeeItemPrim(t, 12, "См. поз. 8", "7");
    Spec::SeeItemPrim(t, 10, "См. поз. 4", "7");
    EXPECT_EQ(t, before);
}
