/*
 * Finds the numbers that follow reference marks in a text and merges them without repeats.
 * ItemNumbersFromText splits the text at a mark, MarkStartsReference judges the piece before it,
 * and ReferenceList reads the piece after it. ReferenceList may hold repeats; they are dropped
 * only in MergeInto.
 */
#include "app/tt/PointReferences.h"

#include "app/CrLf.h"
#include "app/VbText.h"
#include "app/tt/NumberLists.h"

namespace CommonMCAD {
namespace {

using NumberLists::NumberEntry;
using NumberLists::NumberList;

bool MarkStartsReference(const QString& sBefore)
{
    // The end of the text before the mark decides, so the "п." inside "тип." or "пп." starts no
    // reference.
    return sBefore.isEmpty() || sBefore.endsWith(u' ') || sBefore.endsWith(kCrLf);
}

void MergeInto(NumberList& target, const QList<int>& source)
{
    for (const int n : source) {
        if (n == 0)
            return;
        target.AddNew(n);
    }
}

// The numbers of the list that follows one occurrence of a mark.
NumberList ReferenceList(const QString& sList, const QString& sFirstDigits)
{
    NumberList list;
    const QStringList entries = sList.split(u',');
    // Only a list that begins with a bare number is read past that number.
    const bool bareFirst = Text::Trim(entries.first()) == sFirstDigits;
    for (const QString& sEntry : entries) {
        const NumberEntry entry = NumberLists::ReadNumberEntry(sEntry);
        if (entry.sDigits.isEmpty())
            continue;
        if (!Text::Trim(entry.sBefore).isEmpty())
            break;
        if (entry.number)
            list.Add(*entry.number);
        // "3-5" is no bare number, so only 3 is kept; "1, 3-5" begins with a bare 1 and gives 1,
        // 3, 4, 5.
        if (!bareFirst)
            break;
        if (entry.number && entry.rangeEnd && *entry.rangeEnd != *entry.number)
            list.WalkTo(*entry.number, *entry.rangeEnd);
        if (list.Full())
            break;
    }
    return list;
}

} // namespace

QList<int> ItemNumbersFromText(const QString& sText, const QStringList& marks)
{
    NumberList result;
    for (const QString& sMark : marks) {
        // A mark that does not occur ends the search for the later marks too, so their order
        // matters. "п." can stand before "пп." because a text with "пп." contains "п." as well.
        if (sMark.isEmpty() || !sText.contains(sMark))
            break;
        const QStringList pieces = sText.split(sMark);
        for (qsizetype i = 1; i < pieces.size() && !result.Full(); ++i) {
            if (!MarkStartsReference(pieces.at(i - 1)))
                continue;
            const NumberEntry first = NumberLists::ReadNumberEntry(pieces.at(i));
            // Gives up the remaining places of this mark only; the next mark still gets its turn.
            if (first.sDigits.isEmpty() || !Text::Trim(first.sBefore).isEmpty())
                break;
            const NumberList list = ReferenceList(pieces.at(i).mid(first.sBefore.size()), first.sDigits);
            MergeInto(result, list.Values());
        }
    }
    return result.Values();
}

void IntArrayMergeUnique(QList<int>& target, const QList<int>& source)
{
    // Repeats already in the target survive this step, but its zeros and anything past the size
    // limit are dropped.
    NumberList merged(target);
    MergeInto(merged, source);
    target = merged.Values();
}

} // namespace CommonMCAD
