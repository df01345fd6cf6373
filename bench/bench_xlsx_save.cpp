// Saving a workbook of 100,000 text cells with varied formats.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/workbook/Application.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/XlsxWriter.h"

namespace {

void SaveHundredThousandTextCells(benchmark::State& state)
{
    wb::Application& app = wb::Application::Start();
    const wb::WorkbookPtr book = app.AddWorkbook();
    const wb::WorksheetPtr sheet = book->Worksheets(1);
    constexpr int kRows = 10000, kColumns = 10;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            sheet->Cells(r, c).SetValue(wb::Value(QStringLiteral("АБВГ.%1.%2").arg(r * 7 % 5000).arg(c)));
    // Formats vary by column and by every fifth row.
    for (int c = 1; c <= kColumns; ++c) {
        wb::Range column = sheet->RangeAt(wb::AddressText({1, c, kRows, c}, false));
        column.Font().SetSize(8 + c);
        column.SetHorizontalAlignment(c % 2 ? wb::xlLeft : wb::xlCenter);
        column.Borders().SetLineStyle(wb::xlContinuous);
        if (c % 3 == 0)
            column.SetNumberFormat(QStringLiteral("@"));
    }
    for (int r = 1; r <= kRows; r += 5)
        sheet->RangeAt(wb::AddressText({r, 1, r, kColumns}, false)).Font().SetBold(true);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.xlsx"));
    for (auto _ : state) {
        QString error;
        if (!wb::xlsx::SaveWorkbook(*book, path, &error))
            state.SkipWithError(error.toStdString().c_str());
    }
    state.counters["cells"] = kRows * kColumns;
    app.Quit();
}

BENCHMARK(SaveHundredThousandTextCells)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
