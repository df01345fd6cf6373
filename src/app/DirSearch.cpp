#include "app/DirSearch.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace DirSearch {

namespace {

bool KindFits(const QFileInfo& fi, Kinds kinds)
{
    return fi.isDir() ? (kinds & Folders) != 0 : (kinds & Files) != 0;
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

// A file-name pattern made once, matched against many names.
class NamePattern {
public:
    explicit NamePattern(const QString& sPattern) : m_pattern(sPattern)
    {
        m_all = sPattern == QLatin1String("*.*") || sPattern == QLatin1String("*");
        m_exact = !HasWildcards(sPattern);
        if (m_all || m_exact)
            return;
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
    bool Fits(const QString& sName) const
    {
        if (m_all)
            return true;
        if (m_exact)
            return QString::compare(sName, m_pattern, Qt::CaseInsensitive) == 0;
        return m_re.match(sName).hasMatch();
    }

private:
    QString m_pattern;
    bool m_all = false;
    bool m_exact = false;
    QRegularExpression m_re;
};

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
        if ((fi.exists() || fi.isSymLink()) && KindFits(fi, kinds))
            return {sPattern};
    }
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const NamePattern pattern(sPattern);
    while ((!nLeft || *nLeft > 0) && entries.hasNext()) {
        entries.next();
        if (nLeft)
            --*nLeft;
        const QFileInfo fi = entries.fileInfo();
        if (pattern.Fits(fi.fileName()) && KindFits(fi, kinds))
            names.append(fi.fileName());
    }
    std::sort(names.begin(), names.end(), NameLess);
    return names;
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
