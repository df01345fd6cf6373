/*
 * Completes the notes of specification rows that refer to another occurrence in arrOccu. The first
 * two functions that work together pass data through the note text: FromAssemblyPrim writes an
 * occurrence's index as "из инд. n", and BlankQuantityToPrim reads it back from the table and puts
 * that occurrence's CompPozi in its place. The order of arrOccu must therefore not change between
 * the two, and CompPozi must be final by the second. DetachableSubstitutePrimCorrection also
 * writes CompPozi values, and finds the rows to change by the item they show.
 */
#include "specification/SpecRemarks.h"

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/VbText.h"
#include "specification/OccuArray.h"
#include "specification/SpecLine.h"

namespace Spec {

using Text::InStr;
using Text::Mid;
using Text::Trim;

namespace {

bool IsAsseOrDeta(const clsOccu& o)
{
    return o.Sect() == u"2" || o.Sect() == u"3";
}

// The occurrence that pairs with this one as its substitute or as the
// detachable part it replaces; -1 when there is none.
qsizetype PartnerOf(const clsOccu& occu)
{
    if (!occu.ThisDetachable && !occu.ThisSubstitute)
        return -1;
    for (qsizetype j = 0; j < arrOccu.size(); ++j) {
        const clsOccu& o = OccuAt(arrOccu, j);
        if (!o.IncludedInBOM() || o.VarNumb != occu.VarNumb || !IsAsseOrDeta(o))
            continue;
        // For a detachable part the candidate must name this file in its DetachablePath; for a
        // substitute, in its SubstitutePath. An occurrence with both flags is tested as
        // detachable.
        const bool bPair = occu.ThisDetachable ? o.ThisSubstitute && o.DetachablePath == occu.FullFileName
                                               : o.ThisDetachable && o.SubstitutePath == occu.FullFileName;
        if (bPair)
            return j;
    }
    return -1;
}

// The quantity column of an execution in table B; -1 when arrVar has no
// such execution.
qsizetype KoliColumnOf(const QString& sVarNumb)
{
    for (qsizetype e = 0; e < arrVar.RowCount(); ++e)
        if (arrVar(VarIsp, e) == sVarNumb)
            return SpecCol::KoliB(e);
    return -1;
}

// The row of item sPartnerPozi with an empty quantity gets "X" (table B of
// several executions) and its "на поз. " line sPozi.
void ReferToItem(SpecTable& t, qsizetype nLastRow, qsizetype nColKoli, const QString& sPartnerPozi,
                 const QString& sPozi)
{
    static const QString sOn = QStringLiteral("на поз. ");
    const qsizetype nColPrim = t.NoteColumn();
    // Table A has one head row; its first record may stand above the row
    // where the records of table B begin.
    for (qsizetype k = t.IsTableA() ? 1 : nSpBScanFrom; k <= nLastRow; ++k) {
        const QString sItem = Trim(t(k, SpecCol::Pozi));
        // A row of the same item that already has a quantity is passed over, and the search goes
        // on below it.
        if (sItem.isEmpty() || sItem != sPartnerPozi || !t(k, nColKoli).isEmpty())
            continue;
        if (!t.IsTableA() && arrVar.RowCount() > 1)
            t.Set(k, nColKoli, QStringLiteral("X"));
        // Looks at the item's first row, then at the rows below it that have a note but no item.
        // The whole cell is replaced: with sPozi "9", "на поз. 4" becomes "на поз. 9".
        for (qsizetype m = k; m == k || (Trim(t(m, SpecCol::Pozi)).isEmpty() && !t(m, nColPrim).isEmpty()); ++m) {
            if (t(m, nColPrim).contains(sOn)) {
                t.Set(m, nColPrim, sOn + sPozi);
                break;
            }
        }
        return;
    }
}

} // namespace

QString FromAssemblyPrim(const QString& sNaim, const QString& sPrim)
{
    const qsizetype p = InStr(sNaim, QStringLiteral(" из "));
    // Positions count from 1: in "Втулка из Корпус" p is 7 and the source name begins at 11.
    const QString sSource = p > 0 ? Mid(sNaim, p + 4) : QString();
    if (sSource.isEmpty())
        return sPrim;
    for (qsizetype i = 1; i < arrOccu.size(); ++i) {
        if (!arrOccu[i])
            continue;
        QString sCode, sNote, sZagot;
        const QString sLineNaim = NaimFromLine(arrOccu[i]->LineNew, sCode, sNote, sZagot);
        // The source may go on after the occurrence's name, and the first match in array order
        // wins. An empty name has to be ruled out, since every text starts with it.
        if (sLineNaim.isEmpty() || !sSource.startsWith(sLineNaim))
            continue;
        arrOccu[i]->ThisAdaptedAsse = 1;
        QString sResult = QStringLiteral("шт.") + kCrLf + QStringLiteral("из инд. ") + QString::number(i);
        if (!sPrim.isEmpty())
            sResult += kCrLf + sPrim;
        return sResult;
    }
    return sPrim;
}

bool IsFromComposition(const QString& sText)
{
    return sText.contains(QStringLiteral("из состава"), Qt::CaseInsensitive)
           || sText.contains(QStringLiteral("из комплекта"), Qt::CaseInsensitive);
}

void BlankQuantityToPrim(SpecTable& t, qsizetype nLastRow)
{
    static const QString sFromIndex = QStringLiteral("из инд. ");
    for (qsizetype i = nSpBScanFrom; i <= nLastRow; ++i) {
        if (Trim(t(i, SpecCol::Pozi)) != u"-" || t(i, SpecCol::PrimB) != u"шт.")
            continue;
        for (qsizetype e = 0; e < arrVar.RowCount(); ++e) {
            const qsizetype c = SpecCol::KoliB(e);
            // Read before the cell is overwritten with "X", because the note needs the old
            // quantity.
            const QString sKoli = t(i, c);
            if (sKoli.isEmpty())
                continue;
            t.Set(i, SpecCol::PrimB, QStringLiteral("X — ") + sKoli + QStringLiteral(" шт."));
            t.Set(i, c, QStringLiteral("X"));
            // FromAssemblyPrim puts the index on the line after "шт.", so it is looked for one row
            // down. Once replaced, the text no longer has the prefix, and a further execution with
            // a quantity leaves it alone.
            const QString sNext = t(i + 1, SpecCol::PrimB);
            qint32 n = 0;
            // The index is always one FromAssemblyPrim wrote; another text
            // names no occurrence and stays.
            if (sNext.startsWith(sFromIndex) && Numbers::TextToLong(sNext.mid(sFromIndex.size()), &n) && n >= 0
                && n < arrOccu.size())
                t.Set(i + 1, SpecCol::PrimB, QStringLiteral("из поз. ") + OccuAt(arrOccu, n).CompPozi);
        }
    }
}

void DetachableSubstitutePrimCorrection(SpecTable& t, qsizetype nLastRow)
{
    for (qsizetype i = 1; i < arrOccu.size(); ++i) {
        const clsOccu& occu = OccuAt(arrOccu, i);
        if (!occu.IncludedInBOM() || !IsAsseOrDeta(occu))
            continue;
        const qsizetype j = PartnerOf(occu);
        if (j < 0)
            continue;
        // Table A has a single quantity column, while in table B the column depends on the
        // occurrence's execution.
        const qsizetype nColKoli = t.IsTableA() ? SpecCol::KoliA : KoliColumnOf(occu.VarNumb);
        if (nColKoli < 0) {
            Commun::MsgPlain(QStringLiteral("DetachableSubstitutePrimCorrection: ")
                             + QStringLiteral("исполнения «%1» нет в таблице исполнений").arg(occu.VarNumb));
            return;
        }
        // The partner's row receives this occurrence's item. This occurrence's own row is served
        // when the loop reaches the partner.
        ReferToItem(t, nLastRow, nColKoli, OccuAt(arrOccu, j).CompPozi, occu.CompPozi);
    }
}

} // namespace Spec
