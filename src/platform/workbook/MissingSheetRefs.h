#pragma once
#include <QStringList>

namespace wb {

class Workbook;

// The formula cells of a workbook that refer to a sheet it does not hold,
// as "Лист!A1" in the order of the sheets: saved so, every program shows
// an error value there.
QStringList FormulasOnMissingSheets(const Workbook& book);

} // namespace wb
