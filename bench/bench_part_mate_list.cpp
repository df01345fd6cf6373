// The material list of the title-block window: two material databases of
// 5,000 materials each read, joined and sorted by density (target: under
// 0.5 s).
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"
#include "MaterialDatabaseFile.h"

#include "cad/clsTovrin.h"

namespace {

constexpr int kGroups = 50;
constexpr int kMaterialsPerGroup = 100;

// Densities spread over 700 to 22,000 kg/m³ and repeated, so the sort meets
// both distinct and equal keys.
QString WriteDatabase(const QString& folder, const QString& name)
{
    QList<MaterialGroup> groups;
    for (int g = 0; g < kGroups; ++g) {
        MaterialGroup group{QStringLiteral("Группа %1").arg(g + 1), {}};
        for (int m = 0; m < kMaterialsPerGroup; ++m) {
            const int n = g * kMaterialsPerGroup + m;
            group.materials.append(
                {QStringLiteral("Материал %1-%2").arg(name).arg(n + 1), QString::number(700 + (n * 37) % 21300)});
        }
        groups.append(group);
    }
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".sldmat");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(MaterialDatabaseBytes(groups)) < 0)
        return QString();
    return path;
}

void MaterialListOfTwoDatabasesOf5000(benchmark::State& state)
{
    QTemporaryDir dir;
    const QStringList databases{WriteDatabase(dir.path(), QStringLiteral("ГОСТ")),
                                WriteDatabase(dir.path(), QStringLiteral("Заводские"))};
    if (databases.contains(QString())) {
        state.SkipWithError("cannot write the material databases");
        return;
    }
    RunCadWith(dir.path(), QString(), databases);
    clsTovrin tovrin;
    if (!CadAttached(tovrin, state))
        return;
    Table2D list;
    Table2D sorted;
    for (auto _ : state) {
        list = tovrin.PartMateList(sorted);
        benchmark::DoNotOptimize(list);
    }
    state.counters["rows"] = static_cast<double>(list.RowCount());
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

BENCHMARK(MaterialListOfTwoDatabasesOf5000)->Unit(benchmark::kMillisecond);

} // namespace
