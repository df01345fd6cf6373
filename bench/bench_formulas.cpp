// Automatic calculation: writing cells one by one, and changing one input
// of a workbook full of formulas.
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
// another sheet: 75,000 formulas. One input changes at a time.
void ChangeOneInputOfSeventyFiveThousandFormulas(benchmark::State& state)
{
    wb::Application& app = wb::Application::Start();
    const wb::WorkbookPtr book = app.AddWorkbook();
    const wb::WorksheetPtr data = book->Worksheets(1);
    data->SetName(QStringLiteral("данные"));
    const wb::WorksheetPtr total = book->AddWorksheet(nullptr, data.get());
    total->SetName(QStringLiteral("итог"));
    constexpr int kRows = 25000;
    app.SetCalculation(wb::xlCalculationManual);
    for (int r = 1; r <= kRows; ++r) {
        data->Cells(r, 1).SetValue(wb::Value(r));
        data->Cells(r, 2).SetValue(wb::Value(QStringLiteral("=A%1*2").arg(r)));
        data->Cells(r, 3).SetValue(wb::Value(QStringLiteral("=SUM(A%1:B%1)+1").arg(r)));
        total->Cells(r, 1).SetValue(
            wb::Value(QStringLiteral("=IF(данные!C%1>100,\"много\",\"мало\")&данные!B%1").arg(r)));
    }
    app.SetCalculation(wb::xlCalculationAutomatic);
    int row = 1;
    for (auto _ : state) {
        row = row * 7919 % kRows + 1;
        data->Cells(row, 1).SetValue(wb::Value(row + 1));
    }
    if (total->Cells(row, 1).Value2() != wb::Value(QStringLiteral("много%1").arg((row + 1) * 2)))
        state.SkipWithError("the dependants were not recomputed");
    state.counters["formulas"] = 3 * kRows;
    app.Quit();
}

BENCHMARK(WriteHundredThousandCellsOneByOne)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ChangeOneInputOfSeventyFiveThousandFormulas)->Unit(benchmark::kMicrosecond);

} // namespace
