// Filling the component list at its largest: 5,000 records of one execution
// in the compact view, half of them merging into the row above. Target:
// under 0.3 s.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "SpecWindowBench.h"
#include "app/Globals.h"
#include "specification/OccuArray.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ListView.h"

namespace {

constexpr int kRecords = 5000;

void BM_FillingOccu(benchmark::State& state)
{
    frmSpec form;
    ShowForOneExecution(form);
    arrOccu = OccuArray{std::make_shared<clsOccu>()};
    for (int i = 1; i <= kRecords; ++i) {
        // Records come in pairs of one component.
        const int nPart = (i + 1) / 2;
        auto occu = std::make_shared<clsOccu>();
        occu->VarNumb = QStringLiteral("00");
        occu->LineNew = QStringLiteral("АБВГ.%1 Деталь [1 шт.]: А").arg(715000 + nPart);
        occu->set_Sect(QStringLiteral("3"));
        occu->CompPozi = QString::number(nPart);
        occu->Filename = QStringLiteral("АБВГ.%1 Деталь.SLDPRT").arg(715000 + nPart);
        occu->FullFileName = QStringLiteral("/w/Pr1/") + occu->Filename;
        occu->Pieces = QStringLiteral("1");
        occu->set_Quantity(QStringLiteral("1"));
        occu->Material = QStringLiteral("Сталь 20 ГОСТ 1050-2013");
        arrOccu.append(occu);
    }
    for (auto _ : state) {
        form.FillingOccu(QString(), 0);
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.lvOccu->ItemCount());
    }
    if (form.lvOccu->ItemCount() != kRecords / 2 || form.lvOccu->Item(1)->SubItem(4) != QStringLiteral("2"))
        state.SkipWithError("the pairs did not merge");
}

BENCHMARK(BM_FillingOccu)->Unit(benchmark::kMillisecond);

} // namespace
