// Saving the 100,000-text workbook, side by side with libxlsxwriter writing
// the same cells with the same formats.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#include <xlsxwriter.h>

#include "TextWorkbook.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlsxWriter.h"

namespace {

// The book is made once, before the timed loop, so each pass measures SaveWorkbook alone, with
// every pass writing to the same path.
void SaveHundredThousandTextCells(benchmark::State& state)
{
    wb::Application& app = wb::Application::Start();
    const wb::WorkbookPtr book = bench::MakeTextWorkbook(app);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.xlsx"));
    for (auto _ : state) {
        QString error;
        if (!wb::xlsx::SaveWorkbook(*book, path, &error))
            state.SkipWithError(error.toStdString().c_str());
    }
    state.counters["cells"] = bench::kRows * bench::kColumns;
    app.Quit();
}

void SaveSameCellsWithLibxlsxwriter(benchmark::State& state)
{
    // The UTF-8 texts are made before timing, so the loop pays for neither CellText nor the
    // conversion. They lie row by row, the order in which the writing loop reads them back.
    std::vector<std::string> texts;
    texts.reserve(bench::kRows * bench::kColumns);
    for (int r = 1; r <= bench::kRows; ++r)
        for (int c = 1; c <= bench::kColumns; ++c)
            texts.push_back(bench::CellText(r, c).toStdString());
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("lxw.xlsx")).toStdString();
    // workbook_close both writes the file and frees the workbook with its formats, so every pass
    // has to build the workbook anew, and filling the cells is part of the measured time.
    for (auto _ : state) {
        lxw_workbook* workbook = workbook_new(path.c_str());
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, nullptr);
        // One format per column, plain and bold.
        lxw_format* formats[bench::kColumns + 1][2];
        // Columns count from 1 here, hence the extra element in the array; formats[0] is left
        // unset and must not be read.
        for (int c = 1; c <= bench::kColumns; ++c)
            for (int bold = 0; bold < 2; ++bold) {
                lxw_format* f = workbook_add_format(workbook);
                format_set_font_size(f, bench::FontSize(c));
                format_set_align(f, bench::IsLeftAligned(c) ? LXW_ALIGN_LEFT : LXW_ALIGN_CENTER);
                format_set_border(f, LXW_BORDER_THIN);
                if (bench::IsTextFormatted(c))
                    format_set_num_format(f, "@");
                if (bold)
                    format_set_bold(f);
                formats[c][bold] = f;
            }
        // Index of the next text; it stays right only while the loops below run in the same order
        // as those that filled texts.
        size_t i = 0;
        // The bench helpers count rows and columns from 1, libxlsxwriter from 0: the text of row
        // 1, column 1 goes to cell (0, 0) and is texts[0].
        for (int r = 1; r <= bench::kRows; ++r)
            for (int c = 1; c <= bench::kColumns; ++c)
                worksheet_write_string(worksheet, lxw_row_t(r - 1), lxw_col_t(c - 1), texts[i++].c_str(),
                                       formats[c][bench::IsBoldRow(r) ? 1 : 0]);
        if (workbook_close(workbook) != LXW_NO_ERROR)
            state.SkipWithError("libxlsxwriter failed to save");
    }
    state.counters["cells"] = bench::kRows * bench::kColumns;
}

BENCHMARK(SaveHundredThousandTextCells)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SaveSameCellsWithLibxlsxwriter)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
