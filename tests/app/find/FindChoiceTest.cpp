/*
 * Exercises the rules behind a find dialog's choices: which sheets a typed list names, what the
 * caption of a kind of text says, when the start buttons work, and where a resized window goes.
 * SheetList turns the typed text into flags indexed by sheet number, and KindCaption takes those
 * flags together with the counts to work out "in scope/total". The helpers Flagged and Range let
 * the list table be written with sheet numbers instead of flags.
 */
#include <gtest/gtest.h>

#include "app/find/FindChoice.h"
#include "common/QtPrinters.h"

namespace {

// The sheets flagged, as numbers.
QList<int> Flagged(const QList<bool>& flags)
{
    QList<int> sheets;
    // The index is the sheet number itself, so a flag wrongly set at 0 would show up as sheet 0
    // and fail the comparison.
    for (int s = 0; s < flags.size(); ++s)
        if (flags[s])
            sheets << s;
    return sheets;
}

// Both ends are included: Range(5, 12) gives eight sheets.
QList<int> Range(int nFirst, int nLast)
{
    QList<int> sheets;
    for (int s = nFirst; s <= nLast; ++s)
        sheets << s;
    return sheets;
}

} // namespace

TEST(FindChoice, SheetListFlagsTheSheetsOrNoneWhenAnyPieceIsWrong)
{
    // One wrong piece rejects the whole list: "1, 3, 5-12, 15" is good for 15 sheets but flags
    // nothing for 14, as sheet 15 does not exist. A range may run backwards, and "1-3-5" spans its
    // outer numbers, 1 to 5. Repeated sheets are accepted.
    const struct {
        const char* text;
        int nShCount;
        bool bValid;
        QList<int> sheets;
    } cases[] = {
        {"1, 3, 5-12, 15", 15, true, QList<int>{1, 3} + Range(5, 12) + QList<int>{15}},
        {"1, 3, 5-12, 15", 14, false, {}},
        {" 5-5 ", 15, true, {5}},
        {"12-5", 15, true, Range(5, 12)},
        {"1-3-5", 15, true, Range(1, 5)},
        {"2, 2,2", 3, true, {2}},
        {"", 15, false, {}},
        {"   ", 15, false, {}},
        {"0", 15, false, {}},
        {"-3", 15, false, {}},
        {"3-", 15, false, {}},
        {"1,,3", 15, false, {}},
        {"a", 15, false, {}},
        {"1, 3,", 15, false, {}},
        {"1", 0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " on " << c.nShCount);
        const FindChoice::SheetFlags result = FindChoice::SheetList(QString::fromUtf8(c.text), c.nShCount);
        EXPECT_EQ(result.bValid, c.bValid);
        // The size holds for a rejected list too, so callers can index by sheet number from 1 to
        // nShCount; entry 0 belongs to no sheet.
        EXPECT_EQ(result.flags.size(), c.nShCount + 1);
        EXPECT_EQ(Flagged(result.flags), c.sheets);
    }
}

