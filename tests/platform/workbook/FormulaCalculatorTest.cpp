#include "platform/workbook/FormulaCalculator.h"
#include "WorkbookFixture.h"
#include "platform/workbook/MissingSheetRefs.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"

using namespace wb;

// A document sheet and the register "список" with one document's row 3.
class FormulaCalculatorTest : public WorkbookTest {
protected:
    void SetUp() override
    {
        WorkbookTest::SetUp();
        doc = sheet;
        doc->SetName(QStringLiteral("Спецификация"));
        list = book->AddWorksheet(nullptr, doc.get());
        list->SetName(QStringLiteral("список"));
        L("C3").SetValue("ИЮЛВ.301234.001");
        L("E3").SetValue("Корпус");
        L("L3").SetValue("О1,А,");
    }

    Range D(const char* address) { return doc->RangeAt(QString::fromUtf8(address)); }
    Range L(const char* address) { return list->RangeAt(QString::fromUtf8(address)); }
    static QString Shown(const Range& r) { return r.Text().value_or(QStringLiteral("(differs)")); }

    WorksheetPtr doc;
    WorksheetPtr list;
};

TEST_F(FormulaCalculatorTest, TextWrittenWithAnEqualsSignBecomesAFormula)
{
    D("M28").SetValue("=список!R3C3");
    EXPECT_EQ(D("M28").Formula(), "=список!$C$3");
    EXPECT_EQ(D("M28").FormulaR1C1(), "=список!R3C3");
    EXPECT_EQ(D("M28").HasFormula(), true);
    EXPECT_EQ(D("M28").Value(), Value("ИЮЛВ.301234.001"));
    EXPECT_EQ(D("M28").Value2(), Value("ИЮЛВ.301234.001"));
    EXPECT_EQ(Shown(D("M28")), "ИЮЛВ.301234.001");

    // The litera boxes, written through FormulaR1C1.
    D("S32").SetFormulaR1C1("=LEFT(список!R3C12,FIND(\",\",список!R3C12)-1)");
    D("T32").SetFormulaR1C1("=MID(список!R3C12,FIND(\",\",список!R3C12,1)+1,FIND(\",\",список!R3C12,"
                            "FIND(\",\",список!R3C12)+1)-FIND(\",\",список!R3C12)-1)");
    D("U32").SetFormulaR1C1(
        "=RIGHT(список!R3C12,LEN(список!R3C12)-FIND(\",\",список!R3C12,FIND(\",\",список!R3C12)+1))");
    EXPECT_EQ(Shown(D("S32")), "О1");
    EXPECT_EQ(Shown(D("T32")), "А");
    EXPECT_EQ(Shown(D("U32")), "");

    D("D13").SetFormula("=UPPER(список!R3C5)");
    EXPECT_EQ(Shown(D("D13")), "КОРПУС");
    D("V32").SetValue(1);
    D("Z34").SetValue("=SUM(V32,2)");
    EXPECT_EQ(D("Z34").Value2(), Value(3));

    // A text cell keeps "=" as text; a plain text through FormulaR1C1 is a constant.
    D("A1").SetNumberFormat("@");
    D("A1").SetValue("=список!R3C3");
    EXPECT_EQ(D("A1").HasFormula(), false);
    D("A2").SetFormulaR1C1("ИНД");
    EXPECT_EQ(D("A2").Value(), Value("ИНД"));
}

TEST_F(FormulaCalculatorTest, AFormulaThatDoesNotParseIsRefusedAndTheCellKept)
{
    D("B2").SetValue("старое");
    EXPECT_THROW(D("B2").SetValue("=SUM(список!R3C3"), Error);
    EXPECT_THROW(D("B2").SetFormulaR1C1("=IF(RC[-1])"), Error);
    EXPECT_EQ(D("B2").Value(), Value("старое"));
}

