/*
 * Builds the lower part and the left margin of a first A4 page on the current sheet. It inserts
 * thirteen rows, gives them one common format, then merges and fills field after field, each
 * setting only what differs from that format. Most texts come from the document's attributes by
 * name, as a FrameText that is written to a range or a row. The sections rely on their order,
 * since later formats overlay earlier ones.
 */
#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Numbers.h"
#include "attributes/clsAttDoc.h"
#include "excel/A4FrameCells.h"
#include "excel/CellColors.h"
#include "excel/FrameText.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Constants.h"

using namespace wb;

// One try covers the whole page: a failure in any section shows a warning and leaves the sheet
// with the sections done so far, the inserted rows included.
void clsQuorel::PageA4First(clsAttDoc& oAD, bool bAccoFields, const QString& sFontName, const QString& sLogoPath,
                            bool bSorvek)
{
    try {
        Worksheet& ws = CurSheetOrRaise();
        const A4FrameCells page{ws.AllCells(), sFontName};
        // The attribute is looked up by its name at run time, so the compiler does not notice a
        // misspelt one.
        auto attr = [&](const char* sRefMember) { return FrameText::Of(oAD, QString::fromLatin1(sRefMember)); };
        const auto caption = &A4FrameCells::Caption;
        const float fBase = page.Size(11, 10, 13);

        // 1. The rows of the block.
        ws.Rows(QStringLiteral("24:36")).Insert();
        Range block = page.R("A24:Z36");
        // Inserted rows take over the format of the row above them, so font, colours, wrapping and
        // fill are all set anew here.
        block.SetNumberFormat(QStringLiteral("General"));
        block.SetVerticalAlignment(xlCenter);
        FontRef font = block.Font();
        font.SetBold(false);
        font.SetColor(kBlack);
        font.SetName(sFontName);
        font.SetSize(fBase);
        font.SetUnderline(xlUnderlineStyleNone);
        // The accounting fields stay in the cells but do not print.
        if (!bAccoFields)
            page.R("A24:B35").Font().SetColor(kWhite);
        block.SetWrapText(false);
        block.SetShrinkToFit(false);
        block.SetInteriorColorIndex(xlColorIndexNone);
        // Row 24 makes the frame as tall as a following page's.
        static constexpr double kHeights[] = {40, 14, 30, 24.5};
        // Rows 24 to 27 take 40, 14, 30 and 24.5 points from the table; rows 28 to 36 take 15
        // each.
        for (int row = 24; row <= 36; ++row)
            ws.SetRowHeight(row, row < 28 ? kHeights[row - 24] : 15);
        // Only from row 28 down; the fields in rows 24 to 27 set their own alignment.
        page.R("A28:Z36").SetHorizontalAlignment(xlCenter);
        page.R("A28:Z36").Font().SetSize(fBase);

        // 2. The fields above the title block.
        page.Merged("C24:L24").Font().SetSize(fBase);
        Range approval = page.Merged("C25:L27");
        attr("ObozLURef").ToCell(approval);
        approval.Font().SetSize(page.Size(12, 12, 14));
        approval.SetHorizontalAlignment(xlLeft);
        approval.SetWrapText(true);
        approval.SetAddIndent(false);
        approval.SetIndentLevel(2);
        // The approval sheet's designation does not print when a title page
        // carries it.
        if (!oAD.TitYes().isEmpty())
            approval.Font().SetThemeColor(xlThemeColorDark1);
        else
            approval.Font().SetColorIndex(xlColorIndexAutomatic);
        Range above = page.Merged("M24:Z24");
        attr("aAtopRef").ToCell(above);
        above.Font().SetSize(page.Size(14, 14, 16));
        above.SetHorizontalAlignment(xlCenter);
        above.SetVerticalAlignment(xlBottom);
        page.Merged("M25:N26").Font().SetSize(fBase);
        for (const auto& [address, member] : {std::pair{"O25:R26", "aAlitRef"}, std::pair{"S25:Z26", "aAdocRef"}}) {
            Range r = page.Merged(address);
            attr(member).ToCell(r);
            r.Font().SetSize(fBase);
            r.SetHorizontalAlignment(xlCenter);
        }
        Range customer = page.Merged("M27:Z27");
        attr("aIcusRef").ToCell(customer);
        customer.Font().SetSize(fBase);
        // Follows the base size, which it replaces when a size for this index is set.
        CustomerIndexCell(customer);

        // 3. Designation, name and document name.
        Range oboz = page.Merged("M28:Z30");
        attr("aObozRef").ToCell(oboz);
        oboz.Font().SetSize(page.Size(20, 18, 22));
        Range naim = page.Merged("M31:R34");
        naim.Font().SetSize(page.Size(14, 14, 16));
        attr("aNaimRef").ToCell(naim);
        // Sized by the name it shows, not by the reference text.
        naim.Font().SetSize(NameFontSizeByLines(CellText(naim.Value(), false), sFontName));
        naim.SetWrapText(true);
        Range tdoc = page.Merged("M35:R35");
        attr("aTdocDB").ToCell(tdoc);
        tdoc.Font().SetSize(page.Size(12, 11, 14));
        tdoc.SetShrinkToFit(true);
        // Takes away the line between the name and the document name, so that the two blocks read
        // as one box.
        tdoc.Borders(xlEdgeTop).SetLineStyle(xlLineStyleNone);

        // 4. The grid of the change and signature columns.
        for (int row = 28; row <= 35; ++row)
            for (const char* cells : {row <= 30 ? "D%1:E%1" : "C%1:E%1", "F%1:H%1", "I%1:J%1", "K%1:L%1"})
                ws.RangeAt(QString::fromLatin1(cells).arg(row)).Merge();

        // 5. The change rows: 28 empty, 29 the document's change, 30 captions.
        page.DateCells(page.R("K28:L29"));
        page.R("K28:L29").SetVerticalAlignment(xlBottom);
        page.R("C30").Font().SetSize(page.Size(10, 8, 11));
        page.R("C30").SetShrinkToFit(false);
        Range change = page.R("C29:K29");
        // Nine entries for the nine cells C to K. The empty ones fall on E, G, H and J, which are
        // covered by merged cells, and on I, the signature, which stays blank.
        FrameText::ToRow({attr("aIzmeRef"), attr("aIzmlRef"), {}, attr("aNdocRef"), {}, {}, {}, {}, attr("aIzmdRef")},
                         change);
        change.SetVerticalAlignment(xlTop);
        // Sets K29 apart from the bottom alignment K28:L29 got above and the top alignment the row
        // has just been given.
        page.R("K29").SetVerticalAlignment(xlCenter);
        page.R("F28:H29").SetShrinkToFit(true);
        page.R("F28:H29").SetVerticalAlignment(xlTop);
        page.ChangeCaptions("C30:K30");
        page.R("C30:K30").SetVerticalAlignment(xlTop);

        // 6. The signature rows.
        page.R("C31:H35").SetHorizontalAlignment(xlLeft);
        // Five signers for rows 31 to 35, in the order they appear on the page. The third one's
        // role is itself an attribute; the other roles are fixed captions.
        const struct {
            FrameText role;
            const char* surname;
            const char* date;
        } signers[] = {
            {caption(u"Разраб."), "aDesiRef", "aDesdRef"}, {caption(u"Пров."), "aChecRef", "aChedRef"},
            {attr("aAddbRef"), "aAddfRef", "aAdddRef"},    {caption(u"Н. контр."), "aNconRef", "aNcodRef"},
            {caption(u"Утв."), "aApprRef", "aAppdRef"},
        };
        int row = 31;
        for (const auto& s : signers) {
            Range line = ws.RangeAt(QStringLiteral("C%1:K%1").arg(row));
            // The same nine cells as in the change row: role in C, surname in F, date in K.
            FrameText::ToRow({s.role, {}, {}, attr(s.surname), {}, {}, {}, {}, attr(s.date)}, line);
            line.SetVerticalAlignment(xlTop);
            // A long surname spans the signature column too.
            if (FontSizeByLength(ws.RangeAt(QStringLiteral("F%1").arg(row)), sFontName) > 14)
                ws.RangeAt(QStringLiteral("F%1:J%1").arg(row)).Merge();
            ++row;
        }
        page.DateCells(page.R("K31:L35"));
        page.R("K31:L35").SetVerticalAlignment(xlCenter);

        // 7. Litera, sheets and organisation.
        caption(u"Лит.").ToCell(page.Merged("S31:U31"));
        caption(u"Лист").ToCell(page.Merged("V31:X31"));
        caption(u"Листов").ToCell(page.Merged("Y31:Z31"));
        // One litera text goes to three cells, a part to each, under the caption merged over
        // S31:U31.
        LitesInsert(attr("aLiteRef"), page.R("S32"), page.R("T32"), page.R("U32"));
        // The cells for the sheet number and the count are only merged here; this method writes
        // nothing into them.
        page.Merged("V32:X32");
        page.Merged("Y32:Z32");
        Range firm = page.Merged("S33:Z35");
        attr("aFirmRef").ToCell(firm);
        firm.Font().SetSize(page.Size(12, 11, 14));
        firm.SetWrapText(true);
        // The box is measured in points, so this has to come after the row heights are set and the
        // box is merged. LogoAdd catches its own failures, and the page goes on without a logo.
        LogoAdd(oCurSheet, sLogoPath, firm.Left(), firm.Top(), firm.Width(), firm.Height());

        // 8. The line under the frame.
        PageA4BottomLine(page.R("A36").EntireRow());
        if (bSorvek) {
            // Done after PageA4BottomLine, so that the project's text and format prevail in the
            // left part of row 36.
            Range project = page.R("A36:L36");
            attr("aProjRef").ToCell(project);
            project.SetHorizontalAlignment(xlLeft);
            project.SetOrientation(0);
            project.SetNumberFormat(QStringLiteral("General"));
        }

        // 9. The left-margin fields.
        static constexpr A4MarginField kFields[] = {
            {"A1:A6", u"Перв. примен.", 0, "B1:B6", nullptr, 0},
            {"A7:A13", u"Справ. №", 0, "B7:B13", "aSpraRef", xlBottom},
            {"A16:A19", u"Подп. и дата", 0, "B16:B19", "aInddRef", xlTop},
            {"A20:A22", u"Инв. № дубл.", xlBottom, "B20:B22", "aInduRef", xlBottom},
            {"A23:A25", u"Взам. инв. №", xlBottom, "B23:B25", "aInvzRef", xlBottom},
            {"A26:A30", u"Подп. и дата", 0, "B26:B30", "aInpdRef", xlTop},
            {"A31:A35", u"Инв. № подл.", xlBottom, "B31:B35", "aInpoRef", xlBottom},
        };
        // The table leaves out rows 14 and 15, merged just below. Its first entry names no
        // attribute, because B1:B6 is filled in the next section.
        page.MarginFields(oAD, kFields, 0, page.Size(12, 11, 14));
        page.Merged("A14:B15");

        // 10. The first-use field.
        Range firstUse = page.R("B1:B6");
        firstUse.SetWrapText(false);
        firstUse.SetShrinkToFit(true);
        firstUse.SetNumberFormat(QStringLiteral("General"));
        // Two attributes and bSorvek decide this text together, which the table of margin fields
        // has no room for.
        FrameText::FirstUse(attr("aPervRef"), attr("aProjRef"), bSorvek, false).ToCell(firstUse);
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("PageA4First:\r\n\r\n") + Commun::ErrorReason(e));
    }
}

// Works from the object's own settings. An empty or non-numeric size leaves the cell's font as it
// is. Through IcusAlign the text "0" is stored as 1 and aligns left, "2" is stored as 3 and
// centres, and other values align right.
void clsQuorel::CustomerIndexCell(Range oCell) const
{
    double dIcusSize = 0;
    if (!sIcusFontSize.isEmpty() && Numbers::TextToNumber(sIcusFontSize, &dIcusSize))
        oCell.Font().SetSize(dIcusSize);
    oCell.SetHorizontalAlignment(nIcusAlign == 1 ? xlLeft : nIcusAlign == 3 ? xlCenter : xlRight);
    oCell.SetVerticalAlignment(xlBottom);
}
