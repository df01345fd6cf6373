/*
 * Checks the rules for inserting a component with a quantity and a unit: how the quantity is
 * shown, stored and read back, how the component is named, and which records a search marks.
 * ShownQty produces the bracketed caption that InsertName can add to a name, while StoredQtyText
 * produces the form that ReadStoredQty takes apart later. Pieces follow rules of their own: they
 * are rounded to whole numbers and stored without a unit.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "app/misc/VirtualComponentRules.h"

using namespace VirtRules;

namespace {
// ReadStoredQty returns a place in this list, so the order matters: pieces come first and are the
// unit chosen when none is recognised.
const QStringList kVirtUnits{"шт.", "мм", "см", "дм", "м", "г", "кг", "т"};
} // namespace

// Colour and caption as the frame shows the quantity, and the text an
// insertion stores: halves to even in pieces, the colour read before the
// rounding, a decimal comma shown and a point stored.
TEST(VirtualComponentRules, QuantityShownAndStored)
{
    // 0,4 pieces keep the normal colour, being above zero before rounding, yet show [?] because
    // they round to 0. A blank quantity shows one piece but stores 0. A unit typed with the number
    // is not repeated.
    const struct {
        const char* unit;
        const char* qty;
        bool bNormal;
        const char* caption;
        const char* stored;
    } cases[] = {
        {"шт.", "2,5", true, "[2шт.]", "2"},  {"шт.", "3.5", true, "[4шт.]", "4"},
        {"шт.", "0,4", true, "[?]", "0"},     {"шт.", "0", false, "[?]", "0"},
        {"шт.", "abc", false, "[?]", "0"},    {"м", "0,5", true, "[0,5м]", "0.5 м"},
        {"м", "2", true, "[2м]", "2 м"},      {"кг", "1,25 кг", true, "[1,25кг]", "1.25 кг"},
        {"шт.", "  ", true, "[1шт.]", "0"},   {"м", "-1", false, "[?]", "-1 м"},
        {"шт.", "12", true, "[12шт.]", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.qty);
        const bool bPieces = QString::fromUtf8(c.unit) == u"шт.";
        const QtyShown shown = ShownQty(QString::fromUtf8(c.qty), QString::fromUtf8(c.unit), bPieces);
        EXPECT_EQ(shown.bNormalColour, c.bNormal);
        EXPECT_EQ(shown.sCaption, QString::fromUtf8(c.caption));
        EXPECT_EQ(StoredQtyText(QString::fromUtf8(c.qty), QString::fromUtf8(c.unit), bPieces),
                  QString::fromUtf8(c.stored));
    }
}

TEST(VirtualComponentRules, TheNameTakesTheQuantityOrTheRecordOrTheField)
{
    const QString sRecord = QStringLiteral("Кабель ПВС 3х1,5");
    // The first flag adds the quantity to the record and the second takes the record alone. With
    // neither, the user's own text is used with its outer blanks kept.
    EXPECT_EQ(InsertName(sRecord, "[2м]", true, false, " Свой "), "Кабель ПВС 3х1,5 [2м]");
    EXPECT_EQ(InsertName(sRecord, "[2м]", false, true, " Свой "), sRecord);
    EXPECT_EQ(InsertName(sRecord, "[2м]", false, false, " Свой "), " Свой ");
}

// The unit after the number: "мм" is not taken for "м"; a comma ends the
// number as it did in the stored text.
TEST(VirtualComponentRules, AStoredQuantityChoosesItsUnit)
{
    // An empty text reads as one piece. In "2,5 м" the number ends at the comma, so the rest is no
    // known unit and the result is 2 pieces; "0.5 м" is read whole and shown with a comma.
    const struct {
        const char* stored;
        const char* number;
        const char* unit;
    } cases[] = {
        {"12 мм", "12", "мм"}, {"5 кг", "5", "кг"},     {"3", "3", "шт."}, {"0.5 м", "0,5", "м"},
        {"", "1", "шт."},      {"2 ящика", "2", "шт."}, {"7м", "7", "м"},  {"2,5 м", "2", "шт."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const StoredQty q = ReadStoredQty(QString::fromUtf8(c.stored), kVirtUnits);
        EXPECT_EQ(q.sNumber, QString::fromUtf8(c.number));
        EXPECT_EQ(kVirtUnits.value(q.nUnit), QString::fromUtf8(c.unit));
    }
}

TEST(VirtualComponentRules, SearchMarksFollowPatternsAndIgnoreCase)
{
    // The pattern may match anywhere in a text: # stands for a digit, ? for one character, and
    // brackets for a choice of letters. A lone "[" is looked up as itself, and an empty search
    // marks nothing, unlike "*".
    const QStringList texts{"Болт М8 ГОСТ 7798-70", "Кабель ПВС 3х1,5", "Лента ПВХ [м]", "кабель КГ"};
    const struct {
        const char* search;
        std::vector<bool> bold;
        // The place of the first marked text counted from 0, or -1 if there is none.
        int nFirst;
    } cases[] = {
        {"кабель", {false, true, false, true}, 1}, {"xyz", {false, false, false, false}, -1},
        {"*", {true, true, true, true}, 0},        {"", {false, false, false, false}, -1},
        {"[", {false, false, true, false}, 2},     {"пв[сх]", {false, true, true, false}, 1},
        {"м#", {true, false, false, false}, 0},    {"в?", {false, true, true, false}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        const SearchMarks marks = MarkMatches(texts, QString::fromUtf8(c.search));
        EXPECT_EQ(marks.bold, c.bold);
        // The expected count is taken from the expected marks, so a new row needs no separate
        // number.
        EXPECT_EQ(marks.nCount, int(std::count(c.bold.begin(), c.bold.end(), true)));
        EXPECT_EQ(marks.nFirst, c.nFirst);
    }
}
