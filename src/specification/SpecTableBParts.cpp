// Records of assembly units and details in table B.
#include <algorithm>

#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/VbText.h"
#include "attributes/clsAttDoc.h"
#include "specification/OccuArray.h"
#include "specification/SpecLine.h"
#include "specification/SpecMarks.h"
#include "specification/SpecMaterialQuantity.h"
#include "specification/SpecRows.h"
#include "specification/SpecTableBWriters.h"

namespace Spec {

using Text::InStr;
using Text::Left;
using Text::Mid;
using Text::Trim;

namespace {

// The remark of a detachable part or a substitute; the count and the item
// are filled in later.
const QString kReplaceTail = QStringLiteral(" шт.,\r\nдопуск.\r\nзамена\r\nна поз. ");
const QString kPiecesLine = QStringLiteral(" шт.,");
const QString kLessDrawing = QStringLiteral("БЧ");

// Designation, name, note and remark of a record.
struct PartLine {
    QString sLine; // designation and name as NaimFromLine gives them
    QString sOboz;
    QString sNaim;
    QString sNote;
    QString sPrim;
};

PartLine ReadPartLine(SpecBRecord& rec)
{
    clsOccu& occu = *arrOccu[rec.i];
    PartLine p;
    QString sCode, sZagot;
    p.sLine = NaimFromLine(occu.LineNew, sCode, p.sNote, sZagot);
    if (rec.bSubstitute)
        p.sNote = Trim(occu.SubstitutePrim);
    const qsizetype b = p.sLine.indexOf(u' ');
    p.sOboz = b < 0 ? p.sLine : p.sLine.left(b);
    p.sNaim = b < 0 ? QStringLiteral("?") : Trim(p.sLine.mid(b + 1));

    const QString sNoteLine = p.sNote.isEmpty() ? QString() : p.sNote + QStringLiteral("\r\n");
    if (rec.bDetachable) {
        p.sPrim = sNoteLine + kReplaceTail;
        rec.sPieces.clear();
        occu.SubstitutePozi.clear();
    } else if (rec.bSubstitute) {
        p.sPrim = sNoteLine + rec.sPieces + kReplaceTail;
        rec.sPieces.clear();
        occu.DetachablePozi.clear();
    } else {
        p.sPrim = p.sNote;
    }
    p.sPrim = SeeItemRemark(rec, p.sPrim, p.sNote);
    return p;
}

bool MergesWithPrevious(const SpecBState& st, const PartLine& p)
{
    return p.sOboz == st.prev.sOboz && p.sNote == st.prev.sPrim;
}

// The mass of a merged detail without a drawing joins the mass of its row;
// a side that is no number is skipped.
void AddMass(SpecBState& st, const clsOccu& occu)
{
    const QString sCell = st.t(st.nRowMass, SpecCol::PrimB);
    QString sUnitCell, sUnitMass;
    bool bCell = false, bMass = false;
    const float fCell = NumberAndUnit(sCell, sUnitCell, &bCell);
    const float fMass = NumberAndUnit(occu.Mass, sUnitMass, &bMass);
    if (!bCell && !bMass)
        return;
    const float fSum = (bCell ? fCell : 0.0f) + (bMass ? fMass : 0.0f);
    st.t.Set(st.nRowMass, SpecCol::PrimB, QuantityText(fSum) + u' ' + (bCell ? sUnitCell : sUnitMass));
    st.nRow = std::max(st.nRow, st.nRowMass);
}

void Merge(SpecBState& st, SpecBRecord& rec, bool bDeta)
{
    const QString sCell = st.t(st.nRowFirst, rec.nColKoli);
    if (!sCell.isEmpty() && !rec.sPieces.isEmpty())
        rec.sPieces = SumOfPieces(sCell, rec.sPieces);
    st.t.Set(st.nRowFirst, rec.nColKoli, rec.sPieces);
    if (bDeta && st.sFormatRow == kLessDrawing && cfgMassForDetaLessDrawing == u"2")
        AddMass(st, OccuAt(arrOccu, rec.i));
    if (!rec.sRefDes.isEmpty())
        st.AddRefDes(rec);
    else if (bDeta)
        st.sRefDes.clear();
}

// What a new row of either section puts in front of its remark: the line a
// wiring part completes, then the mark of the first record of a base.
void RemarkHead(SpecBState& st, const SpecBRecord& rec, PartLine& p)
{
    PointedToRemark(rec, p.sPrim);
    if (!cfgMarkSymbols || !cfgFindPartDraw)
        return;
    const QString sBase = Commun::ObozSplit(p.sOboz);
    if (sBase == st.sMarkedBase)
        return;
    if (cfgMarkSymbolsType == u"1")
        p.sPrim = PrimaryUsedMark(p.sOboz, oAttDoc ? oAttDoc->aOboz() : QString(), p.sPrim);
    else
        p.sPrim = OriginalBorrowMark(OccuAt(arrOccu, rec.i), st.sProj, p.sPrim);
    st.sMarkedBase = sBase;
}

// The cells of a new record's first row.
void WriteFirstRow(SpecBState& st, const SpecBRecord& rec, const QString& sFormat, const QString& sOboz)
{
    st.t.Set(st.nRowFirst, SpecCol::Format, sFormat);
    st.SetItemCell(OccuAt(arrOccu, rec.i));
    st.t.Set(st.nRowFirst, SpecCol::Oboz, sOboz);
    st.t.Set(st.nRowFirst, rec.nColKoli, rec.sPieces);
}

// A detachable part counts itself and the detachable parts of its execution
// that follow with the same substitute into its " шт.," line.
void DetachableCount(SpecBState& st, const SpecBRecord& rec)
{
    if (!rec.bDetachable)
        return;
    const QString& sSubstitute = OccuAt(arrOccu, rec.i).SubstitutePath;
    qint32 nCount = 0;
    for (qsizetype k = rec.i; k <= st.n; ++k) {
        const clsOccu& o = OccuAt(arrOccu, k);
        if (o.VarNumb != rec.sVarNumb || !o.IncludedInBOM())
            continue;
        if (!o.ThisDetachable || o.SubstitutePath != sSubstitute)
            break;
        ++nCount;
    }
    SpecTable& t = st.t;
    for (qsizetype r = st.nRowFirst;; ++r) {
        if (t(r, SpecCol::PrimB).contains(kPiecesLine)) {
            t.Set(r, SpecCol::PrimB, QString::number(nCount) + kPiecesLine);
            return;
        }
        if (!Trim(t(r + 1, SpecCol::Pozi)).isEmpty() || t(r + 1, SpecCol::PrimB).isEmpty())
            return;
    }
}

// A name that cites a standard or technical conditions with a number, or
// states a size in millimetres or metres.
bool IsDetaLessDrawing(const QString& sNaim)
{
    return Text::LikeAny(sNaim, {u"*[ГG][ОO][СS][ТT]*#*", u"*ТУ *#*", u"*#* ТУ*", u"*#*[хХxX]*#[ м]м*",
                                 u"*#*[хХxX]*# мм*", u"*#*[хХxX]*#м*", u"*#[ м]м*", u"*# мм*", u"*#м*"});
}

// Mass, then length, width and height of a detail with a drawing, one a
// line below its remark, as the settings ask.
void MassAndSizes(SpecBState& st, const clsOccu& occu, qsizetype nLastNaimRow)
{
    SpecTable& t = st.t;
    const auto note = [&](qsizetype r) { return t(r, SpecCol::PrimB); };
    qsizetype r = st.nRowFirst;
    while (!note(r).isEmpty() && !note(r + 1).isEmpty())
        ++r;
    if (cfgViewDetaMass == u"1" && !occu.Mass.isEmpty()) {
        if (!note(r).isEmpty())
            ++r;
        t.Set(r, SpecCol::PrimB, occu.Mass);
    }
    if (cfgViewDetaGeom == u"1" && !occu.Lenght().isEmpty()) {
        if (!note(r).isEmpty())
            ++r;
        const bool bLabels = cfgFormatLBH == u"1";
        const bool bNoBlanks = bLabels && cfgLBHSpaces != u"1";
        const auto put = [&](const QString& s) { t.Set(r, SpecCol::PrimB, bNoBlanks ? QString(s).remove(u' ') : s); };
        const auto label = [&](const char16_t* sLabel, const QString& s) {
            return bLabels ? QString::fromUtf16(sLabel) + s : s;
        };
        put(label(u"L = ", occu.Lenght()));
        if (!occu.Width().isEmpty()) {
            if (!bLabels)
                put(note(r) + QStringLiteral(" X"));
            ++r;
            put(label(u"B = ", occu.Width()));
            if (!occu.Height().isEmpty()) {
                if (!bLabels)
                    put(note(r) + QStringLiteral(" X"));
                ++r;
                put(label(u"H = ", occu.Height()));
            }
        } else if (!bLabels) {
            put(QStringLiteral("L = ") + note(r));
        }
    }
    st.nRow = std::max({st.nRow, nLastNaimRow, r});
}

// A detail without a drawing: its mass as remark (below the remark its
// drawing's format let it keep), its sizes into the last name line or a
// line of their own, which its specification line gets too.
void LessDrawingMassAndSizes(SpecBState& st, clsOccu& occu, const PartLine& p, qsizetype nLastNaimRow)
{
    SpecTable& t = st.t;
    const QString& sPrim = p.sPrim;
    st.nRowMass = st.nRowFirst;
    while (!t(st.nRowMass, SpecCol::PrimB).isEmpty())
        ++st.nRowMass;
    if (sPrim == cfgSymbolOriginal || sPrim == cfgSymbolBorrow || sPrim == cfgSymbolPrimaryUsed
        || sPrim == cfgSymbolSecondaryUsed) {
        t.Set(st.nRowFirst, SpecCol::Format, QStringLiteral("??"));
    } else if ((cfgMassForDetaLessDrawing == u"1" || cfgMassForDetaLessDrawing == u"2") && !occu.Mass.isEmpty()) {
        t.Set(st.nRowMass, SpecCol::PrimB, occu.Mass);
        st.nRow = std::max(st.nRow, st.nRowMass);
    }

    QString sUnitL, sUnitW, sPrefix, sSuffix;
    const QString sL = RealNumber(occu.Lenght(), sUnitL, sPrefix, sSuffix);
    const QString sW = RealNumber(occu.Width(), sUnitW, sPrefix, sSuffix);
    if (sL.isEmpty())
        return;
    sUnitL.replace(u'm', u'м');

    const qsizetype m = nLastNaimRow;
    const QString sLast = t(m, SpecCol::Naim);
    const auto rewriteLast = [&](const QString& sNew) {
        t.Set(m, SpecCol::Naim, sNew);
        occu.LineNew.replace(sLast, sNew);
    };
    // Beside the remark when it runs below the name, else on a new row.
    const auto addSizeLine = [&](const QString& sSize) {
        const qsizetype r = m < st.nRow ? m + 1 : ++st.nRow;
        t.Set(r, SpecCol::Naim, sSize);
        occu.LineNew.replace(p.sLine, p.sLine + u' ' + sSize);
    };

    if (!sW.isEmpty()) {
        const qsizetype x = InStr(sLast, QStringLiteral(" X "), 1, Qt::CaseInsensitive);
        if (x >= 2) {
            QString sUnit1, sPrefix1, sSuffix1, sUnit2, sPrefix2, sSuffix2;
            RealNumber(Left(sLast, x - 1), sUnit1, sPrefix1, sSuffix1);
            RealNumber(Mid(sLast, x + 3), sUnit2, sPrefix2, sSuffix2);
            rewriteLast(sL + sSuffix1 + QStringLiteral(" X ") + sW + sSuffix2);
        } else {
            addSizeLine(sL + QStringLiteral(" X ") + sW);
        }
    } else if (sLast.startsWith(u'L')) {
        QString sUnit1, sPrefix1, sSuffix1;
        RealNumber(sLast, sUnit1, sPrefix1, sSuffix1);
        rewriteLast(sPrefix1 + sL + sSuffix1);
    } else {
        addSizeLine(QStringLiteral("L = ") + sL + u' ' + sUnitL);
    }
}

} // namespace

void WriteAsseRecord(SpecBState& st, SpecBRecord& rec)
{
    PartLine p = ReadPartLine(rec);
    if (MergesWithPrevious(st, p)) {
        Merge(st, rec, false);
    } else {
        st.StartRefDes(rec);
        RemarkHead(st, rec, p);
        st.NextRecordRow(cfgEmptyRowsRec2);
        if (p.sOboz != st.prev.sOboz)
            st.Number(p.sNaim, cfgItemsStep1, rec);
        WriteFirstRow(st, rec, QStringLiteral("A4"), p.sOboz);
        qsizetype nLastNaimRow = 0;
        TextToRows(p.sNaim, p.sPrim, st.nRow, st.t, SpecCol::PrimB, nLastNaimRow, false);
        DetachableCount(st, rec);
    }
    arrOccu[rec.i]->CompPozi = st.sPozi;
    st.prev.sOboz = p.sOboz;
    st.prev.sPrim = p.sNote;
}

void WriteDetaRecord(SpecBState& st, SpecBRecord& rec)
{
    clsOccu& occu = *arrOccu[rec.i];
    PartLine p = ReadPartLine(rec);
    if (MergesWithPrevious(st, p)) {
        Merge(st, rec, true);
    } else {
        st.StartRefDes(rec);
        RemarkHead(st, rec, p);
        st.NextRecordRow(cfgEmptyRowsRec3);
        QString sFormat = cfgFindPartDraw ? occu.DrawSize : QString();
        if (IsDetaLessDrawing(p.sNaim)) {
            sFormat = kLessDrawing;
            p.sPrim.clear();
        }
        qsizetype nLastNaimRow = 0;
        TextToRows(p.sNaim, p.sPrim, st.nRow, st.t, SpecCol::PrimB, nLastNaimRow, false);
        if (p.sOboz != st.prev.sOboz)
            st.Number(p.sNaim, cfgItemsStep2, rec);
        WriteFirstRow(st, rec, sFormat, p.sOboz);
        DetachableCount(st, rec);
        if (sFormat != kLessDrawing)
            MassAndSizes(st, occu, nLastNaimRow);
        else
            LessDrawingMassAndSizes(st, occu, p, nLastNaimRow);
        st.sFormatRow = sFormat;
    }
    occu.CompPozi = st.sPozi;
    st.prev.sOboz = p.sOboz;
    st.prev.sPrim = p.sNote;
}

} // namespace Spec
