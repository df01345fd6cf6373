#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The TT points that annotation texts refer to ("п. 3", "пп. 1, 3...5, 7-9").
namespace CommonMCAD {

// The point numbers the text refers to after the marks, worked through in
// their order ("п.", then "пп."; letter case counts), each number once, in
// the order found. A mark counts at the text's start or after a blank or a
// line break; a list is read further only when it begins with a bare number
// ("п. 3-5" gives 3). At most 5001 numbers; a number beyond 32 bits is
// dropped.
QList<int> ItemNumbersFromText(const QString& sText, const QStringList& marks);

// Appends to the target each number of the source it does not hold yet, up
// to 5001 numbers; the source ends at its first 0.
void IntArrayMergeUnique(QList<int>& target, const QList<int>& source);

} // namespace CommonMCAD
