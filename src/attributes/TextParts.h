#pragma once
#include <QString>
#include <QStringList>

// Cutting attribute texts into parts.
namespace TextParts {

// Split at sSep into at most nParts; the last part keeps later separators.
QStringList SplitAtMost(const QString& sText, const QString& sSep, int nParts);

// The text before the first sSep when sSep stands at the second position or
// later; otherwise the whole text.
QString BeforeFirst(const QString& sText, const QString& sSep);

} // namespace TextParts
