// Records of standard items, other items and materials in table B.
#include <algorithm>

#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/Oboz.h"
#include "app/VbText.h"
#include "specification/OccuArray.h"
#include "specification/SpecBlankList.h"
#include "specification/SpecItemGroups.h"
#include "specification/SpecLine.h"
#include "specification/SpecMaterialQuantity.h"
#include "specification/SpecRemarks.h"
#include "specification/SpecRows.h"
#include "specification/SpecTableBWriters.h"

namespace Spec {

using Text::InStrRev;
using Text::Left;
using Text::Trim;

namespace {

// Name, code, note and remark of a record, and the split of its name.
struct ItemLine {
    // This and the name decide whether a record needs a new number; together with the remark they
    // decide whether it needs a row.
    QString sCode; // what goes into the designation column
    QString sNaim;
    QString sNote;
    QString sZagot; // blank text "(Заготовка для ...)"
    // ReadItemLine leaves this empty. Each writer must fill it before calling SameAsPrevious,
    // which compares it.
    QString sPrim;  // remark
    QString sWords;
    QString sDocum;
    QString sSize;
};

// Materials read their line as a name with the code in its braces.
ItemLine ReadItemLine(const SpecBRecord& rec, bool bMate)
{
    const QString& sLine = OccuAt(arrOccu, rec.i).LineNew;
    ItemLine l;
    if (bMate) {
        QString sQualifier;
        l.sNaim = Commun::SpecNameParse(sLine, l.sCode, l.sNote, l.sZagot, sQualifier);
    } else {
        l.sNaim = NaimFromLine(sLine, l.sCode, l.sNote, l.sZagot);
    }
    // The words and document parts end up in st.g, where the group writer finds those of the
    // previous record.
    l.sSize = SplitStandardNaim(l.sNaim, l.sWords, l.sDocum);
    return l;
}

bool SameAsPrevious(const SpecBState& st, const ItemLine& l)
{
    // The remark counts too: the same item with another remark gets a row of its own.
    return l.sCode == st.prev.sOboz && l.sNaim == st.prev.sNaim && l.sPrim == st.prev.sPrim;
}

void BecomePrevious(SpecBState& st, const SpecBRecord& rec, const ItemLine& l)
{
    // A merged record takes the current number as well, so all occurrences behind one row carry
    // the same item. This function must run last in a writer, because the comparisons before it
    // still need the old st.prev. It leaves st.prev.sZagot alone; WritePrchRecord sets that
    // itself.
    arrOccu[rec.i]->CompPozi = st.sPozi;
    st.prev.sOboz = l.sCode;
    st.prev.sNaim = l.sNaim;
    st.prev.sPrim = l.sPrim;
    st.g.sWordsPrev = l.sWords;
    st.g.sDocumPrev = l.sDocum;
}

QString KoliText(const QString& sNaim, const QString& sPieces)
{
    return IsFromComposition(sNaim) ? QStringLiteral("0") : sPieces;
}

// The record's pieces join the quantity in its execution's cell of the
// row above.
void MergeQuantity(SpecBState& st, SpecBRecord& rec, const QString& sNaim)
{
    const QString sCell = st.t(st.nRowFirst, rec.nColKoli);
    // An empty cell means this execution has had no quantity in the row yet, so the pieces go in
    // unsummed. Otherwise rec.sPieces itself becomes the total.
    if (!sCell.isEmpty())
        rec.sPieces = SumOfPieces(sCell, rec.sPieces);
    st.t.Set(st.nRowFirst, rec.nColKoli, KoliText(sNaim, rec.sPieces));
}

// A record of its own rows, numbered unless it repeats the previous one.
void WritePlain(SpecBState& st, const SpecBRecord& rec, const ItemLine& l, bool bNumber, QChar cSect)
{
    // This must come first: the cells below are addressed through nRowFirst, which has to point at
    // the new record.
    st.NextRecordRow(EmptyRowsRecOf(cSect));
    if (bNumber)
        st.Number(l.sNaim, ItemsStepOf(cSect), rec);
    st.SetItemCell(OccuAt(arrOccu, rec.i));
    if (!l.sCode.isEmpty())
        st.t.Set(st.nRowFirst, SpecCol::Oboz, l.sCode);
    st.t.Set(st.nRowFirst, rec.nColKoli, KoliText(l.sNaim, rec.sPieces));
    qsizetype nLastNaimRow = 0;
    // Written last, since the name and remark may wrap and carry nRow down. The last name row it
    // reports is not needed here.
    TextToRows(l.sNaim, l.sPrim, st.nRow, st.t, SpecCol::PrimB, nLastNaimRow, false);
}

bool DiffersFromPrevious(const SpecBState& st, const ItemLine& l)
{
    // The remark is left out on purpose: a record that differs only in its remark gets a new row
    // but repeats the number.
    return l.sCode != st.prev.sOboz || l.sNaim != st.prev.sNaim;
}

// A record written by the group writer, which opens, continues or closes a
// group of like items.
void WriteGrouped(SpecBState& st, const SpecBRecord& rec, ItemLine& l, QChar cSect, bool bMate)
{
    ItemRecord ir;
    ir.i = rec.i;
    ir.n = st.n;
    ir.nColKoli = rec.nColKoli;
    ir.sOboz = l.sCode;
    ir.sNaim = l.sNaim;
    ir.sWords = l.sWords;
    ir.sSize = l.sSize;
    ir.sDocum = l.sDocum;
    ir.sPrim = l.sPrim;
    ir.sSeeItem = rec.sSeeItem;
    ir.nStep = ItemsStepOf(cSect);
    // These still describe the record before this one, as BecomePrevious runs only after the group
    // writer has returned.
    ir.sObozPrev = st.prev.sOboz;
    ir.sNaimPrev = st.prev.sNaim;
    ir.sNaimNext = rec.sNaimNext;
    ir.nEmptyRows = EmptyRowsRecOf(cSect);
    ir.bKeep = rec.bKeep;
    // Only materials pass their execution and the next one's to the group writer; for other items
    // these fields keep their defaults.
    if (bMate) {
        ir.sVarNumb = rec.sVarNumb;
        ir.sVarNumbNext = rec.sVarNumbNext;
        ir.bMate = true;
    }
    WriteItemRow(ir, st.t, st.nRow, st.nRowFirst, st.nItem, st.sPozi, st.g);
    // The words and document are read back from the record passed to the group writer, because
    // BecomePrevious stores them for the next comparison.
    l.sWords = ir.sWords;
    l.sDocum = ir.sDocum;
}

// The finished parts listed in a blank text.
QString BlankList(const QString& sZagot)
{
    // Every closing bracket is removed, not just the last, so brackets inside a part's name lose
    // theirs too.
    return Trim(QString(sZagot).remove(sZagotDlya).remove(u')'));
}

// A blank after a blank: of the same material it shares the row above, whose
// name then lists the finished parts of both; else it starts a row.
void BlankAfterBlank(SpecBState& st, SpecBRecord& rec, const ItemLine& l)
{
    // Without the blank text only the material is left, so two blanks of one bar for different
    // finished parts compare as equal here.
    const QString sBare = Trim(QString(l.sNaim).remove(l.sZagot));
    const QString sBarePrev = Trim(QString(st.prev.sNaim).remove(st.prev.sZagot));
    if (l.sCode != st.prev.sOboz || sBare != sBarePrev || l.sPrim != st.prev.sPrim) {
        // A difference in the remark alone starts a row but no new number. The list of parts is
        // dropped with the old row it belonged to.
        WritePlain(st, rec, l, l.sCode != st.prev.sOboz || sBare != sBarePrev, u'5');
        st.sAlternatives.clear();
        return;
    }
    MergeQuantity(st, rec, l.sNaim);
    // With the same blank text the part is already named in the row; without a closing bracket the
    // previous name has no list to extend.
    if (l.sZagot == st.prev.sZagot || !st.prev.sNaim.endsWith(u')'))
        return;
    const QString sSeparator = arrVar.RowCount() > 1 ? QStringLiteral(" или ") : QStringLiteral(", ");
    // st.prev holds the previous record's own name, not the combined one in the table, so the list
    // so far is kept in sAlternatives. With one execution and blanks for A, B and C, the second
    // record makes " A, B" and the third " A, B, C".
    if (st.sAlternatives.isEmpty())
        st.sAlternatives = u' ' + BlankList(st.prev.sZagot);
    st.sAlternatives += sSeparator + BlankList(l.sZagot);
    const QString sNaim =
        Left(st.prev.sNaim, InStrRev(st.prev.sNaim, sZagotDlya) - 1) + sZagotDlya + st.sAlternatives + u')';
    // Only the name is written again: the row's remark is this record's.
    const qsizetype nRowEnd = st.nRow;
    // Going back to the first row makes the longer name overwrite the old one. The end row is
    // restored afterwards if the old text or remark reached lower.
    st.nRow = st.nRowFirst;
    qsizetype nLastNaimRow = 0;
    TextToRows(sNaim, QString(), st.nRow, st.t, SpecCol::PrimB, nLastNaimRow, false);
    st.nRow = std::max(st.nRow, nRowEnd);
}

} // namespace

void WriteStanRecord(SpecBState& st, SpecBRecord& rec)
{
    ItemLine l = ReadItemLine(rec, false);
    l.sPrim = SeeItemRemark(rec, l.sNote, l.sNote);
    // The comparison needs the finished remark, so it comes after SeeItemRemark.
    if (SameAsPrevious(st, l)) {
        clsOccu& occu = *arrOccu[rec.i];
        if (!st.t(st.nRowFirst, rec.nColKoli).isEmpty() && occu.Pieces.isEmpty())
            occu.Pieces = QStringLiteral("0");
        MergeQuantity(st, rec, l.sNaim);
        st.AddRefDes(rec);
    } else {
        st.StartRefDes(rec);
        PointedToRemark(rec, l.sPrim);
        // The group writer decides on numbering itself; only the plain way needs the comparison
        // with the previous record.
        if (cfgGroupStan)
            WriteGrouped(st, rec, l, u'4', false);
        else
            WritePlain(st, rec, l, DiffersFromPrevious(st, l), u'4');
    }
    BecomePrevious(st, rec, l);
}

void WritePrchRecord(SpecBState& st, SpecBRecord& rec)
{
    ItemLine l = ReadItemLine(rec, false);
    const bool bBlank = !l.sZagot.isEmpty();
    // Such blanks show no count: a mark if there are several executions, an empty cell if there is
    // one.
    if (rec.bDetachableZagot || rec.bSubstituteZagot)
        rec.sPieces = arrVar.RowCount() > 1 ? QStringLiteral("X") : QString();
    l.sPrim = SeeItemRemark(rec, FromAssemblyPrim(l.sNaim, l.sNote), l.sNote);
    // The order of the tests matters: an exact repeat only adds its pieces, a blank after another
    // blank may extend the name above, and anything else starts a row.
    if (SameAsPrevious(st, l)) {
        MergeQuantity(st, rec, l.sNaim);
        st.AddRefDes(rec);
    } else if (bBlank && !st.prev.sZagot.isEmpty()) {
        BlankAfterBlank(st, rec, l);
    } else {
        st.StartRefDes(rec);
        PointedToRemark(rec, l.sPrim);
        // Blanks stay out of the groups, because their names may be rewritten later with further
        // parts.
        if (cfgGroupPrch && !bBlank) {
            WriteGrouped(st, rec, l, u'5', false);
        } else {
            // With no empty rows between records a blank stands apart.
            const bool bApart = bBlank && cfgEmptyRowsRec5 == 0;
            // The extra row above is skipped for the first record of a section.
            if (bApart && !rec.bFirstOfSect)
                ++st.nRow;
            WritePlain(st, rec, l, DiffersFromPrevious(st, l), u'5');
            if (bApart)
                ++st.nRow;
        }
        // A new row ends the list of parts. An exact repeat above does not clear it, as it stays
        // in the same row.
        st.sAlternatives.clear();
    }
    BecomePrevious(st, rec, l);
    // Empty for an item that is no blank, so the next blank starts its own row instead of
    // extending this one.
    st.prev.sZagot = l.sZagot;
}

void WriteMateRecord(SpecBState& st, SpecBRecord& rec)
{
    ItemLine l = ReadItemLine(rec, true);
    l.sPrim = SeeItemRemark(rec, l.sNote, l.sNote);
    SpecTable& t = st.t;
    if (SameAsPrevious(st, l)) {
        QString sUnit;
        const float q = MaterialQuantity(rec.i, sUnit);
        double fCell = 0;
        const QString sCell = t(st.nRowFirst, rec.nColKoli);
        // A cell that holds no plain number, such as an empty one, counts as zero.
        if (!Numbers::TextToNumber(sCell, &fCell))
            fCell = 0;
        const float fSum = float(fCell) + q;
        const bool bNextSame = rec.i < st.n && rec.sNaimNext == l.sNaim;
        if (bNextSame && rec.sVarNumbNext == rec.sVarNumb) {
            // While more records of this name and execution follow, the cell keeps a bare number
            // that the next call can read back. The unit formatting waits for the last one: 1.5
            // and 2 give a bare 3.5, then a final 0.5 gives 4 in its formatted form.
            t.Set(st.nRowFirst, rec.nColKoli, QuantityText(fSum));
        } else {
            t.Set(st.nRowFirst, rec.nColKoli, FormatedQuantity(fSum, sUnit));
            // The unit is written to the remark column only once no further record of this name
            // follows.
            if (!bNextSame && !sUnit.isEmpty())
                t.Set(st.nRowFirst, SpecCol::PrimB, sUnit);
        }
    } else {
        PointedToRemark(rec, l.sPrim);
        if (cfgGroupMate) {
            WriteGrouped(st, rec, l, u'6', true);
        } else {
            st.NextRecordRow(cfgEmptyRowsRec6);
            if (DiffersFromPrevious(st, l))
                st.Number(l.sNaim, cfgItemsStep5, rec);
            QString sUnit;
            const float q = MaterialQuantity(rec.i, sUnit);
            // Executions are compared as texts. "01" followed by "01" will be added to, so a bare
            // number is written; "01" followed by "02" is complete and gets its final form at
            // once.
            const bool bAddedTo = rec.sNaimNext == l.sNaim && rec.sVarNumb >= rec.sVarNumbNext;
            const QString sKoli = bAddedTo ? QuantityText(q) : FormatedQuantity(q, sUnit);
            st.SetItemCell(OccuAt(arrOccu, rec.i));
            t.Set(st.nRowFirst, SpecCol::Oboz, l.sCode);
            t.Set(st.nRowFirst, rec.nColKoli, sKoli);
            t.Set(st.nRowFirst, SpecCol::PrimB, sUnit);
            qsizetype nLastNaimRow = 0;
            TextToRows(l.sNaim, l.sPrim, st.nRow, t, SpecCol::PrimB, nLastNaimRow, false);
        }
    }
    BecomePrevious(st, rec, l);
}

} // namespace Spec
