#include "app/DirSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <dirent.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>

namespace DirSearch {

namespace {

bool KindFits(bool isFolder, Kinds kinds)
{
    return isFolder ? (kinds & Folders) != 0 : (kinds & Files) != 0;
}

bool NameLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

} // namespace

bool HasWildcards(const QString& sPattern)
{
    return sPattern.contains(u'*') || sPattern.contains(u'?');
}

namespace {

// A file-name pattern made once, matched against many names. A pattern
// whose only wildcard is one leading or trailing "*" compares the name's
// end or start; other patterns go through a regular expression.
class NamePattern {
public:
    explicit NamePattern(const QString& sPattern) : m_pattern(sPattern)
    {
        if (sPattern == QLatin1String("*.*") || sPattern == QLatin1String("*")) {
            m_kind = All;
            return;
        }
        if (!HasWildcards(sPattern)) {
            m_kind = Exact;
            return;
        }
        const QString tail = sPattern.mid(1);
        if (sPattern.startsWith(u'*') && !HasWildcards(tail)) {
            m_kind = Tail;
            m_pattern = tail;
            return;
        }
        const QString head = sPattern.chopped(1);
        if (sPattern.endsWith(u'*') && !HasWildcards(head)) {
            m_kind = Head;
            m_pattern = head;
            return;
        }
        m_kind = Expression;
        QString rx;
        for (const QChar c : sPattern) {
            if (c == u'*')
                rx += QStringLiteral(".*");
            else if (c == u'?')
                rx += u'.';
            else
                rx += QRegularExpression::escape(QString(c));
        }
        m_re = QRegularExpression(QRegularExpression::anchoredPattern(rx),
                                  QRegularExpression::CaseInsensitiveOption
                                      | QRegularExpression::DotMatchesEverythingOption);
    }
    // False when the name's bytes already show it cannot fit: a pattern
    // ending in an ASCII character needs a name whose last byte is either
    // that character in either case or part of a wider character (which
    // may fold to it).
    bool MayFit(QByteArrayView bytes) const
    {
        if ((m_kind != Tail && m_kind != Exact) || m_pattern.isEmpty() || bytes.isEmpty())
            return true;
        const char16_t last = m_pattern.back().unicode();
        const auto byte = static_cast<unsigned char>(bytes.back());
        if (last >= 0x80 || byte >= 0x80)
            return true;
        return QChar::toLower(char16_t(byte)) == QChar::toLower(last);
    }
    bool Fits(const QString& sName) const
    {
        switch (m_kind) {
        case All: return true;
        case Exact: return QString::compare(sName, m_pattern, Qt::CaseInsensitive) == 0;
        case Tail: return sName.endsWith(m_pattern, Qt::CaseInsensitive);
        case Head: return sName.startsWith(m_pattern, Qt::CaseInsensitive);
        case Expression: break;
        }
        return m_re.match(sName).hasMatch();
    }

private:
    enum Kind { All, Exact, Tail, Head, Expression };
    QString m_pattern;
    Kind m_kind = Expression;
    QRegularExpression m_re;
};

// Whether an entry read from a folder listing is a folder: a symbolic link
// (or an entry the listing does not type) by what it points to.
bool IsFolderEntry(const QByteArray& folder, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat st {};
    const QByteArray path = folder + '/' + entry.d_name;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

bool Matches(const QString& sName, const QString& sPattern)
{
    return NamePattern(sPattern).Fits(sName);
}

QStringList Find(const QString& sFolder, const QString& sPattern, Kinds kinds, qsizetype* nLeft)
{
    const QString folder = sFolder.isEmpty() ? QStringLiteral(".") : sFolder;
    QStringList names;
    if (sPattern.isEmpty() || sPattern == QLatin1String(".") || sPattern == QLatin1String(".."))
        return names;
    // An exact name that exists as written needs no listing.
    if (!HasWildcards(sPattern)) {
        const QFileInfo fi(QDir(folder), sPattern);
        if ((fi.exists() || fi.isSymLink()) && KindFits(fi.isDir(), kinds))
            return {sPattern};
    }
    // Read straight from the folder: the name is matched before anything
    // else is learnt of the entry. Names that are not UTF-8 are skipped.
    const QByteArray native = QFile::encodeName(folder);
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return names;
    const NamePattern pattern(sPattern);
    while (!nLeft || *nLeft > 0) {
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        const QByteArrayView bytes(entry->d_name);
        if (bytes == ".." || bytes == "." || !bytes.isValidUtf8())
            continue;
        if (nLeft)
            --*nLeft;
        if (!pattern.MayFit(bytes))
            continue;
        const QString name = QString::fromUtf8(bytes);
        if (pattern.Fits(name) && KindFits(IsFolderEntry(native, *entry), kinds))
            names.append(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), NameLess);
    return names;
}

bool OnPseudoFileSystem(const QString& sRealFolder)
{
    // Devices live on an ordinary memory file system: known by their place.
    for (const char* place : {"/proc", "/sys", "/dev"}) {
        const QLatin1StringView sPlace(place);
        if (sRealFolder.startsWith(sPlace)
            && (sRealFolder.size() == sPlace.size() || sRealFolder[sPlace.size()] == u'/'))
            return true;
    }
    struct statfs fs {};
    if (::statfs(QFile::encodeName(sRealFolder).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case BINFMTFS_MAGIC: return true;
    default: return false;
    }
}

QString First(const QString& sPath, Kinds kinds)
{
    const qsizetype sep = sPath.lastIndexOf(u'/');
    const QString folder = sep < 0 ? QString() : (sep == 0 ? QStringLiteral("/") : sPath.left(sep));
    const QString name = sPath.mid(sep + 1);
    if (name.isEmpty()) {
        if ((kinds & Folders) && QFileInfo(folder).isDir())
            return QStringLiteral(".");
        return QString();
    }
    const QStringList found = Find(folder, name, kinds);
    return found.isEmpty() ? QString() : found.first();
}

} // namespace DirSearch
