// The scale window's two lists filled from a scale table of 20 sheets and
// 1,000 views, the window alone (target: under 0.2 s).
#include <QApplication>
#include <benchmark/benchmark.h>

#include "ui/scale/frmScaleSW.h"
#include "ui/widgets/ListView.h"

namespace {

// Builds one scale table in memory and has the shown window fill both lists from it again and
// again, with the events each fill queues counted in the time.
constexpr int kBenchSheets = 20;
constexpr int kBenchViewsPerSheet = 50;

// Sheet rows, then view rows by sheet, as the CAD layer gives them.
Table2D BenchScaleTable()
{
    // Ten columns and no rows yet; AppendRow adds one row per sheet or view.
    Table2D table(10, 0);
    for (int s = 1; s <= kBenchSheets; ++s)
        table.AppendRow({QStringLiteral("Лист%1").arg(s),
                         {},
                         {},
                         {},
                         QStringLiteral("<1 : 2>"),
                         QStringLiteral("1"),
                         QStringLiteral("2")});
    // Each pair is a view's kind and the caption for it, put into columns 3 and 7 of the view's
    // row.
    const QString kinds[][2] = {{QStringLiteral("Named"), QStringLiteral("Главный вид")},
                                {QStringLiteral("Section"), QStringLiteral("Разрез, сечение")},
                                {QStringLiteral("Projected"), QStringLiteral("Проекционный вид")}};
    for (int s = 1; s <= kBenchSheets; ++s) {
        for (int v = 0; v < kBenchViewsPerSheet; ++v) {
            const QString(&kind)[2] = kinds[v % 3];
            const int den = 1 + v % 4;
            // View numbers do not repeat across sheets: sheet 1 has 50 to 99, sheet 20 has 1000 to
            // 1049. View 5 of a sheet is "Projected" (5 % 3 = 2) at "(1 : 2)" (1 + 5 % 4).
            table.AppendRow({QStringLiteral("Лист%1").arg(s), QStringLiteral("Вид%1").arg(s * kBenchViewsPerSheet + v),
                             v % 3 == 1 ? QStringLiteral("А-А") : QString(), kind[0],
                             QStringLiteral("(1 : %1)").arg(den), QStringLiteral("1"), QString::number(den), kind[1]});
        }
    }
    return table;
}

void ScaleListsOfTwentySheetsAndThousandViews(benchmark::State& state)
{
    frmScaleSW window;
    window.show();
    window.arrScales = BenchScaleTable();
    for (auto _ : state) {
        window.ListsFromScales(QStringLiteral("Bench.SLDDRW"), QStringLiteral("Лист1"), QString());
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.lvViews->ItemCount());
    }
    // The sheet list must hold one row more than the table has sheets.
    if (window.lvViews->ItemCount() != kBenchSheets * kBenchViewsPerSheet || window.lvSheets->ItemCount() != 21)
        state.SkipWithError("the lists were not filled");
}

BENCHMARK(ScaleListsOfTwentySheetsAndThousandViews)->Unit(benchmark::kMillisecond);

} // namespace
