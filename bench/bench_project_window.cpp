// The project window with 5,000 files: the rows a load gives sorted,
// marked, counted and shown (target: under 0.5 s), and the name search over
// them (target: under 0.1 s).
#include <QApplication>
#include <benchmark/benchmark.h>

#include "ui/project/frmProjSW.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TreeView.h"

namespace {

constexpr int kBenchModels = 2500;

// A top assembly, models in reverse order, each with a drawing, a third of
// them with a second, older one; the tree as deep as the list is long.
void BenchProjectRows(ListRows& lvRows, TreeRows& tvRows)
{
    const QString top = QStringLiteral("/p/ТОП.000000.000 Сборка.SLDASM");
    tvRows.Add({top, {}, QStringLiteral("ТОП.000000.000 Сборка.SLDASM"), QStringLiteral("sldasm"), true, top});
    ListRow topRow{top, QStringLiteral("ТОП.000000.000 Сборка.SLDASM"), QStringLiteral("sldasm")};
    lvRows.SetText(topRow, QStringLiteral("sort"), QStringLiteral("0"));
    lvRows.Add(topRow);
    for (int m = kBenchModels; m >= 1; --m) {
        const QString sOboz = QStringLiteral("АБВГ.%1").arg(m, 6, 10, QLatin1Char('0'));
        const QString model = QStringLiteral("/p/") + sOboz + QStringLiteral(" Деталь.SLDPRT");
        tvRows.Add({model, top, sOboz + QStringLiteral(" Деталь.SLDPRT"), QStringLiteral("sldprt"), false, model});
        ListRow modelRow{model, sOboz + QStringLiteral(" Деталь.SLDPRT"), QStringLiteral("sldprt")};
        lvRows.SetText(modelRow, QStringLiteral("date"), QStringLiteral("01.03.2024 10:00"));
        lvRows.SetText(modelRow, QStringLiteral("sort"), sOboz + QStringLiteral("0"));
        lvRows.Add(modelRow);
        const int nDrawings = m % 3 == 0 ? 2 : 1;
        for (int d = 1; d <= nDrawings && lvRows.Count() < 2 * kBenchModels; ++d) {
            const QString sName = sOboz + QStringLiteral(" Деталь (%1).SLDDRW").arg(d);
            const QString drawing = QStringLiteral("/p/") + sName;
            tvRows.Add({drawing, model, QStringLiteral(" ") + sName, QStringLiteral("slddrw"), false, drawing});
            ListRow drawingRow{drawing, sName, QStringLiteral("slddrw"), false, {}, {}, model};
            lvRows.SetText(drawingRow, QStringLiteral("date"), QStringLiteral("0%1.03.2024 10:00").arg(d + 1));
            lvRows.SetText(drawingRow, QStringLiteral("sort"), sOboz + QStringLiteral("1"));
            lvRows.Add(drawingRow);
        }
    }
}

ListRows BenchEmptyList()
{
    return ListRows({{QStringLiteral("file"), QStringLiteral("Имя")},
                     {QStringLiteral("occu"), QStringLiteral("Вхожд.")},
                     {QStringLiteral("deps"), QStringLiteral("Ссылок")},
                     {QStringLiteral("date"), QStringLiteral("Дата")},
                     {QStringLiteral("registry"), QStringLiteral("Реестр")},
                     {QStringLiteral("proj"), QStringLiteral("Проект")},
                     {QStringLiteral("libr"), QStringLiteral("Библиотека")},
                     {QStringLiteral("path"), QStringLiteral("Папка")},
                     {QStringLiteral("newfile"), QStringLiteral("Новое имя")},
                     {QStringLiteral("newpath"), QStringLiteral("Новая папка")},
                     {QStringLiteral("sort"), QString()}});
}

void ProjectRowsShownMarkedAndCounted(benchmark::State& state)
{
    frmProjSW window;
    window.show();
    ListRows lvSource = BenchEmptyList();
    TreeRows tvSource;
    BenchProjectRows(lvSource, tvSource);
    for (auto _ : state) {
        state.PauseTiming();
        window.tvTree->ClearNodes();
        window.lvItems->ClearItems();
        ListRows lvRows = lvSource;
        TreeRows tvRows = tvSource;
        state.ResumeTiming();
        window.RowsToWindow(lvRows, tvRows, true);
        QApplication::processEvents();
    }
    if (window.lvItems->ItemCount() < 2 * kBenchModels - 1 || window.tvTree->NodeCount() != window.lvItems->ItemCount())
        state.SkipWithError("the window was not filled");
}

void ProjectNameSearch(benchmark::State& state)
{
    frmProjSW window;
    window.show();
    ListRows lvRows = BenchEmptyList();
    TreeRows tvRows;
    BenchProjectRows(lvRows, tvRows);
    window.RowsToWindow(lvRows, tvRows, true);
    qint64 nFound = 0;
    for (auto _ : state) {
        nFound = window.ListFindName(QStringLiteral("00012"));
        QApplication::processEvents();
    }
    if (nFound == 0)
        state.SkipWithError("nothing was found");
}

BENCHMARK(ProjectRowsShownMarkedAndCounted)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjectNameSearch)->Unit(benchmark::kMillisecond);

} // namespace
