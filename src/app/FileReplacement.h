#pragma once
#include <QString>
#include <QStringList>

#include "app/FileBytes.h"

namespace Commun {

// A new file about to replace older ones. The new file is written whole
// beside its name and takes the old one's place in one step (WholeFile),
// so that a process killed at any moment leaves the old file or the new
// one at the name. Only once the new file is in place are the older files
// deleted, with the copies earlier exports set aside ("<name>.bak",
// "<name>.bak1" ...; the name cut short where that would be too long).
// The folders made for the new file are removed again, while empty, when
// it is not made. A failed export so loses nothing and leaves no empty
// folder.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement() { Settle(); }
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The path of the new file; Settle takes it for made when a file other
    // than the one there now stands there then, or this one as this
    // process's writing in place left it.
    void SetNewFile(const QString& sPath);
    // Makes the folder with the folders above it that are missing; false
    // when it does not exist afterwards.
    bool MakeFolder(const QString& sFolder);
    // The files of the folder whose names match the pattern (letter case
    // ignored, "*" and "?"), the new file aside, are the older ones.
    void SetOlder(const QString& sFolder, const QString& sPattern);
    // Ends the replacement as above; true when the new file is made. Runs
    // once; later calls only report whether it is made.
    bool Settle();

private:
    bool Made() const;
    void RemoveOlder() const;

    QString m_newFile;
    FileBytes::FileStamp m_before; // of the file at the new file's name
    QString m_folder;
    QString m_pattern;
    QStringList m_madeFolders; // the deepest last
    bool m_settled = false;
};

} // namespace Commun
