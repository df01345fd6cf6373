#pragma once
#include <QString>

#include "platform/workbook/Workbook.h"

namespace bench {

// The workbook the file benchmarks share: 100,000 text cells (10,000 rows x
// 10 columns) with fonts, alignment, borders and formats varying by column
// and by every fifth row.
constexpr int kRows = 10000;
constexpr int kColumns = 10;

QString CellText(int row, int column);
int FontSize(int column);
bool IsLeftAligned(int column);
bool IsTextFormatted(int column);
bool IsBoldRow(int row);

wb::WorkbookPtr MakeTextWorkbook(wb::Application& app);

} // namespace bench
