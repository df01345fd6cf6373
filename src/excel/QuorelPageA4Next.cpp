#include "attributes/clsAttDoc.h"
#include "excel/A4MarginFields.h"
#include "excel/FrameText.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// Whole rows inserted in front of the block row: the block grows by them.
void InsertBlockRows(Range& oPageRows, const QString& sRows, int nCount)
{
    oPageRows.RangeAt(sRows).EntireRow().Insert();
    oPageRows = oPageRows.Resize(oPageRows.RowsCount() + nCount, oPageRows.ColumnsCount());
}

} // namespace

void clsQuorel::PageA4NextAdd(Range& oPageRows, qint32 nPrevPage, clsAttDoc& oAD, const QString& sFontName,
                              const QString& sFirstCell)
{
    Worksheet& ws = CurSheetOrRaise();
    InsertBlockRows(oPageRows, QStringLiteral("A2"), 1);
    Range head = oPageRows.RangeAt(QStringLiteral("A2")).EntireRow();
    head.SetRowHeight(43);
    head.SetInteriorColorIndex(xlColorIndexNone);
    FontRef font = head.Font();
    font.SetBold(false);
    font.SetColor(0);
    font.SetName(sFontName);
    font.SetUnderline(xlUnderlineStyleNone);
    ws.RangeAt(QStringLiteral("C1:Z1")).Copy(oPageRows.RangeAt(QStringLiteral("C2:Z2")));
    PageA4Next(oPageRows, nPrevPage + 1, oAD, sFontName, false, sFirstCell);
}

void clsQuorel::PageA4Next(Range& oPageRows, qint32 nPage, clsAttDoc& oAD, const QString& sFontName, bool bTitPage,
                           const QString& sFirstCell)
{
    Worksheet& ws = CurSheetOrRaise();
    auto R = [&](const char* address) { return oPageRows.RangeAt(QString::fromLatin1(address)); };
    auto M = [&](const char* address) {
        Range r = R(address);
        r.Merge();
        return r;
    };
    auto size = [&](float fCalibri, float fArial, float fGost) {
        return FontSizeByFontName(sFontName, fCalibri, fArial, fGost, 12);
    };
    const float fBase = size(11, 10, 13);

    InsertBlockRows(oPageRows, QStringLiteral("A32:A36"), 5);
    Range frame = R("A32:A36").EntireRow();
    frame.SetRowHeight(15);
    frame.SetHorizontalAlignment(xlCenter);
    frame.SetVerticalAlignment(xlTop);
    frame.SetWrapText(false);
    frame.SetInteriorColorIndex(xlColorIndexNone);
    frame.SetNumberFormat(QStringLiteral("General"));
    frame.SetShrinkToFit(false);
    FontRef font = frame.Font();
    font.SetBold(false);
    font.SetColor(0);
    font.SetItalic(bCurFontItalic);
    font.SetName(sFontName);
    font.SetSize(fBase);
    font.SetUnderline(xlUnderlineStyleNone);
    R("A33").EntireRow().SetRowHeight(6);
    R("A34").EntireRow().SetRowHeight(9);

    if (!bTitPage) {
        // The lower change row (33:34) shows the document's current change.
        const FrameText izml = FrameText::Of(oAD, QStringLiteral("aIzmlRef"));
        auto change = [&](const char* sRefMember) {
            return IzmlFormula(izml, FrameText::Of(oAD, QString::fromLatin1(sRefMember)));
        };
        change("aIzmeRef").ToCell(M("C33:C34"));
        Range c35 = M("C35");
        c35.Font().SetSize(size(10, 8, 11));
        c35.SetShrinkToFit(false);
        M("D32:E32");
        change("aIzmlRef").ToCell(M("D33:E34"));
        M("D35:E35");
        M("F32:H32").SetShrinkToFit(true);
        Range notice = M("F33:H34");
        change("aNdocRef").ToCell(notice);
        notice.SetShrinkToFit(true);
        M("F35:H35");
        M("I35:J35");
        M("I32:J32");
        M("I33:J34");
        auto dateCell = [&](Range r) {
            r.Font().SetSize(size(8, 7, 12));
            r.SetHorizontalAlignment(xlCenter);
            r.SetNumberFormat(QStringLiteral("dd.mm.yy"));
            r.SetShrinkToFit(true);
        };
        dateCell(M("K32:L32"));
        change("aIzmdRef").ToCell(R("K33"));
        dateCell(M("K33:L34"));
        M("K35:L35");
        auto caption = [](const char16_t* sRus) { return FrameText{RusOrEng(QString::fromUtf16(sRus)), false}; };
        FrameText::ToRow({caption(u"Изм."), caption(u"Лист"), {}, caption(u"№ докум."), {}, {}, caption(u"Подп."), {},
                          caption(u"Дата")},
                         R("C35:K35"));
        Range oboz = M("M32:Y35");
        FrameText::Of(oAD, QStringLiteral("aObozRef")).ToCell(oboz);
        oboz.Font().SetSize(size(20, 18, 22));
        oboz.SetVerticalAlignment(xlCenter);
        Range sheet = M("Z32:Z33");
        caption(u"Лист").ToCell(sheet);
        sheet.SetVerticalAlignment(xlCenter);
        PageNumberCell(R("Z34:Z35"), sFontName, FrameText{}, sFirstCell, nPage, Range());
    }

    static constexpr A4MarginField kFields[] = {
        {"A31:A35", u"Инв. № подл.", xlBottom, "B31:B35", "aInpoRef", xlBottom},
        {"A27:A30", u"Подп. и дата", 0, "B27:B30", "aInpdRef", xlTop},
        {"A24:A26", u"Взам. инв. №", 0, "B24:B26", "aInvzRef", xlBottom},
    };
    WriteA4MarginFields(oPageRows, oAD, kFields, fBase, size(12, 11, 14));
    // Page 1's fields of the duplicate, seven rows from block row 17.
    ws.RangeAt(QStringLiteral("A16:B22")).Copy(R("A17:B24"));
}

FrameText clsQuorel::IzmlFormula(const FrameText& oIzml, const FrameText& oRef)
{
    if (oRef.sText.isEmpty())
        return {};
    if (!oIzml.bRef)
        return oRef;
    auto operand = [](const FrameText& t) {
        if (!t.bRef)
            return t.Operand();
        QString s = t.sText;
        return s.remove(u'=');
    };
    const QString i = operand(oIzml);
    return {QStringLiteral("=IF(OR(%1=\"Все\",%1=\"—\"),,%2)").arg(i, operand(oRef)), true};
}
