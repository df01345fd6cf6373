/*
 * Puts the origin or first-use mark in front of a remark and recognises such marks again. The
 * symbols come from the cfg settings, and Lines joins mark and remark so that an empty part leaves
 * no empty line.
 */
#include "specification/SpecMarks.h"

#include <QStringList>

#include "app/Globals.h"
#include "app/Oboz.h"
#include "database/clsHalvin.h"
#include "specification/clsOccu.h"

namespace Spec {

namespace {

// The texts that are not empty, one a line.
QString Lines(const QString& sFirst, const QString& sRest)
{
    if (sFirst.isEmpty())
        return sRest;
    return sRest.isEmpty() ? sFirst : sFirst + QStringLiteral("\r\n") + sRest;
}

} // namespace

bool IsMarkSymbol(const QString& sText)
{
    if (!cfgMarkSymbols)
        return false;
    QString sFirst, sSecond;
    if (cfgMarkSymbolsType == u"0") {
        sFirst = cfgSymbolOriginal;
        sSecond = cfgSymbolBorrow;
    } else if (cfgMarkSymbolsType == u"1") {
        sFirst = cfgSymbolPrimaryUsed;
        sSecond = cfgSymbolSecondaryUsed;
    } else {
        return false;
    }
    // The form with a blank is the one PrimaryUsedMark writes for a designation missing from
    // arrPrimaryUsed.
    return sText == sFirst || sText == sSecond || sText == sSecond + u' ';
}

QString OriginalBorrowMark(const clsOccu& occu, const QString& sProj, const QString& sPrim)
{
    const bool bOwn = occu.ProjName == sProj
                      && (!occu.DrawPath.isEmpty()
                          || occu.FullFileName.contains(occu.DirProjects + u'/' + occu.ProjName, Qt::CaseInsensitive));
    if (!bOwn)
        return Lines(cfgSymbolBorrow, sPrim);
    // The inner call runs first, so the order is mark, drawing note, remark, each on its own line
    // if not empty.
    return Lines(cfgSymbolOriginal, Lines(occu.DrawPrim, sPrim));
}

QString PrimaryUsedMark(const QString& sOboz, const QString& sSpecOboz, const QString& sPrim)
{
    // ObozSplit returning something other than its input means the designation carries an extra
    // code, and the remark goes back unmarked.
    if (Commun::ObozSplit(sOboz) != sOboz)
        return sPrim;
    // Stays in force only if the loop finds no row; the first row with this designation decides
    // and ends the search.
    QString sMark = cfgSymbolSecondaryUsed + u' ';
    for (qsizetype r = 0; r < arrPrimaryUsed.RowCount(); ++r) {
        if (arrPrimaryUsed.Value(clsHalvin::PrimaryUsedOboz, r) == sOboz) {
            sMark = sSpecOboz.startsWith(arrPrimaryUsed.Value(clsHalvin::PrimaryUsedPerv, r)) ? cfgSymbolPrimaryUsed
                                                                                              : cfgSymbolSecondaryUsed;
            break;
        }
    }
    return Lines(sMark, sPrim);
}

} // namespace Spec
