// Filling the model-material combos at their largest: one category of 5,000
// materials, name first, the material found and listed. Target: under 0.3 s.
#include <QLabel>
#include <benchmark/benchmark.h>

#include "ui/title/TitleMates.h"
#include "ui/widgets/ImageCombo.h"

namespace {

constexpr int kMaterials = 5000;

// The combos and the label the filling reaches by name, and its category
// choice as the title-block window makes it.
class MatesWindow : public QWidget {
public:
    MatesWindow()
    {
        icGrMates->setObjectName(QStringLiteral("icGrMates"));
        icMates->setObjectName(QStringLiteral("icMates"));
        lblGrMates->setObjectName(QStringLiteral("lblGrMates"));
        icMates->resize(240, 22);
    }
    ImageCombo* icGrMates = new ImageCombo(this);
    ImageCombo* icMates = new ImageCombo(this);
    QLabel* lblGrMates = new QLabel(this);
};

void BM_FillingPartMates(benchmark::State& state)
{
    MatesWindow window;
    window.show();
    Table2D mates(4, 0);
    for (int i = kMaterials; i > 0; --i)
        mates.AppendRow({QStringLiteral("Сталь %1 ГОСТ 1050-2013").arg(i), QStringLiteral(" 7,%1").arg(i % 100),
                         QStringLiteral("Стали"), QStringLiteral("ГОСТ.sldmat")});
    Table2D dens = mates;
    const QString sMate = QStringLiteral("Сталь 2500 ГОСТ 1050-2013");
    for (auto _ : state) {
        Commun::FillingPartMates(&window, mates, dens, sMate, false, 0);
        // The window's icGrMates_Click: the category's materials.
        Commun::FillingPartMates(&window, mates, dens, sMate, false, window.icGrMates->SelectedIndex() + 1);
        benchmark::DoNotOptimize(window.icMates->count());
    }
    if (window.icMates->count() != kMaterials)
        state.SkipWithError("not every material listed");
}

BENCHMARK(BM_FillingPartMates)->Unit(benchmark::kMillisecond);

} // namespace