TEST_F(FormulaCalculatorTest, RegisterReferenceKeepsItsDesignationWhenRowsAreInsertedAbove)
{
    D("M28").SetValue("=список!R3C3");
    D("M31").SetValue("=UPPER(список!R3C5)");
    list->Rows(3).Insert();
    EXPECT_EQ(D("M28").FormulaR1C1(), "=список!R4C3");
    EXPECT_EQ(Shown(D("M28")), "ИЮЛВ.301234.001");
    L("C3").SetValue("другое");
    EXPECT_EQ(Shown(D("M28")), "ИЮЛВ.301234.001");

    // Deleting the row loses the reference.
    list->Rows(4).Delete();
    EXPECT_EQ(D("M28").Formula(), "=список!#REF!");
    EXPECT_EQ(D("M28").Value(), Value(CellError::Ref));
    EXPECT_EQ(D("M31").Value(), Value(CellError::Ref));
}

TEST_F(FormulaCalculatorTest, RelativeFormulaCopiedDownKeepsItsRelativeCell)
{
    const QString h = QStringLiteral("=IF(RC[-5]=\"\",\"\",IF(RC[-5]=\"—\",\"—\",\"Все\"))");
    D("H5").SetFormulaR1C1(h);
    D("C6").SetValue("—");
    D("H5").Copy(D("H6"));
    D("H6").Copy(D("H7"));
    EXPECT_EQ(D("H6").FormulaR1C1(), h);
    EXPECT_EQ(D("H6").Formula(), "=IF(C6=\"\",\"\",IF(C6=\"—\",\"—\",\"Все\"))");
    EXPECT_EQ(Shown(D("H5")), "");
    EXPECT_EQ(Shown(D("H6")), "—");
    D("C7").SetValue("=список!R3C30"); // an empty register cell gives 0
    EXPECT_EQ(Shown(D("H7")), "Все");
}

TEST_F(FormulaCalculatorTest, ColumnInsertedAtAMovesReferencesOnAllSheets)
{
    D("AD23").SetValue(12);
    D("Y19").SetFormulaR1C1("=R[4]c[+5]");
    L("A1").SetValue("=Спецификация!AD23+1");
    doc->Columns(1).Insert();
    EXPECT_EQ(D("Z19").Formula(), "=AE23");
    EXPECT_EQ(D("Z19").FormulaR1C1(), "=R[4]C[5]");
    EXPECT_EQ(L("A1").Formula(), "=Спецификация!AE23+1");
    D("AE23").SetValue(14);
    EXPECT_EQ(D("Z19").Value2(), Value(14));
    EXPECT_EQ(L("A1").Value2(), Value(15));
}

TEST_F(FormulaCalculatorTest, CutCellsAreFollowedByTheirReferences)
{
    D("M28").SetValue("=список!R3C3");
    D("B1").SetValue("=M28&\"-\"");
    L("C3").Cut(L("F10"));
    EXPECT_EQ(D("M28").Formula(), "=список!$F$10");
    EXPECT_EQ(Shown(D("M28")), "ИЮЛВ.301234.001");
    D("M28").Cut(list->RangeAt("A20"));
    EXPECT_EQ(D("B1").Formula(), "=список!A20&\"-\"") << "B1 follows the moved formula";
    EXPECT_EQ(L("A20").Formula(), "=список!$F$10");
    EXPECT_EQ(Shown(D("B1")), "ИЮЛВ.301234.001-");
}

TEST_F(FormulaCalculatorTest, ResultsFollowTheCellsTheyReadOrWaitForCalculate)
{
    D("C5").SetValue("=список!R3C3");
    D("E5").SetValue("=IF(C5=\"\",\"\",\"—\")");
    L("C3").SetValue("");
    EXPECT_EQ(D("C5").Value2(), Value(0));
    EXPECT_EQ(Shown(D("E5")), "—") << "a reference to an empty cell is 0, not an empty text";

    app->SetCalculation(xlCalculationManual);
    L("C3").SetValue("ИЮЛВ.1");
    EXPECT_EQ(D("C5").Value2(), Value(0));
    D("F5").SetValue("=список!R3C3&\"!\"");
    EXPECT_EQ(Shown(D("F5")), "ИЮЛВ.1!") << "a formula written is computed at once";
    app->Calculate();
    EXPECT_EQ(Shown(D("C5")), "ИЮЛВ.1");
    L("C3").SetValue("ИЮЛВ.2");
    app->SetCalculation(xlCalculationAutomatic);
    EXPECT_EQ(Shown(D("C5")), "ИЮЛВ.2");

    // A formula that reads itself shows 0 and the program goes on.
    D("A1").SetValue("=B1+1");
    D("B1").SetValue("=A1+1");
    EXPECT_TRUE(D("A1").Value2().IsNumber());
}

