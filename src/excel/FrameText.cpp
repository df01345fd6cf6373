/*
 * Turns an attribute of the record into cell content, either a live formula or a plain value. Of
 * settles in bRef which of the two it is. The other methods go by that flag and not by how the
 * text begins, so a plain "=A1" is never run as a formula.
 */
#include "excel/FrameText.h"

#include "app/VbText.h"
#include "attributes/AttDocMembers.h"
#include "excel/clsQuorel.h"

FrameText FrameText::Of(clsAttDoc& oAD, const QString& sRefMember)
{
    FrameText t;
    t.sText = AttDocMembers::Get(oAD, sRefMember).toString();
    // The flag's member name is built by cutting the last three letters: "aDesiRef" leads to
    // "aDesiHasRef".
    if (sRefMember.endsWith(QStringLiteral("Ref"), Qt::CaseInsensitive))
        t.bRef = AttDocMembers::Get(oAD, sRefMember.chopped(3) + QStringLiteral("HasRef")).toBool();
    return t;
}

void FrameText::ToCell(wb::Range oCell) const
{
    if (bRef)
        oCell.SetFormulaR1C1(sText.startsWith(u'=') ? sText : u'=' + sText);
    else if (sText.startsWith(u'='))
        oCell.SetValue(u'\'' + sText);
    else
        oCell.SetValue(sText);
}

void FrameText::ToRow(std::initializer_list<FrameText> texts, wb::Range oRow)
{
    int column = 1;
    for (const FrameText& t : texts)
        t.ToCell(oRow.Cells(1, column++));
}

QString FrameText::Operand() const
{
    if (bRef)
        return sText.startsWith(u'=') ? sText.mid(1) : sText;
    // A carriage return inside a formula's text reaches the file as an
    // escape that programs read only in cell texts; a line feed alone is
    // the line break formulas keep.
    QString literal = sText;
    // CR LF has to go first; otherwise its CR would become a second line feed.
    literal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    literal.replace(u'\r', u'\n');
    literal.replace(u'"', QStringLiteral("\"\""));
    return u'"' + literal + u'"';
}

FrameText FrameText::EmptyStaysEmpty() const
{
    if (!bRef)
        return *this;
    return {QStringLiteral("=IF(%1=\"\",\"\",%1)").arg(Operand()), true};
}

FrameText FrameText::FirstUse(const FrameText& oPerv, const FrameText& oProj, bool bSorvek, bool bTrimJoined)
{
    // A reference in oPerv joins even with an empty project, while two plain values join only when
    // both have text.
    const bool bJoined = !bSorvek && (oPerv.bRef || (!oPerv.sText.isEmpty() && !oProj.sText.isEmpty()));
    if (bJoined && oPerv.bRef)
        return {clsQuorel::ConcatenateFormula(oPerv.sText, oProj.Operand()), true};
    // The two-argument arg fills both places in one pass, so a "%2" inside the first operand stays
    // text.
    if (bJoined && oProj.bRef)
        return {QStringLiteral("=CONCATENATE(%1,\"     \",%2)").arg(oPerv.Operand(), oProj.Operand()), true};
    if (bJoined) {
        const QString sJoined = oPerv.sText + QStringLiteral("     ") + oProj.sText;
        return {bTrimJoined ? Text::Trim(sJoined) : sJoined, false};
    }
    if (!oPerv.sText.isEmpty())
        return oPerv;
    if (!bSorvek)
        return oProj;
    return {};
}
