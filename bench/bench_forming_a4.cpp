// Forming a specification for print, 50 and 250 pages: 22 rows on page 1
// and 29 on each of the others, a change-registration sheet and a title page.
#include <benchmark/benchmark.h>

#include "FormingBenchSettings.h"
#include "attributes/clsAttDoc.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Application.h"

namespace {

// Times one Forming call on a specification filled with numbered rows, the page count coming from
// the benchmark argument. Each iteration builds its own workbook, so every call starts from an
// unformed sheet, and creating, filling and closing it happen with the timer paused. The
// application and quorel serve all iterations, and Quit follows the last one.
void FormingA4Pages(benchmark::State& state)
{
    // 50 pages give 22 + 29 * 49 = 1443 rows, 250 give 7243.
    const int nRows = 22 + 29 * int(state.range(0) - 1);
    wb::Application& app = wb::Application::Start();
    clsQuorel quorel;
    const clsQuorel::FormingSettings settings = PrintedFormingSettings();
    for (auto _ : state) {
        state.PauseTiming();
        const wb::WorkbookPtr book = app.AddWorkbook();
        const wb::WorksheetPtr spec = book->Worksheets(1);
        quorel.Blank_SPA(spec, settings.sFontName, false);
        for (int k = 1; k <= nRows; ++k) {
            // Row 1 stays as Blank_SPA left it, so record k lands on row k + 1.
            spec->Cells(k + 1, 3).SetValue(double(k));
            spec->Cells(k + 1, 4).SetValue(QStringLiteral("АБВГ.%1.001").arg(301000 + k));
            spec->Cells(k + 1, 5).SetValue(QStringLiteral("Корпус %1").arg(k));
            spec->Cells(k + 1, 6).SetValue(1.0);
        }
        clsAttDoc oAD;
        oAD.set_TitYes(QStringLiteral("Да"));
        wb::WorksheetPtr ws = spec;
        bool bEventsOff = false;
        qint32 nPagesCount = 0;
        QString sError;
        state.ResumeTiming();

        quorel.Forming(oAD, ws, settings, nPagesCount, bEventsOff, nullptr, sError);

        state.PauseTiming();
        // Overwritten on each pass, so the report shows the last iteration's values.
        state.counters["sheets"] = nPagesCount + 1;
        state.counters["rows"] = spec->UsedArea().bottom;
        book->Close(false);
        state.ResumeTiming();
    }
    app.Quit();
}

BENCHMARK(FormingA4Pages)->Arg(50)->Arg(250)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
