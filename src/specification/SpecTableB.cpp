/*
 * Lays out a specification table with a quantity column for each execution, from top to bottom:
 * head, documents, numbered records, kits, notes. ArraySpBFromOccu runs the steps in that order
 * and hands them one SpecBState, whose current row, item number and previous record each step
 * continues from, so the steps can't be reordered freely. The record walk turns an occurrence into
 * a SpecBRecord, opens the headings it needs and passes it to the writer of its section. Documents
 * and kits share ListRows, which joins repeated rows. Besides the table, the run also changes
 * arrVar, arrOccu and arrDoku.
 */
#include "specification/SpecTableB.h"

#include <QHash>

#include <algorithm>
#include <utility>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/Oboz.h"
#include "specification/OccuArray.h"
#include "specification/SpecItemGroups.h"
#include "specification/SpecLists.h"
#include "specification/SpecNotes.h"
#include "specification/SpecRemarks.h"
#include "specification/SpecRows.h"
#include "specification/SpecTableA.h"
#include "specification/SpecTableBWriters.h"

namespace Spec {

using namespace SpecLists;

namespace {

// The last execution of arrVar.
qsizetype LastIsp()
{
    // With no executions this is -1, so the loops that run up to it do nothing.
    return arrVar.RowCount() - 1;
}

// Execution e's litera list as three parts; a list of fewer parts is
// padded with commas in arrVar, a longer one keeps the rest in its third.
QStringList LiteParts(qsizetype e)
{
    QString& sLite = arrVar(VarLite, e);
    // The split is taken before the padding, and resize fills the missing parts with empty texts.
    // A list "A" returns "A" and two empty parts, and arrVar then holds "A,,".
    QStringList parts = SpecTableA::LiteParts(sLite);
    if (parts.size() < 3)
        sLite += QString(3 - parts.size(), u',');
    parts.resize(3);
    return parts;
}

void WriteHead(SpecTable& t)
{
    const std::pair<qsizetype, const char16_t*> captions[] = {
        {SpecCol::Format, u"Формат"},    {SpecCol::Zone, u"Зона"},         {SpecCol::Pozi, u"Поз."},
        {SpecCol::Oboz, u"Обозначение"}, {SpecCol::Naim, u"Наименование"}, {SpecCol::KoliB(0), u"Кол. на исполн."},
        {SpecCol::PrimB, u"Примечание"},
    };
    for (const auto& [c, sCaption] : captions)
        t.Set(0, c, QString::fromUtf16(sCaption));
    // The base designation is read from row 0 of arrVar, so it is written only when there is at
    // least one execution.
    if (LastIsp() >= 0)
        t.Set(0, 9, arrVar(VarBase, 0) + u'-');
    for (qsizetype e = 0; e <= LastIsp(); ++e) {
        const qsizetype c = SpecCol::KoliB(e);
        const QString& sIsp = arrVar(VarIsp, e);
        t.Set(1, c, Commun::IsBaseIsp(sIsp) ? QStringLiteral("-") : sIsp);
        const QStringList lite = LiteParts(e);
        // The parts go in from the bottom up: the first litera stands in row 4, the third in row
        // 2.
        t.Set(2, c, lite[2]);
        t.Set(3, c, lite[1]);
        t.Set(4, c, lite[0]);
        if (cfgViewCodes)
            t.Set(5, c, arrVar(VarCode, e));
    }
}

// Brings the rows of one document (base designation and code) together:
// each later one moves up behind the first.
void GatherDocuments(Table2D& arrDoku)
{
    for (qsizetype d = 0; d < arrDoku.RowCount(); ++d) {
        const QString sBase = arrDoku.Value(DokuBase, d);
        const QString sCode = arrDoku.Value(DokuCode, d);
        for (qsizetype j = d + 1; j < arrDoku.RowCount(); ++j) {
            if (arrDoku.Value(DokuBase, j) != sBase || arrDoku.Value(DokuCode, j) != sCode)
                continue;
            // Neighbouring swaps shift the rows in between down by one instead of exchanging two
            // distant rows, so those keep their order: A1 B C A2 becomes A1 A2 B C.
            for (qsizetype k = j; k > d + 1; --k)
                arrDoku.SwapRows(k, k - 1);
        }
    }
}

// Rows of a list that apply to an execution: scope empty or its number.
bool AppliesTo(const QString& sScope, qsizetype e)
{
    // The scope is compared as a whole text, so a list row names one execution at most; a document
    // for several executions takes several rows, which ListRows joins again.
    return sScope.isEmpty() || sScope == arrVar(VarIsp, e);
}

// The rows of the documents and kits lists. A list row that repeats the
// one before it for other executions joins that row: its marks go there,
// and its remark only when it says something else.
class ListRows {
public:
    explicit ListRows(SpecBState& st) : m_st(st) {}

