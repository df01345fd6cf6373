#pragma once
#include <QString>

#include "app/Table2D.h"

// Document types: weight classes and the weight order of the types table
// t(field, row) with the weight in field 11.
namespace HalvinDocTypes {

// Field of the types table that holds the weight.
constexpr qsizetype kWeightField = 11;

// A drawing's type: three characters sorting before "3".
bool IsCadWeight(const QString& w);
// A type of text documents and specifications: more than three characters
// sorting after "2", or anything sorting after "3".
bool IsSpecWeight(const QString& w);

// Quicksort of rows l..h on the weight, by character code. Not stable: rows
// of equal weight end where this exact procedure leaves them.
void SortTDocByWeight(Table2D& arrTDoc, qsizetype l, qsizetype h);

// The order number of the k-th type: at least three digits.
QString NumbText(qsizetype k);

} // namespace HalvinDocTypes
