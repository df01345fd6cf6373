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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <ctime>
#include <sys/resource.h>

#include "CadInstance.h"
#include "FormingBenchSettings.h"
#include "SpecBenchTables.h"

#include "app/Globals.h"
#include "attributes/clsAttDoc.h"
#include "cad/clsTovrin.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlsxFileFormat.h"
#include "specification/SpecExcelOutput.h"
#include "specification/SpecRecordOrder.h"
#include "specification/SpecRecordProcessing.h"
#include "specification/SpecRecordTexts.h"
#include "specification/SpecSheetFill.h"
#include "specification/SpecTableA.h"

namespace {

const QString kConfig = QStringLiteral("По умолчанию");
const QString kTop = QStringLiteral("АБВГ.301000.001");

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QJsonObject Configuration(int bomChildDisplay = 1)
{
    QJsonObject config{{"name", kConfig}, {"volume", 0.0001}};
    if (bomChildDisplay != 1)
        config.insert("bomChildDisplay", bomChildDisplay);
    return config;
}

QJsonArray Properties(const QString& sOboz, const QString& sNaim)
{
    return {QJsonObject{{"name", "Обозначение"}, {"value", sOboz}},
            QJsonObject{{"name", "Наименование"}, {"value", sNaim}}};
}

QJsonObject Component(const QString& name, const QString& file)
{
    return {{"name", name}, {"file", file}, {"configuration", kConfig}};
}

// The document file `name` in the folder; its path.
QString WriteDoc(const QString& folder, const QString& name, QJsonObject content)
{
    content.insert("format", "tovrin-cad-document");
    const QString path = folder + u'/' + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(content).toJson(QJsonDocument::Compact));
    return path;
}

QString WritePart(const QString& folder, const QString& name, const QString& sOboz, const QString& sNaim)
{
    return WriteDoc(folder, name + QStringLiteral(".SLDPRT"),
                    {{"configurations", QJsonArray{Configuration()}}, {"properties", Properties(sOboz, sNaim)}});
}

QString WriteAssembly(const QString& folder, const QString& name, const QString& sOboz, const QJsonArray& components,
                      int bomChildDisplay = 1)
{
    return WriteDoc(folder, name + QStringLiteral(".SLDASM"),
                    {{"configurations", QJsonArray{Configuration(bomChildDisplay)}},
                     {"properties", Properties(sOboz, name.mid(sOboz.size() + 1))},
                     {"components", components}});
}

// `count` instances "name-1".. of the file.
void Place(QJsonArray& components, const QString& name, const QString& file, int count)
{
    for (int n = 1; n <= count; ++n)
        components.append(Component(name + QStringLiteral("-%1").arg(n), file));
}

