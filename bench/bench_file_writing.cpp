// Writing files one after another into one folder, as a run that saves or
// exports a large product does: each writing costs the same whatever the
// folder already holds. And files of two names, which take their new bytes
// in place beside a journal of the writing.
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <unistd.h>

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

// Rewrites range(0) files of range(1) KB, each with a second name, and
// reads each back.
void WriteInPlace(benchmark::State& state)
{
    const int files = int(state.range(0));
    const QByteArray old(qsizetype(state.range(1)) * 1024, 'o');
    const QByteArray fresh(old.size(), 'n');
    QTemporaryDir dir;
    for (int i = 0; i < files; ++i) {
        const QString path = dir.filePath(QStringLiteral("linked%1.SLDDRW").arg(i));
        if (!FileBytes::WriteAtomically(path, old, nullptr)
            || ::link(QFile::encodeName(path).constData(), QFile::encodeName(path + QStringLiteral(".2")).constData())
                   != 0)
            state.SkipWithError("the files could not be laid out");
    }
    for (auto _ : state) {
        for (int i = 0; i < files; ++i) {
            const QString path = dir.filePath(QStringLiteral("linked%1.SLDDRW").arg(i));
            QString error;
            QByteArray bytes;
            if (!FileBytes::WriteAtomically(path, fresh, &error)
                || !FileBytes::ReadRegular(path + QStringLiteral(".2"), 64 * 1024 * 1024, bytes, &error))
                state.SkipWithError(error.toStdString().c_str());
        }
    }
    state.counters["files_written"] = files;
}

} // namespace

BENCHMARK(WriteIntoAFolderOf)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(WriteInPlace)->Args({2000, 20})->Args({10, 10240})->Unit(benchmark::kMillisecond)->Iterations(1);
