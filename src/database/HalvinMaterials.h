#pragma once
#include <QString>
#include <QStringList>

#include "app/Table2D.h"

class clsFunc;

// Materials and purchased items: the header lines of the material pick
// list and the order of standard items in a pick-list table t(column, row),
// the item text in column 2.
namespace HalvinMaterials {

QString FrequentMates();
QString InfrequentMates();
QString AssignedMates();
QString LastAllMates();
// The group of materials without one.
QString OtherMatesGroup();

// True when the item names one of the standards, letter case ignored.
bool IsStandardItem(const QString& sItem, const QStringList& arrStd);

// Orders the rows by standard and number, then each run of one standard and
// number by the name before the standard.
void SortByStan(const clsFunc& oFunc, Table2D& arrStan, const QStringList& arrStd);
// Quicksorts of rows l..h on one key, swapping columns 0..ub1; not stable.
void SortByStandard(const clsFunc& oFunc, Table2D& arrStan, const QStringList& arrStd, qsizetype ub1, qsizetype l,
                    qsizetype h);
void SortByNaimBeforeStandart(const clsFunc& oFunc, Table2D& arrStan, const QStringList& arrStd, qsizetype ub1,
                              qsizetype l, qsizetype h);

} // namespace HalvinMaterials
