// Choosing a material in the specification window's component list with
// 5,000 materials in the pick list, every one of them suggested in the name
// box's list. Target: under 0.1 s.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "SpecWindowBench.h"
#include "app/Globals.h"
#include "specification/OccuArray.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"

namespace {

constexpr int kPickedMaterials = 5000;

void BM_ChoosingAMaterial(benchmark::State& state)
{
    frmSpec form;
    ShowForOneExecution(form);
    form.arrMate = Table2D(3, kPickedMaterials);
    for (int r = 0; r < kPickedMaterials; ++r)
        form.arrMate(2, r) = QStringLiteral("Лист Б-ПН-%1 ГОСТ 19903-2015 / Ст3сп ГОСТ 14637-89").arg(r + 1);
    auto occu = std::make_shared<clsOccu>();
    occu->VarNumb = QStringLiteral("00");
    occu->LineNew = QStringLiteral("Лист Б-ПН-2 ГОСТ 19903-2015 / Ст3сп ГОСТ 14637-89");
    occu->set_Sect(QStringLiteral("6"));
    occu->Filename = QStringLiteral("Лист.SLDPRT");
    occu->FullFileName = QStringLiteral("/w/Pr1/Лист.SLDPRT");
    arrOccu = OccuArray{std::make_shared<clsOccu>(), occu};
    form.FillingOccu(QString(), 0);
    ListItem* item = form.lvOccu->Item(1);

    for (auto _ : state) {
        form.lvOccu_ItemClick(item);
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.imcNaim->count());
    }
    if (form.imcNaim->count() != kPickedMaterials)
        state.SkipWithError("not every material was suggested");
}

BENCHMARK(BM_ChoosingAMaterial)->Unit(benchmark::kMillisecond);

} // namespace
