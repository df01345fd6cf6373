#pragma once
#include <QHash>
#include <QString>

#include "app/ListRows.h"
#include "app/TreeRows.h"

// The project window's rules on the reference tree and the file list,
// without the window: keys back to paths, the list's order, the drawings a
// newer drawing makes superfluous, the counts of each kind and the sums of
// the layout. Sizes are twips.
namespace ProjTree {

// The full file name behind a tree or list key: a further occurrence's
// prefix of digits and "_" before an absolute path is dropped; any other
// key is the path itself.
QString NodeFullFileName(const QString& sKey);

// The path up to its last separator, without it; "" without one.
QString FolderOf(const QString& sPath);

// The rows again, in the ascending order of their "sort" column (case
// ignored, equal keys keep their order).
ListRows SortedBySortKey(const ListRows& lvItems);

// Marks with "del" every drawing that a later drawing of the same model, in
// a run of consecutive drawing rows, makes superfluous: by the dates (the
// later one newer by a minute at least) or, for the client whose drawings
// are numbered (bByNames), by the lower "(n)" of two related names. The
// tree node under the row's key takes the same image. Each at most once.
void MarkDeletableDrawings(ListRows& lvItems, TreeRows& tvTree, bool bByNames);

// The filter boxes a load counts into, in the order of their captions.
enum class KindBox { Draw, DrawBefore, Proj, Nodraw, Libr, Toolbox, Virt, Import, Other, Empty };

// Each row counted once by its exact icon key and, when red, as missing.
QHash<KindBox, qint64> CountKinds(const ListRows& lvItems);

// A box's caption: its tag, with " (n)" after it when n is above 0.
QString CaptionWithCount(const QString& sTag, qint64 nCount);

// The names of the ticked rows (their keys, the full paths, with bPaths)
// in the rows' order, one a line, CR LF between; "" for none ticked.
QString TickedText(const QList<ListRow>& rows, bool bPaths);

// Where list, splitter and tree stand in a row of the window.
struct SplitRow {
    double listWidth = 0;
    double treeLeft = 0;
    double treeWidth = 0;
    double splitterLeft = 0;
    bool operator==(const SplitRow&) const = default;
};

// The list keeps its share of the row when the window's interior changes.
SplitRow ResizedRow(double dInnerWidth, double dListLeft, double dListWidth, double dSplitterWidth, double dTreeWidth);
// The list takes the splitter's new place (3000 at least); the tree the rest
// of a window dWindowWidth wide outside.
SplitRow MovedSplitter(double dPosition, double dWindowWidth, double dListLeft, double dSplitterWidth);
// Where the dragged bar may stand: 3000 from either edge of the window.
double DragLimited(double dPosition, double dWindowWidth);

inline constexpr double kProjMinWidth = 17000;
inline constexpr double kProjMinHeight = 10000;
inline constexpr double kProjSplitMargin = 3000;

} // namespace ProjTree
