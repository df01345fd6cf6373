/*
 * Selects the wiring documents an execution may use and carries the chosen one as text. The list
 * pairs each designation with its heading; a choice is packed into a tag and unpacked by the two
 * tag readers, and its designation is then stamped on the execution's occurrences. Writer and
 * readers share one gap constant, so they must change together.
 */
#include "specification/SpecWiringDocs.h"

#include "app/SpecTextHelpers.h"
#include "specification/SpecLists.h"

namespace Spec {

namespace {

const QString kTagGap = QStringLiteral("  ");

} // namespace

QString ObozDocFromArrayDoku(const Table2D& arrDoku, qsizetype d)
{
    QString sOboz = arrDoku.Value(SpecLists::DokuBase, d);
    const QString sIsp = arrDoku.Value(SpecLists::DokuBaseIsp, d);
    // An empty suffix also counts as all zeros: "01" gives "-01", while "00" and "" add nothing.
    if (sIsp.count(u'0') != sIsp.size())
        sOboz += u'-' + sIsp;
    return sOboz + u' ' + arrDoku.Value(SpecLists::DokuCode, d);
}

QStringList WiringDocCodes(const QString& sDocsForWiring)
{
    return (sDocsForWiring.isEmpty() ? QStringLiteral("СБ,МЭ,Э3,Э4,ТЭ4,ТБ") : sDocsForWiring).split(u',');
}

QList<WiringDoc> WiringDocsOf(const Table2D& arrDoku, const QStringList& codes, const QString& sIsp)
{
    QList<WiringDoc> docs;
    for (qsizetype d = 0; d < arrDoku.RowCount(); ++d) {
        const QString sRowIsp = arrDoku.Value(SpecLists::DokuIsp, d);
        if (!sRowIsp.isEmpty() && sRowIsp != sIsp)
            continue;
        const QString sCode = arrDoku.Value(SpecLists::DokuCode, d);
        for (const QString& sWanted : codes) {
            if (sWanted != sCode)
                continue;
            const QString sOboz = ObozDocFromArrayDoku(arrDoku, d);
            const WiringDoc doc{CommunQuorelKelumTovrin::InstallNoteText(sOboz), sOboz};
            // Rows СБ, Э3, МЭ are thus offered as Э3, СБ, МЭ.
            if (sCode == QStringLiteral("Э3"))
                docs.prepend(doc);
            else
                docs.append(doc);
        }
    }
    return docs;
}

QString WiringTag(int nIndex, const QString& sOboz)
{
    return nIndex >= 1 ? QString::number(nIndex) + kTagGap + sOboz : QString::number(nIndex);
}

int WiringTagIndex(const QString& sTag)
{
    // Index 3 is stored as "3", two blanks and the designation, and reads back as 3. A bare number
    // has no gap and reads as 0, even "-1".
    const qsizetype p = sTag.indexOf(kTagGap, 1);
    return p < 0 ? 0 : sTag.left(p).toInt();
}

QString WiringTagOboz(const QString& sTag)
{
    const qsizetype p = sTag.indexOf(kTagGap);
    return p < 0 ? QString() : sTag.mid(p + kTagGap.size());
}

void WiringMarksMove(OccuArray& arr, const QString& sIsp, const QString& sOboz)
{
    for (qsizetype i = 1; i < arr.size(); ++i) {
        clsOccu* occu = arr[i].get();
        if (!occu || occu->VarNumb != sIsp)
            continue;
        // Tested first, so an excluded record that is also installed at wiring loses its
        // designation instead of taking the new one.
        if (occu->LineNew.startsWith(u'—'))
            occu->ObozForWiring.clear();
        else if (occu->ForWiring())
            occu->ObozForWiring = sOboz;
    }
}

} // namespace Spec
