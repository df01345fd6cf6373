#pragma once
#include <QList>
#include <QString>

#include "app/TreeRows.h"

// What the project window's reference correction and Toolbox copy work on,
// without the window: the nodes each handles and where a Toolbox part is
// copied to.
namespace ProjTree {

// A node a repair handles: its key, the file name it refers to, the file
// that holds the reference and the node's own file.
struct RepairNode {
    QString key;
    QString sFileName;
    QString ffnReferencing;
    QString ffnSource;
    bool operator==(const RepairNode&) const = default;
};

// The red nodes (files not found) below a parent, in the order given.
QList<RepairNode> CorrectionNodes(const QList<TreeRow>& nodes);
// The nodes that are not red and whose image names a Toolbox part, in the
// order given.
QList<RepairNode> ToolboxCopyNodes(const QList<TreeRow>& nodes);

// Where the Toolbox copy puts a part: the folder joined with the part's
// path below its "browser" folder (any case), the folders of it made. ""
// when the path does not hold "browser" exactly once, when the result would
// not lie inside the folder, or when a folder cannot be made.
QString ToolboxCopyPath(const QString& sFolder, const QString& ffnSource);
// Makes every missing folder of the path; the path with a closing
// separator, "" after reporting a folder that cannot be made ("MakePath:").
// The folders made before stay.
QString MakePath(const QString& sPath);

} // namespace ProjTree
