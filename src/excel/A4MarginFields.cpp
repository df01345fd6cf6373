/*
 * Merges, fills and formats the caption and value cells of each margin field, caption first, as a
 * free function that is handed its block on every call.
 */
#include "excel/A4MarginFields.h"

#include "excel/FrameText.h"
#include "excel/clsQuorel.h"

void WriteA4MarginFields(const wb::Range& oBlock, clsAttDoc& oAD, std::span<const A4MarginField> fields,
                         double captionSize, double valueSize)
{
    for (const A4MarginField& f : fields) {
        wb::Range caption = oBlock.RangeAt(QString::fromLatin1(f.captionCells));
        caption.Merge();
        FrameText{clsQuorel::RusOrEng(QString::fromUtf16(f.caption)), false}.ToCell(caption);
        if (captionSize != 0)
            caption.Font().SetSize(captionSize);
        if (f.captionVertical != 0)
            caption.SetVerticalAlignment(f.captionVertical);
        wb::Range value = oBlock.RangeAt(QString::fromLatin1(f.valueCells));
        value.Merge();
        // A field without a member keeps its value cells unwritten, but they are merged and get
        // valueSize all the same.
        if (f.valueMember)
            FrameText::Of(oAD, QString::fromLatin1(f.valueMember)).ToCell(value);
        if (f.valueVertical != 0)
            value.SetVerticalAlignment(f.valueVertical);
        value.Font().SetSize(valueSize);
    }
}
