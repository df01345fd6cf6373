// The dependency tree of a project of about 100 and about 1,000 files three
// levels deep, drawings analysed, as the project window loads it, beside a
// register of no rows and of 100,000 (target: 1,000 files under 1 s, the
// time linear in the files whatever the register's size). Each file's
// designation is looked up in the register, read once before.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchDatabase.h"
#include "CadInstance.h"

#include "app/Globals.h"
#include "cad/clsTovrin.h"

namespace {

constexpr int kSubUnits = 10;    // sub-assemblies of each sub-assembly of the top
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

// The top assembly; nUnits units in folders below it, their sub-units one
// level deeper with their parts and a drawing each. All but two shared parts
// are named by designations.
QString WriteProject(const QString& root, int nUnits, int& nFiles)
{
    const QString shared1 = WriteDoc(root + QStringLiteral("/Крепеж1.SLDPRT"), 1, {});
    const QString shared2 = WriteDoc(root + QStringLiteral("/Крепеж2.SLDPRT"), 1, {});
    nFiles = 2;
    QJsonArray units;
    for (int i = 0; i < nUnits; ++i) {
        const int unit = 310000 + 1000 * i;
        const QString unitFolder = root + QStringLiteral("/АБВГ.%1.000").arg(unit);
        QJsonArray subUnits;
        for (int j = 0; j < kSubUnits; ++j) {
            const int subUnit = 320000 + 1000 * i + 100 * j;
            const QString folder = unitFolder + QStringLiteral("/АБВГ.%1.000").arg(subUnit);
            QJsonArray parts{shared1, shared2};
            for (int k = 0; k < kPartsOfUnit - 2; ++k)
                parts.append(WriteDoc(
                    folder + QStringLiteral("/АБВГ.%1.000 Деталь.SLDPRT").arg(710000 + 1000 * i + 100 * j + 10 * k), 1,
                    {}));
            const QString assembly =
                WriteDoc(folder + QStringLiteral("/АБВГ.%1.000 Узел.SLDASM").arg(subUnit), 2, parts);
            WriteDoc(folder + QStringLiteral("/АБВГ.%1.000 СБ Узел.SLDDRW").arg(subUnit), 3,
                     QJsonArray{assembly, parts.at(2)});
            subUnits.append(assembly);
            nFiles += kPartsOfUnit - 2 + 2;
        }
        subUnits.append(shared1);
        units.append(WriteDoc(unitFolder + QStringLiteral("/АБВГ.%1.000 Сборка.SLDASM").arg(unit), 2, subUnits));
        nFiles += 1;
    }
    nFiles += 1;
    return WriteDoc(root + QStringLiteral("/АБВГ.390000.000 Изделие.SLDASM"), 2, units);
}

// The register BAZA.db in the folder: nRows designations of other products,
// all in order before the project's, then the project's assemblies (its
// parts are not registered).
bool WriteRegister(const QString& folder, int nUnits, int nRows)
{
    const QString path = folder + QStringLiteral("/BAZA.db");
    QString sql = QStringLiteral("BEGIN;");
    sql += OtherProductsRows(nRows);
    const auto registered = [&sql](int code) {
        sql += QStringLiteral("INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM) VALUES ('П1', 'АБВГ', '%1', '000', "
                              "'Узел');")
                   .arg(code);
    };
    registered(390000);
    for (int i = 0; i < nUnits; ++i) {
        registered(310000 + 1000 * i);
        for (int j = 0; j < kSubUnits; ++j)
            registered(320000 + 1000 * i + 100 * j);
    }
    sql += QStringLiteral("COMMIT;");
    return SchemaOf::BuildDatabase(path) && SchemaOf::RunSql(path, sql);
}

// state.range(0) units of 101 files each, a register of state.range(1) rows
// besides the project's.
void DependencyTreeWithDrawings(benchmark::State& state)
{
    const int nUnits = int(state.range(0));
    QTemporaryDir dir;
    int nFiles = 0;
    const QString top = WriteProject(dir.path() + QStringLiteral("/Изделие"), nUnits, nFiles);
    if (!WriteRegister(dir.path(), nUnits, int(state.range(1)))) {
        state.SkipWithError("no register");
        return;
    }
    clsHalvin halvin;
    halvin.ThisAppPath(dir.path());
    oHalvin = &halvin;
    const auto reset = qScopeGuard([] { ResetGlobals(); });
    RunCadWith(dir.path(), QString());
    clsTovrin tovrin;
    if (!tovrin.swApp()) {
        state.SkipWithError("no CAD instance");
        return;
    }
    QString sNaim, sProj;
    if (halvin.ObozIsRegistered(QStringLiteral("АБВГ.390000.000"), QString(), sNaim, sProj) != 1) {
        state.SkipWithError("the register was not read");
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
    state.counters["register"] = double(state.range(1));
}

} // namespace

BENCHMARK(DependencyTreeWithDrawings)
    ->ArgsProduct({{1, 10}, {0, 100000}})
    ->ArgNames({"units", "register"})
    ->Unit(benchmark::kMillisecond);
