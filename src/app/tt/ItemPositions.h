#pragma once
#include <QString>
#include <QStringList>

namespace TTPoints {

// The BOM item positions a TT text refers to ("Поз. 3, 5-7", "поз.9",
// "ПОЗ. 2 и 4"), as decimal texts in the order written: the mark in any
// letter case, blanks and line breaks ignored, "и" read as a comma. A number
// written in a list may come twice; a range stops before a number already
// listed. At most 5001; one empty text when the text refers to none.
QStringList ItemPositionsFromText(const QString& sText);

} // namespace TTPoints
