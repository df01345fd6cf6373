/*
 * Holds the project window's rules as functions on rows and numbers, with no window behind them.
 * MarkDeletableDrawings compares only neighbouring rows, so its result depends on the order the
 * list is in when it is called. The "del" it appends to an icon is part of the keys CountKinds
 * looks up, so a marked drawing still counts in its box. The layout functions share the 3000
 * margin and leave it to the caller to move anything.
 */
#include "app/project/ProjectTreeRules.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

#include "app/CrLf.h"
#include "app/Oboz.h"

namespace ProjTree {

QString NodeFullFileName(const QString& sKey)
{
    // Only "<digits>_" before an absolute path is a further occurrence's
    // prefix; an underscore inside a folder name stays.
    static const QRegularExpression prefix(QStringLiteral("^[0-9]+_(?=/|[A-Za-z]:)"));
    // The lookahead checks for an absolute path without consuming it: "12_/p/a.sldprt" gives
    // "/p/a.sldprt", while "12_a/b" stays whole.
    const QRegularExpressionMatch m = prefix.match(sKey);
    return m.hasMatch() ? sKey.mid(m.capturedLength()) : sKey;
}

QString FolderOf(const QString& sPath)
{
    // A missing separator counts as -1, so the larger index is the rightmost one of either kind. A
    // file directly under "/" gives "" too.
    const qsizetype i = std::max(sPath.lastIndexOf(QLatin1Char('/')), sPath.lastIndexOf(QLatin1Char('\\')));
    return i < 0 ? QString() : sPath.left(i);
}

ListRows SortedBySortKey(const ListRows& lvItems)
{
    QList<ListRow> rows = lvItems.Rows();
    QList<QString> keys;
    keys.reserve(rows.size());
    // Indexes are sorted instead of rows, so each sort text is read once and not at every
    // comparison.
    QList<qsizetype> order(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        keys.append(lvItems.Text(rows.at(i), QStringLiteral("sort")));
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return keys.at(a).compare(keys.at(b), Qt::CaseInsensitive) < 0;
    });
    // The new list starts with the source's columns, so that texts are still found by column name.
    ListRows sorted(lvItems.Columns());
    for (qsizetype i : order)
        sorted.Add(rows.at(i));
    return sorted;
}

namespace {

bool IsDrawingRow(const ListRow& row)
{
    return row.smallIcon.contains(QStringLiteral("slddrw"), Qt::CaseInsensitive);
}

QDateTime RowMinute(const ListRows& lvItems, const ListRow& row)
{
    // A text in any other form gives an invalid time, which SuperfluousOfPair takes as no answer.
    return QDateTime::fromString(lvItems.Text(row, QStringLiteral("date")), QStringLiteral("dd.MM.yyyy HH:mm"));
}

// The row of the pair that may go, -1 for neither.
int SuperfluousOfPair(const ListRows& lvItems, const ListRow& earlier, const ListRow& later, bool bByNames)
{
    if (bByNames) {
        int n1 = 0;
        int n2 = 0;
        // Unrelated names or equal numbers do not tell which drawing is older, so neither goes.
        if (!Commun::NamesCompareNumbered(earlier.text, later.text, n1, n2) || n1 == n2)
            return -1;
        // The result is an offset within the pair. By names either row can go; by dates only the
        // earlier one.
        return n1 < n2 ? 0 : 1;
    }
    const QDateTime t1 = RowMinute(lvItems, earlier);
    const QDateTime t2 = RowMinute(lvItems, later);
    if (!t1.isValid() || !t2.isValid())
        return -1;
    // 10:00 followed by 10:01 gives 1 and the earlier row goes; equal times or a later row with an
    // older date give 0 or less, and both stay.
    return t1.secsTo(t2) / 60 > 0 ? 0 : -1;
}

} // namespace

void MarkDeletableDrawings(ListRows& lvItems, TreeRows& tvTree, bool bByNames)
{
    const QList<ListRow>& rows = lvItems.Rows();
    // A row in the middle of a run belongs to two pairs and can be chosen in both. Collecting
    // flags first appends "del" to it once, and no comparison sees a changed icon. The rows should
    // come in unmarked, as the suffix is added to whatever icon is there.
    QList<bool> marked(rows.size(), false);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const ListRow& earlier = rows.at(i - 1);
        const ListRow& later = rows.at(i);
        if (!IsDrawingRow(earlier) || !IsDrawingRow(later) || earlier.tag.compare(later.tag, Qt::CaseInsensitive) != 0)
            continue;
        const int which = SuperfluousOfPair(lvItems, earlier, later, bByNames);
        if (which >= 0)
            marked[i - 1 + which] = true;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!marked.at(i))
            continue;
        // The key comes from the list itself, so a row is expected here; the tree may lack the key
        // and is checked.
        ListRow* row = lvItems.Find(rows.at(i).key);
        row->smallIcon += QStringLiteral("del");
        if (TreeRow* node = tvTree.Find(row->key))
            node->image = row->smallIcon;
    }
}

