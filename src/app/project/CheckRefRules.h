#pragma once
#include <QString>
#include <QStringList>

// The reference-check window's rules without the window: where a reference
// lies among the project folders, the paths it shows, the marking of the
// folders by a typed rule and the texts it writes.
namespace CheckRef {

// Put before the reference of a row whose file does not exist.
inline const QString kMissingMarker = QStringLiteral("[ Отсутствует ]  ");

// The projects folder with one closing separator: what its folders' paths
// and the rows' relative paths begin with; "" for an empty folder.
QString ProjectsPrefix(const QString& sProjectsFolder);
// The path less the prefix (letter case ignored); a path outside it stays
// whole.
QString RelativePath(const QString& ffn, const QString& sPrefix);
// The path up to and including its last separator; "" without one.
QString FolderWithSeparator(const QString& ffn);

// The first of the folders (full paths without a closing separator) the
// file lies in, letter case ignored; -1 for none. A folder is no prefix of
// a sibling whose name begins with its own.
qsizetype TargetFolderOf(const QString& ffn, const QStringList& folders);

// A folder's mark after the rule: "±" reverses it, "+" sets it, "-" clears
// it; any other text marks the folders whose name does not hold it (letter
// case ignored) and clears the others. The rule comes trimmed.
bool MarkByRule(const QString& sRule, bool bMarked, const QString& sFolderName);
// The prompt of the marking box, seven lines.
QString MarkingPrompt();
// The folder list's header: the projects folder, a blank and "(n из m)".
QString DirsHeader(const QString& sProjectsFolder, int nMarked, int nFolders);

// The picture key of a file by its extension: "SLDDRW", "SLDASM" or
// "SLDPRT" in any case, "nosw" for every other.
QString IconKey(const QString& ffn);

} // namespace CheckRef