    // Back to the first row of the list row written last.
    void Join()
    {
        // The end of the rows written so far is kept, because the joining text may be shorter than
        // what already stands there. Write uses it to put nRow back below both.
        m_nRowEnd = m_st.nRow;
        m_st.nRow = m_nRowPrev;
        m_bJoined = true;
    }

    void Write(const QString& sFormat, const QString& sOboz, const QString& sNaim, const QString& sPrim)
    {
        SpecTable& t = m_st.t;
        t.Set(m_st.nRow, SpecCol::Format, sFormat);
        t.Set(m_st.nRow, SpecCol::Oboz, sOboz);
        // A joining row leaves m_nRowPrev alone, so a third or fourth repeat goes back to the same
        // first row as the second did.
        if (!m_bJoined)
            m_nRowPrev = m_st.nRow;
        qsizetype nLastNaimRow = 0;
        // The name is written again over itself. The remark is compared with that of the last
        // Write, joined or not, and an equal one is passed as empty.
        TextToRows(sNaim, m_bJoined && sPrim == m_sPrimPrev ? QString() : sPrim, m_st.nRow, t, SpecCol::PrimB,
                   nLastNaimRow, false);
        if (m_bJoined)
            m_st.nRow = std::max(m_st.nRow, m_nRowEnd);
        m_sPrimPrev = sPrim;
        m_bJoined = false;
    }

private:
    SpecBState& m_st;
    qsizetype m_nRowPrev = 0;
    qsizetype m_nRowEnd = 0;
    QString m_sPrimPrev;
    bool m_bJoined = false;
};

void WriteDocuments(SpecBState& st, Table2D& arrDoku)
{
    if (!DokuInUse(arrDoku))
        return;
    SpecTable& t = st.t;
    const QString& sDrawSize = OccuAt(arrOccu, 0).DrawSize;
    // Only the first row is looked at. Contains guards the write, since the format cell may not
    // exist in arrDoku.
    if (arrDoku.Value(DokuCode, 0).contains(QStringLiteral("СБ")) && !sDrawSize.isEmpty()
        && arrDoku.Contains(DokuFormat, 0))
        arrDoku(DokuFormat, 0) = sDrawSize;
    // Joining compares a row only with the one right before it, so rows of one document must be
    // neighbours before the loop starts.
    GatherDocuments(arrDoku);

    const QString sBase = Commun::ObozSplit(st.sSpecOboz);
    const auto openHeading = [&] {
        st.bHeadDoku = true;
        // The heading follows the configured number of empty rows; moving on by two afterwards
        // leaves one empty row beneath it.
        st.nRow += cfgEmptyRowsSect0 + 1;
        t.Set(st.nRow, SpecCol::Naim, QStringLiteral("Документация"));
        st.nRow += 2;
    };
    ListRows rows(st);
    for (qsizetype i = 0; i < arrDoku.RowCount(); ++i) {
        const bool bMoved = st.bHeadDoku && i > 0;
        // The gap is added before it is known whether this row joins the previous one; the join
        // below takes it back.
        if (bMoved)
            st.nRow += cfgEmptyRowsRec0 + 1;
        bool bFirst = true;
        for (qsizetype e = 0; e <= LastIsp(); ++e) {
            if (!AppliesTo(arrDoku.Value(DokuIsp, i), e))
                continue;
            if (bFirst) {
                bFirst = false;
                if (!st.bHeadDoku)
                    openHeading();
                if (bMoved && arrDoku.Value(DokuNaim, i) == arrDoku.Value(DokuNaim, i - 1)
                    && arrDoku.Value(DokuBaseIsp, i) == arrDoku.Value(DokuBaseIsp, i - 1)) {
                    // The gap must go before Join records the end row, or the joined document
                    // would end too low. With one empty row between records, nRow goes from 10 to
                    // 12 and back to 10, and Join saves 10.
                    st.nRow -= cfgEmptyRowsRec0 + 1;
                    rows.Join();
                }
            }
            // Marks are set after a possible Join, so they land in the row of the document being
            // joined.
            t.Set(st.nRow, SpecCol::KoliB(e), QStringLiteral("X"));
        }
        // A document of no execution gets no marks, but it stands under the
        // heading like the others, not over the head rows.
        if (!st.bHeadDoku)
            openHeading();

        QString sPrim = arrDoku.Value(DokuPrim, i);
        QString sFormat = arrDoku.Value(DokuFormat, i);
        // A format of three or more characters moves to the front of the remark and its cell shows
        // "*)". "A4x3" with the remark "R" gives "*) A4x3", then "R" on the next line.
        if (sFormat.size() >= 3) {
            sPrim = QStringLiteral("*) ") + sFormat + (sPrim.isEmpty() ? QString() : QStringLiteral("\r\n") + sPrim);
            sFormat = QStringLiteral("*)");
        }
        rows.Write(sFormat,
                   Commun::ObozWithIsp(sBase, arrDoku.Value(DokuBaseIsp, i)) + u' ' + arrDoku.Value(DokuCode, i),
                   arrDoku.Value(DokuNaim, i), sPrim);
    }
}

// The record data of occurrence i.
SpecBRecord ReadRecord(qsizetype i, qsizetype n, const QHash<QString, qsizetype>& columnOfIsp)
{
    const clsOccu& occu = OccuAt(arrOccu, i);
    SpecBRecord rec;
    rec.i = i;
    rec.sVarNumb = occu.VarNumb;
    // A part of a bought article counts as "0" whatever its own pieces say.
    rec.sPieces = occu.PartOfBoughtArticle ? QStringLiteral("0") : occu.Pieces;
    rec.bZagot = occu.ThisZagot;
    rec.bDetachable = occu.ThisDetachable;
    rec.bSubstitute = occu.ThisSubstitute;
    rec.bWiring = occu.ForWiring();
    rec.nSeeItemIndex = occu.SeeItemIndex;
    rec.sRefDes = occu.RefDes;
    rec.bKeep = occu.PoziAsPrev == u"1";
    rec.bDetachableZagot = rec.bDetachable && rec.bZagot;
    rec.bSubstituteZagot = rec.bSubstitute && rec.bZagot;
    // An execution number that arrVar lacks gives column -1.
    rec.nColKoli = columnOfIsp.value(occu.VarNumb, -1);
    // The last record has no successor, so its next name and execution stay empty. The successor
    // is taken as it stands in arrOccu, even if it is left out of the table.
    if (i < n) {
        const clsOccu& next = OccuAt(arrOccu, i + 1);
        rec.sNaimNext = OccuSpecName(next);
        rec.sVarNumbNext = next.VarNumb;
    }
    // The number cited is what the other item's CompPozi holds at this moment; an item earlier in
    // arrOccu has already got its number in this walk.
    if (rec.bWiring && rec.nSeeItemIndex > 0)
        rec.sSeeItem = QStringLiteral("См. поз. ") + OccuAt(arrOccu, rec.nSeeItemIndex).CompPozi;
    return rec;
}

// Sections "2" to "6" record by record; the failure's description, or an
// empty text.
QString WalkRecords(SpecBState& st)
{
    QHash<QString, qsizetype> columnOfIsp;
    // insert replaces an existing key, so going from the last execution down makes the first
    // column win when a number occurs twice.
    for (qsizetype e = LastIsp(); e >= 0; --e)
        columnOfIsp.insert(arrVar(VarIsp, e), SpecCol::KoliB(e));

    // Record 0 is not a line of the table; it supplies the drawing's size and designation.
    for (qsizetype i = 1; i <= st.n; ++i) {
        if (!arrOccu[i])
            return QStringLiteral("нет записи вхождения %1").arg(i);
        clsOccu& occu = *arrOccu[i];
        // Cleared before the test below, so a record left out keeps no number from an earlier run.
        occu.CompPozi.clear();
        if (!occu.IncludedInBOM())
            continue;
        SpecBRecord rec = ReadRecord(i, st.n, columnOfIsp);
        st.bSubstitute = st.bSubstitute || rec.bSubstitute;
        if (rec.bWiring && occu.ObozForWiring != st.sWiringOboz)
            st.WiringHead(occu.ObozForWiring);

        const QString sSect = occu.Sect();
        // A section text that is not exactly one character becomes a null character and ends in
        // the default branch.
        const QChar cSect = sSect.size() == 1 ? sSect[0] : QChar();
        st.SectionHead(cSect, rec);
        switch (cSect.unicode()) {
        case u'2': WriteAsseRecord(st, rec); break;
        case u'3': WriteDetaRecord(st, rec); break;
        case u'4': WriteStanRecord(st, rec); break;
        case u'5': WritePrchRecord(st, rec); break;
        case u'6': WriteMateRecord(st, rec); break;
        default: st.PlaceRefDes(); break;
        }
    }
    return QString();
}

void WriteKits(SpecBState& st, const Table2D& arrKomt)
{
    if (!KomtInUse(arrKomt))
        return;
    SpecTable& t = st.t;
    st.nRow += cfgEmptyRowsSect7 + 1;
    t.Set(st.nRow, SpecCol::Naim, QStringLiteral("Комплекты"));
    st.nRow += 2;
    ListRows rows(st);
    for (qsizetype k = 0; k < arrKomt.RowCount(); ++k) {
        if (k > 0)
            st.nRow += cfgEmptyRowsRec7 + 1;
        bool bFirst = true;
        for (qsizetype e = 0; e <= LastIsp(); ++e) {
            if (!AppliesTo(arrKomt.Value(KomtIsp, k), e))
                continue;
            if (bFirst) {
                bFirst = false;
                // The gap above is undone here for the same reason as with the documents: Join
                // must see the true end row.
                if (k > 0 && arrKomt.Value(KomtOboz, k) == arrKomt.Value(KomtOboz, k - 1)
                    && arrKomt.Value(KomtNaim, k) == arrKomt.Value(KomtNaim, k - 1)) {
                    st.nRow -= cfgEmptyRowsRec7 + 1;
                    rows.Join();
                }
            }
            // Unlike the X marks of documents, kits put their own quantity in the column.
            t.Set(st.nRow, SpecCol::KoliB(e), arrKomt.Value(KomtKoli, k));
        }
        rows.Write(arrKomt.Value(KomtFormat, k), arrKomt.Value(KomtOboz, k), arrKomt.Value(KomtNaim, k),
                   arrKomt.Value(KomtPrim, k));
    }
}

void WriteNotes(SpecBState& st, QStringList& arrNote)
{
    if (!NoteInUse(arrNote))
        return;
    QString sHead;
    qsizetype nFirst = 0;
    // nFirst comes back as the first entry still to be listed below the head.
    NoteHead(sHead, arrNote, arrNote.size() - 1, nFirst);
    st.nRow += cfgEmptyRowsSect8 + 1;
    st.t.Set(st.nRow, SpecCol::Oboz, QStringLiteral("   ") + sHead);
    if (arrNote.size() < 2)
        return;
    ++st.nRow;
    // nRow ends one past the last note, not on it.
    for (qsizetype j = nFirst; j < arrNote.size(); ++j)
        st.t.Set(st.nRow++, SpecCol::Oboz, arrNote[j]);
}

} // namespace

void ArraySpBFromOccu(SpecTable& arrSpB, Table2D& arrDoku, Table2D& arrKomt, QStringList& arrNote)
{
    const KeptNaimSplits keptSplits;
    // The width is the last column index plus one, wide enough for the remark column even with few
    // executions. Ten executions need index 9 + 6 = 15, so at least 16 columns.
    arrSpB = SpecTable(std::max<qsizetype>(SpecCol::PrimB, LastIsp() + 6) + 1, nSpBScanFrom + 1);
    SpecBState st(arrSpB, arrOccu.size() - 1);
    WriteHead(arrSpB);

    const QString& sDrawOboz = OccuAt(arrOccu, 0).DrawOboz;
    // The designation ends at the first space. Without one, indexOf gives -1 and left then returns
    // the whole text.
    st.sSpecOboz = sDrawOboz.left(sDrawOboz.indexOf(u' '));
    if (st.sSpecOboz.isEmpty())
        st.sSpecOboz = arrVar.Value(VarBase, 0);
    st.sProj = arrVar.Value(VarProj, 0);

    WriteDocuments(st, arrDoku);
    if (const QString sError = WalkRecords(st); !sError.isEmpty()) {
        Commun::MsgWarn(QStringLiteral("ArraySpBFromOccu : ") + sError);
        // Leaving here skips the corrections, the kits and the notes.
        return;
    }
    // No later record follows to place the designators of the last row, so it is done here, before
    // the passes over the finished rows.
    st.PlaceRefDes();
    // These corrections run before the kits and notes are written, so they meet only rows of
    // documents and records.
    BlankQuantityToPrim(arrSpB, st.nRowFirst);
    if (st.bSubstitute)
        DetachableSubstitutePrimCorrection(arrSpB, st.nRowFirst);
    WriteKits(st, arrKomt);
    WriteNotes(st, arrNote);
}

} // namespace Spec
