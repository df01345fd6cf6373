/*
 * Collects the numbers listed after each position mark in a text. ItemPositionsFromText brings the
 * text into one comma-separated form, splits it at the marks and hands each piece after the first
 * to ReadPositionList. The lists share one NumberList, so the size limit and the stop at a held
 * number apply across the whole text.
 */
#include "app/tt/ItemPositions.h"

#include "app/CrLf.h"
#include "app/VbText.h"
#include "app/tt/NumberLists.h"

namespace TTPoints {
namespace {

const QString kItemPositionMark = QStringLiteral("Поз.");

// The positions of the list after one mark: it ends at text after a number
// or before one.
void ReadPositionList(const QString& sList, NumberLists::NumberList& positions)
{
    QString tail;
    for (const QString& sEntry : sList.split(u',')) {
        // Checked one entry late, so the number before the stray text still counts: "3,5шт,7"
        // gives 3 and 5.
        if (!Text::Trim(tail).isEmpty())
            return;
        const NumberLists::NumberEntry entry = NumberLists::ReadNumberEntry(sEntry);
        tail = entry.sAfter;
        if (entry.sDigits.isEmpty())
            continue;
        if (!Text::Trim(entry.sBefore).isEmpty())
            return;
        if (!entry.number)
            continue;
        positions.Add(*entry.number);
        if (entry.rangeEnd && *entry.rangeEnd != *entry.number)
            positions.WalkTo(*entry.number, *entry.rangeEnd);
    }
}

} // namespace

QStringList ItemPositionsFromText(const QString& sText)
{
    // Removing the blanks also turns "5 - 7" into "5-7"; ReadNumberEntry takes a range only when a
    // digit directly follows the dash.
    const QString text = QString(sText).replace(kCrLf, QStringLiteral(" ")).remove(u' ').replace(u'и', u',');
    NumberLists::NumberList positions;
    const QStringList pieces = text.split(kItemPositionMark, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    for (qsizetype i = 1; i < pieces.size() && !positions.Full(); ++i)
        ReadPositionList(pieces.at(i), positions);
    if (positions.Values().isEmpty())
        return {QString()};
    QStringList numbers;
    numbers.reserve(positions.Values().size());
    for (const int n : positions.Values())
        numbers.append(QString::number(n));
    return numbers;
}

} // namespace TTPoints
