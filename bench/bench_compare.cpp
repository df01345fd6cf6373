// The comparison window at real size: 5,000 items a side, the spreadsheet
// side read from the active sheet, both sides met, marked and shown, every
// tenth item differing. Target: under 0.5 s.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "platform/workbook/Application.h"
#include "ui/specification/frmCompare.h"
#include "ui/widgets/ListView.h"

namespace {

// The same items are laid out twice, as sheet rows under a heading and as a Table2D handed to the
// form, and the loop times the comparison together with the window events it leaves pending. The
// result is checked once, after the loop.
constexpr int kCompareItems = 5000;

void BM_CompareBomWithSpec(benchmark::State& state)
{
    wb::Application& app = wb::Application::Start();
    const wb::WorksheetPtr sheet = app.AddWorkbook()->Worksheets(1);
    // Rows and columns count from 1 and row 1 holds the headings, so item 5000 lands in row 5001.
    wb::ValueArray values(kCompareItems + 1, 5);
    const char* heads[] = {"Формат", "Поз.", "Обозначение", "Наименование", "Кол."};
    for (int c = 0; c < 5; ++c)
        values.at(1, c + 1) = wb::Value(heads[c]);
    Table2D sw(4, 0);
    for (int i = 1; i <= kCompareItems; ++i) {
        const QString sOboz = QStringLiteral("АБВГ.%1").arg(715000 + i);
        values.at(i + 1, 1) = wb::Value("А4");
        values.at(i + 1, 2) = wb::Value(i);
        values.at(i + 1, 3) = wb::Value(sOboz);
        values.at(i + 1, 4) = wb::Value("Деталь");
        values.at(i + 1, 5) = wb::Value(1);
        // Designation and name share one column here but have two on the sheet. Items 10, 20 and
        // so on get quantity 2 against the sheet's 1.
        sw.AppendRow({QString(), QString::number(i), sOboz + QStringLiteral(" Деталь"),
                      i % 10 == 0 ? QStringLiteral("2") : QStringLiteral("1")});
    }
    sheet->RangeAt(QStringLiteral("A1")).Resize(kCompareItems + 1, 5).SetValues(values);

    frmCompare form;
    form.show();
    form.arrBomSW = sw;
    for (auto _ : state) {
        form.CompareBomWithSpec(false);
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.lvCompare->ItemCount());
    }
    // 5000 divides by ten, so the row read here has differing quantities and must carry the mark.
    if (form.lvCompare->ItemCount() != kCompareItems
        || !form.lvCompare->Item(kCompareItems)->SubItem(4).endsWith(QStringLiteral(" •")))
        state.SkipWithError("the sides did not meet");
    app.Quit();
}

BENCHMARK(BM_CompareBomWithSpec)->Unit(benchmark::kMillisecond);

} // namespace
