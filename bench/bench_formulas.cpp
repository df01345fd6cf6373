// Automatic calculation: writing cells one by one, and changing one input
// of a workbook full of formulas, also just after a row was inserted.
#include <benchmark/benchmark.h>

#include "platform/workbook/Application.h"
#include "platform/workbook/Range.h"

namespace {

// 10,000 rows of nine numbers and a row total: 100,000 cells, each written
// on its own with automatic calculation on.
void WriteHundredThousandCellsOneByOne(benchmark::State& state)
{
    wb::Application& app = wb::Application::Start();
    constexpr int kRows = 10000, kColumns = 10;
    for (auto _ : state) {
        state.PauseTiming();
        const wb::WorkbookPtr book = app.AddWorkbook();
        const wb::WorksheetPtr sheet = book->Worksheets(1);
        state.ResumeTiming();
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c < kColumns; ++c)
                sheet->Cells(r, c).SetValue(wb::Value(r * 10 + c));
            sheet->Cells(r, kColumns).SetValue(wb::Value(QStringLiteral("=SUM(A%1:I%1)").arg(r)));
        }
        state.PauseTiming();
        book->Close(false);
        state.ResumeTiming();
    }
    state.counters["cells"] = kRows * kColumns;
    app.Quit();
}

// 25,000 rows of an input and three formulas reading it, one of them on
// another sheet: 75,000 formulas.
constexpr int kFormulaRows = 25000;

wb::WorkbookPtr SeventyFiveThousandFormulas(wb::Application& app)
{
    const wb::WorkbookPtr book = app.AddWorkbook();
    const wb::WorksheetPtr data = book->Worksheets(1);
    data->SetName(QStringLiteral("данные"));
    const wb::WorksheetPtr total = book->AddWorksheet(nullptr, data.get());
    total->SetName(QStringLiteral("итог"));
    app.SetCalculation(wb::xlCalculationManual);
    for (int r = 1; r <= kFormulaRows; ++r) {
        data->Cells(r, 1).SetValue(wb::Value(r));
        data->Cells(r, 2).SetValue(wb::Value(QStringLiteral("=A%1*2").arg(r)));
        data->Cells(r, 3).SetValue(wb::Value(QStringLiteral("=SUM(A%1:B%1)+1").arg(r)));
        total->Cells(r, 1).SetValue(
            wb::Value(QStringLiteral("=IF(данные!C%1>100,\"много\",\"мало\")&данные!B%1").arg(r)));
    }
    app.SetCalculation(wb::xlCalculationAutomatic);
    return book;
}

// What the total shows once the input of a row is set to row + 1.
wb::Value TotalAfterEdit(int row)
{
    const int input = row + 1;
    return wb::Value((input * 3 + 1 > 100 ? QStringLiteral("много%1") : QStringLiteral("мало%1")).arg(input * 2));
}

// One input changes at a time.
void ChangeOneInputOfSeventyFiveThousandFormulas(benchmark::State& state)
{
    wb::Application& app = wb::Application::Start();
    const wb::WorkbookPtr book = SeventyFiveThousandFormulas(app);
    const wb::WorksheetPtr data = book->Worksheets(1);
    const wb::WorksheetPtr total = book->Worksheets(2);
    int row = 1;
    for (auto _ : state) {
        row = row * 7919 % kFormulaRows + 1;
        data->Cells(row, 1).SetValue(wb::Value(row + 1));
    }
    if (total->Cells(row, 1).Value2() != TotalAfterEdit(row))
        state.SkipWithError("the dependants were not recomputed");
    state.counters["formulas"] = 3 * kFormulaRows;
    app.Quit();
}

// A row is inserted in the middle of the data (not measured), then one
// input changes: the first edit after the insertion.
void ChangeOneInputAfterARowInsert(benchmark::State& state)
{
    wb::Application& app = wb::Application::Start();
    const wb::WorkbookPtr book = SeventyFiveThousandFormulas(app);
    const wb::WorksheetPtr data = book->Worksheets(1);
    const wb::WorksheetPtr total = book->Worksheets(2);
    data->Cells(1, 1).SetValue(wb::Value(2)); // the index is read here
    int rows = kFormulaRows;
    int row = 1;
    for (auto _ : state) {
        state.PauseTiming();
        data->Rows(rows / 2).Insert();
        ++rows;
        row = row * 7919 % (rows / 2 - 1) + 1;
        state.ResumeTiming();
        data->Cells(row, 1).SetValue(wb::Value(row + 1));
    }
    if (total->Cells(row, 1).Value2() != TotalAfterEdit(row))
        state.SkipWithError("the dependants were not recomputed");
    state.counters["formulas"] = 3 * kFormulaRows;
    app.Quit();
}

BENCHMARK(WriteHundredThousandCellsOneByOne)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ChangeOneInputOfSeventyFiveThousandFormulas)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChangeOneInputAfterARowInsert)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
