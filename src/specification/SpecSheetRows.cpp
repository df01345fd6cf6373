/*
 * Reads a specification back from the texts of a sheet into records for documents, components and
 * notes. SpecCells holds the texts, HeaderColumns finds the table's columns, and ReadRowNext steps
 * from one filled row to the next over the frame rows between pages; the section readers are built
 * on it. They share a row cursor that stands on the last row consumed, so a reader that meets a
 * heading it does not own steps back for the next reader to see it again. A label row of 0 means
 * one quantity column; otherwise that row's labels tell which execution each column belongs to.
 */
#include "specification/SpecSheetRows.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/VbText.h"
#include "platform/workbook/Value.h"
#include "platform/workbook/Worksheet.h"
#include "specification/SpecLists.h"
#include "specification/SpecMarks.h"
#include "specification/SpecRows.h"
#include "specification/SpecTable.h"

using namespace SpecLists;

namespace {

const QString kVariable = QStringLiteral("Переменные данные");
const QString kLU = QStringLiteral("-ЛУ");

const QStringList kSectionsAfterDoku = {QStringLiteral("Комплексы"),      QStringLiteral("Сборочные единицы"),
                                        QStringLiteral("Детали"),         QStringLiteral("Стандартные изделия"),
                                        QStringLiteral("Прочие изделия"), QStringLiteral("Материалы"),
                                        QStringLiteral("Комплекты")};

// Runs a reader; its failure is reported under its name and it returns
// where the failure left it.
template <class F>
void Trapped(const char* sProc, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        Commun::MsgWarn(QLatin1String(sProc) + QStringLiteral(": ") + Commun::ErrorReason(e));
    }
}

// True for the rows at a page end and the head rows of the next page, which carry no table data. A
// geometry whose later pages have one row or less cannot be divided into pages and throws.
bool IsFrameRow(const SpecPageGeometry& g, qint32 row)
{
    // Page 1 holds its content rows right under its head rows.
    if (row <= g.nHeadRowsCount + g.nContentRows1)
        return false;
    const qint32 p = g.nRows2 - 1;
    if (p <= 0)
        throw DescribedError(Commun::kErrDivisionByZero);
    // The row's place within a later page, as the remainder of a division by p. With one head row,
    // nRows1 = 28, nRows2 = 33 and 30 content rows, p is 32: row 30 gives w = 2, content; row 60
    // gives 0 and row 61 gives 1, both frame. Rows below the content of page 1 but not past nRows1
    // give w <= 0, since the division truncates towards zero, and so count as frame as well.
    const qint32 d = row - g.nRows1;
    const qint32 w = d - p * (d / p);
    return w > g.nHeadRowsCount + g.nContentRows2 || w <= g.nHeadRowsCount;
}

// Whether row next follows row with nothing between them but the frame
// rows of a page end.
bool DirectlyBelow(const SpecSheetWalk& w, qint32 row, qint32 next)
{
    // ReadRowNext passes over blank rows silently, so the gap has to be examined here. On an edit
    // sheet no row counts as frame, and any gap separates the two rows.
    for (qint32 r = row + 1; r < next; ++r)
        if (w.page.bEdit || !IsFrameRow(w.page, r))
            return false;
    return true;
}

// The columns right of the name that hold quantities, the note's excepted.
QList<qint32> ExecutionColumns(const SpecSheetWalk& w)
{
    QList<qint32> cols;
    for (qint32 k = w.cols.nNaim + 1; k <= w.cells.Columns(); ++k)
        if (k != w.cols.nPrim)
            cols << k;
    return cols;
}

