// Walking every match of a search over a filled sheet, as the forming code
// walks the standards of a specification: find, then find on after each hit
// until the search comes back to the first one.
#include <benchmark/benchmark.h>

#include "platform/workbook/Application.h"
#include "platform/workbook/Range.h"

namespace {

// 2,000 rows of 11 texts; every sixth row names a standard in column E.
void FindNextOverTwoThousandRowsOfElevenCells(benchmark::State& state)
{
    constexpr int kRows = 2000, kColumns = 11;
    wb::Application& app = wb::Application::Start();
    const wb::WorkbookPtr book = app.AddWorkbook();
    const wb::WorksheetPtr sheet = book->Worksheets(1);
    app.SetCalculation(wb::xlCalculationManual);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            sheet->Cells(r, c).SetValue(c == 5 && r % 6 == 0 ? QStringLiteral("Болт М8 ГОСТ 7798-70 (%1)").arg(r)
                                                             : QStringLiteral("Деталь %1.%2").arg(r).arg(c));
    const wb::Range all = sheet->AllCells();
    const wb::FindOptions options{.lookIn = wb::xlValues, .lookAt = wb::xlPart};
    int found = 0;
    for (auto _ : state) {
        const wb::Range first = all.Find(QStringLiteral("ГОСТ"), options);
        found = 0;
        for (wb::Range hit = first; !hit.IsNothing();) {
            ++found;
            hit = all.FindNext(hit);
            if (hit == first)
                break;
        }
    }
    if (found != kRows / 6)
        state.SkipWithError("the search did not visit every match once");
    state.counters["matches"] = found;
    app.Quit();
}

BENCHMARK(FindNextOverTwoThousandRowsOfElevenCells)->Unit(benchmark::kMillisecond);

} // namespace
