/*
 * Edits the table of documents of a specification, one row per document and execution, an empty
 * DokuIsp standing for data common to all executions. A document's approval sheet is a row of its
 * own, its code extended by a suffix, and the functions rely on it standing directly after the
 * document. Tick and Untick return a new table with an outcome, while the others change the
 * caller's table. When the last row goes, Untick and RemoveApprovalSheet put EmptyDoku() in place,
 * and an empty weight in row 0 is what marks a table as empty.
 */
#include "specification/SectDokuRecords.h"

#include <QHash>

#include <algorithm>
#include <vector>

#include "specification/SpecLists.h"

using namespace SpecLists;

namespace {

const QString kSectLuSuffix = QStringLiteral("-ЛУ");

bool SectDokuEmpty(const Table2D& arrDoku)
{
    return arrDoku.Value(DokuWdoc, 0).isEmpty();
}

// Tells a sheet by its code's ending alone, whichever document it belongs to.
bool IsApprovalSheet(const Table2D& arrDoku, qsizetype r)
{
    return arrDoku(DokuCode, r).endsWith(kSectLuSuffix);
}

// Whether row r is the approval sheet of a document of code sCode and key sVar.
bool IsApprovalSheetOf(const Table2D& arrDoku, qsizetype r, const QString& sCode, const QString& sVar)
{
    // r may be one past the last row: callers pass d + 1 without testing it.
    return r < arrDoku.RowCount() && arrDoku(DokuCode, r) == sCode + kSectLuSuffix && arrDoku(DokuIsp, r) == sVar;
}

qsizetype FirstOfNaim(const Table2D& arrDoku, const QString& sNaim, const QString& sVar)
{
    for (qsizetype d = 0; d < arrDoku.RowCount(); ++d)
        if (arrDoku(DokuNaim, d) == sNaim && arrDoku(DokuIsp, d) == sVar)
            return d;
    return -1;
}

// Drops rows first to first + count - 1; the result may have no rows at all, which callers must
// replace by EmptyDoku().
Table2D WithoutRows(const Table2D& arrDoku, qsizetype first, qsizetype count)
{
    Table2D out(DokuFieldCount, 0);
    for (qsizetype d = 0; d < arrDoku.RowCount(); ++d)
        if (d < first || d >= first + count)
            out.AppendRow(arrDoku.Row(d));
    return out;
}

// A document record and the approval sheets of its code right after it.
struct SectDokuBlock {
    // Row of the document; count includes that row, hence its start at 1.
    qsizetype first = 0;
    qsizetype count = 1;
};

// The records in blocks, the blocks stably sorted by their documents' field
// f (by character codes); the sheets take their document's group, order
// number and weight.
Table2D SortedByDocument(const Table2D& arrDoku, DokuField f)
{
    std::vector<SectDokuBlock> blocks;
    for (qsizetype d = 0; d < arrDoku.RowCount(); ++d) {
        // Compared with the block's first row, not the previous one, so two sheets after "СБ" both
        // join its block. A sheet that does not follow its document opens a block of its own.
        if (!blocks.empty() && arrDoku(DokuCode, d) == arrDoku(DokuCode, blocks.back().first) + kSectLuSuffix)
            ++blocks.back().count;
        else
            blocks.push_back({d, 1});
    }
    // The fields are compared as text, so "10" sorts before "9" unless the values are padded to
    // equal length.
    std::stable_sort(blocks.begin(), blocks.end(), [&](const SectDokuBlock& a, const SectDokuBlock& b) {
        return arrDoku(f, a.first) < arrDoku(f, b.first);
    });
    Table2D out(DokuFieldCount, 0);
    for (const SectDokuBlock& b : blocks) {
        for (qsizetype k = 0; k < b.count; ++k) {
            QStringList record = arrDoku.Row(b.first + k);
            // Without this a sheet would keep its old number after Renumber has changed its
            // document's.
            for (const DokuField g : {DokuGdoc, DokuNumb, DokuWdoc})
                record[g] = arrDoku(g, b.first);
            out.AppendRow(record);
        }
    }
    return out;
}

} // namespace

