#pragma once
#include <QString>

namespace wb {
class Workbook;
}

namespace wb::xlsx {

// Writes the workbook to `path` as a workbook package (a template when the
// name ends in .xltx). The file is replaced in one step; on failure it is
// left as it was and `error` says why.
bool SaveWorkbook(const Workbook& book, const QString& path, QString* error);

} // namespace wb::xlsx