TEST_F(FormulaCalculatorTest, ZeroResultShowsEmptyWhenTheWindowHidesZeros)
{
    L("U3").SetValue("Все");
    L("S3").SetValue("3");
    D("C33").SetValue("=IF(OR(список!R3C21=\"Все\",список!R3C21=\"—\"),,список!R3C19)");
    EXPECT_EQ(D("C33").Value2(), Value(0));
    EXPECT_EQ(Shown(D("C33")), "0");
    doc->View().SetDisplayZeros(false);
    EXPECT_EQ(Shown(D("C33")), "");
    L("U3").SetValue("1, 2");
    EXPECT_EQ(Shown(D("C33")), "3");
}

TEST_F(FormulaCalculatorTest, LongChainsAreComputedInOrderWithoutDeepRecursion)
{
    // Each cell reads the one below it, so the first computed needs all the others.
    constexpr int kChain = 20000;
    app->SetCalculation(xlCalculationManual);
    for (int r = 1; r < kChain; ++r)
        doc->Cells(r, 1).SetValue(QStringLiteral("=A%1+1").arg(r + 1));
    doc->Cells(kChain, 1).SetValue(1);
    app->Calculate();
    EXPECT_EQ(D("A1").Value2(), Value(kChain));
    app->SetCalculation(xlCalculationAutomatic);
    doc->Cells(kChain, 1).SetValue(2);
    EXPECT_EQ(D("A1").Value2(), Value(kChain + 1));
    EXPECT_EQ(D("A2").Value2(), Value(kChain));
}

TEST_F(FormulaCalculatorTest, DependantsAreFoundAfterTheSheetsChange)
{
    D("B1").SetValue("=список!C3&\"/\"&итог!A1");
    D("B2").SetValue("=SUM(список!A1:A5)");
    // Rows moved: the formulas read the cells at their new places.
    list->Rows(1).Insert();
    L("A2").SetValue(4);
    EXPECT_EQ(D("B2").Formula(), "=SUM(список!A2:A6)");
    EXPECT_EQ(D("B2").Value2(), Value(4));
    L("C4").SetValue("ИЮЛВ.2");
    EXPECT_EQ(Shown(D("B1")), "#REF!") << "the sheet it names does not exist yet";
    // A sheet that appears under the name read is read from then on.
    const auto total = book->AddWorksheet();
    total->SetName(QStringLiteral("Итог"));
    total->RangeAt(QStringLiteral("A1")).SetValue(7);
    EXPECT_EQ(Shown(D("B1")), "ИЮЛВ.2/7");
    // A cut and pasted cell is followed and read at its new place.
    L("C4").Cut(L("F10"));
    EXPECT_EQ(D("B1").Formula(), "=список!F10&\"/\"&итог!A1");
    L("F10").SetValue("ИЮЛВ.3");
    EXPECT_EQ(Shown(D("B1")), "ИЮЛВ.3/7");
}

