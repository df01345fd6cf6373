// The specification's road as the user takes it in the windows, offscreen,
// on the generated product of 500, 5,000 and 20,000 records: the
// specification window opened (its load window reads the executions from
// the active assembly drawing), «Загрузить» up to grids and list filled
// (without the load's one-second pause), then «Выполнить» writing the
// specification for print into a new workbook. Counters: the seconds of
// the three (wall clock and CPU), the records and the process's peak memory.
// Targets: 5,000 records loaded under 1 s, 20,000 under 4 s, under 250 MB
// at 20,000.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "GeneratedProduct.h"
#include "ProcessMeasures.h"
#include "SpecBenchTables.h"

#include "app/DesktopOpener.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "attributes/clsAttDoc.h"
#include "cad/clsTovrin.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlsxFileFormat.h"
#include "specification/OccuArray.h"
#include "ui/FormCatalog.h"
#include "ui/specification/frmLoad.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/StatusBar.h"

namespace {

// Every message the road shows; the road is expected to show none.
struct KeptMessages : MessageSink {
    int Show(const QString& prompt, int style, const QString&) override
    {
        prompts << prompt;
        return DefaultAnswer(style);
    }
    QStringList prompts;
};

void WindowRoad(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    SpecBench::Environment env;
    if (!env.Init()) {
        state.SkipWithError("no database");
        return;
    }
    GeneratedProduct::RoadSettings();
    cfgFindAsseDraw = cfgFindPartDraw = cfgTovrinBomTableHidden = true;
    cfgReadSpecOstrelDoc = cfgSpecByDrawing = false;
    QTemporaryDir dir;
    // The new book goes into the temporary folder: one of this run's own,
    // or the book an earlier run left there would be taken for the user's.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    GeneratedProduct::WriteProduct(dir.path(), records);
    Settings::SetStoreFile(dir.filePath(QStringLiteral("tovrin.ini")));
    QFile::copy(QStringLiteral(TOVRIN_SOURCE_DIR "/data/quorel.xltx"), sAppPath + QStringLiteral("/quorel.xltx"));
    wb::XlsxFileFormat format;
    wb::Application::SetFileFormat(&format);
    clsQuorel quorel;
    oQuorel = &quorel;
    clsAttDoc attDoc;
    oAttDoc = &attDoc;
    clsTovrin tovrin;
    oTovrin = &tovrin;
    KeptMessages messages;
    SetMessageSink(&messages);
    Commun::SetDesktopOpener([](const QString&) { return true; });
    Forms::RegisterForms();

    double open = 0, load = 0, execute = 0, openCpu = 0, loadCpu = 0, executeCpu = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        double cpu = CpuSeconds();
        // The stage's CPU seconds added to `sum`, counted afresh from now.
        const auto cpuStage = [&cpu](double& sum) {
            const double now = CpuSeconds();
            sum += now - cpu;
            cpu = now;
        };
        auto* spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
        auto* loadWindow = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
        open += clock.restart() / 1000.0;
        cpuStage(openCpu);
        if (!spec || !loadWindow || !loadWindow->cmdLoad->isEnabled()) {
            state.SkipWithError("the load window offers no load");
            break;
        }
        spec->nLoadPauseMs = 0;
        loadWindow->cmdLoad->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        load += clock.restart() / 1000.0;
        cpuStage(loadCpu);

        bGetSpecification = true;
        sSpecificationFor = QStringLiteral("Print");
        spec->Execute(1);
        execute += clock.restart() / 1000.0;
        cpuStage(executeCpu);
        if (spec->sbOccu->Panel(QStringLiteral("state"))->Text() != QStringLiteral("Спецификация выведена")) {
            state.SkipWithError("not written");
            break;
        }
        state.counters["records"] = double(arrOccu.size() - 1);
        Forms::Unload(spec);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!messages.prompts.isEmpty())
        state.SkipWithError(messages.prompts.first().toStdString().c_str());
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["open"] = open / n;
    state.counters["load"] = load / n;
    state.counters["execute"] = execute / n;
    state.counters["open CPU"] = openCpu / n;
    state.counters["load CPU"] = loadCpu / n;
    state.counters["execute CPU"] = executeCpu / n;
    state.counters["peak MB"] = PeakMegabytes();

    Commun::SetDesktopOpener({});
    SetMessageSink(nullptr);
    oTovrin = nullptr;
    oAttDoc = nullptr;
    oQuorel = nullptr;
    if (wb::Application* app = wb::Application::Running())
        app->Quit();
    wb::Application::SetFileFormat(nullptr);
    Settings::SetStoreFile(QString());
    qunsetenv("TOVRIN_CAD_INSTANCE");
    if (tmpdir.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
}

BENCHMARK(WindowRoad)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
