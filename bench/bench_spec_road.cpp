// The specification's main road on an assembly like a real product's, of
// 500, 5,000 and 20,000 records: per 100 records 10 details placed twice,
// 10 standard fasteners placed three times, 5 sub-assemblies three levels
// deep, 5 purchased items, 4 virtual material parts and one sub-assembly
// that promotes its children with a promoting one inside. Each stage's CPU
// seconds are counters: read (attach, executions from the drawing, pick
// lists, the walk and the BOM table), tables (records, sections, order,
// tables B and A), write (blank, head, fill, page marks), form (for print)
// and save. Targets: at 5,000 the read well under 1 s and the road under
// 2 s, every stage at most linear (5,000/500 ≤ 12), under 200 MB. Beside it
// the product's files parsed once, what the road is measured against.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "FormingBenchSettings.h"
#include "GeneratedProduct.h"
#include "ProcessMeasures.h"
#include "SpecBenchTables.h"

#include "app/Globals.h"
#include "app/PacedProgress.h"
#include "attributes/clsAttDoc.h"
#include "cad/clsTovrin.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlsxFileFormat.h"
#include "specification/OccuArray.h"
#include "specification/SpecExcelOutput.h"
#include "specification/SpecRecordOrder.h"
#include "specification/SpecRecordProcessing.h"
#include "specification/SpecRecordTexts.h"
#include "specification/SpecSheetFill.h"
#include "specification/SpecTableA.h"

namespace {

// The stages' CPU seconds of one run of the road.
struct Stages {
    double read = 0, tables = 0, write = 0, form = 0, save = 0;
};

// The database's pick lists of the window.
struct PickLists {
    Table2D sbor, deta, stan, prch, mate;
};

// What the specification window reads: executions, pick lists and the
// records of every execution; false when nothing was read.
bool Read(clsTovrin& tovrin, const clsFunc& func, PickLists& lists)
{
    if (!tovrin.IsSWOpen(false, nullptr))
        return false;
    QString sProjDir;
    arrVar = Table2D(VarFieldCount, 0);
    // The load window holds the assemblies it lists until their load.
    QList<SwModelDoc> held;
    tovrin.SP_VarDataFromAsseDraw(sProjDir, arrVar, nullptr, 0, &held);
    if (arrVar.RowCount() != 1)
        return false;
    oHalvin->ExtractObozNaimFromDocus(lists.sbor, QStringLiteral("Сборочные единицы"));
    oHalvin->ExtractObozNaimFromDocus(lists.deta, QStringLiteral("Детали"));
    oHalvin->StanPrchMateFromDB(QStringLiteral("PRCHS"), QStringLiteral("PRCH"), QStringLiteral("SP"), lists.stan,
                                arrStandards, true, QString());
    oHalvin->StanPrchMateFromDB(QStringLiteral("PRCHS"), QStringLiteral("PRCH"), QStringLiteral("SP"), lists.prch,
                                arrStandards, false, QString());
    oHalvin->StanPrchMateFromDB(QStringLiteral("MATES"), QStringLiteral("MATE"), QStringLiteral("SP"), lists.mate,
                                arrStandards, false, QString());
    QString ffnAsseDoc;
    qsizetype vv = 0;
    // Events paced as the window paces them while it loads.
    PacedProgress paced(nullptr);
    return tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, true, true, true, paced.Bar(), {});
}

// Tables B and A of the records read, as the window builds them.
SpecTable Tables(const PickLists& lists, Table2D& doku, Table2D& komt, QStringList& note)
{
    Spec::VirtualZagotRemarks();
    Spec::RecordProcessing([&](const QString& sLine) { return Spec::SectByNaim(sLine, lists.mate, lists.prch); },
                           cfgObozRecognition);
    Spec::OrderRecords(doku, true, QString());
    SpecTable b;
    Spec::ArraySpBFromOccu(b, doku, komt, note);
    return SpecTableA::ArraySpAFromSpB(b);
}

