/*
 * Works on paths and names as plain text without asking the disk. ProjectsPrefix makes the prefix
 * that RelativePath cuts off, and IconKey uses FolderWithSeparator to set the file name apart from
 * its folder. The remaining functions place a file among folders, mark folders by a typed rule and
 * word the window's texts.
 */
#include "app/project/CheckRefRules.h"

namespace CheckRef {

namespace {

bool IsPathSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

} // namespace

QString ProjectsPrefix(const QString& sProjectsFolder)
{
    QString s = sProjectsFolder;
    while (!s.isEmpty() && IsPathSeparator(s.back()))
        s.chop(1);
    // Nothing is left of a folder made of separators alone, such as "//"; it is the root and
    // becomes "/".
    if (s.isEmpty())
        return sProjectsFolder.isEmpty() ? QString() : QStringLiteral("/");
    return s + u'/';
}

QString RelativePath(const QString& ffn, const QString& sPrefix)
{
    if (sPrefix.isEmpty() || !ffn.startsWith(sPrefix, Qt::CaseInsensitive))
        return ffn;
    return ffn.mid(sPrefix.size());
}

QString FolderWithSeparator(const QString& ffn)
{
    qsizetype i = ffn.size() - 1;
    while (i >= 0 && !IsPathSeparator(ffn.at(i)))
        --i;
    return ffn.left(i + 1);
}

qsizetype TargetFolderOf(const QString& ffn, const QStringList& folders)
{
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString& folder = folders.at(i);
        // The size test comes first, so that at() stays within the text. "/p/Ab1/x" is not in
        // "/p/Ab", as its character 5 is "1" and no separator.
        if (ffn.size() > folder.size() && IsPathSeparator(ffn.at(folder.size()))
            && ffn.startsWith(folder, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

bool MarkByRule(const QString& sRule, bool bMarked, const QString& sFolderName)
{
    if (sRule == QStringLiteral("±"))
        return !bMarked;
    if (sRule == QStringLiteral("+"))
        return true;
    if (sRule == QStringLiteral("-"))
        return false;
    // An empty rule is held by every name and so clears the mark.
    return !sFolderName.contains(sRule, Qt::CaseInsensitive);
}

QString MarkingPrompt()
{
    return QStringLiteral("Установить все метки:\t'+'\r\n"
                          "или\r\n"
                          "удалить все метки:\t'—'\r\n"
                          "или\r\n"
                          "инвертировать выбор:\t'±'  (Alt+0177)\r\n"
                          "или\r\n"
                          "отметить все папки, кроме содержащих текст:");
}

QString DirsHeader(const QString& sProjectsFolder, int nMarked, int nFolders)
{
    // The arg calls bind to the literal alone, so a "%1" in the folder's own name stays as it is.
    return sProjectsFolder + QStringLiteral(" (%1 из %2)").arg(nMarked).arg(nFolders);
}

QString IconKey(const QString& ffn)
{
    const QString sName = ffn.mid(FolderWithSeparator(ffn).size());
    // Sought in the name only, so the dot in "/a.b/file" makes no extension.
    const qsizetype dot = sName.lastIndexOf(u'.');
    const QString sExt = dot < 0 ? QString() : sName.mid(dot + 1).toUpper();
    if (sExt == QStringLiteral("SLDDRW") || sExt == QStringLiteral("SLDASM") || sExt == QStringLiteral("SLDPRT"))
        return sExt;
    return QStringLiteral("nosw");
}

} // namespace CheckRef
