// Page marks with carry-over on a specification editing sheet of 5,000
// rows: sections under captions between empty rows, runs of executions of
// one base, two-line names and notes, so that page ends fall on every kind
// of row and many pages carry records over.
#include <benchmark/benchmark.h>

#include "excel/clsQuorel.h"
#include "platform/workbook/Application.h"

namespace {

void FillSpecification(wb::Worksheet& ws, int nRows)
{
    const QStringList captions{QStringLiteral("Документация"), QStringLiteral("Сборочные единицы"),
                               QStringLiteral("детали"), QStringLiteral("Стандартные изделия")};
    int r = 2, n = 0;
    while (r <= nRows + 1) {
        // empty, caption, empty
        ws.Cells(r + 1, 5).SetValue(captions[n % captions.size()]);
        r += 3;
        for (int k = 0; k < 40 && r <= nRows + 1; ++k, ++n) {
            const QString sBase =
                QStringLiteral("АБВГ.%1.%2").arg(301000 + n / 4).arg(n % 4 ? 1 : 2, 3, 10, QChar(u'0'));
            ws.Cells(r, 1).SetValue(QStringLiteral("А4"));
            ws.Cells(r, 3).SetValue(double(n + 1));
            ws.Cells(r, 4).SetValue(n % 4 ? sBase + QStringLiteral("-%1").arg(n % 4, 2, 10, QChar(u'0')) : sBase);
            ws.Cells(r, 5).SetValue(QStringLiteral("Корпус %1").arg(n));
            ws.Cells(r, 6).SetValue(1.0);
            if (n % 7 == 0)
                ws.Cells(r, 7).SetValue(QStringLiteral("Прим."));
            ++r;
            if (n % 3 == 0) // a second line of the name
                ws.Cells(r++, 5).SetValue(QStringLiteral("сварной"));
            if (n % 50 == 0)
                ws.Cells(r++, 4).SetValue(sBase + QStringLiteral("-ЛУ"));
        }
    }
}

void PageSpliterUpdate5000RowsWithCarryOver(benchmark::State& state)
{
    constexpr int kRows = 5000;
    wb::Application& app = wb::Application::Start();
    clsQuorel quorel;
    for (auto _ : state) {
        state.PauseTiming();
        const wb::WorkbookPtr book = app.AddWorkbook();
        const wb::WorksheetPtr spec = book->Worksheets(1);
        quorel.Blank_SPA(spec, QStringLiteral("Calibri"), false);
        FillSpecification(*spec, kRows);
        bool bEventsOff = false;
        qint32 nPages = 0, nSod = 0;
        state.ResumeTiming();

        quorel.PageSpliterUpdate(spec, bEventsOff, true, nPages, nSod);

        state.PauseTiming();
        state.counters["pages"] = nPages;
        state.counters["rows"] = spec->UsedArea().bottom;
        book->Close(false);
        state.ResumeTiming();
    }
    app.Quit();
}

BENCHMARK(PageSpliterUpdate5000RowsWithCarryOver)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
