/*
 * Gives a record its item text, the trailing spaces that mark a changed item, and the number that
 * completes an earlier row's "См. поз. " note.
 */
#include "specification/SpecItems.h"

#include "app/VbText.h"
#include "specification/clsOccu.h"

namespace Spec {

using Text::InStr;
using Text::Trim;

QString NextItemText(const QString& sNaim, qint64& nItem, qint32 nStep, bool bKeep)
{
    // "Заготовка" and "Загот." also find "(Заготовка для" and "(Загот. для".
    for (const QString& sBlank : {QStringLiteral("Заготовка"), QStringLiteral("Загот.")})
        if (InStr(sNaim, sBlank, 2, Qt::CaseInsensitive) > 0)
            return QStringLiteral("-");
    // A blank has already returned, so it uses up no number. From 5 with step 2 the next item is
    // 7, or 5 again with bKeep.
    if (!bKeep)
        nItem += nStep;
    return QString::number(nItem);
}

QString ItemChangedMark(const clsOccu& occu, const QString& sPozi)
{
    if (occu.PoziOld().isEmpty())
        return QStringLiteral(" ");
    return occu.PoziOld() != sPozi ? QStringLiteral("  ") : QString();
}

void SeeItemPrim(SpecTable& t, qsizetype nLastRow, const QString& sSeeItem, const QString& sPozi)
{
    static const QString sSee = QStringLiteral("См. поз. ");
    // "См. поз. 12" gives "12"; text without a space is taken whole.
    const QString sTarget = sSeeItem.mid(sSeeItem.lastIndexOf(u' ') + 1);
    for (qsizetype i = nSpBScanFrom; i <= nLastRow; ++i) {
        // Trimmed because written items may carry the spaces from ItemChangedMark.
        if (Trim(t(i, SpecCol::Pozi)) != sTarget)
            continue;
        for (qsizetype j = i; j < nLastRow; ++j) {
            const QString sNote = t(j, SpecCol::PrimB);
            if (sNote.contains(sSee)) {
                // Only the first such note at or below the target item, and above nLastRow, is
                // completed.
                t.Set(j, SpecCol::PrimB, QString(sNote).replace(sSee, sSee + sPozi));
                break;
            }
        }
        return;
    }
}

} // namespace Spec
