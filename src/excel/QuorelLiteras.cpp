/*
 * Splits a litera of up to three parts, joined by commas, over three cells. Plain text is cut
 * here; a reference becomes a formula that cuts the register cell's text in the sheet. LitesInsert
 * writes the parts and formats each cell.
 */
#include "excel/FrameText.h"
#include "excel/clsQuorel.h"

#include "app/VbText.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// Part k (1-based) of a plain litera split at commas; empty past the last.
FrameText PlainPart(const QString& sLite, int k)
{
    return {sLite.split(u',').value(k - 1), false};
}

// A formula on the register cell, %1 standing for the reference.
FrameText OnReference(const FrameText& oLite, const QString& sFormula)
{
    return {sFormula.arg(oLite.Operand()), true};
}

} // namespace

FrameText clsQuorel::LiteFormulaLeft(const FrameText& oLite)
{
    if (!oLite.bRef)
        return PlainPart(oLite.sText, 1);
    // The formulas count on two commas; where FIND misses one, the cell shows an error value.
    return OnReference(oLite, QStringLiteral("=LEFT(%1,FIND(\",\",%1)-1)"));
}

FrameText clsQuorel::LiteFormulaMid(const FrameText& oLite)
{
    if (!oLite.bRef)
        return PlainPart(oLite.sText, 2);
    // For О,О1,А the commas stand at 2 and 5, so it takes 5 - 2 - 1 = 2 characters from position
    // 3: О1.
    return OnReference(oLite,
                       QStringLiteral("=MID(%1,FIND(\",\",%1,1)+1,FIND(\",\",%1,FIND(\",\",%1)+1)-FIND(\",\",%1)-1)"));
}

FrameText clsQuorel::LiteFormulaRight(const FrameText& oLite)
{
    if (!oLite.bRef)
        return PlainPart(oLite.sText, 3);
    return OnReference(oLite, QStringLiteral("=RIGHT(%1,LEN(%1)-FIND(\",\",%1,FIND(\",\",%1)+1))"));
}

void clsQuorel::LiteCharsFormat(Range oCell)
{
    // Exactly one capital letter and one digit, such as О1, whose digit is then lowered.
    if (!Text::Like(oCell.Value2().ToString(), QStringLiteral("[А-ЯA-Z][0-9]")))
        return;
    oCell.CharactersFont(2, 1).SetSubscript(true);
    oCell.SetVerticalAlignment(xlBottom);
}

void clsQuorel::LitesInsert(const FrameText& oLite, Range oLite1, Range oLite2, Range oLite3)
{
    // Each step on its own: a failing one is passed over.
    auto attempt = [](auto&& step) {
        try {
            step();
        } catch (const std::exception&) {
        }
    };
    std::pair<Range, FrameText (*)(const FrameText&)> cells[] = {
        {oLite1, &LiteFormulaLeft}, {oLite2, &LiteFormulaMid}, {oLite3, &LiteFormulaRight}};
    for (auto& [oCell, part] : cells) {
        // Relative to the present size, so a second run makes the text smaller again.
        attempt([&] { oCell.Font().SetSize(oCell.Font().Size().value() - 1); });
        attempt([&] { part(oLite).ToCell(oCell); });
        attempt([&] { oCell.SetVerticalAlignment(xlCenter); });
        attempt([&] { oCell.SetHorizontalAlignment(xlCenter); });
        // Comes last: it reads the text just written, and its bottom alignment replaces the
        // centring.
        attempt([&] { LiteCharsFormat(oCell); });
    }
}
