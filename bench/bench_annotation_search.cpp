// The count of searchable objects and a replace run over a drawing of 20
// sheets with 10,000 notes and 10,000 dimensions (target: each under 1 s).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"

#include "app/find/FindKinds.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocumentJson.h"

namespace {

constexpr int kSearchSheets = 20;
// With the sheet's own view a sheet has five views, so 20 x 5 x 100 makes 10,000 notes and as many
// dimensions.
constexpr int kViewsPerSearchSheet = 4;
// Per view, the sheet's own view included.
constexpr int kNotesPerView = 100;

QString WriteSearchDrawing(const QString& folder)
{
    cadhost::DrawingDoc drawing(QStringLiteral("Bench.SLDDRW"));
    drawing.CustomProperties().Add(QStringLiteral("Материал"), 30, QStringLiteral("Сталь 20"));
    for (int s = 0; s < kSearchSheets; ++s) {
        cadhost::Sheet* sheet = drawing.AddSheet(QStringLiteral("Лист%1").arg(s + 1));
        sheet->SetSize(0.841, 0.594);
        QList<cadhost::View*> views{sheet->SheetView()};
        // View numbers run on through the drawing, so no name repeats: the second sheet (s = 1)
        // starts at 1 * 4 + 0 + 1 = 5.
        for (int v = 0; v < kViewsPerSearchSheet; ++v)
            views.append(sheet->AddView(QStringLiteral("Вид%1").arg(s * kViewsPerSearchSheet + v + 1),
                                        cadhost::ViewNamed, QStringLiteral("AbsoluteView")));
        for (cadhost::View* view : views) {
            for (int n = 0; n < kNotesPerView; ++n) {
                // Each note holds "М8" once, which is what the replace run looks for, and a link
                // to the property added above.
                view->AddNote(QStringLiteral("Заметка%1").arg(n + 1),
                              QStringLiteral("Отверстие %1 под болт М8, материал $PRP:\"Материал\" ГОСТ").arg(n));
                // Only the first of the four texts holds "М8"; the second cycles through 1 to 9
                // and the last two stay empty.
                view->AddDisplayDimension(
                    {QStringLiteral("М8"), QStringLiteral("п. %1").arg(n % 9 + 1), QString(), QString()});
            }
        }
    }
    const QString path = folder + QStringLiteral("/Bench.SLDDRW");
    cadhost::WriteDocumentFile(drawing, path, nullptr);
    return path;
}

// Writing the drawing and attaching come before the state loop, so only the count itself is timed.
void CountOfTwentySheetsWithTenThousandNotesAndDimensions(benchmark::State& state)
{
    QTemporaryDir dir;
    // The instance file and its environment variable must be in place before CadAttached looks for
    // them.
    RunCadWith(dir.path(), WriteSearchDrawing(dir.path()));
    clsTovrin tovrin;
    if (!CadAttached(tovrin, state))
        return;
    QString ffn;
    QList<FindKindNumbers> counts;
    int nSheets = 0;
    int nActive = 0;
    bool bSkip = false;
    for (auto _ : state) {
        tovrin.FT_FindCount(ffn, counts, nSheets, nActive, nullptr, bSkip);
        benchmark::DoNotOptimize(counts);
    }
    // Notes lie both on the sheets' own views and on the named ones, so the two kinds are added
    // up.
    state.counters["notes"] =
        counts.value(0)[KindIndex(FindKind::ViewNote)] + counts.value(0)[KindIndex(FindKind::SheetNote)];
    // The folder goes when this function ends, so a later benchmark in the same process must not
    // be pointed at its instance file.
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

// Every other run puts the text back, so each replaces as many.
void ReplaceRunOverTwentySheetsWithTenThousandNotesAndDimensions(benchmark::State& state)
{
    QTemporaryDir dir;
    RunCadWith(dir.path(), WriteSearchDrawing(dir.path()));
    clsTovrin tovrin;
    if (!CadAttached(tovrin, state))
        return;
    // Sheets are flagged from index 1, hence 21 entries for 20 sheets with entry 0 switched off.
    QList<bool> sheets(kSearchSheets + 1, true);
    sheets[0] = false;
    FindKindFlags kinds{};
    kinds.fill(true);
    QList<int> points;
    bool bForth = true;
    FindReplaceCounts counts{};
    for (auto _ : state) {
        // Cleared in each run, so the counter below shows the last run and not a sum over the
        // iterations.
        counts = {};
        const QString sFrom = bForth ? QStringLiteral("М8") : QStringLiteral("М10");
        const QString sTo = bForth ? QStringLiteral("М10") : QStringLiteral("М8");
        tovrin.FT_FindReplaceText({.bReplace = true,
                                   .sFind = sFrom,
                                   .sReplace = sTo,
                                   .bArrSheets = sheets,
                                   .bArrFindIn = kinds,
                                   .sArrDelim = {QString()}},
                                  counts, points, nullptr, nullptr);
        // "М10" does not contain "М8", so without this turn the second run would find nothing left
        // to replace.
        bForth = !bForth;
    }
    // All kinds are searched, but just these three can hold the searched text in this drawing.
    state.counters["replaced"] = counts[1][KindIndex(FindKind::SheetNote)] + counts[1][KindIndex(FindKind::ViewNote)]
                                 + counts[1][KindIndex(FindKind::DispDim)];
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

BENCHMARK(CountOfTwentySheetsWithTenThousandNotesAndDimensions)->Unit(benchmark::kMillisecond);
BENCHMARK(ReplaceRunOverTwentySheetsWithTenThousandNotesAndDimensions)->Unit(benchmark::kMillisecond);

} // namespace
