/*
 * Answers questions about files by searching for a directory entry, and builds deletion, the check
 * before writing, text reading and folder rows on top of that. The existence tests share one
 * search, Found, so the last part of a path may be a pattern and its letter case does not matter.
 * Since a search gives back bare names, the code that goes on to touch the entry joins the name to
 * FolderOf of the path again. Reading and the question whether a file may be replaced are left to
 * FileBytes.
 */
#include "app/FileHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/DirSearch.h"
#include "app/FileBytes.h"
#include "app/PathHelpers.h"

namespace Commun {

namespace {

// Only "/" separates folders here: "/x/y.txt" gives "/x", "/y.txt" gives "/" and a bare "y.txt"
// gives ".", so the result is never empty.
QString FolderOf(const QString& sPath)
{
    const qsizetype sep = sPath.lastIndexOf(u'/');
    if (sep < 0)
        return QStringLiteral(".");
    return sep == 0 ? QStringLiteral("/") : sPath.left(sep);
}

// On a miss sFound is overwritten too, with an empty name.
bool Found(const QString& sPath, DirSearch::Kinds kinds, QString* sFound)
{
    const QString name = DirSearch::First(sPath, kinds);
    if (sFound)
        *sFound = name;
    return !name.isEmpty();
}

const QString kCannotWrite = QStringLiteral("Не могу записать файл");

} // namespace

bool FolderExists(const QString& sPath, QString* sFound)
{
    if (sFound)
        sFound->clear();
    if (sPath.isEmpty())
        return false;
    return Found(sPath, DirSearch::FilesAndFolders, sFound);
}

bool FileExists(const QString& sPath, QString* sFound)
{
    if (sPath.isEmpty())
        return false;
    return Found(sPath, DirSearch::Files, sFound);
}

int PathExistsCode(const QString& sPath)
{
    return FolderExists(sPath) ? 0 : 255;
}

bool FileDelete(const QString& sPath)
{
    if (sPath.isEmpty())
        return true;
    const QString folder = FolderOf(sPath);
    for (const QString& name : DirSearch::Find(folder, FileNameOfPath(sPath), DirSearch::Files))
        QFile::remove(folder + u'/' + name);
    // The answer comes from a new search, not from what remove returned: a file that was never
    // there counts as deleted, and one match that could not be removed makes the result false.
    return !FileExists(sPath);
}

bool FileCreateEmpty(const QString& sPath)
{
    QFile f(sPath);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool IsPictureFile(const QString& sPath)
{
    if (sPath.isEmpty())
        return false;
    // The extension is taken from the entry found, not from the path given, so for "logo.*" the
    // first match decides.
    const QString name = DirSearch::First(sPath, DirSearch::Files);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    static const QStringList kPictures =
        QStringLiteral(".emf .wmf .jpg .jpeg .jfif .jpe .png .bmp .dib .rle .bmz .gif .gfa .emz .wmz .pcz .tif .tiff "
                       ".cgm .epc .pct .pict .wpg")
            .split(u' ');
    // mid(dot) keeps the dot, as the list entries do: "scan.v2.PNG" is tested as ".PNG".
    return kPictures.contains(name.mid(dot), Qt::CaseInsensitive);
}

QString FileFreeForWrite(const QString& sPath)
{
    const QString folder = FolderOf(sPath);
    for (;;) {
        QString found;
        // The search ignores case but the disk may not: asked for "/x/A.xls" with "/x/a.xls"
        // there, the check has to look at the name as it is stored.
        const QString sFile = FileExists(sPath, &found) ? folder + u'/' + found : sPath;
        const QString sWhy = FileBytes::ReplaceRefusal(sFile);
        if (sWhy.isEmpty())
            return sPath;
        const QString sCannot = kCannotWrite + kCrLf + sPath + kCrLf + sWhy;
        // A file made read-only while another program or the document
        // system holds it may be freed; a missing right is not.
        if (!FileBytes::FileReadOnly(sFile)) {
            MsgWarn(sCannot, vbOKOnly);
            return QString();
        }
        // Pending events are handled before the question appears, so other handlers may run in the
        // middle of this function.
        QCoreApplication::processEvents();
        const int answer =
            MsgWarn(sCannot + kCrLf + kCrLf + QStringLiteral("Если файл открыт Вами или другим пользователем,") + kCrLf
                        + QStringLiteral("сначала закройте его") + kCrLf + kCrLf
                        + QStringLiteral("Или снимите выделение в окне ОстрелДок"),
                    vbRetryCancel);
        // Retry starts a new round that searches and checks again, so a change made meanwhile is
        // seen.
        if (answer != vbRetry)
            return QString();
    }
}

QString TextFileRead(const QString& sPath, qint64 maxBytes, bool* ok)
{
    QByteArray bytes;
    const bool read = FileBytes::ReadRegular(sPath, maxBytes, bytes, nullptr);
    if (ok)
        *ok = read;
    if (!read)
        return QString();
    // Stays in force when the data begins with no known mark. An empty file is therefore an empty
    // text with *ok true.
    QStringConverter::Encoding encoding = QStringConverter::Utf16LE;
    if (const auto bom = QStringConverter::encodingForData(bytes))
        encoding = *bom;
    // The decoder drops the byte-order mark.
    QStringDecoder decode(encoding);
    return decode(bytes);
}

QList<ListRow> FoldersToListView(const QString& sFolder)
{
    QList<ListRow> rows;
    for (const QString& name : DirSearch::Find(sFolder, QStringLiteral("*"), DirSearch::Folders)) {
        if (name.startsWith(u'.'))
            continue;
        rows.append({sFolder + name, name, QStringLiteral("folder_col"), false, QString()});
    }
    return rows;
}

} // namespace Commun
