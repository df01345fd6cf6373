/*
 * Writes the captions, accounting fields, dates and border lines of an A4 frame. Member functions
 * resolve addresses through R, relative to oBlock, and Merged, TableCaptions and MarginFields
 * build on it; font sizes that depend on sFontName come from Size. The static helpers work on the
 * range they are given. ChangeLine only composes formula text, which the caller puts into cells.
 */
#include "excel/A4FrameCells.h"

#include "excel/FrameText.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Constants.h"

QString ChangeLine::Dash(const QString& sCell)
{
    return QStringLiteral("=IF(%1=\"\",\"\",\"—\")").arg(sCell);
}

QString ChangeLine::Replaced(const QString& sChange)
{
    return QStringLiteral("=IF(%1=\"\",\"\",IF(%1=\"—\",\"—\",\"Все\"))").arg(sChange);
}

QString ChangeLine::New(const QString& sChange)
{
    return QStringLiteral("=IF(%1=\"—\",\"Все\",\"\")").arg(sChange);
}

QString ChangeLine::Total(const QString& sReplaced, const QString& sAnnulled, const QString& sCount)
{
    // The tests run in order: a replaced entry other than "—" shows the count, then an annulled
    // one does, two empty cells show nothing, and what is left shows "—". Replaced "—" with
    // annulled empty thus gives "—".
    return QStringLiteral("=IF(AND(%1<>\"\", %1<>\"—\"),%3,IF(AND(%2<>\"\", %2<>\"—\"),%3,"
                          "IF(AND(%1=\"\", %2=\"\"),\"\",\"—\")))")
        .arg(sReplaced, sAnnulled, sCount);
}

wb::Range A4FrameCells::R(const char* address) const
{
    return oBlock.RangeAt(QString::fromLatin1(address));
}

wb::Range A4FrameCells::Merged(const char* address) const
{
    wb::Range r = R(address);
    r.Merge();
    return r;
}

float A4FrameCells::Size(float fCalibri, float fArial, float fGost) const
{
    return clsQuorel::FontSizeByFontName(sFontName, fCalibri, fArial, fGost, 12);
}

FrameText A4FrameCells::Caption(const char16_t* sRussian)
{
    return {clsQuorel::RusOrEng(QString::fromUtf16(sRussian)), false};
}

void A4FrameCells::ChangeCaptions(const char* address) const
{
    FrameText::ToRow(
        {Caption(u"Изм."), Caption(u"Лист"), {}, Caption(u"№ докум."), {}, {}, Caption(u"Подп."), {}, Caption(u"Дата")},
        R(address));
}

void A4FrameCells::DateCells(wb::Range oCells) const
{
    oCells.Font().SetSize(Size(8, 7, 12));
    oCells.SetHorizontalAlignment(wb::xlCenter);
    oCells.SetNumberFormat(QStringLiteral("dd.mm.yy"));
    oCells.SetShrinkToFit(true);
}

void A4FrameCells::TableCaptions(std::span<const TableCaption> captions) const
{
    for (const TableCaption& c : captions) {
        wb::Range cell = Merged(c.cells);
        // The Calibri size alone decides: at 0 the other two are ignored.
        if (c.fCalibri != 0)
            cell.Font().SetSize(Size(c.fCalibri, c.fArial, c.fGost));
        cell.SetValue(QString::fromUtf16(c.text));
        cell.SetHorizontalAlignment(wb::xlCenter);
        cell.SetVerticalAlignment(wb::xlCenter);
    }
}

void A4FrameCells::MarginFields(clsAttDoc& oAD, std::span<const A4MarginField> fields, double captionSize,
                                double valueSize) const
{
    for (const A4MarginField& f : fields) {
        wb::Range caption = Merged(f.captionCells);
        Caption(f.caption).ToCell(caption);
        if (captionSize != 0)
            caption.Font().SetSize(captionSize);
        if (f.captionVertical != 0)
            caption.SetVerticalAlignment(f.captionVertical);
        wb::Range value = Merged(f.valueCells);
        // Without a member nothing is written, yet the value cells are still merged and sized.
        if (f.valueMember)
            FrameText::Of(oAD, QString::fromLatin1(f.valueMember)).ToCell(value);
        if (f.valueVertical != 0)
            value.SetVerticalAlignment(f.valueVertical);
        value.Font().SetSize(valueSize);
    }
}

void A4FrameCells::Centred(wb::Range oRow, std::initializer_list<const char*> cells)
{
    // Addresses count from the first cell of oRow, not of the sheet.
    for (const char* c : cells)
        oRow.RangeAt(QString::fromLatin1(c)).SetHorizontalAlignment(wb::xlCenter);
}

void GroupTableNarrowColumns(wb::Range oRow)
{
    A4FrameCells::Centred(oRow, {"A1:B1", "C1:D1", "E1", "O1:AB1"});
}

void A4FrameCells::Lines(wb::Range oCells, qint32 nWeight)
{
    oCells.Borders().SetLineStyleAndWeight(clsQuorel::BorderLineStyle(), nWeight);
}

void A4FrameCells::Lines(wb::Range oCells, int nBorder, qint32 nWeight)
{
    oCells.Borders(nBorder).SetLineStyleAndWeight(clsQuorel::BorderLineStyle(), nWeight);
}

wb::Range A4FrameCells::MarginFieldLines(qint32 nPageRows, qint32 nWeight) const
{
    // Eighteen rows ending one above the page's last: 26 rows give A8:B25. nPageRows must be at
    // least 19, or the first row number falls below 1.
    const wb::Range fields = oBlock.RangeAt(QStringLiteral("A%1:B%2").arg(nPageRows - 18).arg(nPageRows - 1));
    Lines(fields, nWeight);
    return fields;
}
