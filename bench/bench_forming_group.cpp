// Forming a group specification of 25 executions for print: three groups
// of executions of 272 rows each, 49 landscape pages and a
// change-registration sheet.
#include <benchmark/benchmark.h>

#include "FormingBenchSettings.h"
#include "app/clsFunc.h"
#include "attributes/clsAttDoc.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Application.h"

namespace {

// Times one Forming call on a sheet with a quantity column for each execution. With the timer
// paused, each iteration blanks a new workbook for kVars executions, then writes the execution
// numbers, quantities, designations and names. Counters are read from the formed sheet before its
// book is closed, and a false result is reported with the text in sError.
void FormingGroupOf50Pages(benchmark::State& state)
{
    constexpr int kVars = 25;
    constexpr int kRows = 272;
    wb::Application& app = wb::Application::Start();
    // Declared before quorel, which is handed its address, so that it is destroyed later.
    clsFunc func;
    clsQuorel quorel;
    quorel.Func(&func);
    const clsQuorel::FormingSettings settings = PrintedFormingSettings();
    for (auto _ : state) {
        state.PauseTiming();
        const wb::WorkbookPtr book = app.AddWorkbook();
        const wb::WorksheetPtr spec = book->Worksheets(1);
        quorel.Blank_SPB(spec, settings.sFontName, false, kVars);
        for (int k = 0; k < kVars; ++k) {
            // Column 16 is skipped: executions 0 to 9 take columns 6 to 15, and 10 to 24 take 17
            // to 31.
            const int c = k < 10 ? 6 + k : 7 + k;
            spec->Cells(2, c).SetValue(QStringLiteral("%1").arg(k, 2, 10, QChar(u'0')));
            // Quantities cycle through 1 to 4, so none is zero: row 7 of execution 0 gets 1 + 7 %
            // 4 = 4.
            for (int r = 7; r < 7 + kRows; ++r)
                spec->Cells(r, c).SetValue(double(1 + (r + k) % 4));
        }
        for (int r = 7; r < 7 + kRows; ++r) {
            spec->Cells(r, 4).SetValue(QStringLiteral("АБВГ.%1.001").arg(300000 + r));
            spec->Cells(r, 5).SetValue(QStringLiteral("Деталь %1").arg(r));
        }
        clsAttDoc oAD;
        wb::WorksheetPtr ws = spec;
        bool bEventsOff = false;
        qint32 nPagesCount = 0;
        QString sError;
        state.ResumeTiming();

        const bool bDone = quorel.Forming(oAD, ws, settings, nPagesCount, bEventsOff, nullptr, sError);

        state.PauseTiming();
        if (!bDone)
            state.SkipWithError(sError.toStdString().c_str());
        state.counters["breaks"] = double(spec->ManualRowBreaks().size());
        state.counters["rows"] = spec->UsedArea().bottom;
        book->Close(false);
        state.ResumeTiming();
    }
    app.Quit();
}

BENCHMARK(FormingGroupOf50Pages)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
