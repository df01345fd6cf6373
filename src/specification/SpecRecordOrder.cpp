#include "specification/SpecRecordOrder.h"

#include <QHash>

#include <algorithm>
#include <utility>

#include "app/Globals.h"
#include "app/SpecTextHelpers.h"
#include "specification/OccuArray.h"
#include "specification/OccuSort.h"
#include "specification/SectSorting.h"
#include "specification/SpecLine.h"

namespace {

void ClearLostWiringDocuments(OccuArray& arr, const Table2D& arrDoku)
{
    for (qsizetype i = 1; i < arr.size(); ++i) {
        clsOccu* r = arr[i].get();
        if (r && r->ForWiring() && CommunQuorelKelumTovrin::SpecRowFind(arrDoku, r->VarNumb, r->ObozForWiring) == -1)
            r->ObozForWiring.clear();
    }
}

// A marked record climbs over the unmarked ones of its section above it,
// never above index 1, and stops at another marked record. So within each
// run of one section, cut by the marked records left out of the table (they
// never move), the marked records go first, each kind keeping its order:
// one partition per run instead of a climb per record.
void AdaptedAssembliesFirst(OccuArray& arr)
{
    const auto fixed = [&arr](qsizetype k) {
        const clsOccu& r = OccuAt(arr, k);
        return r.ThisAdaptedAsse == 1 && !r.IncludedInBOM();
    };
    qsizetype first = 1;
    while (first < arr.size()) {
        const QString sSect = OccuAt(arr, first).Sect();
        qsizetype end = first;
        while (end < arr.size() && !fixed(end) && OccuAt(arr, end).Sect() == sSect)
            ++end;
        std::stable_partition(arr.begin() + first, arr.begin() + end,
                              [](const std::shared_ptr<clsOccu>& p) { return p && p->ThisAdaptedAsse == 1; });
        first = end == first ? end + 1 : end;
    }
}

// Ordinary, wiring, excluded; returns the index of the first wiring record
// (one past the ordinary ones) and whether there is any.
std::pair<qsizetype, bool> WiringAndExcludedLast(OccuArray& arr)
{
    OccuArray sorted;
    sorted.reserve(arr.size());
    sorted.append(arr[0]);
    for (int pass = 0; pass < 3; ++pass)
        for (qsizetype i = 1; i < arr.size(); ++i) {
            const clsOccu& r = OccuAt(arr, i);
            const int group = !r.IncludedInBOM() ? 2 : r.ForWiring() ? 1 : 0;
            if (group == pass)
                sorted.append(arr[i]);
        }
    qsizetype firstWiring = 1;
    while (firstWiring < sorted.size() && OccuAt(sorted, firstWiring).IncludedInBOM()
           && !OccuAt(sorted, firstWiring).ForWiring())
        ++firstWiring;
    const bool bAny = firstWiring < sorted.size() && OccuAt(sorted, firstWiring).IncludedInBOM();
    arr = std::move(sorted);
    return {firstWiring, bAny};
}

QString NameOf(const clsOccu& r)
{
    QString sCode;
    QString sPrim;
    QString sZagot;
    return Spec::NaimFromLine(r.LineNew, sCode, sPrim, sZagot);
}

// Each ordinary record takes the index of the last wiring record of its
// execution and name, each wiring record that of the last such ordinary
// record; keyed, so that the pairing stays linear.
void PairWithWiring(OccuArray& arr, qsizetype firstWiring)
{
    for (const auto& p : arr)
        if (p)
            p->SeeItemIndex = 0;
    const auto keyOf = [&arr](qsizetype i) {
        const clsOccu& r = OccuAt(arr, i);
        return r.VarNumb + QChar(u'\x1f') + NameOf(r);
    };
    QStringList keys(arr.size());
    QHash<QString, qsizetype> lastWiring;
    QHash<QString, qsizetype> lastOrdinary;
    for (qsizetype i = 1; i < arr.size(); ++i) {
        const bool bWiring = i >= firstWiring && OccuAt(arr, i).ForWiring();
        if (i >= firstWiring && !bWiring)
            continue;
        keys[i] = keyOf(i);
        (bWiring ? lastWiring : lastOrdinary).insert(keys[i], i);
    }
    for (qsizetype i = 1; i < arr.size(); ++i) {
        if (!arr[i] || keys[i].isNull())
            continue;
        const QHash<QString, qsizetype>& partners = i < firstWiring ? lastWiring : lastOrdinary;
        if (const auto it = partners.constFind(keys[i]); it != partners.cend())
            arr[i]->SeeItemIndex = qint32(*it);
    }
}

} // namespace

namespace Spec {

void OrderRecords(const Table2D& arrDoku, bool bSort, const QString& sNaimForSel)
{
    ClearLostWiringDocuments(arrOccu, arrDoku);
    Sort::SortBySections(arrOccu);
    if (bSort && (sNaimForSel.isEmpty() || cfgAutosorting))
        SortingOccuInToSect();
    CommonMCAD::OccuArrayReorder(arrOccu);
    Sort::SortByQualifier(arrOccu);
    AdaptedAssembliesFirst(arrOccu);
    const auto [firstWiring, bAnyWiring] = WiringAndExcludedLast(arrOccu);
    if (bAnyWiring)
        PairWithWiring(arrOccu, firstWiring);
    Sort::SortVariantsInSections(arrOccu);
}

} // namespace Spec
