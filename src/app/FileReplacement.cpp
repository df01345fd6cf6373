/*
 * Decides at the end of an export whether the new file really took its place, and cleans up
 * accordingly: older files go when it did, folders made for it go when it did not. SetNewFile has
 * to come before the writing, because Made compares the file found later with the stamp taken
 * there. MakeFolder and SetOlder only gather what Settle will work on.
 */
#include "app/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/DirSearch.h"

namespace Commun {

void FileReplacement::SetNewFile(const QString& sPath)
{
    m_newFile = sPath;
    // Taken after the writing, this stamp would already carry the new file's inode, and Made would
    // miss the replacement.
    FileBytes::StampOf(sPath, m_before);
}

bool FileReplacement::MakeFolder(const QString& sFolder)
{
    QStringList missing;
    // Climbs to the nearest existing folder, outermost first in the list: with only "/a" there,
    // "/a/b/c" gives "/a/b", "/a/b/c".
    for (QString folder = QDir::cleanPath(sFolder); !QFileInfo(folder).isDir();) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        // The root is its own parent; without this the climb would not end.
        if (parent == folder)
            break;
        folder = parent;
    }
    for (const QString& folder : missing) {
        if (!QDir().mkdir(folder))
            break;
        // Only folders created by this call are noted, so Settle leaves alone one that was there
        // before.
        m_madeFolders.append(folder);
    }
    return QFileInfo(sFolder).isDir();
}

void FileReplacement::SetOlder(const QString& sFolder, const QString& sPattern)
{
    m_folder = sFolder;
    m_pattern = sPattern;
}

bool FileReplacement::Made() const
{
    // A file written whole is a new file: another one than was there, or
    // the same one as this process's writing in place left it.
    FileBytes::FileStamp now;
    // If inode 10 stood there before and 12 does now, the file is new. With the same inode only a
    // writing in place by this process counts, so an old file left untouched is not taken for
    // made.
    return !m_newFile.isEmpty() && QFileInfo(m_newFile).isFile() && FileBytes::StampOf(m_newFile, now)
           && (now.device != m_before.device || now.inode != m_before.inode || !m_before.bExists
               || FileBytes::LeftByWritingInPlace(m_newFile, now));
}

void FileReplacement::RemoveOlder() const
{
    // Without SetOlder nothing is deleted.
    if (m_folder.isEmpty())
        return;
    const QString sFolder = QDir::cleanPath(m_folder);
    const QString sNew = QDir::cleanPath(m_newFile);
    QStringList older;
    static const QRegularExpression kSetAside(QStringLiteral("\\.bak\\d*$"));
    const QStringList names = DirSearch::Find(sFolder, QStringLiteral("*"), DirSearch::Files);
    for (const QString& name : names) {
        const QString path = sFolder + u'/' + name;
        if (path == sNew)
            continue;
        if (DirSearch::Matches(name, m_pattern)) {
            older.append(path);
            continue;
        }
        const QRegularExpressionMatch copy = kSetAside.match(name);
        // For "plan.xls.bak2" the suffix is ".bak2", and "plan.xls" is what gets tested against
        // the pattern.
        if (!copy.hasMatch())
            continue;
        // A copy is known by its own name, or, cut short, by the name it
        // would be given beside the new file or an older one.
        const QString suffix = copy.captured();
        bool bCopy =
            DirSearch::Matches(name.chopped(suffix.size()), m_pattern) || FileBytes::SiblingName(sNew, suffix) == path;
        // The names were listed before any deletion, so an older file can still identify its
        // shortened copy.
        for (const QString& other : names)
            bCopy = bCopy
                    || (DirSearch::Matches(other, m_pattern)
                        && FileBytes::SiblingName(sFolder + u'/' + other, suffix) == path);
        if (bCopy)
            older.append(path);
    }
    for (const QString& path : std::as_const(older))
        QFile::remove(path);
}

bool FileReplacement::Settle()
{
    if (m_settled)
        return Made();
    m_settled = true;
    const bool made = Made();
    if (made)
        RemoveOlder();
    else
        for (auto folder = m_madeFolders.crbegin(); folder != m_madeFolders.crend(); ++folder)
            QDir().rmdir(*folder);
    m_madeFolders.clear();
    return made;
}

} // namespace Commun
