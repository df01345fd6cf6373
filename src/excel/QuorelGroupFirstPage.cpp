// The first page of a formed group specification: its title block, the
// merges of its table and every line of the page.
#include "excel/clsQuorel.h"

#include "app/clsFunc.h"
#include "attributes/clsAttDoc.h"
#include "excel/A4FrameCells.h"
#include "excel/CellColors.h"
#include "excel/FrameText.h"
#include "platform/workbook/Constants.h"
#include "platform/workbook/Error.h"

using namespace wb;

void clsQuorel::FormingSPB_FirstPage(const GroupForming& f)
{
    Worksheet& ws = CurSheetOrRaise();
    const FormingSettings& s = f.settings;
    const A4FrameCells page{ws.AllCells(), s.sFontName};
    const auto caption = &A4FrameCells::Caption;
    auto attr = [&](const char* sRefMember) { return FrameText::Of(*f.oAD, QString::fromLatin1(sRefMember)); };
    auto row = [&](const char* cells, int r) { return ws.RangeAt(QString::fromLatin1(cells).arg(r)); };

    // 1. The customer index.
    if (f.oAD)
        attr("aIcusRef").ToCell(page.R("P18"));

    // 2. The change rows: 19 empty, 20 the document's change, 21 captions.
    Range captions = page.R("J21:O21");
    FrameText::ToRow(
        {caption(u"Изм."), caption(u"Лист"), caption(u"№ докум."), caption(u"Подп."), {}, caption(u"Дата")}, captions);
    captions.SetVerticalAlignment(xlTop);
    page.R("J21").Font().SetSize(page.Size(10, 8, 11));
    if (f.oAD) {
        Range change = page.R("J20:O20");
        FrameText::ToRow({attr("aIzmeRef"), attr("aIzmlRef"), attr("aNdocRef"), {}, {}, attr("aIzmdRef")}, change);
        change.SetVerticalAlignment(xlTop);
    }
    page.R("L20").SetShrinkToFit(true);
    Range changeDate = page.R("O20");
    page.DateCells(changeDate);
    changeDate.SetVerticalAlignment(xlBottom);

    // 3. The grid of the change and signature columns.
    for (int r = 22; r <= 26; ++r)
        row("J%1:K%1", r).Merge();
    for (int r = 19; r <= 26; ++r)
        row("M%1:N%1", r).Merge();
    page.R("J22:K26").SetVerticalAlignment(xlTop);
    page.R("M19:N26").SetVerticalAlignment(xlTop);
    page.R("J22:L26").SetHorizontalAlignment(xlLeft);

    // 4. The signature rows; a long surname spans the signature column too.
    const struct {
        const char16_t* role; // nullptr: the additional field's caption from the register
        const char* surname;
        const char* date;
    } signers[] = {
        {u"Разраб.", "aDesiRef", "aDesdRef"},   {u"Пров.", "aChecRef", "aChedRef"}, {nullptr, "aAddfRef", "aAdddRef"},
        {u"Н. контр.", "aNconRef", "aNcodRef"}, {u"Утв.", "aApprRef", "aAppdRef"},
    };
    int r = 22;
    for (const auto& signer : signers) {
        if (f.oAD) {
            const FrameText role = signer.role ? caption(signer.role) : attr("aAddbRef");
            FrameText::ToRow({role, {}, attr(signer.surname), {}, {}, attr(signer.date)}, row("J%1:O%1", r));
            if (FontSizeByLength(row("L%1", r), s.sFontName) > 14)
                row("L%1:N%1", r).Merge();
        } else if (signer.role) {
            caption(signer.role).ToCell(row("J%1", r));
        }
        ++r;
    }

    // 5. The dates of the signature rows.
    Range dates = page.R("O22:O26");
    page.DateCells(dates);
    dates.SetHorizontalAlignment(xlLeft);
    dates.SetVerticalAlignment(xlCenter);

    // 6. The designation in front of the execution numbers of the head; with
    // no designation the head's own text stays.
    Range prefix = page.Merged("T3:AB3");
    if (f.oAD) {
        const FrameText oboz = attr("aObozRef");
        if (oboz.bRef) {
            prefix.SetFormulaR1C1(oboz.sText + QStringLiteral(" & \"-\""));
        } else if (!oboz.sText.isEmpty()) {
            if (!oClassFunc)
                Raise(ErrObjectRequired, QStringLiteral("Служебный объект не создан"));
            if (const QString sBase = oClassFunc->BaseOboz(f.oAD->aOboz()); !sBase.isEmpty())
                FrameText{sBase + u'-', false}.ToCell(prefix);
        }
    }

    // 7.-8. Designation and name.
    Range oboz = page.Merged("P19:AE21");
    oboz.Font().SetSize(page.Size(20, 18, 22));
    oboz.SetVerticalAlignment(xlCenter);
    if (f.oAD)
        attr("aObozRef").ToCell(oboz);
    Range naim = page.R("P22:X26");
    naim.SetWrapText(true);
    naim.Merge();
    naim.SetVerticalAlignment(xlCenter);
    if (f.oAD)
        attr("aNaimRef").ToCell(naim);
    // Sized by the name it shows, not by the reference text.
    naim.Font().SetSize(NameFontSizeByLines(CellText(naim.Value(), false), s.sFontName));

    // 9. Litera, sheet and sheet count.
    caption(u"Лит.").ToCell(page.Merged("Y22:AA22"));
    if (f.oAD)
        LitesInsert(attr("aLiteRef"), page.R("Y23"), page.R("Z23"), page.R("AA23"));
    caption(u"Лист").ToCell(page.Merged("AB22:AC22"));
    page.Merged("AB23:AC23");
    caption(u"Листов").ToCell(page.Merged("AD22:AE22"));
    page.Merged("AD23:AE23");

    // 10. Organisation and logo.
    Range firm = page.R("Y24:AE26");
    firm.Font().SetSize(page.Size(12, 11, 14));
    firm.SetWrapText(true);
    firm.Merge();
    firm.SetVerticalAlignment(xlCenter);
    if (f.oAD)
        attr("aFirmRef").ToCell(firm);
    LogoAdd(oCurSheet, s.sLogoPath, firm.Left(), firm.Top(), firm.Width(), firm.Height());

    // 11. The line under the frame; with the Sorvek marker the project.
    Range project = page.Merged("A27:O27");
    if (f.oAD && s.bSorvek) {
        project.SetHorizontalAlignment(xlLeft);
        project.SetOrientation(0);
        project.SetNumberFormat(QStringLiteral("General"));
        attr("aProjRef").ToCell(project);
    }
    Range copied = page.R("P27:X27");
    copied.SetHorizontalAlignment(xlLeft);
    copied.Merge();
    caption(u"Копировал").ToCell(copied);
    Range paper = page.R("Y27:AE27");
    paper.SetHorizontalAlignment(xlRight);
    paper.Merge();
    caption(u"Формат А4").ToCell(paper);

    // 12. The table head.
    for (const char* cells :
         {"A3:B4", "C3:D4", "F3:H4", "I3:N4", "O3:S3", "Q4:R4", "W4:X4", "Y4:Z4", "AA4:AB4", "AC3:AE4"})
        page.Merged(cells);

    // 13. The block left of the title block, for the executions' reference.
    Range left = page.Merged("A13:I26");
    left.SetHorizontalAlignment(xlLeft);
    left.SetOrientation(0);
    left.Font().SetSize(page.Size(14, 14, 16));
    page.Merged("J13:M16");

    // 14. The approval sheet's designation, which does not print when a
    // title page carries it.
    Range approval = page.Merged("J17:O18");
    approval.SetHorizontalAlignment(xlLeft);
    approval.SetVerticalAlignment(xlCenter);
    approval.SetWrapText(true);
    approval.SetAddIndent(false);
    approval.SetIndentLevel(2);
    if (f.oAD) {
        attr("ObozLURef").ToCell(approval);
        approval.Font().SetSize(page.Size(12, 12, 14));
        if (!f.oAD->TitYes().isEmpty())
            approval.Font().SetThemeColor(xlThemeColorDark1);
        else
            approval.Font().SetColorIndex(xlColorIndexAutomatic);
    }

    // 15. The table's rows and, in the quantity and note columns, the strip
    // under it.
    for (int r = 5; r <= 16; ++r) {
        for (const char* cells : {"Q%1:R%1", "W%1:X%1", "Y%1:Z%1", "AA%1:AB%1", "AC%1:AE%1"})
            row(cells, r).Merge();
        if (r <= 12) {
            for (const char* cells : {"A%1:B%1", "C%1:D%1", "F%1:H%1", "I%1:N%1"})
                row(cells, r).Merge();
            GroupTableNarrowColumns(ws.Rows(r));
        }
    }

    // 16. The lines.
    const qint32 nExt = f.nLinesExtWeight;
    const qint32 nInt = f.nLinesIntWeight;
    if (s.bAccoFields) {
        A4FrameCells::Lines(page.R("A1:N2"), nExt);
        A4FrameCells::Lines(page.R("P1:AE2"), nExt);
    }
    A4FrameCells::Lines(page.R("A3:AE12"), nExt);
    page.R("O3:AB3").Borders(xlInsideVertical).SetLineStyle(xlLineStyleNone);
    A4FrameCells::Lines(page.R("N13:AE16"), nExt);
    Range customer = page.R("P17:AE18");
    customer.Font().SetColor(s.bCustFields ? kBlack : kWhite);
    if (s.bCustFields)
        A4FrameCells::Lines(customer, nExt);
    else
        A4FrameCells::Lines(customer, xlEdgeRight, nExt);
    A4FrameCells::Lines(page.R("J19:AE26"), nExt);
    A4FrameCells::Lines(page.R("A13:I26"), xlEdgeLeft, nExt);
    A4FrameCells::Lines(page.R("A13:I26"), xlEdgeBottom, nExt);
    for (const char* cells : {"A5:AE12", "J19:O20", "J22:O26"})
        page.R(cells).Borders(xlInsideHorizontal).SetWeight(nInt);
}
