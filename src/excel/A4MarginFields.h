#pragma once
#include <span>

#include "platform/workbook/Range.h"

class clsAttDoc;

// One accounting field of the left margin of an A4 page: a caption in
// column A beside a value in column B, each a merged range.
struct A4MarginField {
    const char* captionCells;
    const char16_t* caption;   // Russian; shown in the document language
    int captionVertical;       // 0: as the margin column has it
    const char* valueCells;
    const char* valueMember;   // the record's reference member; nullptr: no value
    int valueVertical;         // 0: as the margin column has it
};

// Writes the fields at addresses relative to the block's first cell.
// A caption size of 0 keeps the size the caption cells have.
void WriteA4MarginFields(const wb::Range& oBlock, clsAttDoc& oAD, std::span<const A4MarginField> fields,
                         double captionSize, double valueSize);