// Rows inserted and deleted keep the index of who reads what: an edit then
// recomputes exactly the formulas that read the cell, at their new places.
// A wrong result planted in every formula shows which ones were recomputed.
TEST_F(FormulaCalculatorTest, AnEditAfterRowsMoveRecomputesExactlyItsDependants)
{
    constexpr int kRows = 3000; // enough rewritten formulas to compact the index
    app->SetCalculation(xlCalculationManual);
    for (int r = 1; r <= kRows; ++r) {
        doc->Cells(r, 1).SetValue(r);
        doc->Cells(r, 2).SetValue(QStringLiteral("=A%1*2").arg(r));
        list->Cells(r, 20).SetValue(QStringLiteral("=Спецификация!B%1+1").arg(r));
    }
    D("C1").SetValue("=SUM(A1:A10)");
    app->SetCalculation(xlCalculationAutomatic);
    D("A1").SetValue(1); // the index is read here

    const auto plant = [&] {
        for (int r = 1; r <= doc->UsedArea().bottom; ++r) {
            doc->SetCachedValue(r, 2, Value(-1));
            list->SetCachedValue(r, 20, Value(-1));
        }
        doc->SetCachedValue(1, 3, Value(-1));
    };
    for (int round = 0; round < 3; ++round)
        doc->Rows(5).Insert(); // rows 5:7 are new, A5 moved to A8
    EXPECT_EQ(D("B8").Formula(), "=A8*2");
    EXPECT_EQ(L("T5").Formula(), "=Спецификация!B8+1");
    EXPECT_EQ(D("C1").Formula(), "=SUM(A1:A13)");
    plant();
    D("A8").SetValue(100);
    EXPECT_EQ(D("B8").Value2(), Value(200));
    EXPECT_EQ(L("T5").Value2(), Value(201));
    EXPECT_EQ(D("C1").Value2(), Value(1 + 2 + 3 + 4 + 100 + 6 + 7 + 8 + 9 + 10));
    EXPECT_EQ(D("B9").Value2(), Value(-1)) << "a formula not reading A8 is left as it was";
    EXPECT_EQ(L("T6").Value2(), Value(-1));

    // Deleted rows take their formulas along; those reading them lose the reference.
    doc->Rows("8:9").Delete();
    EXPECT_EQ(L("T5").Formula(), "=Спецификация!#REF!+1");
    EXPECT_EQ(D("B8").Formula(), "=A8*2") << "was B10";
    plant();
    D("A8").SetValue(5);
    EXPECT_EQ(D("B8").Value2(), Value(10));
    EXPECT_EQ(L("T7").Value2(), Value(11));
    EXPECT_EQ(L("T5").Value2(), Value(-1)) << "it reads no cell now";
    EXPECT_EQ(D("C1").Formula(), "=SUM(A1:A11)");
    EXPECT_EQ(D("C1").Value2(), Value(1 + 2 + 3 + 4 + 5 + 8 + 9 + 10));

    // Columns too: every result matches a full calculation.
    app->Calculate();
    list->Columns(1).Insert();
    doc->Columns(1).Insert();
    D("B100").SetValue(7);
    EXPECT_EQ(L("U99").Formula(), "=Спецификация!C100+1");
    EXPECT_EQ(L("U99").Value2(), Value(15));
    std::vector<Value> shown;
    for (int r = 1; r <= kRows + 1; ++r)
        shown.push_back(list->Cells(r, 21).Value2());
    app->Calculate();
    for (int r = 1; r <= kRows + 1; ++r)
        ASSERT_EQ(list->Cells(r, 21).Value2(), shown[size_t(r - 1)]) << r;
}

// With manual calculation, Calculate computes what changed since the last
// one and what reads it, and gives the results computing every formula would.
TEST_F(FormulaCalculatorTest, CalculateGivesTheResultsOfComputingEveryFormula)
{
    app->SetCalculation(xlCalculationManual);
    D("A1").SetValue(1);
    D("B1").SetValue("=A1*2");
    D("C1").SetValue("=B1+1");
    L("A1").SetValue("а");
    D("B10").SetValue("=список!A1&\"!\"");
    D("A20").SetValue(1);
    D("A21").SetValue(2);
    D("A22").SetValue(4);
    D("E20").SetValue("=SUM(A21:B23)");
    app->Calculate();
    EXPECT_EQ(D("C1").Value2(), Value(3));
    EXPECT_EQ(D("E20").Value2(), Value(6));

    // A formula that reads only a formula, and one written while what it
    // reads waits.
    D("A1").SetValue(5);
    D("D1").SetValue("=B1+C1");
    EXPECT_EQ(D("D1").Value2(), Value(5)) << "computed at once from the results before";
    // A formula that moves after what it reads changed.
    L("A1").SetValue("б");
    doc->Rows(QStringLiteral("2:3")).Insert();
    EXPECT_EQ(D("B12").Formula(), "=список!A1&\"!\"");
    // Cells moved into and out of an area that reaches past them: the
    // formula reading it is not rewritten.
    D("A22").Insert(xlShiftDown);
    EXPECT_EQ(D("E22").Formula(), "=SUM(A23:B25)");
    app->Calculate();
    EXPECT_EQ(D("B1").Value2(), Value(10));
    EXPECT_EQ(D("C1").Value2(), Value(11));
    EXPECT_EQ(D("D1").Value2(), Value(21));
    EXPECT_EQ(Shown(D("B12")), "б!");
    EXPECT_EQ(D("E22").Value2(), Value(7));

    // A circle closed after a calculation is broken open where computing
    // every formula breaks it, at its first cell: A2 reads B2 as 0.
    D("C2").SetValue(5);
    D("B2").SetValue("=A2+C2");
    D("A2").SetValue("=B2+1");
    app->Calculate();
    EXPECT_EQ(D("A2").Value2(), Value(1));
    EXPECT_EQ(D("B2").Value2(), Value(6));
}

