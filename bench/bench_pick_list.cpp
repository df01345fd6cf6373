// The virtual-component frame's pick list: 5,000 purchased items filled
// into the list and one search of a typed record over them (target: under
// 0.3 s).
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <benchmark/benchmark.h>

#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/ListView.h"

namespace {

// Fills the window's purchased-item table by hand, then times the list fill together with the
// search, which is run by calling the timer's handler directly.
constexpr int kBenchPickItems = 5000;

void FillAndSearchFiveThousandPurchasedItems(benchmark::State& state)
{
    frmMiscSW window;
    window.marrPrch = Table2D(5, kBenchPickItems);
    for (int i = 0; i < kBenchPickItems; ++i) {
        window.marrPrch(0, i) = QString::number(i + 1);
        // Item 4999 gives 4999 % 5 + 2 = 6 and 4999 % 7 = 1, hence "6х1,5" and "505.4999": the one
        // record the lower-case search text below fits.
        window.marrPrch(2, i) = QStringLiteral("Кабель ПВС %1х%2,5 ТУ 16-505.%3").arg(i % 5 + 2).arg(i % 7).arg(i);
    }
    window.chkWorkWithDB->setChecked(true);
    window.optSMP[1]->setChecked(true);
    for (auto _ : state) {
        window.FillStanPrchMateDB(1, 1, QString());
        {
            // Keeps the edit's own signals from starting a search, so each pass searches once, by
            // the call below.
            const QSignalBlocker quiet(window.txtVirtPartNameInBOM);
            window.txtVirtPartNameInBOM->setText(QStringLiteral("пвс 6х1,5 ту 16-505.4999"));
        }
        window.tmrFind_Timer();
    }
    if (window.lvStanPrchMateDB->ItemCount() != kBenchPickItems
        || window.txtVirtPartNameInBOM->toolTip() != QStringLiteral("Найдено  1"))
        state.SkipWithError("the items were not filled or the one match not found");
}

} // namespace

BENCHMARK(FillAndSearchFiveThousandPurchasedItems)->Unit(benchmark::kMillisecond);
