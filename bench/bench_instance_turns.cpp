// `tovrin -bom` runs on one CAD instance, as scripts start them, each a
// process inserting its BOM table into the demo's assembly drawing in its
// turn on the instance: nine one after another, nine at once and sixty at
// once. Counters: the wall seconds from the first start to the last end,
// the runs that ended with 0 and the tables the drawing gained, one for each
// of those (a mismatch is an error). Target: nine at once take no longer
// than nine one after another, plus noise.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

#include "ProgramRuns.h"
#include "TestSupport.h"

namespace {

const QString kDrawing = QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");

enum class Order { OneAfterAnother, AtOnce };

// The demo's drawings, parts and assemblies copied anew into the folder.
bool CopyDemoDocuments(const QString& folder)
{
    const QString demo = SourcePath(QStringLiteral("data/demo/cad"));
    for (const QString& name : QDir(demo).entryList(QDir::Files)) {
        QFile::remove(folder + u'/' + name);
        if (!QFile::copy(demo + u'/' + name, folder + u'/' + name))
            return false;
    }
    return true;
}

// The tables on the drawing's sheets as the running instance holds it; -1
// when the host tool did not show it.
int TablesOnSheets(const QString& drawing, const QProcessEnvironment& environment)
{
    QProcess show;
    show.setProcessEnvironment(environment);
    show.start(HostBinary(), {QStringLiteral("cad"), QStringLiteral("show"), drawing});
    if (!show.waitForFinished(60000) || show.exitStatus() != QProcess::NormalExit || show.exitCode() != 0)
        return -1;
    int tables = 0;
    for (const QJsonValue& sheet : QJsonDocument::fromJson(show.readAllStandardOutput())["sheets"].toArray())
        tables += int(sheet["tables"].toArray().size());
    return tables;
}

// Whether the host tool ended with 0; else the benchmark is skipped.
bool Host(const QStringList& arguments, const QProcessEnvironment& environment, benchmark::State& state)
{
    const Run run = RunProcess(HostBinary(), arguments, environment);
    if (run.status == 0)
        return true;
    state.SkipWithError(
        QStringLiteral("tovrin-host %1 ended with %2").arg(arguments.join(u' ')).arg(run.status).toStdString().c_str());
    return false;
}

// nRuns `tovrin -bom` on the drawing open and active in a CAD instance
// started for each iteration, on a fresh copy of the demo's documents, so
// that the drawing holds the tables of this iteration's runs alone.
void BomRunsOnOneInstance(benchmark::State& state, int nRuns, Order order)
{
    // Beside the build, so that the program can be linked in.
    QTemporaryDir dir(BinaryPath(QStringLiteral("bench-XXXXXX")));
    const QString root = dir.path();
    const QString drawing = DrawingsFolder(root) + u'/' + kDrawing;
    const QString templates = root + QStringLiteral("/bin/TovrinDocumentTemplates");
    QString error;
    if (!LayOutProgramFolder(root, &error) || !QDir().mkpath(templates)
        || !QFile::copy(SourcePath(QStringLiteral("data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt")),
                        templates + QStringLiteral("/TovrinBomTable.sldbomtbt"))) {
        state.SkipWithError(("no program folder: " + error).toStdString().c_str());
        return;
    }
    const QProcessEnvironment environment = ProgramEnvironment(root);
    const QString program = root + QStringLiteral("/bin/tovrin");
    const QStringList bom{QStringLiteral("-bom")};

    double seconds = 0;
    int nEnded0 = 0;
    int nGained = 0;
    for (auto _ : state) {
        if (!CopyDemoDocuments(DrawingsFolder(root))) {
            state.SkipWithError("the demo's documents were not copied");
            return;
        }
        if (!Host({QStringLiteral("cad"), QStringLiteral("start")}, environment, state)
            || !Host({QStringLiteral("cad"), QStringLiteral("open"), drawing}, environment, state))
            return;
        const int before = TablesOnSheets(drawing, environment);

        QElapsedTimer timer;
        timer.start();
        std::vector<Run> runs;
        if (order == Order::AtOnce) {
            std::vector<pid_t> started;
            for (int i = 0; i < nRuns; ++i)
                started.push_back(StartProcess(program, bom, environment));
            for (const pid_t pid : started)
                runs.push_back(WaitForProcess(pid, timer));
        } else {
            for (int i = 0; i < nRuns; ++i)
                runs.push_back(RunProcess(program, bom, environment));
        }
        const double iteration = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(iteration);

        const int after = TablesOnSheets(drawing, environment);
        if (!Host({QStringLiteral("cad"), QStringLiteral("stop")}, environment, state))
            return;
        int ended0 = 0;
        for (const Run& run : runs)
            ended0 += run.status == 0 ? 1 : 0;
        if (before < 0 || after < 0 || after - before != ended0) {
            state.SkipWithError(QStringLiteral("%1 runs ended with 0, the drawing gained %2 tables (%3 before, %4 "
                                               "after): %5")
                                    .arg(ended0)
                                    .arg(after - before)
                                    .arg(before)
                                    .arg(after)
                                    .arg(QString::fromUtf8(ReadFileBytes(root + QStringLiteral("/messages.log"))))
                                    .toStdString()
                                    .c_str());
            return;
        }
        seconds += iteration;
        nEnded0 += ended0;
        nGained += after - before;
    }
    state.counters["s"] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
    state.counters["ended 0"] = benchmark::Counter(nEnded0, benchmark::Counter::kAvgIterations);
    state.counters["tables gained"] = benchmark::Counter(nGained, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BomRunsOnOneInstance, 9_one_after_another, 9, Order::OneAfterAnother)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BomRunsOnOneInstance, 9_at_once, 9, Order::AtOnce)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BomRunsOnOneInstance, 60_at_once, 60, Order::AtOnce)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace
