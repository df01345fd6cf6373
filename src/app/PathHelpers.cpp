/*
 * Cuts, joins and compares paths purely as text; the disk is not consulted, and "/" is the one
 * separator known here. PathShortenedInFolder relies on PathIsInFolder for its precondition, and
 * FileBaseName on FileNameOfPath.
 */
#include "app/PathHelpers.h"

#include "app/VbText.h"

namespace Commun {

namespace {
constexpr QChar kSep = u'/';
} // namespace

QString PathJoin(const QString& sFolder, const QString& sName)
{
    if (sFolder.isEmpty() || sName.isEmpty())
        return QString();
    QString folder = sFolder;
    while (folder.endsWith(kSep))
        folder.chop(1);
    QString name = sName;
    while (name.startsWith(kSep))
        name.remove(0, 1);
    if (folder.isEmpty() || name.isEmpty())
        return QString();
    return folder + kSep + name;
}

bool PathIsInFolder(const QString& sPath, const QString& sFolder)
{
    if (sFolder.isEmpty())
        return false;
    qsizetype n = sFolder.size();
    while (n > 0 && sFolder.at(n - 1) == kSep)
        --n;
    // The root folder holds every absolute path.
    if (n == 0)
        return sPath.startsWith(kSep);
    // For folder "/a/b/" n is 4: "/a/b" passes by its length and "/a/b/c" by the separator at
    // index 4, while "/a/bc" fails. The length test comes first because at(n) needs an index
    // inside the path.
    return sPath.size() >= n
           && QStringView(sPath).left(n).compare(QStringView(sFolder).left(n), Qt::CaseInsensitive) == 0
           && (sPath.size() == n || sPath.at(n) == kSep);
}

QString PathShortenedInFolder(const QString& sPath, const QString& sFolder)
{
    if (!PathIsInFolder(sPath, sFolder))
        return sPath;
    QString sShown = sFolder;
    while (sShown.endsWith(kSep))
        sShown.chop(1);
    // The cut leaves the separator in place: "/a/b/c" in "/a/b/" becomes ".../c".
    return QStringLiteral("...") + sPath.mid(sShown.size());
}

QString ParentFolder(const QString& sPath)
{
    const QString t = Text::Trim(sPath);
    if (t.isEmpty())
        return QString();
    qsizetype p = Text::InStrRev(t, QString(kSep));
    if (p == 0)
        return t;
    // Positions are 1-based. For "/a/b/" the last separator is at 5, the end, so the search
    // resumes from 4, finds 3 and the result is "/a". For "/a" it is at 1 and the result is "".
    if (p == t.size()) {
        p = t.size() > 1 ? Text::InStrRev(t, QString(kSep), t.size() - 1) : 0;
        if (p == 0)
            return t;
    }
    return Text::Trim(Text::Left(t, p - 1));
}

QString FileNameOfPath(const QString& sPath)
{
    if (sPath.isEmpty())
        return QString();
    return sPath.mid(sPath.lastIndexOf(kSep) + 1);
}

QString FileBaseName(const QString& sPath)
{
    if (sPath.isEmpty())
        return QString();
    const QString name = FileNameOfPath(sPath);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last point counts: "a.tar.gz" gives "a.tar", and ".profile" gives "".
    return dot < 0 ? name : name.left(dot);
}

QString ProjectFolderFromPath(const QString& sPath, QString& sProject)
{
    sProject.clear();
    const QString sDev = QStringLiteral("/РАЗРАБОТКА/");
    const qsizetype at = sPath.indexOf(sDev, 0, Qt::CaseInsensitive);
    if (at < 0 || sPath.indexOf(sDev, at + sDev.size(), Qt::CaseInsensitive) >= 0)
        return QString();
    const QString after = sPath.mid(at + sDev.size());
    // When no separator follows, indexOf gives -1 and left(-1) returns the whole rest, so a path
    // ending in the project's name works too.
    const QString name = after.left(after.indexOf(kSep));
    // A path ending at the development folder names no project.
    if (name.isEmpty())
        return QString();
    sProject = name;
    return sPath.left(at) + sDev + name;
}

QString FileNameClean(const QString& sName)
{
    static const QString sReserved = QStringLiteral("/\\:*?\"<>|");
    QString s = sName;
    for (QChar& c : s)
        if (c.unicode() < 0x20 || sReserved.contains(c))
            c = u'_';
    return s;
}

} // namespace Commun
