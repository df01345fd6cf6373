/*
 * Picks the tree nodes a repair handles and works out where the copy of a Toolbox part goes. Both
 * node lists come out of one filter and differ only in the test they hand it; no node can be in
 * both, as one wants red and the other excludes it. ToolboxCopyPath tests its target before it
 * calls MakePath, so a refused target leaves no folder behind.
 */
#include "app/project/ProjectRepairs.h"

#include <QDir>
#include <QRegularExpression>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/FileHelpers.h"
#include "app/PathHelpers.h"
#include "app/project/ProjectTreeRules.h"

namespace ProjTree {

namespace {

// A node without a parent key is skipped, since no file holds a reference to it. Keys pass through
// NodeFullFileName because those of further occurrences are not paths as they stand.
template <class Wanted>
QList<RepairNode> RepairNodes(const QList<TreeRow>& nodes, Wanted wanted)
{
    QList<RepairNode> found;
    for (const TreeRow& node : nodes)
        if (!node.parentKey.isEmpty() && wanted(node))
            found.append({node.key, node.text, NodeFullFileName(node.parentKey), NodeFullFileName(node.key)});
    return found;
}

} // namespace

QList<RepairNode> CorrectionNodes(const QList<TreeRow>& nodes)
{
    return RepairNodes(nodes, [](const TreeRow& node) { return node.color == RowColor::Red; });
}

QList<RepairNode> ToolboxCopyNodes(const QList<TreeRow>& nodes)
{
    return RepairNodes(nodes, [](const TreeRow& node) {
        return node.color != RowColor::Red && node.image.contains(QStringLiteral("toolbox"));
    });
}

QString ToolboxCopyPath(const QString& sFolder, const QString& ffnSource)
{
    static const QRegularExpression browser(QStringLiteral("browser"), QRegularExpression::CaseInsensitiveOption);
    // Exactly one match gives two pieces: "/lib/Browser/iso/bolt.sldprt" leaves "/iso/bolt.sldprt"
    // to join to the folder.
    const QStringList pieces = ffnSource.split(browser);
    if (pieces.size() != 2)
        return {};
    // A piece that climbs out of the folder gets no place in it.
    const QString sTarget = QDir::cleanPath(Commun::PathJoin(sFolder, pieces.at(1)));
    // Testing both directions leaves only a target strictly below the folder, not the folder
    // itself.
    if (sTarget.isEmpty() || !Commun::PathIsInFolder(sTarget, sFolder) || Commun::PathIsInFolder(sFolder, sTarget))
        return {};
    // Only the part's folder is made here; the file itself is left to the caller.
    if (MakePath(FolderOf(sTarget)).isEmpty())
        return {};
    return sTarget;
}

QString MakePath(const QString& sPath)
{
    QString sMade;
    const QStringList pieces = sPath.split(u'/');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // A leading empty piece stands for the root; later ones come from doubled or closing
        // separators, so "/a//b" gives "/a/b/".
        if (pieces.at(i).isEmpty()) {
            if (i == 0)
                sMade = QStringLiteral("/");
            continue;
        }
        sMade += pieces.at(i);
        // mkdir makes a single level, so the path grows from the top and each parent exists before
        // its child.
        if (!Commun::FolderExists(sMade) && !QDir().mkdir(sMade)) {
            Commun::MsgWarn(QStringLiteral("MakePath:") + kCrLf + kCrLf + QStringLiteral("Не удалось создать папку ")
                            + sMade);
            return {};
        }
        sMade += u'/';
    }
    return sMade;
}

} // namespace ProjTree
