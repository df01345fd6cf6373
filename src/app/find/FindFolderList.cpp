#include "app/find/FindFolderList.h"

#include <set>
#include <vector>

#include "app/Oboz.h"
#include "app/VbText.h"

namespace FindFolder {

namespace {

// Designation classes of drawing names in capitals: four letters А to Я
// (Ё is not among them), a point, a six-digit class code, a point.
const QString kFolderAsse = QStringLiteral("[А-Я][А-Я][А-Я][А-Я].[012345689]#####.###*");
const QString kFolderCable = QStringLiteral("[А-Я][А-Я][А-Я][А-Я].6856##.###*");
const QString kFolderPart = QStringLiteral("[А-Я][А-Я][А-Я][А-Я].7[123456]####.###*");
const QString kFolderBoard = QStringLiteral("[А-Я][А-Я][А-Я][А-Я].[67][85][78][278]##*ПЛАТА*ПЕЧАТНАЯ*");

// Every "[" of the pattern closed by a "]" after it.
bool BracketsClosed(const QString& sPattern)
{
    for (qsizetype i = 0; i < sPattern.size(); ++i) {
        if (sPattern[i] != u'[')
            continue;
        qsizetype q = i + 1;
        if (q < sPattern.size() && sPattern[q] == u'!')
            ++q;
        q = sPattern.indexOf(u']', q);
        if (q < 0)
            return false;
        i = q;
    }
    return true;
}

} // namespace

bool KeptByClass(const QString& sName, const ClassBoxes& boxes)
{
    const QString sUpper = sName.toUpper();
    const bool bAsse = Text::Like(sUpper, kFolderAsse);
    const bool bCable = Text::Like(sUpper, kFolderCable);
    const bool bPart = Text::Like(sUpper, kFolderPart);
    const bool bBoard = Text::Like(sUpper, kFolderBoard);
    if (!boxes.bAsse && bAsse && !bCable)
        return false;
    if (!boxes.bWire && bCable)
        return false;
    if (!boxes.bParts && bPart && !bBoard)
        return false;
    if (!boxes.bPcb && bBoard)
        return false;
    return boxes.bOther || bAsse || bCable || bPart || bBoard;
}

// The scan compares each name with the one below it. Where the upper one
// has the smaller number it goes and the scan goes on below; where the
// lower one has, it goes and the scan starts again from the top. Pairs that
// stood unchanged since they were compared give the same answer again, so
// a new start goes straight to the first pair changed since (a pair above a
// removal waits for such a start) or to the first pair never compared.
QList<qsizetype> LastChangesKept(const QStringList& names)
{
    const qsizetype n = names.size();
    std::vector<qsizetype> next(size_t(n), 0);
    std::vector<qsizetype> prev(size_t(n), 0);
    for (qsizetype i = 0; i < n; ++i) {
        next[size_t(i)] = i + 1;
        prev[size_t(i)] = i - 1;
    }
    std::vector<bool> removed(size_t(n), false);
    std::set<qsizetype> changed;
    qsizetype frontier = 0;
    qsizetype scan = 0;
    const auto remove = [&](qsizetype i) {
        removed[size_t(i)] = true;
        changed.erase(i);
        const qsizetype before = prev[size_t(i)];
        const qsizetype after = next[size_t(i)];
        if (before >= 0)
            next[size_t(before)] = after;
        if (after < n)
            prev[size_t(after)] = before;
    };
    for (;;) {
        qsizetype upper = frontier;
        if (const auto it = changed.lower_bound(scan); it != changed.end() && *it < upper)
            upper = *it;
        if (upper >= n || next[size_t(upper)] >= n)
            break;
        changed.erase(upper);
        const qsizetype lower = next[size_t(upper)];
        int nUpper = 0;
        int nLower = 0;
        const bool bTogether = Commun::NamesCompareNumbered(names[upper], names[lower], nUpper, nLower);
        if (bTogether && nUpper < nLower) {
            if (prev[size_t(upper)] >= 0)
                changed.insert(prev[size_t(upper)]);
            if (upper == frontier)
                frontier = lower;
            remove(upper);
            scan = lower;
        } else if (bTogether && nLower < nUpper) {
            if (lower == frontier)
                frontier = next[size_t(lower)];
            remove(lower);
            if (upper != frontier)
                changed.insert(upper);
            scan = 0;
        } else {
            if (upper == frontier)
                frontier = lower;
            scan = lower;
        }
    }
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < n; ++i)
        if (!removed[size_t(i)])
            kept.append(i);
    return kept;
}

void FilterRows(QList<ListRow>& rows, bool bLastIzme, const ClassBoxes& boxes)
{
    QList<ListRow> filtered;
    filtered.reserve(rows.size());
    const auto keep = [&](ListRow& row) {
        if (KeptByClass(row.text, boxes))
            filtered.append(std::move(row));
    };
    if (bLastIzme) {
        QStringList names;
        names.reserve(rows.size());
        for (const ListRow& row : rows)
            names.append(row.text);
        for (const qsizetype i : LastChangesKept(names))
            keep(rows[i]);
    } else {
        for (ListRow& row : rows)
            keep(row);
    }
    rows = std::move(filtered);
}

std::optional<QString> NameMask(const QString& sMaskText)
{
    const QString sMask = Text::Trim(sMaskText);
    if (sMask.isEmpty())
        return QStringLiteral("*");
    const QString sPattern = u'*' + sMask.toUpper() + u'*';
    if (!BracketsClosed(sPattern))
        return std::nullopt;
    return sPattern;
}

QStringList ClipboardWords(const QString& sClipboard)
{
    if (sClipboard.isEmpty())
        return {};
    return sClipboard.split(u' ');
}

bool NamedOnClipboard(const QString& sName, const QStringList& words)
{
    for (const QString& word : words)
        if (sName.startsWith(word, Qt::CaseInsensitive))
            return true;
    return false;
}

QString CheckAllCaption(int nChecked, int nTotal)
{
    return QString::number(nChecked) + QStringLiteral(" / ") + QString::number(nTotal);
}

int CheckAllValue(int nChecked, int nTotal)
{
    if (nChecked == 0)
        return 0;
    return nChecked < nTotal ? 2 : 1;
}

QString CounterText(int nDone, int nChecked)
{
    return QString::number(nDone) + u'/' + QString::number(nChecked);
}

} // namespace FindFolder