bool AllDigits(const QString& s)
{
    // An empty text passes as all digits; Scope deals with that case before it asks.
    for (const QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// The execution a label stands for: an execution number stands for itself,
// any other label ("-") for the base execution.
QString Scope(const SpecSheetWalk& w, const QString& sLabel)
{
    if (sLabel.isEmpty())
        return QString();
    // "01" stays "01", while "-" becomes the base execution's number.
    return AllDigits(sLabel) || Commun::IsIspNumber(sLabel) ? sLabel : w.sBaseIsp;
}

// The columns a section row is read for, with their scopes: with a label
// row each column whose label is not empty, without one the quantity column
// (on a formed sheet not the first after the name) under the caller's
// execution.
struct ScopedColumn {
    qint32 col;
    QString sScope;
};
QList<ScopedColumn> ScopedColumns(const SpecSheetWalk& w, qint32 rowLabel, const QString& sIsp)
{
    QList<ScopedColumn> out;
    const QList<qint32> cols = ExecutionColumns(w);
    // Without labels there is at most one column, and its scope comes from the caller's execution
    // instead of the sheet.
    if (rowLabel == 0) {
        if (w.cols.nKoli)
            out.append({w.cols.nKoli, Scope(w, sIsp)});
        else if (!cols.isEmpty())
            out.append({cols.first(), Scope(w, sIsp)});
        return out;
    }
    // A column with an empty label belongs to no execution and is left out, even if cells below it
    // are filled.
    for (const qint32 k : cols)
        if (const QString sLabel = w.cells.Cell(rowLabel, k); !sLabel.isEmpty())
            out.append({k, Scope(w, sLabel)});
    return out;
}

// The notes heading ends whatever section stands above it.
bool EndsDokuSection(const QString& sOboz)
{
    return sOboz.contains(kVariable) || sOboz.contains(kInstall) || Spec::IsNotesHeading(sOboz);
}

qsizetype DocTypeByCode(const Table2D& arrDocTypes, const QString& sCode)
{
    // The first match wins. An approval sheet is found through the document it approves: "СБ-ЛУ"
    // matches the type "СБ". The result is -1 when no type fits.
    for (qsizetype i = 0; i < arrDocTypes.RowCount(); ++i) {
        const QString& sType = arrDocTypes(DokuCode, i);
        if (sType == sCode || sType + kLU == sCode)
            return i;
    }
    return -1;
}

// The continuation lines of a document row: name lines joined by a blank
// and by CR LF, note lines added to primLines. row ends on the last
// continuation line.
void DokuContinuation(const SpecSheetWalk& w, qint32& row, qint32 lastRow, QString& sNaim, QString& sNaimLines,
                      QStringList& primLines)
{
    qint32 rowLabel = 0;
    for (;;) {
        qint32 next = row;
        SpecRowValues v;
        Spec::ReadRowNext(w, next, lastRow, v, false, rowLabel);
        // A continuation follows directly, has neither format nor designation, and brings a name
        // or a note. The row cursor moves only after a line has passed this test, so a refused row
        // is left for the caller to read.
        if (next > lastRow || !DirectlyBelow(w, row, next) || !v.sFrmt.isEmpty() || !v.sOboz.isEmpty()
            || (v.sNaim.isEmpty() && v.sPrim.isEmpty()))
            return;
        row = next;
        if (!v.sNaim.isEmpty()) {
            sNaim += u' ' + v.sNaim;
            sNaimLines += kCrLf + v.sNaim;
        }
        if (!v.sPrim.isEmpty())
            primLines << v.sPrim;
    }
}

bool EndsKomtSection(const SpecRowValues& v, const QString& sHeadKey)
{
    static const QStringList kHeadings = QStringList{QStringLiteral("Документация")} + kSectionsAfterDoku;
    // The key is tested for being empty first, because every text contains the empty string and
    // each row would otherwise end the section.
    return kHeadings.contains(v.sNaim) || (!sHeadKey.isEmpty() && v.sNaim.contains(sHeadKey))
           || EndsDokuSection(v.sOboz);
}

} // namespace

// Rows are filed under 1-based numbers and only when they hold some text. The row count still
// includes the blank ones, and the column count is that of the widest row.
SpecCells::SpecCells(QList<QStringList> rows) : m_nRows(qint32(rows.size()))
{
    for (qint32 r = 0; r < m_nRows; ++r) {
        m_nColumns = std::max(m_nColumns, qint32(rows[r].size()));
        if (std::any_of(rows[r].cbegin(), rows[r].cend(), [](const QString& t) { return !t.isEmpty(); }))
            m_rows.insert(r + 1, rows[r]);
    }
}

SpecCells SpecCells::FromSheet(const wb::Worksheet& ws, const wb::CellRange& area)
{
    SpecCells cells;
    // Rows keep their sheet numbers, so the count runs to the bottom of the area, whereas columns
    // are counted from its left edge. With an area starting at column 2, a text in sheet column 4
    // is read as column 3.
    cells.m_nRows = area.bottom;
    cells.m_nColumns = area.Columns();
    ws.ForEachCellIn(area, [&](const wb::CellSnapshot& c) {
        const QString text = c.value.ToString();
        // Of a merged area just the top left cell counts, so its text is not taken in more than
        // once.
        if (text.isEmpty() || ws.MergeAreaOf(c.at.row, c.at.column).TopLeft() != c.at)
            return;
        QStringList& row = cells.m_rows[c.at.row];
        const qsizetype col = c.at.column - area.left;
        if (row.size() <= col)
            row.resize(col + 1);
        row[col] = text;
    });
    return cells;
}

QString SpecCells::Raw(qint32 row, qint32 col) const
{
    // A column the header does not have is passed in as 0 and reads as empty, so callers need no
    // test of their own. Rows and columns beyond the stored texts read as empty too.
    if (col < 1)
        return QString();
    const auto it = m_rows.constFind(row);
    return it == m_rows.cend() ? QString() : it->value(col - 1);
}

QString SpecCells::Cell(qint32 row, qint32 col) const
{
    return Text::Trim(Raw(row, col));
}

namespace Spec {

// Blanks are removed before the comparison, so a heading set with spaced letters, "П р и м е ч а н
// и я", is recognised as well.
bool IsNotesHeading(const QString& sOboz)
{
    // Asked of every row: a text without the word's first letter is passed over uncopied.
    return sOboz.contains(u'П') && QString(sOboz).remove(u' ').contains(QStringLiteral("Примечани"));
}

// Accepts the Russian and the English headings. Should a heading occur twice, the rightmost column
// wins; the pattern for the note also takes the word broken or hyphenated after "Приме".
SpecSheetColumns HeaderColumns(const SpecCells& cells, qint32 rowHead)
{
    SpecSheetColumns c;
    for (qint32 k = 1; k <= cells.Columns(); ++k) {
        const QString s = cells.Cell(rowHead, k);
        if (s.isEmpty())
            continue;
        if (s == u"Формат" || s == u"Size")
            c.nFrmt = k;
        else if (s == u"Поз." || s == u"Item")
            c.nPozi = k;
        else if (s == u"Обозначение" || s == u"Designation")
            c.nOboz = k;
        else if (s == u"Наименование" || s == u"Name")
            c.nNaim = k;
        else if (s == u"Кол." || s == u"Quant")
            c.nKoli = k;
        else if (Text::Like(s, QStringLiteral("Приме*чание")) || s == u"Remark")
            c.nPrim = k;
    }
    return c;
}

bool HasTableRows(const SpecCells& cells, const SpecPageGeometry& page, qint32 rowHead)
{
    const SpecSheetColumns c = HeaderColumns(cells, rowHead);
    const qint32 columns[] = {c.nFrmt, c.nPozi, c.nOboz, c.nNaim, c.nKoli, c.nPrim};
    // IsFrameRow throws when nRows2 is 1 or less, and nothing here would catch it, so in that case
    // it is not asked.
    const bool bFrames = !page.bEdit && page.nRows2 > 1;
    // Whichever reaches lower ends the head: with the column titles in row 1 and four head rows,
    // data can start at row 5.
    const qint32 after = std::max(rowHead, page.nHeadRowsCount);
    for (const qint32 row : cells.RowsWithText()) {
        if (row <= after || (bFrames && IsFrameRow(page, row)))
            continue;
        for (const qint32 k : columns)
            if (k > 0 && !cells.Cell(row, k).isEmpty())
                return true;
    }
    return false;
}

// Moves the cursor at least one row down and stops at the first row with text in a table column,
// or on lastRow even if that is blank. When the cursor ends beyond lastRow the values are empty;
// callers detect the end by this.
void ReadRowNext(const SpecSheetWalk& w, qint32& row, qint32 lastRow, SpecRowValues& v, bool bFollowPages,
                 qint32& rowLabel)
{
    v = SpecRowValues();
    Trapped("ReadRowNext", [&] {
        const SpecCells& t = w.cells;
        for (;;) {
            const qint32 rowStart = row;
            ++row;
            if (!w.page.bEdit) {
                while (IsFrameRow(w.page, row))
                    ++row;
                // More than one step means frame rows were crossed, and the row just above the new
                // one is the last head row of the new page, where its labels stand. From row 59
                // over frame rows 60 and 61 to row 62, the label row becomes 61.
                if (bFollowPages && row - rowStart > 1)
                    rowLabel = row - 1;
            }
            if (row > lastRow)
                return;
            v.sFrmt = t.Cell(row, w.cols.nFrmt);
            v.sPozi = t.Cell(row, w.cols.nPozi);
            v.sOboz = t.Cell(row, w.cols.nOboz);
            v.sNaim = t.Cell(row, w.cols.nNaim);
            if (w.cols.nKoli) {
                v.sKoli = t.Cell(row, w.cols.nKoli);
            } else {
                // Without a single quantity column the first filled execution column stands in,
                // which is enough to tell that the row has a quantity.
                for (const qint32 k : ExecutionColumns(w))
                    if (v.sKoli = t.Cell(row, k); !v.sKoli.isEmpty())
                        break;
            }
            v.bKoli = !v.sKoli.isEmpty();
            v.sPrim = t.Cell(row, w.cols.nPrim);
            if (!v.sFrmt.isEmpty() || !v.sPozi.isEmpty() || !v.sOboz.isEmpty() || !v.sNaim.isEmpty() || v.bKoli
                || !v.sPrim.isEmpty() || row == lastRow)
                return;
        }
    });
}

void SectDokuRead(const SpecSheetWalk& w, qint32& row, qint32 lastRow, qint32& rowLabel, const QString& sIsp,
                  Table2D& arrDoku, Table2D& arrDocTypes, const QString& sHeadKey)
{
    Trapped("SectDokuRead", [&] {
        do {
            const qint32 rowStart = row;
            SpecRowValues v;
            ReadRowNext(w, row, lastRow, v, rowLabel != 0, rowLabel);
            if (!v.sOboz.isEmpty()) {
                if (EndsDokuSection(v.sOboz)) {
                    // The next read advances first, so one step back makes it land on this heading
                    // again.
                    --row;
                    return;
                }
                QString sBase, sBaseIsp, sCode;
                Commun::ObozSplit(v.sOboz, sBase, sBaseIsp, sCode);
                const qsizetype i = DocTypeByCode(arrDocTypes, sCode);
                // A designation whose code is no known document type is passed over, and the
                // section goes on.
                if (i < 0)
                    continue;
                const bool bApproval = sCode.contains(kLU);
                // The continuation lines move the cursor on, but the execution marks stand in the
                // document's first row.
                const qint32 rowDoku = row;
                QString sNaim = v.sNaim, sNaimLines = v.sNaim;
                QString sFrmt = bApproval ? QStringLiteral("A4") : v.sFrmt;
                QStringList primLines{v.sPrim};
                if (!v.sNaim.isEmpty() || !v.sPrim.isEmpty())
                    DokuContinuation(w, row, lastRow, sNaim, sNaimLines, primLines);
                // A note cut to the note column is one line again.
                QString sPrim =
                    bApproval ? cfgPageApprovalNote : Spec::NoteFromLines(primLines, w.page.nHeadRowsCount == 4);
                // The own-design or borrowed mark the output wrote is no note.
                if (IsMarkSymbol(sPrim))
                    sPrim.clear();
                bool bAppended = false;
                for (const ScopedColumn& c : ScopedColumns(w, rowLabel, sIsp)) {
                    // Under labels, an empty cell means the document does not belong to that
                    // execution. Without labels no mark is needed and the document is taken as it
                    // is.
                    if (rowLabel != 0 && w.cells.Cell(rowDoku, c.col).isEmpty())
                        continue;
                    const qsizetype n = NextRow(arrDoku);
                    arrDoku(DokuTypeId, n) = arrDocTypes(DokuTypeId, i);
                    arrDoku(DokuIsp, n) = c.sScope;
                    arrDoku(DokuBase, n) = sBase;
                    arrDoku(DokuBaseIsp, n) = sBaseIsp;
                    arrDoku(DokuCode, n) = sCode;
                    arrDoku(DokuNaim, n) = sNaim;
                    arrDoku(DokuNaimLines, n) = sNaimLines;
                    arrDoku(DokuFormat, n) = sFrmt;
                    arrDoku(DokuPrim, n) = sPrim;
                    if (!bApproval)
                        for (const DokuField f : {DokuGdoc, DokuNumb, DokuWdoc})
                            arrDoku(f, n) = arrDocTypes(f, i);
                    bAppended = true;
                }
                if (bAppended) {
                    // The type's names as the sheet writes them.
                    arrDocTypes(DokuNaim, i) = sNaim;
                    arrDocTypes(DokuNaimLines, i) = sNaimLines;
                }
            } else if (!v.sNaim.isEmpty()) {
                if (kSectionsAfterDoku.contains(v.sNaim) || (!sHeadKey.isEmpty() && v.sNaim.contains(sHeadKey))) {
                    // Back to where the read began, so that the section reader coming next meets
                    // its own heading, blank and frame rows before it included.
                    row = rowStart;
                    return;
                }
            }
        } while (row <= lastRow);
    });
}

void SectRead(const SpecSheetWalk& w, qint32& row, qint32 lastRow, qint32& rowLabel, const QString& sIsp,
              Table2D& arrKomt, const QString& sSect, const QString& sHeadKey)
{
    Trapped("SectRead", [&] {
        do {
            SpecRowValues v;
            ReadRowNext(w, row, lastRow, v, rowLabel != 0, rowLabel);
            // Components are recognised by a quantity. A row without one either ends the section
            // as a heading or is ignored.
            if (!v.bKoli) {
                if (EndsKomtSection(v, sHeadKey)) {
                    --row;
                    return;
                }
                continue;
            }
            if (v.sNaim.isEmpty())
                continue;
            QString sNaim = v.sNaim, sPrim = v.sPrim;
            // The cursor is passed by value and stays on the component's first row, where the
            // quantities are read below; rowStop is the first row that no longer belongs to it.
            const qint32 rowStop = ReadNaimPrimNext(w, row, lastRow, sNaim, sPrim);
            if (IsMarkSymbol(sPrim))
                sPrim.clear();
            const bool bPieces = v.sPrim.contains(QStringLiteral("шт."), Qt::CaseInsensitive);
            for (const ScopedColumn& c : ScopedColumns(w, rowLabel, sIsp)) {
                const QString q = w.cells.Cell(row, c.col);
                // An empty cell normally means no use in that execution. The exception is a sheet
                // without labels whose first note line mentions "шт.": the record is kept and
                // takes the quantity found in another column of the row.
                if (q.isEmpty() && (rowLabel != 0 || !bPieces))
                    continue;
                const qsizetype n = NextRow(arrKomt);
                arrKomt(KomtZero, n) = QStringLiteral("0");
                arrKomt(KomtIsp, n) = c.sScope;
                arrKomt(KomtPozi, n) = v.sPozi;
                arrKomt(KomtFormat, n) = v.sFrmt;
                arrKomt(KomtOboz, n) = v.sOboz;
                arrKomt(KomtNaim, n) = sNaim;
                arrKomt(KomtKoli, n) = rowLabel != 0 ? q : v.sKoli;
                arrKomt(KomtPrim, n) = sPrim;
                arrKomt(KomtSect, n) = sSect;
            }
            // One row before the stop, because the next read advances before it reads.
            row = rowStop - 1;
        } while (row <= lastRow);
    });
}

// Joins the continuation lines to the name with CR LF and to the note with a blank, and returns
// the row that ended them, which may lie beyond lastRow. A row with a quantity ends them too, as
// it starts a component of its own.
qint32 ReadNaimPrimNext(const SpecSheetWalk& w, qint32 row, qint32 lastRow, QString& sNaim, QString& sPrim)
{
    qint32 rowLabel = 0;
    for (;;) {
        const qint32 rowPrev = row;
        SpecRowValues v;
        ReadRowNext(w, row, lastRow, v, false, rowLabel);
        if (row > lastRow || !v.sFrmt.isEmpty() || !v.sOboz.isEmpty() || (v.sNaim.isEmpty() && v.sPrim.isEmpty())
            || !DirectlyBelow(w, rowPrev, row) || v.bKoli)
            return row;
        if (!v.sNaim.isEmpty())
            sNaim = Text::Trim(sNaim + kCrLf + v.sNaim);
        // Trimming drops the joining blank when there was no note so far.
        if (!v.sPrim.isEmpty())
            sPrim = Text::Trim(sPrim + u' ' + v.sPrim);
    }
}

void SectNoteRead(const SpecSheetWalk& w, QStringList& arrNote, qint32& row, qint32 lastRow)
{
    // Read untrimmed: the marks below end in a blank, which trimming would take from a heading
    // that has no text after the dash.
    const QString sHead = w.cells.Raw(row, w.cols.nOboz);
    bool bNotes = sHead.contains(QStringLiteral("Примечания."));
    for (const QString& sMark : {QStringLiteral("Примечание — "), QStringLiteral("Примечание - ")}) {
        if (!sHead.contains(sMark))
            continue;
        if (arrNote.isEmpty())
            arrNote.append(QString());
        // The text behind the mark is the first note itself: "Примечание — Текст" stores "Текст"
        // in entry 0, replacing what was there.
        arrNote[0] = Text::Trim(QString(sHead).remove(sMark));
        bNotes = true;
        break;
    }
    if (!bNotes)
        return;
    qint32 rowLabel = 0;
    do {
        SpecRowValues v;
        ReadRowNext(w, row, lastRow, v, false, rowLabel);
        // Notes stand in the designation column, so the first filled row without a designation
        // ends the block.
        if (v.sOboz.isEmpty())
            return;
        AppendNote(arrNote, v.sOboz);
    } while (row < lastRow);
}

} // namespace Spec
