#include "specification/OccuSort.h"

#include <array>
#include <set>
#include <vector>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/QuickSort.h"
#include "app/VbText.h"
#include "app/clsFunc.h"
#include "database/clsHalvin.h"

namespace Sort {

namespace {

// The range quicksort over records lo..hi. Each record's key is taken once:
// the keys depend on the record alone, so the order is the same as taking
// them at every comparison.
template <typename KeyOf>
void SortRange(OccuArray& arr, qsizetype lo, qsizetype hi, KeyOf keyOf, bool bPivotFirst = false)
{
    if (lo < 0 || hi >= arr.size() || lo >= hi)
        return;
    QStringList keys;
    keys.reserve(hi - lo + 1);
    for (qsizetype k = lo; k <= hi; ++k)
        keys.append(keyOf(OccuAt(arr, k)));
    QuickSort::RowsBy(
        lo, hi, [&](qsizetype r) -> const QString& { return keys[r - lo]; }, QuickSort::OrdinalLess,
        [&](qsizetype i, qsizetype j) {
            keys.swapItemsAt(i - lo, j - lo);
            arr.swapItemsAt(i, j);
        },
        bPivotFirst);
}

} // namespace

void SortByName(OccuArray& arr, qsizetype lo, qsizetype hi)
{
    SortRange(arr, lo, hi, OccuSpecName);
}

void SortByStanName(const QStringList& arrStd, OccuArray& arr, qsizetype lo, qsizetype hi)
{
    if (!oHalvin)
        return;
    SortRange(arr, lo, hi, KeyOfName([&](const QString& sNaim) { return oHalvin->AbbrStanPlusName(sNaim, arrStd); }));
}

void SortByDocumName(OccuArray& arr, qsizetype lo, qsizetype hi)
{
    if (!oHalvin)
        return;
    SortRange(arr, lo, hi, KeyOfName([](QString sNaim) {
                  QString sSubtitle, sZagot;
                  return Text::Trim(oHalvin->DocumFromNaim(sNaim, sSubtitle, sZagot));
              }));
}

void SortByNaimBeforeStan(const QStringList& arrStd, OccuArray& arr, qsizetype lo, qsizetype hi)
{
    if (!oFunc)
        return;
    SortRange(arr, lo, hi,
              KeyOfName([&](const QString& sNaim) { return oFunc->NaimBeforeStanForSort(sNaim, arrStd); }));
}

void SortByNaimBeforeDocum(OccuArray& arr, qsizetype lo, qsizetype hi)
{
    if (!oFunc)
        return;
    SortRange(arr, lo, hi, KeyOfName([](const QString& sNaim) { return oFunc->NaimBeforeDocumForSort(sNaim); }));
}

void SortByStanForSort(const QStringList& arrStd, OccuArray& arr, qsizetype lo, qsizetype hi)
{
    if (!oFunc)
        return;
    SortRange(arr, lo, hi, KeyOfName([&](const QString& sNaim) {
                  QString sStanWithNumb, sNameBeforeStan, sStanNumb;
                  return oFunc->StanForSort(sNaim, arrStd, sStanWithNumb, sNameBeforeStan, sStanNumb);
              }),
              true);
}

void SortByQualifierRange(OccuArray& arr, qsizetype lo, qsizetype hi)
{
    SortRange(arr, lo, hi, [](const clsOccu& r) { return r.QualifierForSort(); });
}

void SortBySections(OccuArray& arr)
{
    const qsizetype n = arr.size() - 1;
    if (n <= 0)
        return;
    // Places 0 to 9 for the section codes, 10 for any other code.
    constexpr int kOtherPlace = 10;
    std::vector<int> place(n + 1);
    std::array<qsizetype, kOtherPlace + 2> start{};
    for (qsizetype k = 1; k <= n; ++k) {
        const clsOccu& r = OccuAt(arr, k);
        const QString code = r.Sect();
        const bool bDigit = code.size() == 1 && code[0] >= u'0' && code[0] <= u'9';
        place[k] = bDigit ? code[0].unicode() - u'0' : kOtherPlace;
        if (place[k] == 8 || place[k] == kOtherPlace)
            Commun::MsgPlain(QStringLiteral("He определен раздел для ") + r.LineNew);
        ++start[place[k] + 1];
    }
    start[0] = 1;
    for (int p = 1; p <= kOtherPlace; ++p)
        start[p] += start[p - 1];
    OccuArray sorted(arr.size());
    sorted[0] = arr[0];
    for (qsizetype k = 1; k <= n; ++k)
        sorted[start[place[k]]++] = arr[k];
    arr = std::move(sorted);
}

void SortByQualifier(OccuArray& arr)
{
    const qsizetype n = arr.size() - 1;
    qsizetype first = 1;
    QString sName = n > 0 ? OccuSpecName(OccuAt(arr, 1)) : QString();
    for (qsizetype k = 2; k <= n + 1; ++k) {
        const QString sNext = k <= n ? OccuSpecName(OccuAt(arr, k)) : QString();
        if (k <= n && sNext == sName)
            continue;
        if (k - 1 > first)
            SortByQualifierRange(arr, first, k - 1);
        first = k;
        sName = sNext;
    }
}

void SortVariantsInSections(OccuArray& arr)
{
    const qsizetype n = arr.size() - 1;
    qsizetype i = 1;
    while (i <= n) {
        const clsOccu& ri = OccuAt(arr, i);
        const QString code = ri.Sect();
        if (code != u"4" && code != u"5") {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && OccuAt(arr, j + 1).Sect() == code && OccuAt(arr, j + 1).VarNumb == ri.VarNumb)
            ++j;
        if (j > i) {
            std::vector<std::pair<QString, std::shared_ptr<clsOccu>>> run;
            for (qsizetype k = i; k <= j; ++k)
                run.emplace_back(OccuAt(arr, k).RefDesChar(), arr[k]);
            // Letters ascending, records without one last.
            std::stable_sort(run.begin(), run.end(), [](const auto& a, const auto& b) {
                return !a.first.isEmpty() && (b.first.isEmpty() || QString::compare(a.first, b.first) < 0);
            });
            for (qsizetype k = i; k <= j; ++k)
                arr[k] = run[k - i].second;
        }
        i = j + 1;
    }
}

bool SortingByOccuNumber(OccuArray& arr)
{
    // Each place i takes, from the records after it, those numbered i in
    // turn: the last of them stays at i, the one at i goes to where the
    // first was, and each other goes to where the next was. Only the record
    // sent back can still be wanted at a later place, so the places of each
    // number are kept in a set.
    const qsizetype n = arr.size() - 1;
    if (n <= 0)
        return false;
    std::vector<qint32> number(n + 1);
    std::vector<std::set<qsizetype>> placesOf(n + 1);
    for (qsizetype k = 1; k <= n; ++k) {
        number[k] = OccuAt(arr, k).OccuNumber;
        if (number[k] >= 1 && number[k] <= n)
            placesOf[number[k]].insert(k);
    }
    for (qsizetype i = 1; i <= n; ++i) {
        const std::set<qsizetype>& places = placesOf[i];
        auto it = places.upper_bound(i);
        if (it == places.end())
            continue;
        std::vector<qsizetype> p(it, places.end());
        const qint32 nDisplaced = number[i];
        std::shared_ptr<clsOccu> displaced = arr[i];
        for (qsizetype k = p.size() - 1; k > 0; --k)
            std::swap(arr[p[k]], arr[p[k - 1]]);
        arr[i] = arr[p[0]];
        arr[p[0]] = displaced;
        // arr[p[k]] now holds what was at p[k - 1]; p[0] the displaced one.
        number[i] = qint32(i);
        number[p[0]] = nDisplaced;
        if (nDisplaced >= 1 && nDisplaced <= n) {
            placesOf[nDisplaced].erase(i);
            placesOf[nDisplaced].insert(p[0]);
        }
    }
    return true;
}

} // namespace Sort
