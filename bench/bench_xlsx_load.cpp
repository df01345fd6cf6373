// Loading the 100,000-text workbook: again and again in one process, and
// once in a process of its own, which meets all of its memory for the
// first time.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TextWorkbook.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlsxWriter.h"

namespace {

void SaveTextWorkbook(benchmark::State& state, wb::Application& app, const QString& path)
{
    const wb::WorkbookPtr book = bench::MakeTextWorkbook(app);
    QString error;
    if (!wb::xlsx::SaveWorkbook(*book, path, &error))
        state.SkipWithError(error.toStdString().c_str());
    book->Close(false);
}

void LoadHundredThousandTextCells(benchmark::State& state)
{
    wb::Application& app = wb::Application::Start();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.xlsx"));
    SaveTextWorkbook(state, app, path);
    for (auto _ : state) {
        const wb::WorkbookPtr book = app.OpenWorkbook(path);
        state.PauseTiming();
        book->Close(false);
        state.ResumeTiming();
    }
    state.counters["cells"] = bench::kRows * bench::kColumns;
    app.Quit();
}

// The CPU time of a child process that opens the workbook and ends.
void LoadHundredThousandTextCellsInAFreshProcess(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.xlsx"));
    {
        wb::Application& app = wb::Application::Start();
        SaveTextWorkbook(state, app, path);
        app.Quit();
    }
    // The memory this process freed goes back to the system: a child would
    // otherwise take its blocks from it, copying page after page shared with
    // this process, which a process started afresh never does.
    malloc_trim(0);
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            wb::Application& app = wb::Application::Start();
            app.OpenWorkbook(path);
            _exit(0);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || status != 0) {
            state.SkipWithError("the child process failed");
            break;
        }
        const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        state.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    }
    state.counters["cells"] = bench::kRows * bench::kColumns;
}

BENCHMARK(LoadHundredThousandTextCells)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LoadHundredThousandTextCellsInAFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
