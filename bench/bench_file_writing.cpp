// Writing files one after another into one folder, as a run that saves or
// exports a large product does: each writing costs the same whatever the
// folder already holds.
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/FileBytes.h"

namespace {

// Writes 2,000 files into a folder that holds range(0) files already.
void WriteIntoAFolderOf(benchmark::State& state)
{
    const int present = int(state.range(0));
    constexpr int kWritten = 2000;
    QTemporaryDir dir;
    for (int i = 0; i < present; ++i)
        if (!FileBytes::WriteAtomically(dir.filePath(QStringLiteral("present%1.SLDPRT").arg(i)), "{}", nullptr))
            state.SkipWithError("the folder could not be filled");
    for (auto _ : state) {
        for (int i = 0; i < kWritten; ++i) {
            QString error;
            if (!FileBytes::WriteAtomically(dir.filePath(QStringLiteral("written%1.SLDPRT").arg(i)), "{}", &error))
                state.SkipWithError(error.toStdString().c_str());
        }
    }
    state.counters["files_written"] = kWritten;
}

} // namespace

BENCHMARK(WriteIntoAFolderOf)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