void SpecificationRoad(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    SpecBench::Environment env;
    if (!env.Init()) {
        state.SkipWithError("no database");
        return;
    }
    GeneratedProduct::RoadSettings();
    QTemporaryDir dir;
    GeneratedProduct::WriteProduct(dir.path(), records);
    wb::XlsxFileFormat format;
    wb::Application::SetFileFormat(&format);
    wb::Application& app = wb::Application::Start();
    oExcelApp = &app;
    clsQuorel quorel;
    oQuorel = &quorel;
    clsAttDoc attDoc;
    attDoc.set_TitYes(QStringLiteral("Да"));
    oAttDoc = &attDoc;

    PickLists lists;
    Stages total;
    qsizetype nRecords = 0, nRows = 0;
    qint32 nPages = 0;
    for (auto _ : state) {
        Stages s;
        double t = CpuSeconds();
        const auto lap = [&](double& stage) {
            const double now = CpuSeconds();
            stage += now - t;
            t = now;
        };
        {
            clsTovrin tovrin;
            oTovrin = &tovrin;
            const bool bRead = Read(tovrin, env.func, lists);
            oTovrin = nullptr;
            if (!bRead) {
                state.SkipWithError("not read");
                break;
            }
        }
        lap(s.read);
        nRecords = arrOccu.size() - 1;

        Table2D doku = SpecLists::EmptyDoku();
        Table2D komt = SpecLists::EmptyKomt();
        QStringList note = SpecLists::EmptyNote();
        const SpecTable a = Tables(lists, doku, komt, note);
        nRows = a.RowCount();
        lap(s.tables);

        const wb::WorkbookPtr book = app.AddWorkbook();
        oExcelSheet = book->Worksheets(1);
        quorel.Blank(cfgExcelFontName, false, oExcelSheet);
        quorel.ColumnsWidthAndHead_SPA(cfgExcelFontName, true);
        quorel.SplitRowAndFreezPanes(oExcelSheet, 75, 1);
        QString sError;
        bool bMarksEvents = false;
        qint32 nSecond = 0;
        if (!Spec::FillSheetSpec(a, sError)
            || !quorel.PageSpliterUpdate(oExcelSheet, bMarksEvents, false, nPages, nSecond)) {
            state.SkipWithError("not written");
            break;
        }
        lap(s.write);

        bool bEventsOff = false;
        if (!quorel.Forming(attDoc, oExcelSheet, PrintedFormingSettings(), nPages, bEventsOff, nullptr, sError)) {
            state.SkipWithError(sError.toStdString().c_str());
            break;
        }
        lap(s.form);

        book->SaveAs(dir.filePath(QStringLiteral("spec.xlsx")));
        lap(s.save);
        oExcelSheet = nullptr;
        book->Close(false);

        total.read += s.read;
        total.tables += s.tables;
        total.write += s.write;
        total.form += s.form;
        total.save += s.save;
    }
    const double n = double(state.iterations());
    state.counters["read"] = total.read / n;
    state.counters["tables"] = total.tables / n;
    state.counters["write"] = total.write / n;
    state.counters["form"] = total.form / n;
    state.counters["save"] = total.save / n;
    state.counters["records"] = double(nRecords);
    state.counters["rows"] = double(nRows);
    state.counters["pages"] = double(nPages);
    state.counters["peak MB"] = PeakMegabytes();
    oAttDoc = nullptr;
    oQuorel = nullptr;
    oExcelApp = nullptr;
    app.Quit();
    wb::Application::SetFileFormat(nullptr);
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

// What the road costs at least: every file of the product read and parsed
// once with Qt's JSON reader, its CPU seconds as the counter "parse".
void ProductParsedOnce(benchmark::State& state)
{
    QTemporaryDir dir;
    const QDir docs = QFileInfo(GeneratedProduct::WriteDocuments(dir.path(), static_cast<int>(state.range(0)))).dir();
    const QStringList files = docs.entryList(QDir::Files);
    double parse = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const double t = CpuSeconds();
        bytes = 0;
        for (const QString& name : files) {
            QFile file(docs.filePath(name));
            if (!file.open(QIODevice::ReadOnly) || !QJsonDocument::fromJson(file.readAll()).isObject()) {
                state.SkipWithError("not a document");
                return;
            }
            bytes += file.size();
        }
        parse += CpuSeconds() - t;
    }
    state.counters["parse"] = parse / double(state.iterations());
    state.counters["files"] = double(files.size());
    state.counters["MB"] = double(bytes) / 1e6;
}

BENCHMARK(SpecificationRoad)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ProductParsedOnce)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
