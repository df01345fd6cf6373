/*
 * Turns typed item numbers into links from a blank to detail model files, and turns the links back
 * into item numbers. Both directions pick details through Candidates, so they agree on which
 * records count. ZagotDetailsApply first compares the answer with what ZagotDetailsAnswer gives
 * now, and only for a different one rewrites the links, the ThisZagot mark and the blank's line.
 */
#include "specification/BlankDetails.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

#include "app/Oboz.h"
#include "app/clsFunc.h"
#include "specification/SpecBlankList.h"

namespace Spec {

namespace {

// One digit from 1 to 9 anywhere is enough: "10" passes by its 1, while "0", "-" and an empty item
// fail.
bool HasItemDigit(const QString& sPozi)
{
    return std::any_of(sPozi.cbegin(), sPozi.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

// The details of the blank's execution that it can be made for.
QList<const clsOccu*> Candidates(const OccuArray& arr, qsizetype iZagot)
{
    QList<const clsOccu*> details;
    const QString& sVar = arr[iZagot]->VarNumb;
    // Slot 0 is passed over and the other slots may be null, hence the check before each use.
    for (qsizetype k = 1; k < arr.size(); ++k) {
        const clsOccu* occu = arr[k].get();
        if (k != iZagot && occu && occu->VarNumb == sVar && occu->Sect() == u"3" && HasItemDigit(occu->CompPozi))
            details.append(occu);
    }
    return details;
}

QString Squeezed(QString s)
{
    s.remove(u' ');
    return s;
}

QString SpecName(const QString& sLine, QString& sPrim, QString& sColon)
{
    QString sBraces;
    QString sZagot;
    return Commun::SpecNameParse(sLine, sBraces, sPrim, sZagot, sColon);
}

} // namespace

QString ZagotDetailsAnswer(const OccuArray& arr, qsizetype iZagot)
{
    QSet<QString> paths;
    for (const QString& path : arr[iZagot]->FinishedPaths())
        if (!path.isEmpty())
            paths.insert(path.toCaseFolded());
    QStringList items;
    if (paths.isEmpty())
        return QString();
    for (const clsOccu* detail : Candidates(arr, iZagot))
        if (!detail->FullFileName.isEmpty() && paths.contains(detail->FullFileName.toCaseFolded())
            && !items.contains(detail->CompPozi))
            items.append(detail->CompPozi);
    return items.join(QStringLiteral(", "));
}

bool ZagotDetailsApply(OccuArray& arr, qsizetype iZagot, const QString& sAnswer)
{
    if (Squeezed(sAnswer).compare(Squeezed(ZagotDetailsAnswer(arr, iZagot)), Qt::CaseInsensitive) == 0)
        return false;
    clsOccu& zagot = *arr[iZagot];
    // Cleared before the early returns below, so a blank left without links is not marked; only
    // the path that finds details sets it again.
    zagot.ThisZagot = false;
    QString sPrim;
    QString sColon;
    const QString sOwnName = SpecName(zagot.LineNew, sPrim, sColon);
    if (sAnswer.isEmpty()) {
        // The list holds one empty path rather than nothing; ZagotDetailsAnswer skips empty paths
        // and so reads it as no details.
        zagot.set_FinishedPaths({QString()});
        zagot.LineNew = sOwnName;
        return true;
    }

    static const clsFunc func;
    QSet<QString> numbers;
    for (const QString& sElement : sAnswer.split(u',')) {
        QString sPrefix;
        QString sSuffix;
        const QString sNumber = func.ExtractNaturalNumber(sElement.trimmed(), sPrefix, sSuffix);
        if (!sNumber.isEmpty())
            numbers.insert(sNumber);
    }
    QStringList paths;
    QStringList words;
    for (const clsOccu* detail : Candidates(arr, iZagot)) {
        if (!numbers.contains(detail->CompPozi) || detail->FullFileName.isEmpty()
            || paths.contains(detail->FullFileName))
            continue;
        // Paths and words grow together: a file already taken by an earlier record adds neither,
        // so its name is not repeated in the line.
        paths.append(detail->FullFileName);
        QString sDetailPrim;
        QString sDetailColon;
        words.append(SpecName(detail->LineNew, sDetailPrim, sDetailColon).section(u' ', 0, 0));
    }
    if (paths.isEmpty()) {
        zagot.set_FinishedPaths({QString()});
        return true;
    }
    zagot.ThisZagot = true;
    zagot.set_FinishedPaths(paths);
    QString sLine = sOwnName + u' ' + sZagotDlya + u' ' + words.join(QStringLiteral(", ")) + u')';
    if (!sPrim.isEmpty())
        sLine += QStringLiteral(" [") + sPrim + u']';
    zagot.LineNew = sLine + sColon;
    return true;
}

} // namespace Spec
