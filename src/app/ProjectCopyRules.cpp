/*
 * Works out the names for a copy of a project without touching any file. Bases collects the
 * distinct bases in column 0; NewNames expects their replacements in column 1 and applies them to
 * each item's text and path. Both pass items through TakesPart first. FolderLevels then breaks a
 * new path into the successive levels below the target.
 */
#include "app/ProjectCopyRules.h"

#include "app/VbText.h"

namespace ProjCopy {

namespace {

const QString kCopyObozForm = QStringLiteral("[А-Я][А-Я][А-Я][А-Я].######.###*");
// The fixed part of the form above: 4 letters, a point, 6 digits, a point and 3 digits make 15.
// The two must change together.
constexpr int kCopyBaseLength = 15;

// The folder below the project folder, with its closing separator; "" for
// the project folder itself.
QString FolderBelow(const QString& sPath, const QString& sProjDir)
{
    // The extra 1 skips the separator, so the path must already have passed TakesPart: "/p/a/b"
    // below "/p/" gives "a/b".
    return sPath.mid(WithoutClosingSeparator(sProjDir).size() + 1);
}

// The first base the text holds (letter case counts), -1 for none.
qsizetype FirstBaseIn(const QString& sText, const Table2D& arrOboz)
{
    // Empty bases are skipped because every text contains "". The first matching row wins,
    // wherever in the text its base stands.
    for (qsizetype i = 0; i < arrOboz.RowCount(); ++i)
        if (!arrOboz(0, i).isEmpty() && sText.contains(arrOboz(0, i)))
            return i;
    return -1;
}

} // namespace

QString WithoutClosingSeparator(const QString& sFolder)
{
    QString s = sFolder;
    // The last character is kept, so "/" stays "/".
    while (s.size() > 1 && (s.back() == u'/' || s.back() == u'\\'))
        s.chop(1);
    return s;
}

bool TakesPart(const CopyItem& item, const QString& sProjDir)
{
    if (item.icon == QStringLiteral("slddrwdel") || sProjDir.isEmpty())
        return false;
    // With the separator added, "/p/ab" does not count as lying in "/p/a".
    const QString sDir = WithoutClosingSeparator(sProjDir) + u'/';
    return item.path.startsWith(sDir, Qt::CaseInsensitive);
}

Table2D Bases(const QList<CopyItem>& items, const QString& sProjDir)
{
    Table2D arrOboz(2, 0);
    QStringList seen;
    for (const CopyItem& item : items) {
        if (!TakesPart(item, sProjDir) || !Text::Like(item.text, kCopyObozForm))
            continue;
        const QString sBase = item.text.left(kCopyBaseLength);
        // "АБВГ.123456.001-01" and "АБВГ.123456.001 СБ" share one base and give one row.
        if (seen.contains(sBase))
            continue;
        seen.append(sBase);
        arrOboz.AppendRow({sBase});
    }
    return arrOboz;
}

QList<CopyNames> NewNames(const QList<CopyItem>& items, const QString& sProjDir, const QString& sTarget,
                          const Table2D& arrOboz)
{
    QList<CopyNames> names;
    names.reserve(items.size());
    const QString sTargetDir = WithoutClosingSeparator(sTarget);
    for (const CopyItem& item : items) {
        CopyNames n;
        if (TakesPart(item, sProjDir)) {
            // Text and path are looked up separately and may match different rows. A row without a
            // replacement leaves the name empty.
            if (const qsizetype b = FirstBaseIn(item.text, arrOboz); b >= 0 && !arrOboz(1, b).isEmpty())
                n.newFile = QString(item.text).replace(arrOboz(0, b), arrOboz(1, b));
            const QString sBelow = FolderBelow(item.path, sProjDir);
            if (const qsizetype b = FirstBaseIn(sBelow, arrOboz); b >= 0 && !arrOboz(1, b).isEmpty())
                n.newPath = sTargetDir + u'/' + QString(sBelow).replace(arrOboz(0, b), arrOboz(1, b));
        }
        // Appended even when empty, so results keep the index of their items.
        names.append(n);
    }
    return names;
}

QStringList FolderLevels(const QString& sNewPath, const QString& sTarget)
{
    const QString sTargetDir = WithoutClosingSeparator(sTarget) + u'/';
    // An empty target leaves just "/" here and gives no levels. Unlike in TakesPart, letter case
    // counts.
    if (sTargetDir.size() < 2 || !sNewPath.startsWith(sTargetDir))
        return {};
    QStringList levels;
    QString sLevel = WithoutClosingSeparator(sTarget);
    for (const QString& piece : sNewPath.mid(sTargetDir.size()).split(u'/', Qt::SkipEmptyParts)) {
        // Such a piece could lead out of the target, so the whole path is rejected. Otherwise
        // "/t/a/b" below "/t" gives "/t/a" and "/t/a/b".
        if (piece == QStringLiteral(".") || piece == QStringLiteral(".."))
            return {};
        sLevel += u'/' + piece;
        levels.append(sLevel);
    }
    return levels;
}

} // namespace ProjCopy
