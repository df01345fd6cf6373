/*
 * Takes list entries apart and keeps their numbers in a bounded list. ReadNumberEntry yields a
 * number and perhaps a range end, which callers pass on to Add and WalkTo. NumberList holds its
 * values twice, in order and as a set for quick lookups; Add is the one place that writes both, so
 * the limit and the ban on 0 hold for every way in.
 */
#include "app/tt/NumberLists.h"

#include <limits>

#include "app/VbText.h"
#include "app/clsFunc.h"

namespace NumberLists {
namespace {

std::optional<int> Int32Of(const QString& sDigits)
{
    bool ok = false;
    const qlonglong n = sDigits.toLongLong(&ok);
    if (!ok || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

QString FirstNumber(const QString& sText, QString& sBefore, QString& sAfter)
{
    static const clsFunc kEntryReader;
    return kEntryReader.ExtractNaturalNumber(sText, sBefore, sAfter);
}

} // namespace

NumberList::NumberList(const QList<int>& values)
{
    for (const int n : values)
        Add(n);
}

void NumberList::Add(int n)
{
    if (n == 0 || Full())
        return;
    m_values.append(n);
    m_held.insert(n);
}

void NumberList::AddNew(int n)
{
    if (!Contains(n))
        Add(n);
}

void NumberList::WalkTo(int n, int nEnd)
{
    const int step = nEnd > n ? 1 : -1;
    // From 5 to 8 this adds 6, 7 and 8, from 10 to 8 it adds 9 and 8; a huge range ends once the
    // list is full.
    for (int value = n; value != nEnd && !Full();) {
        value += step;
        if (Contains(value))
            return;
        Add(value);
    }
}

NumberEntry ReadNumberEntry(const QString& sText)
{
    NumberEntry entry;
    entry.sDigits = FirstNumber(sText, entry.sBefore, entry.sAfter);
    if (entry.sDigits.isEmpty())
        return entry;
    entry.number = Int32Of(entry.sDigits);
    const QString tail = Text::Trim(entry.sAfter);
    qsizetype markLength = 0;
    if (Text::Like(tail, QStringLiteral("...#*")))
        markLength = 3;
    else if (Text::Like(tail, QStringLiteral("[-–—]#*")))
        markLength = 1;
    if (markLength > 0) {
        QString sBeforeEnd;
        entry.rangeEnd = Int32Of(FirstNumber(tail.mid(markLength), sBeforeEnd, entry.sAfter));
    }
    return entry;
}

} // namespace NumberLists