// Formulas that arrive with a block, a few cells or whole rows, among empty
// and plain cells, follow the cells they read from then on.
TEST_F(FormulaCalculatorTest, FormulasCopiedInABlockFollowTheCellsTheyRead)
{
    D("B2").SetValue("=список!$C$3");
    D("C2").SetValue("текст");
    D("D3").SetValue("=список!$E$3&\"!\"");
    D("A1:E4").Copy(D("G11"));
    doc->Rows(QStringLiteral("1:4")).Copy(D("A101"));
    L("C3").SetValue("ИЮЛВ.2");
    L("E3").SetValue("Крышка");
    for (const char* cell : {"B2", "H12", "B102"})
        EXPECT_EQ(Shown(D(cell)), "ИЮЛВ.2") << cell;
    for (const char* cell : {"D3", "J13", "D103"})
        EXPECT_EQ(Shown(D(cell)), "Крышка!") << cell;
}

TEST_F(FormulaCalculatorTest, FormulasOnASheetTheBookLacksAreFound)
{
    D("A1").SetValue("=список!R3C3");
    D("B2").SetValue("=CONCATENATE(Список!$E$3,\"  \",'Лист 2'!A1)");
    D("C3").SetValue("=SUM(A1:A4)&\"дерево!A1\"");
    L("A9").SetValue("=Спецификация!A1");
    EXPECT_EQ(FormulasOnMissingSheets(*book), QStringList{"Спецификация!B2"}) << "«Лист 2» is missing";

    const WorksheetPtr second = book->AddWorksheet(nullptr, list.get());
    second->SetName("Лист 2");
    EXPECT_EQ(FormulasOnMissingSheets(*book), QStringList());

    D("A2").SetValue("=дерево!A1");
    L("A1").SetValue("=дерево!A2");
    EXPECT_EQ(FormulasOnMissingSheets(*book), (QStringList{"Спецификация!A2", "список!A1"}));
}

// Every form a file may write a sheet in is checked, whether the model
// computes the formula or not; a reference into another book is that
// book's affair.
TEST_F(FormulaCalculatorTest, EveryFormOfASheetReferenceIsChecked)
{
    const struct {
        const char* formula;
        bool missing;
    } cases[] = {
        {"=Данные!A:A", true},
        {"=SUM(Данные!1:1)", true},
        {"=COUNTA(список!$A:$C)+1", false},
        {"=SUM(список:Данные!A1)", true},
        {"=SUM(Данные:список!A1)", true},
        {"=SUM(Спецификация:список!A1)", false},
        {"=SUM('Спецификация:Лист 3'!B2)", true},
        {"=Данные!Итого", true},
        {"=список!#REF!", false},
        {"=IF(ISERROR(1/0),#DIV/0!,#N/A)", false},
        {"='[Book2.xlsx]Лист1'!A1", false},
        {"='/home/user/[Book2.xlsx]Лист1'!A1", false},
        {"=[1]Лист1!A1+[2]!Итого", false},
        {"=\"Данные!A1\"&'список'!C3", false},
        {"='It''s'!A1", true},
    };
    for (const auto& c : cases) {
        CellSnapshot cell;
        cell.at = {9, 9};
        cell.formula = QString::fromUtf8(c.formula);
        list->LoadCell(cell);
        EXPECT_EQ(FormulasOnMissingSheets(*book), c.missing ? QStringList{"список!I9"} : QStringList()) << c.formula;
    }
    const WorksheetPtr quoted = book->AddWorksheet(nullptr, list.get());
    quoted->SetName("It's");
    EXPECT_EQ(FormulasOnMissingSheets(*book), QStringList());
}
