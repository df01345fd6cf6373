/*
 * Supplies the executions table used after a stopped load and derives from execution 0 what a
 * specification record still lacks. Values already in the record win: each one is tested for
 * emptiness on its own before it is filled, so filling a record twice does not replace earlier
 * text.
 */
#include "specification/ExecutionsTable.h"

#include <algorithm>

#include "app/CrLf.h"
#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/StartTovrinOboz.h"
#include "attributes/clsAttDoc.h"

namespace Spec {

Table2D EmptyExecutions()
{
    // One execution rather than none, so code that reads execution 0 still finds it.
    return Table2D(VarFieldCount, 1);
}

QString LoadOboz(const Table2D& arrVar)
{
    QString sOboz = arrVar.Value(VarBase, 0);
    const QString sIsp = arrVar.Value(VarIsp, 0);
    // An empty number or "00" leaves the base alone, while "01" makes "-01" follow it.
    if (std::any_of(sIsp.begin(), sIsp.end(), [](QChar c) { return c != u'0'; }))
        sOboz += u'-' + sIsp;
    return sOboz;
}

void RecordFromExecutions(clsAttDoc& oAD, const Table2D& arrVar, const QString& sProj)
{
    if (oAD.aOboz().isEmpty())
        oAD.set_aOboz(LoadOboz(arrVar));
    if (oAD.aNaimForDB().isEmpty()) {
        QString sOboz, sNaim;
        StartTovrin::FirstExecutionObozNaim(arrVar, sOboz, sNaim);
        // On the second line when it has one, as the window enters it.
        if (!sNaim.isEmpty())
            oAD.set_aNaim(sNaim.contains(kCrLf) ? sNaim : kCrLf + sNaim);
    }
    if (oAD.aProj().isEmpty())
        oAD.set_aProj(sProj);
}

} // namespace Spec
