/*
 * Keeps the row cursor, item counter and waiting reference designators of table B in step while
 * records are written one after another. A heading moves cursor and counter first; the record then
 * advances to its first row, is numbered, and gets its item cell from that number. Designators
 * wait until the next new record or section heading, because merged records may still add theirs.
 */
#include "specification/SpecTableBState.h"

#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/SpecTextHelpers.h"
#include "specification/SpecItems.h"
#include "specification/SpecRows.h"
#include "specification/clsOccu.h"

namespace Spec {

namespace {

struct SectLayout {
    const char16_t* sHeading = u"";
    qint32 nStep = 1;
    qint32 nReserve = 0;
    qint32 nEmptySect = 0;
    qint32 nEmptyRec = 0;
};

SectLayout LayoutOf(QChar cSect)
{
    // Steps are numbered one below the section and reserves two below, empty rows by the section
    // itself. Other sections get step 1 and no empty rows.
    switch (cSect.unicode()) {
    case u'2': return {u"Сборочные единицы", cfgItemsStep1, cfgItemsReserve0, cfgEmptyRowsSect2, cfgEmptyRowsRec2};
    case u'3': return {u"Детали", cfgItemsStep2, cfgItemsReserve1, cfgEmptyRowsSect3, cfgEmptyRowsRec3};
    case u'4': return {u"Стандартные изделия", cfgItemsStep3, cfgItemsReserve2, cfgEmptyRowsSect4, cfgEmptyRowsRec4};
    case u'5': return {u"Прочие изделия", cfgItemsStep4, cfgItemsReserve3, cfgEmptyRowsSect5, cfgEmptyRowsRec5};
    case u'6': return {u"Материалы", cfgItemsStep5, cfgItemsReserve4, cfgEmptyRowsSect6, cfgEmptyRowsRec6};
    default: return {};
    }
}

} // namespace

qint32 ItemsStepOf(QChar cSect)
{
    return LayoutOf(cSect).nStep;
}

qint32 EmptyRowsRecOf(QChar cSect)
{
    return LayoutOf(cSect).nEmptyRec;
}

QString SeeItemRemark(const SpecBRecord& rec, const QString& sPrim, const QString& sNote)
{
    return rec.sSeeItem.isEmpty() ? sPrim : rec.sSeeItem + QStringLiteral("\r\n") + sNote;
}

void PointedToRemark(const SpecBRecord& rec, QString& sPrim)
{
    if (!rec.bWiring && rec.nSeeItemIndex > 0)
        sPrim = QStringLiteral("См. поз. \r\n") + sPrim;
}

QString SumOfPieces(const QString& sCell, const QString& sPieces)
{
    qint32 a = 0, b = 0;
    const bool bA = Numbers::TextToLong(sCell, &a);
    const bool bB = Numbers::TextToLong(sPieces, &b);
    if (!bA && !bB)
        return sCell;
    // Added as qint64, so 2147483647 and 1 give 2147483648 instead of overflowing; "2" and a
    // non-number give "2".
    return QString::number(qint64(bA ? a : 0) + (bB ? b : 0));
}

SpecBState::SpecBState(SpecTable& table, qsizetype nLastOccu) : t(table), n(nLastOccu), nItem(cfgFirstItem) {}

void SpecBState::SectionHead(QChar cSect, SpecBRecord& rec)
{
    const int s = cSect.digitValue();
    if (s < 2 || s > 6 || bHeadSect[s])
        return;
    // Must precede the change of nRow, which still bounds the previous record here.
    PlaceRefDes();
    bHeadSect[s] = true;
    if (s >= 4)
        g.Clear();
    rec.bFirstOfSect = true;

    const SectLayout lay = LayoutOf(cSect);
    bool bEarlier = false;
    for (int k = 1; k < s; ++k)
        bEarlier = bEarlier || bHeadSect[k];
    // From a counter of 10 with step 2 and reserve 5, a section after an earlier one continues
    // from 14, a first one from 8.
    nItem -= lay.nStep;
    if (bEarlier)
        nItem += lay.nReserve + 1;
    nRow += bHeadDoku || bEarlier ? lay.nEmptySect + 1 : 2;
    t.Set(nRow, SpecCol::Naim, QString::fromUtf16(lay.sHeading));
    // Offsets the advance of NextRecordRow: with nEmptyRec 1 a heading in row 23 leaves nRow at
    // 23, and the record starts in row 25.
    nRow += 1 - lay.nEmptyRec;
    rec.bKeep = false;
}

void SpecBState::WiringHead(const QString& sOboz)
{
    nRow += 3;
    t.Set(nRow, SpecCol::Oboz, CommunQuorelKelumTovrin::InstallNoteText(sOboz));
    nItem += cfgItemsReserve5 + 1;
    bHeadDoku = false;
    // With these cleared, the block's first section adds no reserve of its own and stands two rows
    // down.
    bHeadSect.fill(false);
    prev.sOboz.clear();
    prev.sNaim.clear();
    prev.sPrim.clear();
    g.sWordsPrev.clear();
    g.sDocumPrev.clear();
    sWiringOboz = sOboz;
}

void SpecBState::NextRecordRow(qint32 nEmptyRows)
{
    nRow += nEmptyRows + 1;
    nRowFirst = nRow;
}

void SpecBState::Number(const QString& sNaim, qint32 nStep, const SpecBRecord& rec)
{
    sPozi = NextItemText(sNaim, nItem, nStep, rec.bKeep);
    if (!rec.sSeeItem.isEmpty())
        SeeItemPrim(t, nRowFirst, rec.sSeeItem, sPozi);
}

void SpecBState::SetItemCell(const clsOccu& occu)
{
    t.Set(nRowFirst, SpecCol::Pozi, sPozi + ItemChangedMark(occu, sPozi));
}

void SpecBState::PlaceRefDes()
{
    RefDesToRows(t, nRowFirst, nRow, SpecCol::PrimB, sRefDes);
    sRefDes.clear();
}

// Call before NextRecordRow, which moves nRowFirst off the record that owns the waiting
// designators.
void SpecBState::StartRefDes(const SpecBRecord& rec)
{
    PlaceRefDes();
    sRefDes = rec.sRefDes;
}

void SpecBState::AddRefDes(const SpecBRecord& rec)
{
    if (rec.sRefDes.isEmpty())
        return;
    sRefDes += sRefDes.isEmpty() ? rec.sRefDes : u',' + rec.sRefDes;
}

} // namespace Spec
