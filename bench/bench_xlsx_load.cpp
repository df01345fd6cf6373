// Loading the 100,000-text workbook.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "TextWorkbook.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlsxWriter.h"

namespace {

void LoadHundredThousandTextCells(benchmark::State& state)
{
    wb::Application& app = wb::Application::Start();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.xlsx"));
    {
        const wb::WorkbookPtr book = bench::MakeTextWorkbook(app);
        QString error;
        if (!wb::xlsx::SaveWorkbook(*book, path, &error))
            state.SkipWithError(error.toStdString().c_str());
        book->Close(false);
    }
    for (auto _ : state) {
        const wb::WorkbookPtr book = app.OpenWorkbook(path);
        state.PauseTiming();
        book->Close(false);
        state.ResumeTiming();
    }
    state.counters["cells"] = bench::kRows * bench::kColumns;
    app.Quit();
}

BENCHMARK(LoadHundredThousandTextCells)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
