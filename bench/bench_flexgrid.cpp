// Filling the specification grid and the component list at their largest:
// 5,000 grid rows of 16 cells with text, alignment and colour, the rows past
// 33 inserted one by one as the fillings do; 5,000 list items with 10
// sub-items. Both run under a window-update lock on a shown window, as the
// windows fill them. Target: each under 0.3 s.
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include "app/widgets/WindowGuards.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ImageList.h"
#include "ui/widgets/ListView.h"

namespace {

constexpr int kRows = 5000;

void SetUpGrid(FlexGrid& grid)
{
    grid.SetCols(16);
    grid.SetRows(36);
    grid.SetFixedRows(6);
    grid.SetRowHeightMin(380);
    // One width for each of the 16 columns set above; the two counts must change together.
    const double widths[] = {340, 340, 440, 2300, 2470, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 1200};
    for (int c = 0; c < 16; ++c)
        grid.SetColWidth(c, widths[c]);
}

void BM_FlexGridFill(benchmark::State& state)
{
    QWidget window;
    auto* grid = new FlexGrid(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(grid);
    window.resize(1000, 700);
    SetUpGrid(*grid);
    window.show();
    const Qt::Alignment align[] = {Qt::AlignHCenter | Qt::AlignBottom, Qt::AlignLeft | Qt::AlignBottom};
    const QColor colours[] = {QColor(0, 0, 255), QColor(0, 0, 0), QColor(255, 0, 0)};
    for (auto _ : state) {
        // The lock lives for one iteration, so its release at the end of the body is timed with
        // the filling.
        WindowUpdateLock lock(&window);
        // Cutting back to the six fixed rows drops what the previous iteration inserted; the grid
        // then starts each time from 36 rows.
        grid->SetRows(6);
        grid->SetRows(36);
        for (int r = 6; r < kRows; ++r) {
            const QString sRow = QString::number(r);
            // Rows 6 to 33 are filled where they stand. From 34 on each row is inserted at r,
            // pushing the last two starting rows down, so the grid ends with 36 + 4,966 = 5,002
            // rows.
            if (r > 33)
                grid->AddItem(QStringLiteral("A4"), r);
            // Alignment and colour go to the current cell, so the row and column must be set
            // before them; SetTextMatrix is given its cell directly.
            grid->SetRow(r);
            for (int c = 0; c < 16; ++c) {
                grid->SetCol(c);
                grid->SetCellAlignment(align[c % 2]);
                grid->SetTextMatrix(r, c, sRow);
                // The colour depends on r + c, so neighbouring cells in a row or a column always
                // differ.
                grid->SetCellForeColor(colours[(r + c) % 3]);
            }
        }
        benchmark::DoNotOptimize(grid->Rows());
    }
}
BENCHMARK(BM_FlexGridFill)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListViewFill(benchmark::State& state)
{
    QWidget window;
    auto* list = new ListView(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(list);
    window.resize(1000, 700);
    ImageList icons;
    QPixmap deta(16, 16);
    deta.fill(Qt::blue);
    icons.Add(QStringLiteral("deta"), deta);
    list->SetSmallIcons(&icons);
    list->SetCheckboxes(true);
    // Eleven headers: column 0 for the item itself and 1 to 10 for its sub-items.
    for (int c = 0; c <= 10; ++c)
        list->AddColumnHeader(QString::number(c), QString::number(c), 1000);
    window.show();
    for (auto _ : state) {
        WindowUpdateLock lock(&window);
        // Without this each iteration would add another 5,000 items to those already listed.
        list->ClearItems();
        for (int i = 1; i <= kRows; ++i) {
            const QString sIndex = QString::number(i);
            ListItem* item = list->AddItem(QString(), QStringLiteral("deta"));
            item->SetTag(sIndex);
            item->SetToolTipText(sIndex);
            for (int s = 1; s <= 10; ++s)
                item->SetSubItem(s, sIndex);
            // Every third item stays unchecked: 1,666 of the 5,000.
            item->SetChecked(i % 3 != 0);
        }
        list->SetSelectedItem(list->Item(1));
        benchmark::DoNotOptimize(list->ItemCount());
    }
}
BENCHMARK(BM_ListViewFill)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
