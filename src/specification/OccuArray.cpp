/*
 * Holds the global list of occurrence records and the basic operations on it: reading that
 * tolerates empty slots, copying of values, grouping by name and swapping of adjoining blocks.
 * Apart from OccuCopy, which writes into the target record itself, the operations rearrange shared
 * pointers, so a record stays where it is in memory while its index changes. OccuArrayInit is also
 * hooked into the reset of the globals, which then replaces the whole array.
 */
#include "specification/OccuArray.h"

#include <QHash>

#include <algorithm>

#include "app/Globals.h"
#include "app/Oboz.h"

OccuArray arrOccu;

void OccuArrayInit()
{
    arrOccu = {std::make_shared<clsOccu>()};
}

namespace {
// The tests' reset of the globals brings the array back to its start.
[[maybe_unused]] const bool kOccuArrayResetHooked = (AddGlobalsReset(&OccuArrayInit), true);
} // namespace

const clsOccu& OccuAt(const OccuArray& arr, qsizetype k)
{
    return OccuOf(arr[k]);
}

const clsOccu& OccuOf(const std::shared_ptr<clsOccu>& slot)
{
    // One constant record serves all empty slots, and being static it outlives the call that
    // returns a reference to it.
    static const clsOccu kNoRecord;
    return slot ? *slot : kNoRecord;
}

QString OccuSpecName(const clsOccu& occu)
{
    return occu.SpecName();
}

namespace CommonMCAD {

namespace {

// Puts records nMiddle..nLast in front of nFirst..nMiddle - 1.
bool ExchangeBlocks(OccuArray& arr, qsizetype nFirst, qsizetype nMiddle, qsizetype nLast)
{
    // Neither block may be empty. nFirst may be 0 here, so keeping element 0 in place is up to the
    // caller.
    if (nFirst < 0 || nMiddle <= nFirst || nLast < nMiddle || nLast >= arr.size())
        return false;
    // The end is one past nLast: with 3, 5 and 6 the records at 5 and 6 land at 3 and 4, and the
    // former 3 and 4 at 5 and 6.
    std::rotate(arr.begin() + nFirst, arr.begin() + nMiddle, arr.begin() + nLast + 1);
    return true;
}

} // namespace

bool OccuCopy(OccuArray& arr, qsizetype nTarget, qsizetype nSource)
{
    if (nTarget < 0 || nSource < 0 || nTarget >= arr.size() || nSource >= arr.size() || !arr[nTarget] || !arr[nSource])
        return false;
    clsOccu& t = *arr[nTarget];
    const clsOccu& s = *arr[nSource];
    t.DrawPath = s.DrawPath;
    t.DrawSize = s.DrawSize;
    t.DrawOboz = s.DrawOboz;
    t.DrawPrim = s.DrawPrim;
    t.ObozNew = s.ObozNew;
    t.ObozOld = s.ObozOld;
    t.SnumNew = s.SnumNew;
    t.SnumOld = s.SnumOld;
    t.DescNew = s.DescNew;
    t.DescOld = s.DescOld;
    t.Material = s.Material;
    t.Pieces = s.Pieces;
    t.set_Quantity(s.Quantity());
    t.Mass = s.Mass;
    t.Density = s.Density;
    t.set_Lenght(s.Lenght());
    t.set_Width(s.Width());
    t.set_Height(s.Height());
    t.Area = s.Area;
    t.Volume = s.Volume;
    return true;
}

void OccuArrayReorder(OccuArray& arr)
{
    if (arr.size() <= 1)
        return;
    // Group 0 holds the records without a name.
    QList<OccuArray> groups{OccuArray()};
    QHash<QString, qsizetype> groupOfName{{QString(), 0}};
    OccuArray noRecord;
    for (qsizetype k = 1; k < arr.size(); ++k) {
        if (!arr[k]) {
            noRecord.append(arr[k]);
            continue;
        }
        const QString name = OccuSpecName(*arr[k]);
        auto it = groupOfName.constFind(name);
        if (it == groupOfName.cend()) {
            // The size before the append is the index the new group gets. The order of first
            // members lives in groups, as a QHash keeps none.
            it = groupOfName.insert(name, groups.size());
            groups.append(OccuArray());
        }
        groups[*it].append(arr[k]);
    }
    OccuArray result{arr[0]};
    result.reserve(arr.size());
    for (const OccuArray& group : groups)
        result.append(group);
    result.append(noRecord);
    arr = std::move(result);
}

bool OccuBlockMoveUp(OccuArray& arr, qsizetype nCount, qsizetype nFirstPrev, qsizetype nLastPrev, qsizetype nLastMoved)
{
    return nCount >= 1 && nLastMoved == nLastPrev + nCount
           && ExchangeBlocks(arr, nFirstPrev, nLastPrev + 1, nLastMoved);
}

bool OccuBlockMoveDown(OccuArray& arr, qsizetype nCount, qsizetype nFirstNext, qsizetype nLastNext,
                       qsizetype nFirstMoved)
{
    return nCount >= 1 && nFirstMoved + nCount == nFirstNext && ExchangeBlocks(arr, nFirstMoved, nFirstNext, nLastNext);
}

} // namespace CommonMCAD
