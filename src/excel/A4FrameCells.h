#pragma once
#include <QString>

#include <initializer_list>
#include <span>

#include "platform/workbook/Range.h"

class clsAttDoc;
struct FrameText;

// One accounting field of the left margin of an A4 page: a caption in
// column A beside a value in column B, each a merged range.
struct A4MarginField {
    const char* captionCells;
    const char16_t* caption; // Russian; shown in the document language
    int captionVertical;     // 0: as the margin column has it
    const char* valueCells;
    const char* valueMember; // the record's reference member; nullptr: no value
    int valueVertical;       // 0: as the margin column has it
};

// A caption of a change-registration table, in Russian whatever the
// document language; a size of 0 keeps the size its cells have.
struct TableCaption {
    const char* cells;
    const char16_t* text;
    float fCalibri, fArial, fGost;
};

// The formulas of the first line of a change-registration table, standing
// or turned, on the references of the cells they read.
namespace ChangeLine {
// "—" once the cell holds anything: the changed sheets and the incoming document.
QString Dash(const QString& sCell);
// The replaced sheets: "Все" for a change, "—" for none.
QString Replaced(const QString& sChange);
// The new sheets: "Все" where the change is "—".
QString New(const QString& sChange);
// The sheet count while replaced or annulled sheets are given, else "" or "—".
QString Total(const QString& sReplaced, const QString& sAnnulled, const QString& sCount);
} // namespace ChangeLine

// The cells of an A4 frame at addresses relative to a block's first cell,
// sized by the document font.
struct A4FrameCells {
    wb::Range oBlock;
    QString sFontName;

    wb::Range R(const char* address) const;
    // The range merged into one cell.
    wb::Range Merged(const char* address) const;
    // The size for "Calibri", "Arial" and "GOST type A"; 12 for another font.
    float Size(float fCalibri, float fArial, float fGost) const;
    // A fixed caption in the document language.
    static FrameText Caption(const char16_t* sRussian);
    // The captions of a change row ("Изм.", "Лист", "№ докум.", "Подп.",
    // "Дата") over the nine cells C:K of the range.
    void ChangeCaptions(const char* address) const;
    // Date cells of the change and signature rows: small, centred, short dates.
    void DateCells(wb::Range oCells) const;
    // Each caption merged over its cells, written, sized and centred.
    void TableCaptions(std::span<const TableCaption> captions) const;
    // A caption size of 0 keeps the size the caption cells have.
    void MarginFields(clsAttDoc& oAD, std::span<const A4MarginField> fields, double captionSize,
                      double valueSize) const;
    // The cells of a table row centred.
    static void Centred(wb::Range oRow, std::initializer_list<const char*> cells);
    // Continuous lines of the weight: every border of the range, or the
    // one border given (an edge or the inside lines).
    static void Lines(wb::Range oCells, qint32 nWeight);
    static void Lines(wb::Range oCells, int nBorder, qint32 nWeight);
    // The margin fields of a page of nPageRows block rows, ruled all over.
    wb::Range MarginFieldLines(qint32 nPageRows, qint32 nWeight) const;
};

// A row of the group's table: Формат, Зона, Поз. and the quantities
// centred between their lines.
void GroupTableNarrowColumns(wb::Range oRow);

// The group document: a page after the first takes this many sheet rows, a
// change-registration sheet this many.
constexpr int kGroupPageRows = 26;
constexpr int kChangeSheetRows = 39;
