// Filling a specification sheet with table B of 5,000 occurrences in 20
// executions and saving the workbook as .xlsx (target: under 1 s).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "SpecBenchTables.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlsxFileFormat.h"
#include "specification/SpecExcelOutput.h"
#include "specification/SpecSheetFill.h"

namespace {

// Times only FillSheetSpec and SaveAs: the table is built once before the loop, and each round's
// workbook is added and closed with the timer paused. The records reach BuildTableB through
// arrOccu and the target sheet reaches FillSheetSpec through oExcelSheet, so both globals have to
// be set before those calls.
void BM_FillTableBAndSave(benchmark::State& state)
{
    SpecBench::Environment env;
    if (!env.Init()) {
        state.SkipWithError("no database");
        return;
    }
    arrOccu = SpecBench::MakeOccurrences();
    const SpecTable t = SpecBench::BuildTableB();
    cfgExcelFontName = QStringLiteral("Arial");

    wb::XlsxFileFormat format;
    wb::Application::SetFileFormat(&format);
    wb::Application& app = wb::Application::Start();
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("spec.xlsx"));
    for (auto _ : state) {
        state.PauseTiming();
        const wb::WorkbookPtr book = app.AddWorkbook();
        oExcelSheet = book->Worksheets(1);
        state.ResumeTiming();

        QString sError;
        if (!Spec::FillSheetSpec(t, sError)) {
            state.SkipWithError(sError.toStdString().c_str());
            break;
        }
        book->SaveAs(path);

        state.PauseTiming();
        // Cleared before the close, so that the global does not keep pointing to a sheet of a
        // closed workbook.
        oExcelSheet = nullptr;
        book->Close(false);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(t.RowCount());
    state.counters["columns"] = double(t.ColumnCount());
    app.Quit();
    // The format object is a local of this function, so its pointer is withdrawn before the
    // return.
    wb::Application::SetFileFormat(nullptr);
}

} // namespace

BENCHMARK(BM_FillTableBAndSave)->Unit(benchmark::kMillisecond)->Iterations(5);
