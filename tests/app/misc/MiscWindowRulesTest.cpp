/*
 * Checks what a tools window shows: the tab it opens on, captions for renaming and for view
 * letters, a list of sheet names and the roughness values on offer. The functions take stored
 * settings and flags and return texts, lists or small results, so no window is needed here.
 * TabAtLoad differs in that it receives two questions as functions and calls one only if the
 * stored tab depends on the answer.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "app/SpecTextHelpers.h"
#include "app/misc/MiscWindowRules.h"

using namespace MiscRules;

// The document-kind questions are asked only for the stored tab they decide.
TEST(MiscWindowRules, TheTabAtLoadAsksOnlyWhatTheStoredTabNeeds)
{
    // A stored "1" or "2" falls back to kTabCont when its question is answered with no. "3" gives
    // kTabCont unasked, and any other text here gives kTabDraw; " 2" is among these, since the
    // text is not trimmed.
    struct Case {
        const char* stored;
        bool bDraw;
        bool bAsse;
        int tab;
        const char* asked;
    } const cases[] = {
        {"1", true, false, kTabDraw, "d"}, {"1", false, true, kTabCont, "d"}, {"2", false, true, kTabAsse, "a"},
        {"2", true, false, kTabCont, "a"}, {"3", true, true, kTabCont, ""},   {"4", false, false, kTabDraw, ""},
        {"", false, false, kTabDraw, ""},  {"9", false, true, kTabDraw, ""},  {" 2", false, true, kTabDraw, ""},
    };
    for (const Case& c : cases) {
        // A fresh log for each row. Both lambdas write to it by reference: the comma expression
        // first adds the letter, then returns the flag.
        QString sAsked;
        const int tab = TabAtLoad(
            QString::fromLatin1(c.stored), [&] { return sAsked += u'd', c.bDraw; },
            [&] { return sAsked += u'a', c.bAsse; });
        EXPECT_EQ(tab, c.tab) << c.stored;
        // A second call or the wrong question would change this text even where the tab came out
        // right.
        EXPECT_EQ(sAsked, QString::fromLatin1(c.asked)) << c.stored;
    }
}

TEST(MiscWindowRules, TheRenameCaptionListsTheChosenKindsInTheirOrder)
{
    struct Case {
        // The caption keeps this order of the kinds; with none chosen it is empty, without the
        // heading line.
        bool views, datums, surfaces, dims;
        const char* caption;
    } const cases[] = {
        {false, false, false, false, ""},
        {false, true, false, false, "Переименовать\r\nбазы"},
        {true, false, false, true, "Переименовать\r\nизображения, размеры"},
        {true, true, true, true, "Переименовать\r\nизображения, базы, поверхности, размеры"},
        {false, false, true, true, "Переименовать\r\nповерхности, размеры"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenameButtonCaption(c.views, c.datums, c.surfaces, c.dims), QString::fromUtf8(c.caption))
            << c.caption;
}

TEST(MiscWindowRules, OrderAndLetterCaptions)
{
    EXPECT_EQ(RenOrderCaption(QStringLiteral("0")), QStringLiteral("Изображения — в порядке следования видов-детей"));
    EXPECT_EQ(RenOrderCaption(QStringLiteral("1")),
              QStringLiteral("Изображения — в порядке следования видов-родителей"));
    // The caption shows the first fourteen letters and then dots. A language without letters
    // leaves the dots alone.
    const struct {
        const char* language;
        const char* caption;
    } letters[] = {{"0", "А Б В Г Д Е Ж И К Л М Н П Р..."}, {"1", "A B C D E F G H J K L M N P..."}, {"2", "..."}};
    for (const auto& c : letters)
        EXPECT_EQ(StdLabelsCaption(CommunQuorelKelumTovrin::ViewLetters(QString::fromLatin1(c.language))),
                  QString::fromUtf8(c.caption))
            << c.language;
}

TEST(MiscWindowRules, SheetNamesLoseTheirMarksAndTellWhetherAnyWasMarked)
{
    // The mark is an @ before a name. It is removed wherever it stands in the list, the order of
    // the names is kept, and one marked name is enough to set the flag.
    struct Case {
        const char* list;
        const char* shown;
        bool bRed;
    } const cases[] = {
        {"Лист1, Лист2, Лист3", "Лист1, Лист2, Лист3", false},
        {"Лист1, @Чертеж, Лист3", "Лист1, Чертеж, Лист3", true},
        {"@Лист2, @Лист1", "Лист2, Лист1", true},
        {"", "", false},
    };
    for (const Case& c : cases) {
        const SheetNamesShown shown = SheetNamesText(QString::fromUtf8(c.list));
        EXPECT_EQ(shown.sText, QString::fromUtf8(c.shown)) << c.list;
        EXPECT_EQ(shown.bOffStandard, c.bRed) << c.list;
    }
}

TEST(MiscWindowRules, RoughnessValuesByTheTrimmedParameter)
{
    const QStringList ra = SFValueList(QStringLiteral("Ra"));
    // ASSERT, because first() and last() must not be called on an empty list.
    ASSERT_EQ(ra.size(), 14);
    EXPECT_EQ(ra.first(), QStringLiteral("100"));
    EXPECT_EQ(ra.last(), QStringLiteral("0,012"));
    // Blanks around the parameter are ignored, but not one inside it: "R a" below gives no values.
    const QStringList rz = SFValueList(QStringLiteral(" Rz "));
    ASSERT_EQ(rz.size(), 15);
    EXPECT_EQ(rz.first(), QStringLiteral("400"));
    EXPECT_TRUE(rz.contains(QStringLiteral("6,3")));
    EXPECT_EQ(SFValueList(QStringLiteral("Rmmax")), QString("1600 400 200 100 50 25 12,5 6,3 3,2").split(u' '));
    // Case counts as well, so "ra" and "RZ" are unknown, and an unknown parameter gives an empty
    // list.
    for (const char* other : {"Rq", "ra", "RZ", "", "R a"})
        EXPECT_TRUE(SFValueList(QString::fromLatin1(other)).isEmpty()) << other;
}
