#include "app/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/FileBytes.h"

namespace Commun {

bool FileReplacement::MakeFolder(const QString& sFolder)
{
    QStringList missing;
    for (QString folder = QDir::cleanPath(sFolder); !QFileInfo(folder).isDir();) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    for (const QString& folder : missing) {
        if (!QDir().mkdir(folder))
            break;
        m_madeFolders.append(folder);
    }
    return QFileInfo(sFolder).isDir();
}

void FileReplacement::SetAside(const QStringList& paths)
{
    for (const QString& path : paths) {
        // A long name keeps its copy within the folder's name length.
        QString copy = FileBytes::SiblingName(path, QStringLiteral(".bak"));
        for (int n = 1; QFileInfo::exists(copy); ++n)
            copy = FileBytes::SiblingName(path, QStringLiteral(".bak") + QString::number(n));
        if (QFile::rename(path, copy))
            m_kept.append({path, copy});
    }
}

bool FileReplacement::Settle()
{
    const bool made = !m_newFile.isEmpty() && QFileInfo(m_newFile).isFile();
    for (const auto& [path, copy] : std::as_const(m_kept)) {
        if (made)
            QFile::remove(copy);
        else
            QFile::rename(copy, path);
    }
    m_kept.clear();
    if (!made)
        for (auto folder = m_madeFolders.crbegin(); folder != m_madeFolders.crend(); ++folder)
            QDir().rmdir(*folder);
    m_madeFolders.clear();
    return made;
}

} // namespace Commun
