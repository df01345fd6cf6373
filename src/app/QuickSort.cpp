/*
 * Sorts table rows and integers in place through the shared quicksort templates, and splits notes
 * into plain runs and tags. The sorts leave their data untouched when the range does not fit.
 * NoteTextParts walks the note with a 1-based position and hands each tag opening to NoteTagPart,
 * which adds rows to the same table and advances that position; the table's last row is the open
 * part that collects plain characters.
 */
#include "app/QuickSort.h"

#include <QStringView>

#include "app/VbText.h"

namespace Sort {

namespace {

// The rows lie in the table and it has the key columns.
bool RowRange(const Table2D& t, qsizetype lo, qsizetype hi, qsizetype nKeyColumns)
{
    // A range with lo above hi can pass, as 0 and -1 do for an empty table; the quicksort then
    // returns at once.
    return lo >= 0 && hi < t.RowCount() && t.FieldCount() >= nKeyColumns;
}

} // namespace

void SortRowsBy2Cols(Table2D& t, qsizetype lo, qsizetype hi)
{
    if (!RowRange(t, lo, hi, 2))
        return;
    // The columns are joined without a separator, so "ab" + "c" and "a" + "bc" are equal keys.
    QuickSort::Rows(
        lo, hi, [&](qsizetype r) { return t(1, r) + t(0, r); }, [&](qsizetype i, qsizetype j) { t.SwapRows(i, j); });
}

void SortRowsByFirstCol(Table2D& t, qsizetype lo, qsizetype hi)
{
    if (!RowRange(t, lo, hi, 1))
        return;
    // The key may be a reference because the quicksort copies its pivot, which row swaps then
    // cannot alter.
    QuickSort::RowsBy(
        lo, hi, [&](qsizetype r) -> const QString& { return t(0, r); },
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; },
        [&](qsizetype i, qsizetype j) { t.SwapRows(i, j); });
}

void QuickSortInt(QList<int>& arr, qsizetype lo, qsizetype hi)
{
    if (lo < 0 || hi >= arr.size())
        return;
    QuickSort::RowsBy(
        lo, hi, [&](qsizetype i) { return arr[i]; }, [](int a, int b) { return a < b; },
        [&](qsizetype i, qsizetype j) { arr.swapItemsAt(i, j); });
}

qsizetype NoteTagPart(Table2D& parts, const QString& sNote, qsizetype& nPos, qsizetype nSkip, QChar cTerminator,
                      const QString& sMarker)
{
    qsizetype open = parts.RowCount() - 1;
    // NoteTextParts passes the opening's length plus 1, so for "<MOD x>" at position 1 the search
    // begins at 6 and finds 7. A terminator directly behind the opening is not taken.
    const qsizetype t = Text::InStr(sNote, QString(cTerminator), nPos + nSkip);
    if (t == 0)
        return open;
    // An open part that is still empty, as at the note's start or right after a tag, is reused for
    // the tag.
    if (!parts(NotePartText, open).isEmpty() || !parts(NotePartShown, open).isEmpty()) {
        parts.AppendRow();
        ++open;
    }
    parts(NotePartText, open) = Text::Mid(sNote, nPos, t - nPos + 1);
    parts(NotePartShown, open) = sMarker;
    parts.AppendRow();
    // Left on the terminator, because the caller's loop steps past it.
    nPos = t;
    return open + 1;
}

Table2D NoteTextParts(const QString& sNote)
{
    struct Opening {
        QString text;
        QChar terminator;
        QString marker;
    };
    // No opening is the beginning of another, so the first match settles the kind. Letter case
    // counts.
    static const Opening kOpenings[] = {
        {QStringLiteral("<OBJECT"), u'>', QStringLiteral("«OBJ»")},
        {QStringLiteral("<MOD"), u'>', QStringLiteral("«MOD»")},
        {QStringLiteral("<FONT"), u'>', QStringLiteral("«FON»")},
        {QStringLiteral("$PRP:\""), u'"', QStringLiteral("«PRP»")},
    };

    Table2D parts(NotePartFieldCount, 1);
    const qsizetype nEnd = sNote.size();
    for (qsizetype p = 1; p <= nEnd; ++p) {
        bool bTag = false;
        for (const Opening& o : kOpenings) {
            if (!QStringView(sNote).sliced(p - 1).startsWith(o.text))
                continue;
            const qsizetype nOpening = p;
            NoteTagPart(parts, sNote, p, o.text.size() + 1, o.terminator, o.marker);
            // A moved position is the sign that the tag was closed.
            bTag = p != nOpening;
            break;
        }
        // An opening without its terminator is plain text.
        if (!bTag) {
            const qsizetype open = parts.RowCount() - 1;
            parts(NotePartText, open) += sNote[p - 1];
            parts(NotePartShown, open) += sNote[p - 1];
        }
    }
    const qsizetype last = parts.RowCount() - 1;
    // A note ending in a tag leaves an empty open part, dropped here; an empty note keeps its
    // single empty row. "A<MOD x>B" gives three parts, shown as "A", "«MOD»" and "B".
    if (last > 0 && parts(NotePartText, last).isEmpty() && parts(NotePartShown, last).isEmpty())
        parts.Resize(NotePartFieldCount, last);
    return parts;
}

} // namespace Sort
