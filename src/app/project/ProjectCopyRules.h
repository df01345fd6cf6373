#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "app/Table2D.h"

// The copy of a project under new designations, without the window: which
// files take part, their designation bases, and the new name and folder of
// each under the target folder. Folders are written with a closing
// separator, as the file list's "path" column holds them.
namespace ProjCopy {

// What the copy reads of a file list's row.
struct CopyItem {
    QString text;
    QString path;
    QString icon;
};

// Fields of a table of designation bases (Bases), as
// clsHalvin::GetNewOboz and ReserveNewOboz fill and read it too.
enum ObozField : qsizetype {
    ObozBase = 0, // designation base
    ObozNew,      // its new designation; empty while it has none
    ObozFieldCount
};

// The new name and folder of a row; empty where it gets none.
struct CopyNames {
    QString newFile;
    QString newPath;
};

// A row takes part unless it is a superfluous drawing ("slddrwdel") or its
// folder lies outside the project folder (given without a closing separator).
bool TakesPart(const CopyItem& item, const QString& sProjDir);
// The designation bases of the rows that take part (the first 15 characters
// of a name of the form "[А-Я][А-Я][А-Я][А-Я].######.###*"), each once, in
// the rows' order: field 0 of a table of two fields; none when no name has
// the form.
Table2D Bases(const QList<CopyItem>& items, const QString& sProjDir);
// The rows' bases found once, so that the new names and folders of all
// rows, or of the rows of one base, take one pass: a row's name gives the
// first base (in the order of a table of Bases) its name holds, its folder
// below the project folder the first base that folder holds. The table's
// new designations (field 1) are read when the names are asked for.
class CopyPlan {
public:
    CopyPlan(const QList<CopyItem>& items, const QString& sProjDir, const Table2D& arrOboz);

    // Each row's new name and folder from the table the plan was made of,
    // with its new designations as they are now: the first base its name
    // holds replaces every occurrence in the name; the first base its
    // folder holds gives the target folder followed by that folder with the
    // base replaced. A base without a new designation gives nothing.
    QList<CopyNames> NewNames(const QString& sTarget, const Table2D& arrOboz) const;
    // The new folders, each once, of the rows whose folder holds base nRow
    // first, when sNewOboz is its new designation.
    QStringList NewFoldersOf(const QString& sTarget, qsizetype nRow, const QString& sNewOboz) const;

private:
    struct Row {
        QString text;
        QString below;           // the folder below the project folder
        qsizetype fileBase = -1; // -1: none, or the row takes no part
        qsizetype folderBase = -1;
    };
    QList<Row> m_rows;
    QStringList m_bases;
    // By base, the rows whose folder holds it first, in the rows' order.
    QList<QList<qsizetype>> m_folderRows;
};
// The name new folders give a designation: what the first level holding it
// has besides it, trimmed; empty when none has more.
QString NameInFolders(const QStringList& folders, const QString& sOboz);
// The folders to create for a new folder, from the first level below the
// target down to the new folder itself; none for a folder outside the
// target or with a "." or ".." level.
QStringList FolderLevels(const QString& sNewPath, const QString& sTarget);
// The folder without closing separators (a root stays "/").
QString WithoutClosingSeparator(const QString& sFolder);

// What a copy did and did not do, for the user. Folders are written below
// the target folder.
struct CopyReport {
    QStringList made;
    QStringList existed;
    // Each with its reason.
    QStringList notMade;
    // Each designation with its name.
    QStringList reserved;
    // The new designations shown that nothing was made under.
    QStringList unreserved;
    // Codes with every number taken.
    QStringList fullCodes;
    // The register of designations could not be read or written, so that
    // no designation was given and nothing made under one: that is told
    // instead of the designations not given.
    bool bRegisterFailed = false;
    // What was given and made stands, but the register could not be read
    // again for the designations of the rest: that is told with it.
    bool bRereadFailed = false;
};
// What the copy says instead of copying when its target is no folder: that
// none is given, or the target named as missing (or a file); empty for a
// folder.
QString TargetRefusal(const QString& sTarget);
// Makes the missing levels of a new folder below the target. Where a file
// stands at one of its levels, nothing of that folder is made. True when a
// level was made.
bool MakeFolder(const QString& sNewPath, const QString& sTarget, CopyReport& report);
// The report as the user reads it.
QString ReportText(const CopyReport& report);

} // namespace ProjCopy
