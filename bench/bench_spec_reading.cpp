// Reading the specification from an assembly drawing: two executions of
// 1,000 component instances each over 100 part files, their views on one
// sheet, with the item numbers read from the program's BOM tables (target:
// under 1 s). The first round inserts the tables; the others find them.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"

#include "app/Globals.h"
#include "app/clsFunc.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/View.h"
#include "spec/OccuArray.h"

namespace {

constexpr int kParts = 100;
constexpr int kInstances = 1000;

const QString kConfig = QStringLiteral("По умолчанию");

QString PartName(int p)
{
    return QStringLiteral("АБВГ.7112%1 Деталь").arg(p, 2, 10, QLatin1Char('0'));
}

// An execution's assembly: every part file placed ten times; the odd
// execution starts one file further so the two tables differ.
QString WriteAssembly(const QString& folder, const QString& code, int shift)
{
    cadhost::AssemblyDoc assembly(code + QStringLiteral(" Изделие.SLDASM"));
    assembly.Configurations().Add(kConfig);
    assembly.CustomProperties().Add(QStringLiteral("Обозначение"), cadhost::PropertyTypeText, code);
    for (int n = 0; n < kInstances; ++n) {
        const QString name = PartName((n + shift) % kParts);
        assembly.AddComponent(name + QStringLiteral("-%1").arg(n / kParts + 1),
                              folder + u'/' + name + QStringLiteral(".SLDPRT"), kConfig);
    }
    const QString path = folder + u'/' + code + QStringLiteral(" Изделие.SLDASM");
    cadhost::WriteDocumentFile(assembly, path, nullptr);
    return path;
}

// The drawing's path; its one sheet shows both executions.
QString WriteDocuments(const QString& folder)
{
    for (int p = 0; p < kParts; ++p) {
        cadhost::PartDoc part(PartName(p) + QStringLiteral(".SLDPRT"));
        part.Configurations().Add(kConfig)->SetVolume(0.0001);
        part.CustomProperties().Add(QStringLiteral("Обозначение"), cadhost::PropertyTypeText, PartName(p).left(13));
        cadhost::WriteDocumentFile(part, folder + u'/' + PartName(p) + QStringLiteral(".SLDPRT"), nullptr);
    }
    const QString first = WriteAssembly(folder, QStringLiteral("АБВГ.301111.001-01"), 1);
    const QString base = WriteAssembly(folder, QStringLiteral("АБВГ.301111.001"), 0);
    cadhost::DrawingDoc drawing(QStringLiteral("АБВГ.301111.001 СБ.SLDDRW"));
    cadhost::Sheet* sheet = drawing.AddSheet(QStringLiteral("Лист1"));
    sheet->SetSize(0.42, 0.297);
    sheet->AddView(QStringLiteral("АБВГ.301111.001-01"), 7, QStringLiteral("AbsoluteView"))->SetReferencedModel(first, kConfig);
    sheet->AddView(QStringLiteral("АБВГ.301111.001"), 7, QStringLiteral("AbsoluteView"))->SetReferencedModel(base, kConfig);
    const QString path = folder + QStringLiteral("/АБВГ.301111.001 СБ.SLDDRW");
    cadhost::WriteDocumentFile(drawing, path, nullptr);
    return path;
}

void ReadingOfTwoExecutions(benchmark::State& state)
{
    QTemporaryDir dir;
    sAppPath = dir.path() + QStringLiteral("/Товрин");
    QDir().mkpath(sAppPath + QStringLiteral("/TovrinDocumentTemplates"));
    QFile::copy(QStringLiteral(TOVRIN_SOURCE_DIR "/data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt"),
                clsTovrin::BomTableTemplatePath());
    RunCadWith(dir.path(), WriteDocuments(dir.path()));
    clsTovrin tovrin;
    if (!CadAttached(tovrin, state))
        return;
    cfgOccuNameSpecFrom = QStringLiteral("0");
    const clsFunc func;
    QString sProjDir;
    arrVar = Table2D(VarFieldCount, 0);
    tovrin.SP_VarDataFromAsseDraw(sProjDir, arrVar, nullptr, 0);
    if (arrVar.RowCount() != 2) {
        state.SkipWithError("executions missing");
        return;
    }
    QString ffnAsseDoc;
    qsizetype vv = 0;
    for (auto _ : state) {
        if (!tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, false, false, false, nullptr, {})
            || arrOccu.size() != 2 * kInstances + 1)
            state.SkipWithError("records missing");
    }
    for (qsizetype i = 1; i < arrOccu.size(); ++i)
        if (arrOccu[i]->PoziOld().isEmpty()) {
            state.SkipWithError("item numbers missing");
            break;
        }
    state.counters["records"] = static_cast<double>(arrOccu.size() - 1);
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

BENCHMARK(ReadingOfTwoExecutions)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
