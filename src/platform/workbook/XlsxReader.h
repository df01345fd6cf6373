#pragma once
#include <QString>

namespace wb {
class Workbook;
}

namespace wb::xlsx {

// Reads a workbook package into a fresh workbook. What the model does not
// hold is passed over; a file that is no package, or a part that cannot be
// read, gives false and the reason in `error`, in Russian for the user:
// "Книга «path» не прочитана: " and what is wrong.
bool LoadWorkbook(const QString& path, Workbook& into, QString* error);

} // namespace wb::xlsx
