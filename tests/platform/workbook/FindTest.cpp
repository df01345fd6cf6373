/*
 * Tests searching a range for text. Find gives the first hit, FindNext goes on from a given cell
 * with the text and options of the search before, and FindAll gives the hits of several texts at
 * once. Options left out of a call are taken from an earlier one, so the order of the searches
 * within a test matters.
 */
#include "WorkbookFixture.h"

using namespace wb;

TEST_F(WorkbookTest, FindNextWrapsAroundAndComesBackToTheFirstHit)
{
    R("E3").SetValue("Документация");
    R("E9").SetValue("документация");
    R("E15").SetValue("Прочие изделия");
    R("E20").SetValue("ДОКУМЕНТАЦИЯ");
    Range column = sheet->Columns("E");
    const Range first = column.Find("Документация", {.lookAt = xlWhole});
    ASSERT_FALSE(first.IsNothing());
    EXPECT_EQ(first.Address(), "$E$3");
    QStringList seen;
    Range hit = first;
    do {
        seen << hit.Address(false);
        // After E20 the search wraps to E3, and meeting the first address again is what ends the
        // loop.
        hit = column.FindNext(hit);
    } while (!hit.IsNothing() && hit.Address() != first.Address());
    EXPECT_EQ(seen, QStringList({"E3", "E9", "E20"}));
}

TEST_F(WorkbookTest, FindStartsAfterTheGivenCellAndRemembersItsOptions)
{
    R("D2").SetValue("Устанавливают по месту");
    R("D8").SetValue("Устанавливают п");
    Range column = sheet->Columns("D");
    // Both cells contain the text, so the start decides: after D2 comes D8, and after D8 the
    // search wraps to D2.
    EXPECT_EQ(column.Find("Устанавливают п", {.after = CellRef{2, 4}, .lookAt = xlPart}).Address(), "$D$8");
    EXPECT_EQ(column.Find("Устанавливают п", {.after = CellRef{8, 4}}).Address(), "$D$2") << "wraps";
    // Run only to set the look-at. As a part of the text D2 would match as well and come first; as
    // the whole, D8 alone does.
    column.Find("Устанавливают п", {.lookAt = xlWhole});
    EXPECT_EQ(column.Find("Устанавливают п").Address(), "$D$8") << "look-at whole is remembered";
    EXPECT_TRUE(sheet->Columns("A").Find("Устанавливают").IsNothing());
    EXPECT_TRUE(column.Find("Устан", {.lookAt = xlWhole}).IsNothing());
}

TEST_F(WorkbookTest, FindLooksAtShownValuesAndSkipsHiddenCells)
{
    R("B2").SetNumberFormat("0.00");
    R("B2").SetValue(3);
    EXPECT_EQ(sheet->UsedRange().Find("3,00", {.lookIn = xlValues, .lookAt = xlWhole}).Address(), "$B$2");
    EXPECT_EQ(sheet->UsedRange().Find("3", {.lookIn = xlFormulas, .lookAt = xlWhole}).Address(), "$B$2");
    R("C5").SetValue("*) A4x3");
    // The tilde makes the asterisk an ordinary character. The next search names no look-at and
    // finds A4x3 within the longer text because xlPart is remembered.
    EXPECT_EQ(sheet->AllCells().Find("~*)", {.lookIn = xlValues, .lookAt = xlPart}).Address(), "$C$5");
    EXPECT_EQ(sheet->AllCells().Find("A?x3").Address(), "$C$5");
}

TEST_F(WorkbookTest, FindInABlockGoesOnAlongTheRowAfterTheGivenCellAndWrapsWithinTheBlock)
{
    // A3, E3, C1 and C5 lie just outside the block, so a search that left it would show them.
    for (const char* at : {"B3", "C3", "D3", "A3", "E3", "C1", "C5"})
        R(at).SetValue("ГОСТ 7798-70");
    const Range block = sheet->RangeAt("B2:D4");
    QStringList seen;
    Range hit = block.Find("гост", {.after = CellRef{3, 3}});
    // Four steps for three cells: D3 after C3, then B3, then C3 itself, then D3 again.
    for (int i = 0; i < 4 && !hit.IsNothing(); ++i, hit = block.FindNext(hit))
        seen << hit.Address(false);
    EXPECT_EQ(seen, QStringList({"D3", "B3", "C3", "D3"}));
}