namespace SectDoku {

// Four outcomes: a first row in an empty table, no change when the execution already has the type,
// a merge into one common row, or an insertion by number.
TickResult Tick(const Table2D& arrDoku, const QStringList& typeRow, const QString& sVar, const QString& sIsp)
{
    TickResult result;
    QStringList record = typeRow;
    // A shorter type row is filled with empty fields, so that every DokuField can be indexed.
    record.resize(DokuFieldCount);
    record[DokuIsp] = sVar;
    record[DokuBaseIsp] = sIsp;
    // Refers into record, which must not be resized or reassigned from here on.
    const QString& sNumb = record[DokuNumb];
    Table2D out(DokuFieldCount, 0);
    if (SectDokuEmpty(arrDoku)) {
        out.AppendRow(record);
        result.arrDoku = out;
        return result;
    }
    bool bOwn = false;
    bool bOther = false;
    // An approval sheet is no record of the type: its document may be gone
    // or carry another number.
    for (qsizetype d = 0; d < arrDoku.RowCount(); ++d)
        if (arrDoku(DokuNumb, d) == sNumb && !IsApprovalSheet(arrDoku, d))
            (arrDoku(DokuIsp, d) == sVar ? bOwn : bOther) = true;
    if (bOwn) {
        result.arrDoku = arrDoku;
        return result;
    }
    // Ticking for the common data replaces the executions' rows: those of "01", "02" and "03" with
    // this number become the first of them with DokuIsp cleared, and the others are dropped.
    if (sVar.isEmpty() && bOther) {
        bool bFirstKept = false;
        for (qsizetype d = 0; d < arrDoku.RowCount(); ++d) {
            if (arrDoku(DokuNumb, d) != sNumb) {
                out.AppendRow(arrDoku.Row(d));
                continue;
            }
            if (bFirstKept)
                continue;
            bFirstKept = true;
            QStringList first = arrDoku.Row(d);
            // Looked up before DokuIsp is cleared, since the sheet still carries the old
            // execution.
            const bool bSheet = IsApprovalSheetOf(arrDoku, d + 1, first[DokuCode], first[DokuIsp]);
            first[DokuIsp].clear();
            out.AppendRow(first);
            if (bSheet) {
                // Advancing d here keeps the loop from visiting the sheet a second time.
                QStringList sheet = arrDoku.Row(++d);
                sheet[DokuIsp].clear();
                out.AppendRow(sheet);
            }
        }
        result.arrDoku = out;
        result.bMadeConstant = true;
        return result;
    }
    for (qsizetype d = 0; d < arrDoku.RowCount(); ++d) {
        // Goes before the first greater number, so after equal ones: "07" among "02", "05", "09"
        // is placed at 2. nPlacedBefore stays negative when the record is appended at the end.
        if (result.nPlacedBefore < 0 && arrDoku(DokuNumb, d) > sNumb) {
            result.nPlacedBefore = out.RowCount();
            out.AppendRow(record);
        }
        out.AppendRow(arrDoku.Row(d));
    }
    if (result.nPlacedBefore < 0)
        out.AppendRow(record);
    result.arrDoku = out;
    return result;
}

UntickResult Untick(const Table2D& arrDoku, const QString& sNumb, const QString& sVar)
{
    UntickResult result;
    result.arrDoku = arrDoku;
    // Approval sheets are passed over, so the row found is the document itself even if its sheet
    // has the same number.
    qsizetype d = 0;
    while (d < arrDoku.RowCount()
           && (arrDoku(DokuNumb, d) != sNumb || arrDoku(DokuIsp, d) != sVar || IsApprovalSheet(arrDoku, d)))
        ++d;
    if (d == arrDoku.RowCount() || SectDokuEmpty(arrDoku))
        return result;
    if (arrDoku.RowCount() == 1) {
        result.arrDoku = EmptyDoku();
        result.outcome = UntickOutcome::Emptied;
        return result;
    }
    const qsizetype count = IsApprovalSheetOf(arrDoku, d + 1, arrDoku(DokuCode, d), sVar) ? 2 : 1;
    result.arrDoku = WithoutRows(arrDoku, d, count);
    // A document and its sheet may have been the whole table.
    if (result.arrDoku.RowCount() == 0)
        result.arrDoku = EmptyDoku();
    result.outcome = UntickOutcome::Removed;
    return result;
}

// Merges a document that all nVar executions share into one common row. Rows of equal DokuBaseIsp
// and code are counted as a run, and a run that reaches nVar is collapsed upwards into its first
// row; the caller's table is replaced only if that happened.
bool FindConstData(qsizetype nVar, Table2D& arrDoku)
{
    if (nVar <= 1)
        return false;
    Table2D work = arrDoku;
    const qsizetype n = work.RowCount();
    qsizetype nRun = 1;
    bool bMerged = false;
    for (qsizetype j = 1; j < n; ++j) {
        qsizetype above = j - 1;
        // An approval sheet is passed over: the next record is compared
        // with its document's.
        if (work(DokuCode, j).contains(kSectLuSuffix)) {
            if (++j >= n)
                break;
            // j has already moved past the sheet: with document 0, sheet 1 and document 2, j is
            // now 2 and the row to compare is 0.
            above = j - 2;
        }
        if (work(DokuBaseIsp, j) == work(DokuBaseIsp, above) && work(DokuCode, j) == work(DokuCode, above)) {
            // Collapses at the exact count only: with nVar = 3 and equal rows 0 to 2, nRun reaches
            // 3 at j = 2, rows 2 and 1 are cleared and row 0 loses its execution.
            if (++nRun != nVar)
                continue;
            bMerged = true;
            qsizetype k = j;
            // Containment in either direction instead of equality lets the walk cross approval
            // sheets, whose names extend their document's.
            while (k > 0 && work(DokuBaseIsp, k - 1) == work(DokuBaseIsp, k)
                   && (work(DokuNaim, k - 1).contains(work(DokuNaim, k))
                       || work(DokuNaim, k).contains(work(DokuNaim, k - 1)))) {
                for (qsizetype f = 0; f < DokuFieldCount; ++f)
                    work(f, k).clear();
                --k;
            }
            work(DokuIsp, k).clear();
        } else if (!work(DokuCode, j).contains(kSectLuSuffix)) {
            nRun = 1;
        }
    }
    if (!bMerged)
        return false;
    Table2D kept(DokuFieldCount, 0);
    // Rows cleared above are recognised by their empty weight.
    for (qsizetype d = 0; d < n; ++d)
        if (!work(DokuWdoc, d).isEmpty())
            kept.AppendRow(work.Row(d));
    arrDoku = kept;
    return true;
}

bool Renumber(Table2D& arrDoku, const Table2D& arrDocTypes)
{
    // Types without an id are left out; for a repeated id the last row wins.
    QHash<QString, QString> numbOfType;
    for (qsizetype t = 0; t < arrDocTypes.RowCount(); ++t)
        if (!arrDocTypes(DokuTypeId, t).isEmpty())
            numbOfType.insert(arrDocTypes(DokuTypeId, t), arrDocTypes(DokuNumb, t));
    Table2D numbered = arrDoku;
    // A record whose type is not in the list keeps its number.
    for (qsizetype d = 0; d < numbered.RowCount(); ++d)
        if (const auto it = numbOfType.constFind(numbered(DokuTypeId, d)); it != numbOfType.cend())
            numbered(DokuNumb, d) = *it;
    const Table2D next = SortedByDocument(numbered, DokuNumb);
    // Compares whole tables, so a changed order counts as much as a changed number.
    if (next == arrDoku)
        return false;
    arrDoku = next;
    return true;
}

void SortByWeight(Table2D& arrDoku)
{
    arrDoku = SortedByDocument(arrDoku, DokuWdoc);
}

// Starts from a copy of the document's row, so base execution, number and weight carry over; code
// "СБ" becomes "СБ-ЛУ".
QStringList ApprovalSheetRecord(const Table2D& arrDoku, qsizetype d, const QString& sVar, const QString& sNote)
{
    QStringList sheet = arrDoku.Row(d);
    sheet.resize(DokuFieldCount);
    sheet[DokuIsp] = sVar;
    sheet[DokuCode] += kSectLuSuffix;
    sheet[DokuNaim] += QStringLiteral(" Лист утверждения");
    sheet[DokuNaimLines] += QStringLiteral(" Лист утверждения");
    sheet[DokuFormat] = QStringLiteral("A4");
    sheet[DokuPrim] = sNote;
    return sheet;
}

bool AddApprovalSheet(Table2D& arrDoku, const QString& sCode, const QString& sIsp, const QString& sVar,
                      const QString& sNote)
{
    qsizetype d = 0;
    while (d < arrDoku.RowCount()
           && (arrDoku(DokuCode, d) != sCode || arrDoku(DokuBaseIsp, d) != sIsp || arrDoku(DokuIsp, d) != sVar))
        ++d;
    if (d == arrDoku.RowCount())
        return false;
    // The sheet goes directly after its document, where IsApprovalSheetOf and SortedByDocument
    // look for it.
    Table2D out(DokuFieldCount, 0);
    for (qsizetype r = 0; r < arrDoku.RowCount(); ++r) {
        out.AppendRow(arrDoku.Row(r));
        if (r == d)
            out.AppendRow(ApprovalSheetRecord(arrDoku, d, sVar, sNote));
    }
    arrDoku = out;
    return true;
}

// Takes out the first matching sheet only and returns at once, as the table under the loop has
// been replaced.
bool RemoveApprovalSheet(Table2D& arrDoku, const QString& sCode, const QString& sIsp, const QString& sVar)
{
    const QString sSheet = sCode + kSectLuSuffix;
    for (qsizetype d = 0; d < arrDoku.RowCount(); ++d) {
        if (arrDoku(DokuCode, d) == sSheet && arrDoku(DokuBaseIsp, d) == sIsp && arrDoku(DokuIsp, d) == sVar) {
            arrDoku = WithoutRows(arrDoku, d, 1);
            if (arrDoku.RowCount() == 0)
                arrDoku = EmptyDoku();
            return true;
        }
    }
    return false;
}

// Returns the row changed, or -1 with the table untouched.
qsizetype SetFormat(Table2D& arrDoku, const QString& sNaim, const QString& sVar, const QString& sFormat)
{
    const qsizetype d = FirstOfNaim(arrDoku, sNaim, sVar);
    if (d >= 0)
        arrDoku(DokuFormat, d) = sFormat;
    return d;
}

qsizetype SetExecutionNumber(Table2D& arrDoku, const QString& sNaim, const QString& sVar, const QString& sIsp)
{
    const qsizetype d = FirstOfNaim(arrDoku, sNaim, sVar);
    if (d < 0)
        return d;
    arrDoku(DokuBaseIsp, d) = sIsp;
    // The sheet follows its document, as RemoveApprovalSheet finds it by base execution too.
    if (IsApprovalSheetOf(arrDoku, d + 1, arrDoku(DokuCode, d), sVar))
        arrDoku(DokuBaseIsp, d + 1) = sIsp;
    return d;
}

} // namespace SectDoku
