#pragma once
#include <QString>
#include <QStringList>

#include "app/Table2D.h"

// The sections window's work on its documents array (SpecLists' arrDoku
// layout) without the window: ticking and unticking a document type, the
// merge of a document every execution has into constant data, the format
// and execution number of a document and its approval sheet. Each builds
// its result aside: the array given is changed only by a complete result.
namespace SectDoku {

// What a tick did.
struct TickResult {
    Table2D arrDoku;
    // The new record's row when it went before an existing record; -1 when
    // it was appended or nothing was added.
    qsizetype nPlacedBefore = -1;
    // The type's records of other executions became its one constant
    // record (nothing added).
    bool bMadeConstant = false;
};

// Ticks type row typeRow (a row of the document types table) for execution
// key sVar with execution number sIsp. A type that already has a record for
// the key gets no second one; with the empty key, the type's records of
// other executions become one record of the empty key (the first of them
// and its approval sheet) instead of a new record.
TickResult Tick(const Table2D& arrDoku, const QStringList& typeRow, const QString& sVar, const QString& sIsp);

enum class UntickOutcome { Nothing, Emptied, Removed };
struct UntickResult {
    Table2D arrDoku;
    UntickOutcome outcome = UntickOutcome::Nothing;
};
// Removes the first record of the type's order number sNumb and key sVar
// with the approval sheet right after it; the only record leaves the
// empty array. A type without such a record removes nothing.
UntickResult Untick(const Table2D& arrDoku, const QString& sNumb, const QString& sVar);

// Merges a document whose records for all nVar executions follow each other
// with one execution number into one record of the empty key; true when it
// merged one, and then arrDoku holds the result. One execution: false.
bool FindConstData(qsizetype nVar, Table2D& arrDoku);

// Both orders move a document together with the approval sheets right
// after it, which take the document's group, order number and weight.
// Each record of a type of arrDocTypes takes the type's order number, and
// the records go into order-number order. True when a record changed.
bool Renumber(Table2D& arrDoku, const Table2D& arrDocTypes);
// The records in the order of their weights; records of one weight keep
// their order.
void SortByWeight(Table2D& arrDoku);

// The approval-sheet record of document row d for key sVar, with the
// approval sheets' remark sNote.
QStringList ApprovalSheetRecord(const Table2D& arrDoku, qsizetype d, const QString& sVar, const QString& sNote);
// Inserts the approval sheet after the first record of code sCode,
// execution number sIsp and key sVar; false (unchanged) when none matches.
bool AddApprovalSheet(Table2D& arrDoku, const QString& sCode, const QString& sIsp, const QString& sVar,
                      const QString& sNote);
// Removes the first approval sheet of document code sCode, execution
// number sIsp and key sVar; false (unchanged) when none matches.
bool RemoveApprovalSheet(Table2D& arrDoku, const QString& sCode, const QString& sIsp, const QString& sVar);

// The first record of name sNaim and key sVar takes format sFormat; its row
// or -1.
qsizetype SetFormat(Table2D& arrDoku, const QString& sNaim, const QString& sVar, const QString& sFormat);
// The first record of name sNaim and key sVar, and its approval sheet right
// after it, take execution number sIsp; the document's row or -1.
qsizetype SetExecutionNumber(Table2D& arrDoku, const QString& sNaim, const QString& sVar, const QString& sIsp);

} // namespace SectDoku
