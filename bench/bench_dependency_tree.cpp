// The dependency tree of a project of about 1,000 files three levels deep,
// drawings analysed (target: under 1 s).
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"

#include "cad/clsTovrin.h"

namespace {

constexpr int kUnits = 10;       // sub-assemblies of the top
constexpr int kSubUnits = 10;    // sub-assemblies of each of them
constexpr int kPartsOfUnit = 10; // parts of each of those, two of them shared

QString WriteDoc(const QString& path, int type, const QJsonArray& files)
{
    QDir().mkpath(QFileInfo(path).path());
    QJsonObject content{{"format", "tovrin-cad-document"}, {"type", type}};
    QJsonArray items;
    for (const QJsonValue& file : files) {
        if (type == 3)
            items.append(QJsonObject{{"name", QStringLiteral("Вид%1").arg(items.size() + 1)}, {"model", file}});
        else
            items.append(QJsonObject{{"name", QStringLiteral("К-%1").arg(items.size() + 1)}, {"file", file}});
    }
    if (type == 2)
        content.insert("components", items);
    if (type == 3)
        content.insert(
            "sheets", QJsonArray{QJsonObject{{"name", "Лист1"}, {"width", 0.42}, {"height", 0.297}, {"views", items}}});
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(content).toJson(QJsonDocument::Compact));
    return path;
}

// The top assembly; units in folders below it, their sub-units one level
// deeper with their parts and a drawing each.
QString WriteProject(const QString& root, int& nFiles)
{
    const QString shared1 = WriteDoc(root + QStringLiteral("/Крепеж1.SLDPRT"), 1, {});
    const QString shared2 = WriteDoc(root + QStringLiteral("/Крепеж2.SLDPRT"), 1, {});
    nFiles = 2;
    QJsonArray units;
    for (int i = 0; i < kUnits; ++i) {
        const QString unitFolder = root + QStringLiteral("/АБВГ.30%1").arg(i);
        QJsonArray subUnits;
        for (int j = 0; j < kSubUnits; ++j) {
            const QString folder = unitFolder + QStringLiteral("/АБВГ.30%1.%2").arg(i).arg(j);
            QJsonArray parts{shared1, shared2};
            for (int k = 0; k < kPartsOfUnit - 2; ++k)
                parts.append(
                    WriteDoc(folder + QStringLiteral("/АБВГ.71%1%2%3 Деталь.SLDPRT").arg(i).arg(j).arg(k), 1, {}));
            const QString subUnit =
                WriteDoc(folder + QStringLiteral("/АБВГ.30%1.%2 Узел.SLDASM").arg(i).arg(j), 2, parts);
            WriteDoc(folder + QStringLiteral("/АБВГ.30%1.%2 СБ Узел.SLDDRW").arg(i).arg(j), 3,
                     QJsonArray{subUnit, parts.at(2)});
            subUnits.append(subUnit);
            nFiles += kPartsOfUnit - 2 + 2;
        }
        subUnits.append(shared1);
        units.append(WriteDoc(unitFolder + QStringLiteral("/АБВГ.30%1 Сборка.SLDASM").arg(i), 2, subUnits));
        nFiles += 1;
    }
    nFiles += 1;
    return WriteDoc(root + QStringLiteral("/АБВГ.300 Изделие.SLDASM"), 2, units);
}

void DependencyTreeOfAThousandFilesWithDrawings(benchmark::State& state)
{
    QTemporaryDir dir;
    int nFiles = 0;
    const QString top = WriteProject(dir.path() + QStringLiteral("/Изделие"), nFiles);
    RunCadWith(dir.path(), QString());
    clsTovrin tovrin;
    if (!tovrin.swApp()) {
        state.SkipWithError("no CAD instance");
        return;
    }
    const ListRows columns({{"file", "Имя"},
                            {"occu", ""},
                            {"deps", ""},
                            {"date", "Дата"},
                            {"registry", ""},
                            {"proj", ""},
                            {"libr", ""},
                            {"path", ""},
                            {"sort", ""}});
    clsTovrin::DependsFilter filter;
    filter.bDraw = true;
    for (auto _ : state) {
        TreeRows tree;
        ListRows list = columns;
        tovrin.AsseTree(top, filter, tree, list, nullptr);
        if (list.Count() != nFiles)
            state.SkipWithError("not every file has a row");
        benchmark::DoNotOptimize(tree.Count());
    }
    state.counters["files"] = nFiles;
}

} // namespace

BENCHMARK(DependencyTreeOfAThousandFilesWithDrawings)->Unit(benchmark::kMillisecond);
