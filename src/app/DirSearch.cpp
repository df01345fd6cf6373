#include "app/DirSearch.h"

#include <QDir>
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

bool Matches(const QString& sName, const QString& sPattern)
{
    if (sPattern == QLatin1String("*.*") || sPattern == QLatin1String("*"))
        return true;
    if (!HasWildcards(sPattern))
        return QString::compare(sName, sPattern, Qt::CaseInsensitive) == 0;
    QString rx;
    for (const QChar c : sPattern) {
        if (c == u'*')
            rx += QStringLiteral(".*");
        else if (c == u'?')
            rx += u'.';
        else
            rx += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                                QRegularExpression::CaseInsensitiveOption
                                    | QRegularExpression::DotMatchesEverythingOption);
    return re.match(sName).hasMatch();
}

QStringList Find(const QString& sFolder, const QString& sPattern, Kinds kinds)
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
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& fi : entries) {
        if (KindFits(fi, kinds) && Matches(fi.fileName(), sPattern))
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

