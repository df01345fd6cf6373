#include "app/WinAPI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/DirSearch.h"
#include "app/VbText.h"

namespace WinAPI {

namespace {

QString WithSeparator(const QString& sFolder)
{
    return sFolder.endsWith(u'/') ? sFolder : sFolder + u'/';
}

// The folders a search through folders has entered, by their real paths;
// the first is the one it began in.
struct Visits {
    QString sRoot;
    QSet<QString> visited;
};

// Whether the search enters the folder: once, though links reach it again;
// never when a link leads out of the folder the search began in, nor on a
// file system of the system's own, whose links lead anywhere.
bool FirstVisit(const QString& sFolder, Visits& visits)
{
    const QString canonical = QFileInfo(sFolder.isEmpty() ? QStringLiteral(".") : sFolder).canonicalFilePath();
    if (canonical.isEmpty() || visits.visited.contains(canonical))
        return false;
    if (visits.sRoot.isEmpty())
        visits.sRoot = canonical;
    else if (!canonical.startsWith(WithSeparator(visits.sRoot)))
        return false;
    if (DirSearch::OnPseudoFileSystem(canonical))
        return false;
    visits.visited.insert(canonical);
    return true;
}

// What a listing through folders keeps from one folder to the next.
struct ListWalk {
    const SearchLimits& limits;
    Visits visits;
    int nFolders = 0;
    // Entries still to be looked at under limits.nMaxEntries.
    qsizetype nEntriesLeft = 0;
};

SearchEnd FindToList(const QString& sFolder, const QString& sPattern, QList<ListRow>* rows, bool bFilesOnly,
                     bool bSubFolders, const QString& sMask, QStringList& names, ListWalk& walk)
{
    const QString folder = sFolder.isEmpty() ? sFolder : WithSeparator(sFolder);
    if (!FirstVisit(folder, walk.visits))
        return SearchEnd::Complete;
    if (walk.limits.nMaxFolders > 0 && walk.nFolders >= walk.limits.nMaxFolders)
        return SearchEnd::Bounded;
    ++walk.nFolders;
    const QString listed = folder.isEmpty() ? QStringLiteral(".") : folder;
    qsizetype* nLeft = walk.limits.nMaxEntries > 0 ? &walk.nEntriesLeft : nullptr;
    const QStringList subFolders =
        bSubFolders ? DirSearch::Find(listed, QStringLiteral("*"), DirSearch::Folders, nLeft) : QStringList();
    for (const QString& name : DirSearch::Find(listed, sPattern, DirSearch::FilesAndFolders, nLeft)) {
        if (bFilesOnly && QFileInfo(listed + u'/' + name).isDir())
            continue;
        if (Text::Like(name, QStringLiteral("~$*")) || !Text::Like(name.toUpper(), sMask))
            continue;
        if (rows)
            rows->append({folder + name, name, QStringLiteral("SLDDRW"), true, name});
        else
            names.append(name);
    }
    if (nLeft && *nLeft == 0)
        return SearchEnd::Bounded;
    if (walk.limits.stopped && walk.limits.stopped())
        return SearchEnd::Stopped;
    for (const QString& sub : subFolders)
        if (const SearchEnd end =
                FindToList(folder + sub + u'/', sPattern, rows, bFilesOnly, bSubFolders, sMask, names, walk);
            end != SearchEnd::Complete)
            return end;
    return SearchEnd::Complete;
}

void FindToArray(QString& sFolder, const QString& sPattern, bool bSubFolders, QStringList& paths, int nDepth,
                 Visits& visits)
{
    sFolder = WithSeparator(sFolder);
    if (nDepth == 0)
        paths = QStringList{QString()};
    if (!FirstVisit(sFolder, visits))
        return;
    const bool bExact = !DirSearch::HasWildcards(sPattern);
    for (const QString& name : DirSearch::Find(sFolder, sPattern, DirSearch::FilesAndFolders)) {
        if (!QFileInfo(sFolder + name).isDir()) {
            if (paths.isEmpty() || !paths[0].isEmpty())
                paths.append(sFolder + name);
            else
                paths[0] = sFolder + name;
        }
        // An exact name has one entry at most: found or not, the search ends.
        if (bExact)
            return;
    }
    if (!bSubFolders)
        return;
    for (const QString& sub : DirSearch::Find(sFolder, QStringLiteral("*"), DirSearch::Folders)) {
        QString subFolder = sFolder + sub + u'/';
        FindToArray(subFolder, sPattern, bSubFolders, paths, nDepth + 1, visits);
        if (bExact && !paths.isEmpty() && !paths[0].isEmpty())
            return;
    }
}

// Whether the path names a folder of this user's (not a link to one) that
// nobody else may enter; one others may is closed to them first.
bool OwnPrivateFolder(const QByteArray& path)
{
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return false;
    return (status.st_mode & 077) == 0 || ::chmod(path.constData(), 0700) == 0;
}

} // namespace

QString WindowsVersion()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (build:") + QSysInfo::kernelVersion() + u')';
}

void KeyboardLayoutRu() {}

QString ComputerUserName(QString& sUserName)
{
    const passwd* pw = getpwuid(geteuid());
    sUserName = pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : qEnvironmentVariable("USER");
    return QSysInfo::machineHostName();
}

QString WindowsDirectory()
{
    return QStringLiteral("/usr");
}

QString TempPath()
{
    const QString sSet = qEnvironmentVariable("TMPDIR");
    if (sSet.isEmpty()) {
        const QString sSystem = QDir::tempPath();
        return WithSeparator(UserFolderIn(sSystem.isEmpty() ? QStringLiteral("/tmp") : sSystem));
    }
    // Qt names no folder where the one set is gone; its name is kept, so
    // that a file written there is told the folder that is missing.
    const QString sFolder = QDir::tempPath();
    return WithSeparator(sFolder.isEmpty() ? QDir::cleanPath(sSet) : sFolder);
}

QString UserFolderIn(const QString& sParent)
{
    const QString sFolder = QDir(sParent).filePath(QStringLiteral("tovrin-%1").arg(::geteuid()));
    const QByteArray path = QFile::encodeName(sFolder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return sFolder;
    if (OwnPrivateFolder(path))
        return sFolder;
    static QHash<QString, QString> made;
    if (const auto it = made.constFind(sParent); it != made.constEnd() && OwnPrivateFolder(QFile::encodeName(*it)))
        return *it;
    QByteArray pattern = path + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return sFolder;
    return made[sParent] = QFile::decodeName(pattern);
}

SearchEnd FindFilesToList(const QString& sFolder, const QString& sPattern, QList<ListRow>* rows, bool bFilesOnly,
                          bool bSubFolders, const QString& sMask, QStringList& names, const SearchLimits& limits)
{
    ListWalk walk{limits, {}, 0, limits.nMaxEntries};
    return FindToList(sFolder, sPattern, rows, bFilesOnly, bSubFolders, sMask, names, walk);
}

void FindFilesToArray(QString& sFolder, const QString& sPattern, bool bSubFolders, QStringList& paths, int nDepth)
{
    Visits visits;
    FindToArray(sFolder, sPattern, bSubFolders, paths, nDepth, visits);
}

} // namespace WinAPI