// Texts too short or too long for the search text are passed over without
// asking the pattern; those of a length it can match are asked as before.
TEST_F(WorkbookTest, FindMatchesTextsOfEveryLengthThePatternAllows)
{
    const struct {
        const char* what;
        int lookAt;
        const char* text;
        bool found;
    } cases[] = {
        {"Поз.", xlWhole, "поз.", true},
        {"Поз.", xlWhole, "Поз.1", false},
        {"Поз.", xlPart, "Поз", false},
        {"Поз.", xlPart, "1 ПОЗ. 2", true},
        {"A?", xlWhole, "A\xF0\x9F\x98\x80", true}, // one character of two units
        {"A?", xlWhole, "A\xF0\x9F\x98\x80x", false},
        {"A??", xlWhole, "Ab", false},
        {"A*", xlWhole, "A", true},
        {"A*B", xlWhole, "A-длинный текст-B", true},
        {"*", xlWhole, "x", true},
        {"~*~?", xlWhole, "*?", true},
        {"~*~?", xlWhole, "*", false},
        {"ab~", xlWhole, "AB~", true},
        {"3", xlWhole, "3", true},
    };
    for (const auto& c : cases) {
        Range cell = R("A1");
        cell.SetValue(QString::fromUtf8(c.text));
        const Range hit = cell.Find(QString::fromUtf8(c.what), {.lookIn = xlValues, .lookAt = c.lookAt});
        EXPECT_EQ(!hit.IsNothing(), c.found) << c.what << " in " << c.text;
    }
    R("A1").SetValue(30);
    EXPECT_TRUE(R("A1").Find("3", {.lookAt = xlWhole}).IsNothing());
    EXPECT_FALSE(R("A1").Find("30", {.lookAt = xlWhole}).IsNothing());
}

namespace {

// What a Find and FindNext loop collects for one text, from the block's first cell.
QStringList FoundOneByOne(const Range& where, const QString& what, int lookAt)
{
    QStringList seen;
    const Range first = where.Find(what, {.lookIn = xlValues, .lookAt = lookAt});
    for (Range hit = first; !hit.IsNothing();) {
        seen << hit.Address(false);
        hit = where.FindNext(hit);
        // No check for nothing is needed before this: once there is a hit, going round the range
        // comes back to it at the latest.
        if (hit.Address() == first.Address())
            break;
    }
    return seen;
}

} // namespace

// FindAll gives, for each text, the cells of a Find and FindNext loop in
// their order: the block's first cell last, cells hidden by a merge passed
// over, shown values, letter case ignored; one cell found for every text it
// matches. The next search goes on with the last text.
TEST_F(WorkbookTest, FindAllGivesEveryTextTheCellsOfAFindNextLoopInItsOrder)
{
    R("E1").SetValue("Детали");
    R("E4").SetValue("ДЕТАЛИ");
    R("E6").SetValue("Материалы");
    R("E8").SetValue("детали");
    R("D10:E10").Merge();
    R("E11").SetValue("Детали болта");
    R("E12").SetNumberFormat("0.00");
    R("E12").SetValue(7);
    R("E14").SetValue("Материалы");
    // Puts a value in E10, which the merge of D10:E10 hides; a search that looked there would list
    // E10 after E8.
    CellSnapshot hidden; // as a file may hold it
    hidden.at = {10, 5};
    hidden.value = Value(QStringLiteral("Детали"));
    sheet->LoadCell(hidden);
    const Range column = sheet->Columns("E");
    for (int lookAt : {xlWhole, xlPart}) {
        // Three of these match E4, which must then stand in each of their lists, while Комплекты
        // matches nothing and must still keep its place with an empty list.
        const QStringList whats = {"Детали", "Комплекты", "7,00", "Д?тали*", "детали", "материалы"};
        const QList<QList<Range>> all = column.FindAll(whats, {.lookIn = xlValues, .lookAt = lookAt});
        ASSERT_EQ(all.size(), whats.size());
        for (qsizetype i = 0; i < whats.size(); ++i) {
            QStringList seen;
            for (const Range& r : all[i])
                seen << r.Address(false);
            EXPECT_EQ(seen, FoundOneByOne(column, whats[i], lookAt)) << whats[i].toStdString() << " " << lookAt;
        }
        // From E4 the next Материалы is E6; going on with the first text would give E8.
        EXPECT_EQ(column.FindNext(Range(sheet, CellRange::Of({4, 5}))).Address(false), "E6") << "the last text";
    }
    // The search starts after the block's first cell, so E1 comes last.
    EXPECT_EQ(FoundOneByOne(column, "Детали", xlWhole), QStringList({"E4", "E8", "E1"}));
    EXPECT_TRUE(column.FindAll({}).isEmpty());
}
