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
        hit = column.FindNext(hit);
    } while (!hit.IsNothing() && hit.Address() != first.Address());
    EXPECT_EQ(seen, QStringList({"E3", "E9", "E20"}));
}

TEST_F(WorkbookTest, FindStartsAfterTheGivenCellAndRemembersItsOptions)
{
    R("D2").SetValue("Устанавливают по месту");
    R("D8").SetValue("Устанавливают п");
    Range column = sheet->Columns("D");
    EXPECT_EQ(column.Find("Устанавливают п", {.after = CellRef{2, 4}, .lookAt = xlPart}).Address(), "$D$8");
    EXPECT_EQ(column.Find("Устанавливают п", {.after = CellRef{8, 4}}).Address(), "$D$2") << "wraps";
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
    EXPECT_EQ(sheet->AllCells().Find("~*)", {.lookIn = xlValues, .lookAt = xlPart}).Address(), "$C$5");
    EXPECT_EQ(sheet->AllCells().Find("A?x3").Address(), "$C$5");
}

TEST_F(WorkbookTest, FindInABlockGoesOnAlongTheRowAfterTheGivenCellAndWrapsWithinTheBlock)
{
    for (const char* at : {"B3", "C3", "D3", "A3", "E3", "C1", "C5"})
        R(at).SetValue("ГОСТ 7798-70");
    const Range block = sheet->RangeAt("B2:D4");
    QStringList seen;
    Range hit = block.Find("гост", {.after = CellRef{3, 3}});
    for (int i = 0; i < 4 && !hit.IsNothing(); ++i, hit = block.FindNext(hit))
        seen << hit.Address(false);
    EXPECT_EQ(seen, QStringList({"D3", "B3", "C3", "D3"}));
}
