#pragma once
#include <QString>

#include <initializer_list>

#include "platform/workbook/Range.h"

class clsAttDoc;

// An attribute as a frame cell of a formed page shows it: the register
// reference the record holds (a formula text such as "=список!R3C5"), or
// else the attribute's plain value. Only a held reference ever becomes a
// formula, whatever a plain value begins with.
struct FrameText {
    QString sText;
    bool bRef = false;

    // The reference member of the record by its name ("aDesiRef") with
    // whether the register set it; an unknown name gives an empty text.
    static FrameText Of(clsAttDoc& oAD, const QString& sRefMember);

    // The one way frame cells receive attributes: a reference becomes the
    // cell's formula; a plain value is typed input ("1" is the number 1)
    // but stays text when it begins with "=".
    void ToCell(wb::Range oCell) const;

    // A row of frame cells filled left to right from the range's first cell,
    // one text a cell, as one list would fill it: an empty text empties its
    // cell, and a cell hidden by a merge keeps nothing.
    static void ToRow(std::initializer_list<FrameText> texts, wb::Range oRow);

    // The attribute inside a built formula: the reference without its "=",
    // or the plain value as a string literal with its quotes doubled and
    // each line break (CR LF, CR) a line feed.
    QString Operand() const;

    // A reference shows an empty register cell as empty rather than 0, so
    // formulas that test the cell for "" see an empty change; a plain value
    // stays as it is.
    FrameText EmptyStaysEmpty() const;

    // What the first-use field shows: the first use, five blanks and the
    // project (a formula as soon as either is a register reference), else
    // whichever of them there is; with the Sorvek marker the first use
    // alone, as the project goes under the frame. bTrimJoined trims the
    // joined plain values.
    static FrameText FirstUse(const FrameText& oPerv, const FrameText& oProj, bool bSorvek, bool bTrimJoined);
};
