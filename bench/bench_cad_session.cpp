// A CAD session of many open documents, as a large assembly brings: part
// files and an assembly placing each of them once, all listed in the instance
// file, the assembly active. Measured at 2,000 and 20,000 documents:
// attaching to the instance (each listed document read), a change of it
// (another document made active, the file written back and taken in), as
// many files not open asked for as a reference check asks, and, as the
// yardstick, reading the instance file and every document once.
// Attaching and a change are to grow with the documents, not their square.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "ProcessMeasures.h"

#include "platform/cadhost/Application.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/InstanceFile.h"
#include "platform/cadhost/PartDoc.h"

namespace {

// The folder of a session of n documents and its instance file, laid out
// once per size for all the benchmarks of this program.
struct Session {
    QTemporaryDir dir;
    QString instance;
    QString firstPart;
    QString assembly;
};

const Session& SessionOf(int documents)
{
    static std::map<int, std::unique_ptr<Session>> sessions;
    std::unique_ptr<Session>& session = sessions[documents];
    if (session)
        return *session;
    session = std::make_unique<Session>();
    const QDir folder(session->dir.path());
    cadhost::InstanceState running = cadhost::NewInstanceState(QStringLiteral("31.2.0"));
    cadhost::AssemblyDoc assembly(QStringLiteral("Сборка.SLDASM"));
    assembly.Configurations().Add(QStringLiteral("По умолчанию"));
    // One part's text in every file: a document's writing makes sure of
    // its file on the disk and tidies the folder, each time, which is not
    // what is measured here.
    cadhost::PartDoc part(QStringLiteral("Деталь.SLDPRT"));
    part.Configurations().Add(QStringLiteral("По умолчанию"));
    part.CustomProperties().Add(QStringLiteral("Обозначение"), cadhost::PropertyTypeText, QStringLiteral("АБВГ.1"));
    QByteArray text;
    cadhost::DocumentText(cadhost::DocumentToJson(part), text, nullptr);
    for (int i = 1; i < documents; ++i) {
        const QString path = folder.filePath(QStringLiteral("Деталь %1.SLDPRT").arg(i, 5, 10, QLatin1Char('0')));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        assembly.AddComponent(QFileInfo(path).completeBaseName() + QStringLiteral("-1"), path,
                              QStringLiteral("По умолчанию"));
        cadhost::InstanceState::Entry entry;
        entry.path = path;
        running.documents.append(entry);
    }
    session->firstPart = running.documents.value(0).path;
    session->assembly = folder.filePath(QStringLiteral("Сборка.SLDASM"));
    cadhost::WriteDocumentFile(assembly, session->assembly, nullptr);
    cadhost::InstanceState::Entry entry;
    entry.path = session->assembly;
    running.documents.append(entry);
    running.active = session->assembly;
    session->instance = folder.filePath(QStringLiteral("instance.json"));
    cadhost::WriteInstanceFile(session->instance, cadhost::InstanceToJson(running), nullptr);
    return *session;
}

void ReadingTheInstanceAndItsDocumentsOnce(benchmark::State& state)
{
    const Session& session = SessionOf(int(state.range(0)));
    for (auto _ : state) {
        cadhost::InstanceState running;
        if (!cadhost::ReadInstanceFile(session.instance, running, nullptr)) {
            state.SkipWithError("the instance file was not read");
            return;
        }
        for (const cadhost::InstanceState::Entry& entry : std::as_const(running.documents))
            benchmark::DoNotOptimize(cadhost::ReadDocumentFile(entry.path, nullptr));
    }
    state.counters["documents"] = double(state.range(0));
}

void AttachingToTheInstance(benchmark::State& state)
{
    const Session& session = SessionOf(int(state.range(0)));
    double cpu = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        cadhost::ApplicationPtr app = cadhost::Application::Attach(session.instance);
        cpu += CpuSeconds() - start;
        if (!app || app->GetDocumentCount() != state.range(0)) {
            state.SkipWithError("a document is missing");
            return;
        }
        // The next attaching makes a new application.
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    state.counters["documents"] = double(state.range(0));
    state.counters["CPU s"] = cpu / double(state.iterations());
    state.counters["peak MB"] = PeakMegabytes();
}

void AChangeOfTheInstance(benchmark::State& state)
{
    const Session& session = SessionOf(int(state.range(0)));
    const cadhost::ApplicationPtr app = cadhost::Application::Attach(session.instance);
    if (!app || app->GetDocumentCount() != state.range(0)) {
        state.SkipWithError("a document is missing");
        return;
    }
    bool toPart = true;
    double cpu = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        const cadhost::ModelDocPtr active = app->ActivateDoc(toPart ? session.firstPart : session.assembly);
        cpu += CpuSeconds() - start;
        if (!active || app->ActiveDoc() != active) {
            state.SkipWithError("the document was not made active");
            return;
        }
        toPart = !toPart;
    }
    state.counters["documents"] = double(state.range(0));
    state.counters["CPU s"] = cpu / double(state.iterations());
}

// A reference check asks for each referenced file whether it is open: here
// as many files not open as the session holds documents.
void AskingForFilesNotOpen(benchmark::State& state)
{
    const Session& session = SessionOf(int(state.range(0)));
    const cadhost::ApplicationPtr app = cadhost::Application::Attach(session.instance);
    if (!app || app->GetDocumentCount() != state.range(0)) {
        state.SkipWithError("a document is missing");
        return;
    }
    QStringList elsewhere;
    for (int i = 0; i < state.range(0); ++i)
        elsewhere.append(session.dir.filePath(QStringLiteral("other/Деталь %1.SLDPRT").arg(i)));
    for (auto _ : state)
        for (const QString& path : std::as_const(elsewhere))
            if (app->GetOpenDocumentByName(path)) {
                state.SkipWithError("a file not open was found open");
                return;
            }
    state.counters["documents"] = double(state.range(0));
}

BENCHMARK(ReadingTheInstanceAndItsDocumentsOnce)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(AttachingToTheInstance)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(AChangeOfTheInstance)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(AskingForFilesNotOpen)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
