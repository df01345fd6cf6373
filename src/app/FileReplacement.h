#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace Commun {

// A new file about to replace older ones. The older files are moved aside
// (to "<name>.bak", the name cut short where that would be too long)
// rather than deleted, and the folders made for the new
// file are noted; when the replacement ends, a new file that exists drops
// the kept copies, and one that does not puts them back and removes the
// folders made for it again while they are empty. A failed export so loses
// nothing and leaves no empty folder.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement() { Settle(); }
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The path of the new file; Settle looks for it there.
    void SetNewFile(const QString& sPath) { m_newFile = sPath; }
    // Makes the folder with the folders above it that are missing; false
    // when it does not exist afterwards.
    bool MakeFolder(const QString& sFolder);
    // Moves the files aside; one that cannot be moved stays where it is.
    void SetAside(const QStringList& paths);
    // Ends the replacement as above; true when the new file exists. Runs
    // once; later calls only report whether the new file exists.
    bool Settle();

private:
    QString m_newFile;
    QStringList m_madeFolders;                 // the deepest last
    QList<std::pair<QString, QString>> m_kept; // the file, its copy
};

} // namespace Commun
