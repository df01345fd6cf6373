/*
 * Checks when the workbook model calls its formula engine and with what arguments. The fixture
 * registers a recording engine that computes nothing: its text conversions return recognisable
 * strings, and its notifications are stored or counted. Tests act on ranges, then read the cell
 * formulas and those records.
 */
#include "WorkbookFixture.h"

using namespace wb;

// Records what the model asks of the formula module.
class RecordingEngine : public FormulaEngine {
public:
    QString FromA1(Worksheet&, CellRef, const QString& f) override { return f.toUpper(); }
    QString FromR1C1(Worksheet&, CellRef at, const QString& f) override
    {
        // The host cell is written into the result, so a test can see which cell the model passed;
        // mid(1) drops the leading equals sign.
        return QStringLiteral("=R1C1@%1,%2:").arg(at.row).arg(at.column) + f.mid(1);
    }
    QString ToR1C1(Worksheet&, CellRef, const QString& f) override { return QStringLiteral("r1c1 of ") + f; }
    QString Copied(Worksheet&, CellRef source, Worksheet&, CellRef target, const QString& f) override
    {
        // Writes the distance as rows, then columns: A1 copied to C4 gives "moved 3,2".
        return f + QStringLiteral(" moved %1,%2").arg(target.row - source.row).arg(target.column - source.column);
    }
    void CellsShifted(Application&, const CellShift& shift) override { shifts.append(shift); }
    void CellsMoved(Application&, Worksheet&, const CellRange& source, Worksheet&, CellRef target) override
    {
        moves.append({source, target});
    }
    void Changed(Application&, Worksheet&, const CellRange&) override { ++changes; }
    void Calculate(Application&) override { ++calculations; }

    QList<CellShift> shifts;
    QList<std::pair<CellRange, CellRef>> moves;
    int changes = 0;
    int calculations = 0;
};

class HooksTest : public WorkbookTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the engine is registered only
        // while the workbook of the base exists.
        WorkbookTest::SetUp();
        Application::SetFormulaEngine(&engine);
    }
    void TearDown() override
    {
        // The engine is a member of the fixture and dies with it, so it must be unregistered
        // before then.
        Application::SetFormulaEngine(nullptr);
        WorkbookTest::TearDown();
    }
    RecordingEngine engine;
};

TEST_F(HooksTest, FormulasGoThroughTheEngine)
{
    R("A1").SetValue("=sum(b1)");
    EXPECT_EQ(R("A1").Formula(), "=SUM(B1)");
    R("B2").SetFormulaR1C1("=RC[-1]");
    EXPECT_EQ(R("B2").Formula(), "=R1C1@2,2:RC[-1]");
    EXPECT_EQ(R("A1").FormulaR1C1(), "r1c1 of =SUM(B1)");
    R("A1").Copy(R("C4"));
    EXPECT_EQ(R("C4").Formula(), "=SUM(B1) moved 3,2");
    // A cut keeps the formula text and is reported through CellsMoved; had it gone through Copied,
    // a second "moved" would follow the first.
    R("C4").Cut(R("D5"));
    EXPECT_EQ(R("D5").Formula(), "=SUM(B1) moved 3,2");
    ASSERT_EQ(engine.moves.size(), 1);
    EXPECT_EQ(engine.moves[0].first, (CellRange{4, 3, 4, 3}));
    EXPECT_GT(engine.changes, 0);
}

// Bands are first row, first column, last row, last column. Whole rows 3:4 span columns 1 to
// MaxColumns, while C5:D5 shifted down keeps to columns 3 and 4.
TEST_F(HooksTest, StructureChangesAreReportedWithTheirBand)
{
    sheet->Rows("3:4").Insert();
    sheet->Columns("B").Delete();
    R("C5:D5").Insert(xlShiftDown);
    ASSERT_EQ(engine.shifts.size(), 3);
    EXPECT_EQ(engine.shifts[0].kind, CellShift::Kind::InsertRows);
    EXPECT_EQ(engine.shifts[0].band, (CellRange{3, 1, 4, MaxColumns}));
    EXPECT_EQ(engine.shifts[0].sheet, sheet.get());
    EXPECT_EQ(engine.shifts[1].kind, CellShift::Kind::DeleteColumns);
    EXPECT_EQ(engine.shifts[2].band, (CellRange{5, 3, 5, 4}));
}

TEST_F(HooksTest, ManualCalculationWaitsForCalculate)
{
    app->SetCalculation(xlCalculationManual);
    // Only the difference from this count matters, so earlier notifications do not disturb the
    // check.
    const int before = engine.changes;
    R("A1").SetValue(1);
    EXPECT_EQ(engine.changes, before);
    app->Calculate();
    EXPECT_EQ(engine.calculations, 1);
    // Going back to automatic calculates once by itself, which takes the count from 1 to 2.
    app->SetCalculation(xlCalculationAutomatic);
    EXPECT_EQ(engine.calculations, 2);
}
