#include "specification/ProjectOfFile.h"

#include "app/Commun.h"
#include "app/FileHelpers.h"
#include "app/PathHelpers.h"
#include "app/VbText.h"

namespace CommonMCAD {

namespace {

const QString kSep = QStringLiteral("/");

// The entry's name as the file system writes it ("" when there is none).
QString NameOnDisk(const QString& sPath)
{
    QString sName;
    Commun::FolderExists(sPath, &sName);
    return sName;
}

// The folder above sFolder; sFolder itself at the root, or when the folder
// is not found under the name the path gives it.
QString FolderUp(const QString& sFolder)
{
    const QString sName = NameOnDisk(sFolder);
    if (sName.isEmpty() || !sFolder.endsWith(kSep + sName))
        return sFolder;
    const QString sUp = sFolder.left(sFolder.size() - sName.size() - 1);
    return sUp.isEmpty() ? kSep : sUp;
}

QString FileFolder(const QString& ffn)
{
    QString sName;
    if (Commun::FileExists(ffn, &sName)) {
        const qsizetype p = Text::InStrRev(ffn, kSep + sName, -1, Qt::CaseInsensitive);
        if (p > 0)
            return Text::Left(ffn, p - 1);
    }
    return Text::Left(ffn, Text::InStrRev(ffn, kSep) - 1);
}

} // namespace

QString SP_ProjectNameFromFullFileName(const QString& ffn, QString& sDirProj, QString& sDirProjects,
                                       QString& sRelativePath)
{
    sDirProj.clear();
    sDirProjects.clear();
    sRelativePath.clear();
    if (ffn.isEmpty())
        return QString();

    // One attempt per part of the path, from the file's folder up.
    const qsizetype nAttempts = ffn.count(kSep) + 1;
    for (qsizetype a = 0; a < nAttempts; ++a) {
        sDirProj = a == 0 ? FileFolder(ffn) : FolderUp(sDirProj);
        if (Commun::FileExists(Commun::PathJoin(sDirProj, QStringLiteral("*.ipj")))) {
            sDirProjects = Text::Left(sDirProj, Text::InStrRev(sDirProj, kSep) - 1);
            sRelativePath = sDirProjects.isEmpty() ? ffn : QString(ffn).remove(sDirProjects);
            return NameOnDisk(sDirProj);
        }
    }

    const QString sDev = QStringLiteral("/РАЗРАБОТКА/");
    const qsizetype nDev = ffn.indexOf(sDev);
    if (nDev < 0)
        return QString();
    sDirProjects = ffn.left(nDev + sDev.size() - 1);
    const QString sRest = ffn.mid(nDev + sDev.size());
    const qsizetype nSep = sRest.indexOf(kSep);
    if (nSep < 0) {
        // n tells how far the reading got: 3, the projects folder is known.
        MsgBox(QStringLiteral("SP_ProjectNameFromFullFileName: %1\r\nffn = %2\r\nsDirProj = %3\r\n"
                              "sDirProjects = %4\r\nsRelativePath = %5\r\nn = 3")
                   .arg(QStringLiteral("за папкой РАЗРАБОТКА нет папки проекта"), ffn, sDirProj, sDirProjects,
                        sRelativePath),
               vbOKOnly, Commun::ProgramTitle());
        return QString();
    }
    sDirProj = sDirProjects + kSep + sRest.left(nSep);
    sRelativePath = kSep + sRest;
    return NameOnDisk(sDirProj);
}

} // namespace CommonMCAD
