// The scale table of a drawing of 20 sheets and 1,000 views (target: under
// 0.5 s), in position order (0) and in designation order (1).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"

#include "app/Globals.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocumentJson.h"

namespace {

constexpr int kSheets = 20;
constexpr int kViewsPerSheet = 50;

// Named views, sections cut from them (every other one on the next sheet)
// and projected views, spread over A1 sheets.
QString WriteDrawing(const QString& folder)
{
    cadhost::DrawingDoc drawing(QStringLiteral("Bench.SLDDRW"));
    for (int s = 0; s < kSheets; ++s) {
        cadhost::Sheet* sheet = drawing.AddSheet(QStringLiteral("Лист%1").arg(s + 1));
        sheet->SetSize(0.841, 0.594);
        sheet->SetScale(1, 2);
        for (int v = 0; v < kViewsPerSheet; ++v) {
            // Numbers run on through the drawing: the first view of the second sheet (s = 1, v =
            // 0) is Вид51. The base view names below rely on this.
            const QString name = QStringLiteral("Вид%1").arg(s * kViewsPerSheet + v + 1);
            // 7 and 50 share no factor, so the 50 views of a sheet take 50 different x values,
            // from 0.02 to 0.804, in an order unlike that of their creation; y simply rises with
            // v.
            const double x = 0.02 + 0.016 * ((v * 7) % kViewsPerSheet);
            const double y = 0.03 + 0.011 * v;
            cadhost::View* view = nullptr;
            switch (v % 3) {
            case 0:
                view = sheet->AddView(name, cadhost::ViewNamed, QStringLiteral("AbsoluteView"));
                view->SetReferencedModel(folder + QStringLiteral("/P.SLDPRT"), QString());
                break;
            case 1:
                view = sheet->AddView(name, cadhost::ViewSection, QStringLiteral("SectionPartView"));
                // The view made just before this one: for s = 0, v = 1 it is Вид1, the named view
                // of the same group of three.
                view->SetBaseViewName(QStringLiteral("Вид%1").arg(s * kViewsPerSheet + v));
                view->SetMark(QStringLiteral("А"), {x, y, 0, x + 0.05, y, 0});
                break;
            default:
                view = sheet->AddView(name, cadhost::ViewProjected, QStringLiteral("UnfoldedView"));
                // Two views back, so the projected view has the same named view as its base as the
                // section before it: v = 2 gives Вид1 again.
                view->SetBaseViewName(QStringLiteral("Вид%1").arg(s * kViewsPerSheet + v - 1));
                break;
            }
            view->SetPosition(x, y);
            // Scales go round from 1:1 to 1:4, so some views match the sheet's 1:2 and others
            // differ from it.
            view->SetScale(1, 1 + v % 4);
        }
    }
    const QString path = folder + QStringLiteral("/Bench.SLDDRW");
    cadhost::WriteDocumentFile(drawing, path, nullptr);
    return path;
}

void ScaleTableOfTwentySheetsAndThousandViews(benchmark::State& state)
{
    QTemporaryDir dir;
    RunCadWith(dir.path(), WriteDrawing(dir.path()));

    // The argument picks the order through a global setting, which is set before the first table
    // is made.
    cfgViewRenameOrder = state.range(0) ? QStringLiteral("1") : QStringLiteral("0");
    clsTovrin tovrin;
    if (!CadAttached(tovrin, state))
        return;
    Table2D scales;
    QString ffn, fn, sheet;
    for (auto _ : state) {
        tovrin.SC_GetDocScales(scales, ffn, fn, sheet, nullptr);
        benchmark::DoNotOptimize(scales);
    }
    state.counters["rows"] = static_cast<double>(scales.RowCount());
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

BENCHMARK(ScaleTableOfTwentySheetsAndThousandViews)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
