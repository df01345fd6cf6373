// Reading the values of a sheet of 100,000 merged rows.
#include <benchmark/benchmark.h>

#include "platform/workbook/Application.h"
#include "platform/workbook/Range.h"

namespace {

// Builds a sheet once, each row three merged cells with its own number, then times only Values2
// over the whole block of 100,000 by 3 cells.
void ReadValuesOfHundredThousandMergedRows(benchmark::State& state)
{
    wb::Application& app = wb::Application::Start();
    const wb::WorkbookPtr book = app.AddWorkbook();
    const wb::WorksheetPtr sheet = book->Worksheets(1);
    constexpr int kRows = 100000;
    for (int r = 1; r <= kRows; ++r) {
        // The number goes into column 1, the top left cell of the merge made next.
        sheet->Cells(r, 1).SetValue(wb::Value(r));
        sheet->RangeAt(wb::AddressText({r, 1, r, 3}, false)).Merge();
    }
    const wb::Range all = sheet->RangeAt(wb::AddressText({1, 1, kRows, 3}, false));
    for (auto _ : state)
        benchmark::DoNotOptimize(all.Values2());
    state.counters["merges"] = kRows;
    app.Quit();
}

BENCHMARK(ReadValuesOfHundredThousandMergedRows)->Unit(benchmark::kMillisecond);

} // namespace
