#pragma once
#include <QString>
#include <QStringView>

#include "platform/workbook/Address.h"

namespace wb {

// Formulas know the ASCII digits only.
inline bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

enum class RefStyle { A1, R1C1 };
enum class Axis { Rows, Columns };

// One corner of a reference. The position is absolute; the flags say which
// parts are relative to the formula's cell, which decides how the reference
// is written in R1C1 and how it moves when the formula is copied.
struct RefCorner {
    int row = 1;
    int col = 1;
    bool rowAbs = false;
    bool colAbs = false;

    bool operator==(const RefCorner&) const = default;
};

// A cell or range reference as a formula keeps it.
struct FormulaRef {
    QString sheet; // as written; empty when the formula's own sheet is meant
    RefCorner first;
    RefCorner last; // equals first for a single cell
    bool isRange = false;
    bool valid = true; // false: the reference is lost (#REF!)

    QString targetSheet(const QString& hostSheet) const { return sheet.isEmpty() ? hostSheet : sheet; }
    CellRange rect() const;
    // A lost reference keeps its sheet name unless sheetOfLost is false,
    // as files write it for other programs.
    QString toText(RefStyle style, int hostRow, int hostCol, bool sheetOfLost = true) const;
};

bool SameSheetName(const QString& a, const QString& b);
// The sheet name with "!", quoted when the name needs it.
QString SheetPrefix(const QString& sheet);

// A1 cell ("V32", "$A$1", "ab7") at the start of s, ending at a name boundary.
bool MatchA1Cell(QStringView s, RefCorner* out, qsizetype* len);
// R1C1 cell ("R12C5", "RC[-5]", "R[-43]c[+10]") at the start of s, ending at a
// name boundary. *onSheet is false when a relative part points off the sheet.
bool MatchR1C1Cell(QStringView s, int hostRow, int hostCol, RefCorner* out, bool* onSheet, qsizetype* len);

// Reference adjustment; each returns true when the reference changed.
// `hostSheet` is the sheet of the formula that holds the reference.
// Lines (rows or columns along `axis`) `at`..`at + count - 1` are inserted
// or deleted across the other axis's span first..last; cells shifted only
// in part of the sheet move references that lie wholly within that span.
struct LineSpan {
    int first = 1;
    int last = MaxRows;
};
bool InsertLines(FormulaRef& ref, const QString& hostSheet, Axis axis, const QString& sheet, int at, int count,
                 LineSpan span = {});
bool DeleteLines(FormulaRef& ref, const QString& hostSheet, Axis axis, const QString& sheet, int at, int count,
                 LineSpan span = {});
// The formula is copied dRow/dCol away: relative parts move with it.
bool ShiftRelative(FormulaRef& ref, int dRow, int dCol);
// Cells `src` of `srcSheet` were cut and pasted dRow/dCol away onto
// `dstSheet`. References to them follow; references to the overwritten cells
// are lost. The formula itself moved from `hostBefore` to `hostAfter`.
bool MoveCells(FormulaRef& ref, const QString& hostBefore, const QString& hostAfter, const QString& srcSheet,
               const CellRange& src, const QString& dstSheet, int dRow, int dCol);

} // namespace wb
