// The specification window's filling at its largest: grid A from a table A
// of 5,000 rows (target: under 0.3 s), grid B from a table B of 5,000 rows
// over 20 executions, two blocks (target: under 0.5 s), and the whole
// FillingSpecAndOccu of 5,000 occurrences over 20 executions: ordering,
// tables B and A, both grids (target: under 1.5 s). The window is shown and
// each grid filled under its update lock, as FillingSpecAndOccu fills it.
#include <benchmark/benchmark.h>

#include "SpecBenchTables.h"
#include "app/Globals.h"
#include "app/widgets/WindowGuards.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FlexGrid.h"

namespace {

constexpr qsizetype kTableRows = 5000;

// Sections of 500 rows: a caption, then designations in pairs of a base and
// its execution, items, quantities and now and then a note; 30 empty rows
// at the end.
SpecTable LargeTableA()
{
    static const char16_t* const kCaptions[] = {u"Сборочные единицы", u"Детали", u"Стандартные изделия",
                                                u"Прочие изделия", u"Материалы"};
    SpecTable t(SpecCol::ColumnsA, kTableRows + 30);
    for (qsizetype i = 1; i < kTableRows; ++i) {
        if (i % 500 == 1) {
            t.Set(i, SpecCol::Naim, QString::fromUtf16(kCaptions[(i / 500) % 5]));
            continue;
        }
        const qsizetype n = i / 2;
        const QString sBase = QStringLiteral("АБВГ.7%1.001").arg(n, 5, 10, QChar(u'0'));
        t.Set(i, SpecCol::Format, QStringLiteral("A4"));
        t.Set(i, SpecCol::Pozi, QString::number(i) + (i % 7 == 0 ? QStringLiteral(" ") : QString()));
        t.Set(i, SpecCol::Oboz, i % 2 ? sBase + QStringLiteral("-01") : sBase);
        t.Set(i, SpecCol::Naim, QStringLiteral("Деталь %1").arg(n));
        t.Set(i, SpecCol::KoliA, QString::number(i % 4));
        if (i % 10 == 0)
            t.Set(i, SpecCol::PrimA, QStringLiteral("по указанию"));
    }
    return t;
}

void BM_GridAFromTableA(benchmark::State& state)
{
    frmSpec form;
    cfgVariantSpec = QStringLiteral("0");
    form.SpecGridsSetup();
    form.show();
    form.arrSpA = LargeTableA();
    for (auto _ : state) {
        const WindowUpdateLock lock(&form);
        form.FillingGridA();
        benchmark::DoNotOptimize(form.fgSpec[0]->Rows());
    }
    state.counters["grid rows"] = form.fgSpec[0]->Rows();
    ResetGlobals();
}

constexpr int kExecutions = 20;

// Table A's rows in table B: its six head rows, then the rows of table A
// from row 1 with quantities for every execution.
SpecTable LargeTableB()
{
    const SpecTable a = LargeTableA();
    SpecTable t(16 + kExecutions - 10, a.RowCount() + 5);
    t.Set(0, SpecCol::Naim, QStringLiteral("Наименование"));
    for (qsizetype i = 1; i < a.RowCount(); ++i) {
        for (qsizetype c : {SpecCol::Format, SpecCol::Pozi, SpecCol::Oboz, SpecCol::Naim})
            t.Set(i + 5, c, a(i, c));
        t.Set(i + 5, SpecCol::PrimB, a(i, SpecCol::PrimA));
        for (qsizetype k = 0; k < kExecutions && !a(i, SpecCol::KoliA).isEmpty(); ++k)
            t.Set(i + 5, SpecCol::KoliB(k), QString::number((i + k) % 4));
    }
    return t;
}

void BM_GridBFromTableB(benchmark::State& state)
{
    arrVar = Table2D(VarFieldCount, kExecutions);
    for (int k = 0; k < kExecutions; ++k) {
        arrVar(VarBase, k) = QStringLiteral("АБВГ.301000.001");
        arrVar(VarIsp, k) = QStringLiteral("%1").arg(k, 2, 10, QChar(u'0'));
        arrVar(VarLite, k) = QStringLiteral("О1,А");
        arrVar(VarCode, k) = QStringLiteral("АБВГ.301000.001-%1").arg(k, 2, 10, QChar(u'0'));
    }
    cfgViewCodes = true;
    frmSpec form;
    cfgVariantSpec = QStringLiteral("1");
    form.SpecGridsSetup();
    form.show();
    form.arrSpB = LargeTableB();
    for (auto _ : state) {
        const WindowUpdateLock lock(&form);
        form.FillingGridB();
        benchmark::DoNotOptimize(form.fgSpec[1]->Rows());
    }
    state.counters["grid rows"] = form.fgSpec[1]->Rows();
    ResetGlobals();
}

void BM_FillingSpecAndOccu(benchmark::State& state)
{
    SpecBench::Environment env;
    if (!env.Init()) {
        state.SkipWithError("no database");
        return;
    }
    const OccuArray pristine = SpecBench::MakeOccurrences();
    frmSpec form;
    form.SpecGridsSetup();
    form.SetArrDoku(SpecLists::EmptyDoku());
    form.SetArrKomt(SpecLists::EmptyKomt());
    form.SetArrNote(SpecLists::EmptyNote());
    form.show();
    for (auto _ : state) {
        state.PauseTiming();
        arrOccu = SpecBench::DeepCopy(pristine);
        state.ResumeTiming();
        form.FillingSpecAndOccu(true, QString(), false, false, 0);
        benchmark::DoNotOptimize(form.fgSpec[0]->Rows());
    }
    state.counters["occurrences"] = double(pristine.size() - 1);
    state.counters["rows A"] = double(form.arrSpA.RowCount());
    state.counters["grid rows"] = form.fgSpec[0]->Rows();
    ResetGlobals();
}

} // namespace

BENCHMARK(BM_GridAFromTableA)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridBFromTableB)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FillingSpecAndOccu)->Unit(benchmark::kMillisecond)->Iterations(3);
