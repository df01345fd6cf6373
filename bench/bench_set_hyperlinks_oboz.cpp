// Linking the designations of a 5,000-row specification sheet to the
// document sheets of a workbook of 200 sheets, inside the speed switches
// as the bulk work that calls it runs.
#include <benchmark/benchmark.h>

#include "excel/clsQuorel.h"
#include "platform/workbook/Application.h"

namespace {

void SetHyperlinksOboz5000Rows200Sheets(benchmark::State& state)
{
    constexpr int kRows = 5000, kSheets = 200;
    wb::Application& app = wb::Application::Start();
    clsQuorel quorel;
    for (auto _ : state) {
        state.PauseTiming();
        const wb::WorkbookPtr book = app.AddWorkbook();
        const wb::WorksheetPtr spec = book->Worksheets(1);
        spec->SetName(QStringLiteral("Спецификация"));
        for (int i = 1; i < kSheets; ++i)
            book->AddWorksheet(nullptr, book->Worksheets(book->Count()).get())
                ->SetName(QStringLiteral("АБВГ.%1.001").arg(300000 + i));
        const QStringList head{QStringLiteral("Формат"), QStringLiteral("Зона"), QStringLiteral("Поз."),
                               QStringLiteral("Обозначение"), QStringLiteral("Наименование")};
        for (int c = 0; c < head.size(); ++c)
            spec->Cells(1, c + 1).SetValue(head[c]);
        // Designations of every sheet, with executions, and some that name none.
        for (int r = 2; r <= kRows + 1; ++r) {
            spec->Cells(r, 4).SetValue(
                QStringLiteral("АБВГ.%1.001-%2").arg(300000 + r % (kSheets + 20)).arg(r % 90 + 10));
            spec->Cells(r, 5).SetValue(QStringLiteral("Деталь %1").arg(r));
        }
        state.ResumeTiming();

        {
            ExcelOptimizeGuard optimize(quorel, app);
            quorel.SetHyperlinksOboz(spec);
        }

        state.PauseTiming();
        state.counters["links"] = double(spec->Hyperlinks().size());
        book->Close(false);
        state.ResumeTiming();
    }
    app.Quit();
}

BENCHMARK(SetHyperlinksOboz5000Rows200Sheets)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
