#pragma once
#include <QString>

// The service sheets of a project workbook: the register of the documents'
// attributes and the tree of their use.
namespace ServiceSheets {
inline const QString kSpisok = QStringLiteral("список");
inline const QString kDerevo = QStringLiteral("дерево");
} // namespace ServiceSheets
