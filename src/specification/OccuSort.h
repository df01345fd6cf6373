#pragma once
#include <QHash>
#include <QStringList>
#include <QtGlobal>

#include "specification/OccuArray.h"

// The orders of the occurrence records behind the line order of a
// specification. The range sorts take records lo..hi and are the program's
// quicksort (app/QuickSort.h): keys compare by character code, the pivot is
// the middle record, records of equal key may change places. The sorts of
// the whole array never move element 0. A slot without a record counts as
// an empty record. The sorts marked "Needs" take their keys from the
// database or utility object made at start; without it the range stays as
// it is.
namespace Sort {

// A record's key from its name (OccuSpecName) alone, taken once for each
// name: the records of one item share their name, and the sorts keep their
// keys together only where the keys differ. A record without a name has
// its key taken every time.
template <typename NameKey>
auto KeyOfName(NameKey nameKey)
{
    return [nameKey, keys = QHash<QString, QString>()](const clsOccu& r) mutable {
        const QString sName = OccuSpecName(r);
        if (sName.isNull())
            return nameKey(sName);
        auto it = keys.constFind(sName);
        if (it == keys.cend())
            it = keys.insert(sName, nameKey(sName));
        return *it;
    };
}

// Keys from the record's name (OccuSpecName).
void SortByName(OccuArray& arr, qsizetype lo, qsizetype hi);
// The abbreviated standard followed by the name. Needs oHalvin.
void SortByStanName(const QStringList& arrStd, OccuArray& arr, qsizetype lo, qsizetype hi);
// The document named in the name. Needs oHalvin.
void SortByDocumName(OccuArray& arr, qsizetype lo, qsizetype hi);
// The name before its standard, numbers in number order. Needs oFunc.
void SortByNaimBeforeStan(const QStringList& arrStd, OccuArray& arr, qsizetype lo, qsizetype hi);
// The name before its document, numbers in number order. Needs oFunc.
void SortByNaimBeforeDocum(OccuArray& arr, qsizetype lo, qsizetype hi);
// The standard with its number; the pivot is record lo. Needs oFunc.
void SortByStanForSort(const QStringList& arrStd, OccuArray& arr, qsizetype lo, qsizetype hi);
// By QualifierForSort.
void SortByQualifierRange(OccuArray& arr, qsizetype lo, qsizetype hi);

// Sections in the order "0" ... "9", then records of any other code; the
// former order stays inside each. A code other than "0" to "7" or "9" is
// reported.
void SortBySections(OccuArray& arr);
// Each run of records with equal names by QualifierForSort.
void SortByQualifier(OccuArray& arr);
// Inside each run of one execution in sections "4" and "5": records with a
// designator letter first, by letter, then those without; otherwise in
// their former order.
void SortVariantsInSections(OccuArray& arr);
// Puts each record at the index its OccuNumber names (a later record of a
// repeated number wins the place); false for an array of element 0 alone.
bool SortingByOccuNumber(OccuArray& arr);

} // namespace Sort
