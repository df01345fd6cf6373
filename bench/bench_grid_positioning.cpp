// Choosing a row of the specification window's component list with 5,000
// records over 20 executions: the record editor filled and both grids put
// on the record's row through the row look-ups, which run the grids' click
// handling. Target: under 50 ms.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "SpecBenchTables.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TabStrip.h"

namespace {

void BM_ChoosingARecordPositionsBothGrids(benchmark::State& state)
{
    SpecBench::Environment env;
    if (!env.Init()) {
        state.SkipWithError("no database");
        return;
    }
    arrOccu = SpecBench::MakeOccurrences();
    frmSpec form;
    form.SpecGridsSetup();
    form.DataEdit();
    form.SetArrDoku(SpecLists::EmptyDoku());
    form.SetArrKomt(SpecLists::EmptyKomt());
    form.SetArrNote(SpecLists::EmptyNote());
    for (int e = 0; e < SpecBench::kExecutions; ++e)
        form.tsVars->AddTab(arrVar(VarIsp, e));
    form.tsVars->SetSelectedItem(1);
    form.show();
    form.FillingSpecAndOccu(true, QString(), false, true, 0);
    // The row of the last execution whose record grid A shows lowest, deep
    // in the variable data.
    form.tsVars->SetSelectedItem(SpecBench::kExecutions);
    ListItem* item = nullptr;
    int nDeepest = 0;
    for (int i = 1; i <= form.lvOccu->ItemCount(); ++i) {
        form.lvOccu_ItemClick(form.lvOccu->Item(i));
        if (form.fgSpec[0]->Row() > nDeepest) {
            nDeepest = form.fgSpec[0]->Row();
            item = form.lvOccu->Item(i);
        }
    }
    if (!item) {
        state.SkipWithError("no rows listed");
        return;
    }
    form.lvOccu->SetSelectedItem(item);

    for (auto _ : state) {
        // Off their rows, so that each choice moves both grids.
        form.mbGridFilling = true;
        form.fgSpec[0]->SetRow(1);
        form.fgSpec[1]->SetRow(6);
        form.mbGridFilling = false;
        form.lvOccu_ItemClick(item);
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.fgSpec[0]->Row());
    }
    if (form.fgSpec[0]->Row() <= 1 || form.fgSpec[1]->Row() <= 6)
        state.SkipWithError("the grids were not positioned");
    state.counters["occurrences"] = double(arrOccu.size() - 1);
    state.counters["rows A"] = double(form.arrSpA.RowCount());
    state.counters["row A"] = form.fgSpec[0]->Row();
    state.counters["row B"] = form.fgSpec[1]->Row();
    ResetGlobals();
}

} // namespace

BENCHMARK(BM_ChoosingARecordPositionsBothGrids)->Unit(benchmark::kMillisecond);