// Block b of 100 records: its components appended to the top assembly's.
void WriteBlock(const QString& folder, int b, QJsonArray& top)
{
    const auto code = [&](int kind, int k) {
        return QStringLiteral("АБВГ.%1%2%3").arg(kind).arg(b, 3, 10, QChar(u'0')).arg(k);
    };
    for (int k = 0; k < 10; ++k) {
        const QString sOboz = code(71, k) + QStringLiteral(".001");
        const QString name = sOboz + QStringLiteral(" Деталь");
        Place(top, name, WritePart(folder, name, sOboz, QStringLiteral("Деталь")), 2);
    }
    for (int k = 0; k < 10; ++k) {
        const QString name = QStringLiteral("Болт М%1-6gx%2 ГОСТ 7798-70").arg(4 + k % 8).arg(10 + b % 90 + k);
        const QString file = folder + u'/' + name + QStringLiteral(".SLDPRT");
        if (!QFile::exists(file))
            WritePart(folder, name, QString(), name);
        Place(top, name, file, 3);
    }
    for (int k = 0; k < 5; ++k) {
        // Three levels: the unit, its sub-unit and that one's sub-unit, two parts each.
        QString inner;
        for (int level = 3; level >= 1; --level) {
            const QString sOboz = code(30 + level, k) + QStringLiteral(".000");
            QJsonArray components;
            for (int p = 0; p < 2; ++p) {
                const QString partOboz = code(74 + level, k * 2 + p) + QStringLiteral(".001");
                const QString part = partOboz + QStringLiteral(" Деталь");
                Place(components, part, WritePart(folder, part, partOboz, QStringLiteral("Деталь")), 1);
            }
            if (!inner.isEmpty())
                Place(components, QFileInfo(inner).completeBaseName(), inner, 1);
            inner = WriteAssembly(folder, sOboz + QStringLiteral(" Узел"), sOboz, components);
        }
        Place(top, QFileInfo(inner).completeBaseName(), inner, 1);
    }
    for (int k = 0; k < 5; ++k) {
        const QString name = QStringLiteral("Резистор С2-33Н-0,25-%1 кОм ОЖО.467.093 ТУ").arg(b * 5 + k + 1);
        Place(top, name, WritePart(folder, name, QString(), name), 1);
    }
    for (int k = 0; k < 4; ++k) {
        const QString text = QStringLiteral("Лента %1 ГОСТ 503-81").arg(b * 4 + k + 1);
        top.append(QJsonObject{
            {"name", text + QStringLiteral("^Изделие-1")},
            {"virtual",
             QJsonObject{{"format", "tovrin-cad-document"},
                         {"configurations",
                          QJsonArray{QJsonObject{{"name", kConfig}, {"partNumberSource", 8}, {"userBomText", text}}}},
                         {"properties", QJsonArray{QJsonObject{{"name", "Количество"}, {"value", "2.5 м"}}}}}}});
    }
    // A promoting unit of 18 instances with a promoting one of 18 inside.
    QString inner;
    for (int level = 2; level >= 1; --level) {
        const QString sOboz = code(38 + level, 0) + QStringLiteral(".000");
        QJsonArray components;
        for (int p = 0; p < 6; ++p) {
            const QString partOboz = code(78 + level, p) + QStringLiteral(".001");
            const QString part = partOboz + QStringLiteral(" Деталь");
            Place(components, part, WritePart(folder, part, partOboz, QStringLiteral("Деталь")), 3);
        }
        if (!inner.isEmpty())
            Place(components, QFileInfo(inner).completeBaseName(), inner, 1);
        inner = WriteAssembly(folder, sOboz + QStringLiteral(" Комплект"), sOboz, components, 3);
    }
    Place(top, QFileInfo(inner).completeBaseName(), inner, 1);
}

// The files of the product of `records` records in the folder "Изделие";
// the path of its assembly drawing.
QString WriteDocuments(const QString& folder, int records)
{
    const QString docs = folder + QStringLiteral("/Изделие");
    QDir().mkpath(docs);
    QJsonArray components;
    for (int b = 0; b < records / 100; ++b)
        WriteBlock(docs, b, components);
    const QString top = WriteAssembly(docs, kTop + QStringLiteral(" Изделие"), kTop, components);
    return WriteDoc(
        docs, kTop + QStringLiteral(" СБ.SLDDRW"),
        {{"sheets", QJsonArray{QJsonObject{{"name", "Лист1"},
                                           {"width", 0.42},
                                           {"height", 0.297},
                                           {"views", QJsonArray{QJsonObject{{"name", kTop}, {"model", top}}}}}}}});
}

// The product and its assembly drawing, active in a running CAD instance;
// the program folder has the BOM table template.
void WriteProduct(const QString& folder, int records)
{
    sAppPath = folder + QStringLiteral("/Товрин");
    QDir().mkpath(sAppPath + QStringLiteral("/TovrinDocumentTemplates"));
    QFile::copy(QStringLiteral(TOVRIN_SOURCE_DIR "/data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt"),
                clsTovrin::BomTableTemplatePath());
    RunCadWith(folder, WriteDocuments(folder, records));
}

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
    tovrin.SP_VarDataFromAsseDraw(sProjDir, arrVar, nullptr, 0);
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
    return tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, true, true, true, nullptr, {});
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
    cfgOccuNameSpecFrom = QStringLiteral("0");
    cfgObozRecognition = true;
    cfgExcelFontName = QStringLiteral("Arial");
    QTemporaryDir dir;
    WriteProduct(dir.path(), records);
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
    const QDir docs = QFileInfo(WriteDocuments(dir.path(), static_cast<int>(state.range(0)))).dir();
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