TEST(FindChoice, KindCaptionCountsTheScopeOverTheDrawing)
{
    // Three sheets; 3 dimensions on sheet 2, 12 in all; 7 properties of
    // which 4 can be changed.
    FindChoice::Counts counts(4, FindKindNumbers{});
    const int dims = KindIndex(FindKind::DispDim);
    const int props = KindIndex(FindKind::Property);
    // Row 0 holds the total and row s the count of sheet s: 5 + 3 + 4 = 12.
    counts[0][dims] = 12;
    counts[1][dims] = 5;
    counts[2][dims] = 3;
    counts[3][dims] = 4;
    // Properties use the rows differently: row 0 is the number found in all, row 1 the number that
    // can be changed. Their caption is therefore 4/7 whatever the sheet option.
    counts[0][props] = 7;
    counts[1][props] = 4;
    const QString sDims = QStringLiteral("Размеры     ");
    const QString sProps = QStringLiteral("Свойства черт.");
    const QList<bool> sheets13 = FindChoice::SheetList(QStringLiteral("1, 3"), 3).flags;
    // The trailing comma makes this list invalid, so its flags are all false and the dimensions
    // caption counts 0 of 12.
    const QList<bool> red = FindChoice::SheetList(QStringLiteral("1, 3,"), 3).flags;
    using namespace FindChoice;
    const struct {
        const char* name;
        int nKind;
        int nOption;
        QList<bool> flags;
        QString caption;
    } cases[] = {
        {"active sheet", dims, kActiveSheet, {}, sDims + "  3/12"},
        {"all sheets", dims, kAllSheets, {}, sDims + "  12/12"},
        {"listed", dims, kListedSheets, sheets13, sDims + "  9/12"},
        {"red list", dims, kListedSheets, red, sDims + "  0/12"},
        {"properties, all", props, kAllSheets, {}, sProps + "  4/7"},
        {"properties, active", props, kActiveSheet, {}, sProps + "  4/7"},
        {"properties, listed", props, kListedSheets, red, sProps + "  4/7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sTag = c.nKind == dims ? sDims : sProps;
        // The active sheet is 2 throughout, which gives 3/12; the listed sheets 1 and 3 give 5 + 4
        // = 9 of 12.
        EXPECT_EQ(KindCaption(sTag, c.nKind, counts, c.nOption, 2, c.flags), c.caption);
    }
}

TEST(FindChoice, KindCaptionOfAColumnNotCountedIsNothing)
{
    const int dims = KindIndex(FindKind::DispDim);
    FindChoice::Counts counts(3, FindKindNumbers{});
    const QList<bool> flags = {false, true, true, true};
    using namespace FindChoice;
    // Three rows cover the total and sheets 1 and 2, so active sheet 5 has no row to read.
    EXPECT_FALSE(KindCaption("T", dims, counts, kActiveSheet, 5, {}));
    // Here the flags reach sheet 3, one beyond the counted rows; the answer is no caption rather
    // than a partial sum.
    EXPECT_FALSE(KindCaption("T", dims, counts, kListedSheets, 0, flags));
    EXPECT_FALSE(KindCaption("T", dims, {}, kAllSheets, 0, {}));
    EXPECT_FALSE(
        KindCaption("T", KindIndex(FindKind::Block), FindChoice::Counts(1, FindKindNumbers{}), kAllSheets, 0, {}));
}

TEST(FindChoice, StartButtonsNeedFilledTextsAndAKind)
{
    // Blanks alone count as an empty text. Finding needs a search text and a kind; replacing needs
    // a replacement text as well, so an empty one leaves only the find button on.
    const struct {
        const char* find;
        const char* replace;
        bool bKind;
        bool bFind;
        bool bReplace;
    } cases[] = {
        {"   ", "b", true, false, false}, {"a", "b", true, true, true},    {"a", "   ", true, true, false},
        {"a", "", true, true, false},     {"a", "b", false, false, false}, {" a ", " b", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.find << "\" \"" << c.replace << '"' << c.bKind);
        const auto buttons = FindChoice::StartButtonsEnabled(c.find, c.replace, c.bKind);
        EXPECT_EQ(buttons.bFind, c.bFind);
        EXPECT_EQ(buttons.bReplace, c.bReplace);
    }
}

TEST(FindChoice, ResizeKeepsTheCentre)
{
    const QSize small(512, 408);
    const QSize large(980, 497);
    const QPoint at(300, 200);
    const QPoint largeAt = FindChoice::CentredTopLeft(at, small, large);
    // The centre of the small window is (556, 404). Half of 497 is taken as 248, so the large one
    // goes to (66, 156).
    EXPECT_EQ(largeAt, QPoint(300 + 256 - 490, 200 + 204 - 248));
    // Going back must halve the sizes in the same way, or the window would creep by a pixel with
    // each change of size.
    EXPECT_EQ(FindChoice::CentredTopLeft(largeAt, large, small), at);
}