QHash<KindBox, qint64> CountKinds(const ListRows& lvItems)
{
    // clang-format off
    static const QHash<QString, KindBox> boxOfKey{
        {QStringLiteral("sldasm"), KindBox::Proj},             {QStringLiteral("sldprt"), KindBox::Proj},
        {QStringLiteral("sldasmnodraw"), KindBox::Nodraw},     {QStringLiteral("sldprtnodraw"), KindBox::Nodraw},
        {QStringLiteral("sldasmlibr"), KindBox::Libr},         {QStringLiteral("sldprtlibr"), KindBox::Libr},
        {QStringLiteral("sldprttoolbox"), KindBox::Toolbox},
        {QStringLiteral("sldasmvirt"), KindBox::Virt},         {QStringLiteral("sldprtvirt"), KindBox::Virt},
        {QStringLiteral("sldasmimport"), KindBox::Import},     {QStringLiteral("sldprtimport"), KindBox::Import},
        {QStringLiteral("sldasmother"), KindBox::Other},       {QStringLiteral("sldprtother"), KindBox::Other},
        {QStringLiteral("slddrw"), KindBox::Draw},             {QStringLiteral("slddrwdel"), KindBox::Draw},
        {QStringLiteral("slddrwbefore"), KindBox::DrawBefore}, {QStringLiteral("slddrwbeforedel"), KindBox::DrawBefore},
    };
    // clang-format on
    QHash<KindBox, qint64> counts;
    // A red row with a known icon counts twice, in Empty and in its kind, so the boxes can add up
    // to more than the rows. An icon outside the table counts in no kind, and the lookup minds
    // case.
    for (const ListRow& row : lvItems.Rows()) {
        if (row.color == RowColor::Red)
            ++counts[KindBox::Empty];
        const auto it = boxOfKey.constFind(row.smallIcon);
        if (it != boxOfKey.cend())
            ++counts[*it];
    }
    return counts;
}

QString CaptionWithCount(const QString& sTag, qint64 nCount)
{
    return nCount > 0 ? sTag + QStringLiteral(" (") + QString::number(nCount) + QLatin1Char(')') : sTag;
}

QString TickedText(const QList<ListRow>& rows, bool bPaths)
{
    QStringList lines;
    for (const ListRow& row : rows)
        if (row.checked)
            lines.append(bPaths ? row.key : row.text);
    return lines.join(kCrLf);
}

SplitRow ResizedRow(double dInnerWidth, double dListLeft, double dListWidth, double dSplitterWidth, double dTreeWidth)
{
    SplitRow row;
    // The left margin is counted on both sides. With margins and splitter of 100, a list of 3000
    // and a tree of 6700 the row is 10000; at an inner width of 20000 the list becomes 6000 and
    // the tree 13700, starting at 6200.
    const double dRow = 2 * dListLeft + dListWidth + dSplitterWidth + dTreeWidth;
    row.listWidth = dRow > 0 ? dInnerWidth * dListWidth / dRow : dListWidth;
    row.splitterLeft = dListLeft + row.listWidth;
    row.treeLeft = row.splitterLeft + dSplitterWidth;
    row.treeWidth = dInnerWidth - 2 * dListLeft - row.listWidth - dSplitterWidth;
    return row;
}

SplitRow MovedSplitter(double dPosition, double dWindowWidth, double dListLeft, double dSplitterWidth)
{
    SplitRow row;
    // A position of 2000 still gives a list of 3000, and the tree's place follows from that
    // limited width.
    row.listWidth = std::max(dPosition, kProjSplitMargin);
    row.splitterLeft = row.listWidth;
    row.treeLeft = dListLeft + row.listWidth + dSplitterWidth;
    // Four margins come off the outer width here, where ResizedRow takes two off the inner one.
    row.treeWidth = dWindowWidth - 4 * dListLeft - row.listWidth - dSplitterWidth;
    return row;
}

double DragLimited(double dPosition, double dWindowWidth)
{
    if (dPosition < kProjSplitMargin)
        return kProjSplitMargin;
    // In a window 17000 wide a position of 15000 becomes 14000.
    return std::min(dPosition, dWindowWidth - kProjSplitMargin);
}

} // namespace ProjTree
