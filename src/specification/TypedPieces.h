#pragma once
#include <QString>

namespace Spec {

// The count of pieces a typed answer gives: its first number without
// leading zeros («12 шт» 12, «шт 040» 40); empty when that number is no
// natural one: none, zero, negative or with a fraction («шт», «шт 000»,
// «-3», «2,5»). Every prompt for a piece count reads its answer here.
QString TypedPieces(const QString& sAnswer);

} // namespace Spec
