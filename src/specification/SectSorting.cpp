/*
 * Orders the records of sections "2" to "7" in the global arrOccu in place. SortingOccuInToSect
 * counts the records of each code and turns the counts into consecutive index ranges, which is why
 * the array must already stand by section code. SortBlock gives a range its coarse order; in
 * grouped sections RunsOfEqualKey then cuts it into groups by GroupKey, and SortGroup orders each
 * group. The base execution's records are moved last within a section, since a later sort would
 * undo the move.
 */
#include "specification/SectSorting.h"

#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/VbText.h"
#include "app/clsFunc.h"
#include "database/clsHalvin.h"
#include "specification/OccuArray.h"
#include "specification/OccuSort.h"

namespace Spec {

namespace {

using IndexRange = std::pair<qsizetype, qsizetype>;
using KeyOf = std::function<QString(const QString& sNaim)>;

// The specification's own designations begin with the top drawing's
// designation up to its first point.
QString SpecPrefix(const OccuArray& arr)
{
    if (arr.isEmpty())
        return QString();
    const QString& sOboz = OccuAt(arr, 0).DrawOboz;
    const qsizetype nPoint = Text::InStr(sOboz, QStringLiteral("."));
    // The point itself belongs to the prefix: "AB.12" has its point at position 3 and gives "AB.".
    // A designation that has no point or begins with one gives no prefix.
    return nPoint >= 2 ? Text::Left(sOboz, nPoint) : QString();
}

// Moves the records that satisfy bAhead in front of the others, each kind
// keeping its order.
template <typename Pred>
void MoveAhead(OccuArray& arr, IndexRange r, const Pred& bAhead)
{
    // IndexRange includes its last index, hence the + 1 for the end iterator.
    std::stable_partition(arr.begin() + r.first, arr.begin() + r.second + 1,
                          [&](const std::shared_ptr<clsOccu>& p) { return bAhead(OccuOf(p)); });
}

// Runs of consecutive records of equal key (compared exactly).
std::vector<IndexRange> RunsOfEqualKey(const OccuArray& arr, IndexRange r, const KeyOf& keyOf)
{
    std::vector<IndexRange> runs;
    QString sPrev;
    auto keyOfRecord = Sort::KeyOfName(keyOf);
    for (qsizetype k = r.first; k <= r.second; ++k) {
        const QString sKey = keyOfRecord(OccuAt(arr, k));
        // The test for an empty list is needed because an empty first key would equal the initial
        // sPrev, and there would be no run to extend.
        if (runs.empty() || sKey != sPrev)
            runs.emplace_back(k, k);
        else
            runs.back().second = k;
        sPrev = sKey;
    }
    return runs;
}

QString ItemNameKey(const QString& sNaim)
{
    QString sSect;
    return oHalvin->NameFromNaim(sNaim, sSect);
}

QString DocumFromNaimKey(const QString& sNaim)
{
    QString s = sNaim, sSubtitle, sZagot;
    return Text::Trim(oHalvin->DocumFromNaim(s, sSubtitle, sZagot));
}

QString DocumByNaimKey(const QString& sNaim)
{
    QString s = sNaim, sZagot;
    return Text::Trim(oHalvin->DocumByNaim(s, arrStandards, sZagot));
}

QString StandardKey(const QString& sNaim)
{
    return oFunc->StandardWithNumber(sNaim, arrStandards);
}

bool Grouped(QChar cSect)
{
    return cSect == u'4' || (cSect == u'5' && cfgGroupPrch) || (cSect == u'6' && cfgGroupMate);
}

// What the section's keys are taken from, when it is missing.
QString MissingObject(QChar cSect)
{
    // The key functions use oHalvin and oFunc without a null check, so this has to run before a
    // section is sorted and grouped.
    const bool bNeedsHalvin = Grouped(cSect);
    const bool bNeedsFunc = cSect == u'4' || (cSect == u'5' && cfgGroupPrch && cfgPrchSortBy != u"0");
    if (bNeedsHalvin && !oHalvin)
        return QStringLiteral("Объект базы данных обозначений не создан");
    if (bNeedsFunc && !oFunc)
        return QStringLiteral("Служебный объект не создан");
    return QString();
}

void SortBlock(OccuArray& arr, QChar cSect, IndexRange r, const QString& sPrefix)
{
    const auto [lo, hi] = r;
    switch (cSect.unicode()) {
    case u'2':
    case u'3':
        Sort::SortByName(arr, lo, hi);
        if (!sPrefix.isEmpty() && cfgObozSortBy != u"0") {
            // A value other than "0" and "2" puts the lines without the prefix first. The move
            // keeps the name order just made inside both parts.
            const bool bPrefixedFirst = cfgObozSortBy == u"2";
            MoveAhead(arr, r, [&](const clsOccu& o) { return o.LineNew.startsWith(sPrefix) == bPrefixedFirst; });
        }
        break;
    case u'4': Sort::SortByStanName(arrStandards, arr, lo, hi); break;
    case u'5':
    case u'6':
        if (Grouped(cSect))
            Sort::SortByDocumName(arr, lo, hi);
        else
            Sort::SortByName(arr, lo, hi);
        break;
    default: Sort::SortByName(arr, lo, hi); break;
    }
}

void SortGroup(OccuArray& arr, QChar cSect, IndexRange g)
{
    const auto [lo, hi] = g;
    if (cSect == u'4') {
        Sort::SortByStanForSort(arrStandards, arr, lo, hi);
        // Runs consist of adjacent records, so the sort by standard must come first; within one
        // standard the names before it then decide.
        for (const auto& [r0, r1] : RunsOfEqualKey(arr, g, StandardKey))
            Sort::SortByNaimBeforeStan(arrStandards, arr, r0, r1);
    } else if (cSect == u'5' && cfgPrchSortBy != u"0") {
        Sort::SortByNaimBeforeDocum(arr, lo, hi);
    } else {
        Sort::SortByName(arr, lo, hi);
    }
}

// The key must fit the order SortBlock made, because RunsOfEqualKey would split a group whose
// records are not adjacent.
KeyOf GroupKey(QChar cSect)
{
    if (cSect == u'4')
        return ItemNameKey;
    return cSect == u'5' ? KeyOf(DocumFromNaimKey) : KeyOf(DocumByNaimKey);
}

} // namespace

void SortingOccuInToSect()
{
    OccuArray& arr = arrOccu;
    const QString sPrefix = SpecPrefix(arr);
    const QString sBaseIsp = arrVar.Value(VarIsp, 0);

    constexpr std::array<QChar, 6> kSects{u'2', u'3', u'4', u'5', u'6', u'7'};
    std::array<qsizetype, kSects.size()> counts{};
    for (qsizetype k = 1; k < arr.size(); ++k) {
        const QString sSect = OccuAt(arr, k).Sect();
        for (size_t i = 0; i < kSects.size(); ++i)
            if (sSect.size() == 1 && sSect[0] == kSects[i])
                ++counts[i];
    }

    qsizetype s = 1;
    for (size_t i = 0; i < kSects.size(); ++i) {
        const QChar cSect = kSects[i];
        const qsizetype k = counts[i];
        // Skipping leaves s where it is: an empty section has no width, and with cfgAutosorting
        // off the sections after this one are skipped too, so s is not used again.
        if (k == 0 || (cSect >= u'4' && !cfgAutosorting))
            continue;
        if (const QString sMissing = MissingObject(cSect); !sMissing.isEmpty()) {
            Commun::MsgPlain(QStringLiteral("SortingOccuInToSect: ") + sMissing);
            return;
        }
        // With three records of "2" and two of "3" the blocks are 1 to 3 and 4 to 5.
        const IndexRange block{s, s + k - 1};
        SortBlock(arr, cSect, block, sPrefix);

        // Grouped sections keep their groups whole, so the base execution
        // goes first inside each group.
        std::vector<IndexRange> parts{block};
        if (Grouped(cSect)) {
            parts = RunsOfEqualKey(arr, block, GroupKey(cSect));
            for (const IndexRange& g : parts)
                SortGroup(arr, cSect, g);
        }
        if (cfgExec552D)
            for (const IndexRange& p : parts)
                MoveAhead(arr, p, [&](const clsOccu& o) { return o.VarNumb == sBaseIsp; });
        s += k;
    }
}

} // namespace Spec
