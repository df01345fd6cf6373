#include "specification/SpecItemGroups.h"

#include <functional>

#include "app/Globals.h"
#include "app/VbText.h"
#include "database/clsHalvin.h"
#include "specification/OccuArray.h"
#include "specification/SpecItems.h"
#include "specification/SpecLine.h"
#include "specification/SpecMaterialQuantity.h"
#include "specification/SpecRemarks.h"
#include "specification/SpecRows.h"

namespace Spec {

using Text::InStr;
using Text::Mid;
using Text::Trim;

namespace {

bool IsDash(QChar c)
{
    return c == u'-' || c == u'–' || c == u'—';
}

// Table A knows a blank by its finished-parts list in the name.
bool IsBlankNaim(const QString& sNaim)
{
    return sNaim.contains(QStringLiteral("(Заготовка для"));
}

bool Alike(const QString& sWords, const QString& sDocum, const QString& sWordsOther, const QString& sDocumOther)
{
    return sWords == sWordsOther && sDocum == sDocumOther;
}

// Moves the cursor to the record's row: the next row while the group goes
// on; otherwise one empty row after a group that has just closed (when
// records have none between them), then the section's own spacing. When
// groupFollows() says the record opens a group, its heading is written
// first (after an empty row when the row above holds a name) and the
// cursor goes below it.
void PlaceRecord(SpecTable& t, qsizetype& nRow, qsizetype nColPrim, ItemGroup& g, bool bWasOpen, qint32 nEmptyRows,
                 const QString& sWords, const QString& sDocum, bool bMate, const std::function<bool()>& groupFollows)
{
    if (g.bGroup) {
        ++nRow;
        return;
    }
    if (bWasOpen && nEmptyRows == 0)
        ++nRow;
    nRow += nEmptyRows + 1;
    g.bGroup = groupFollows();
    if (!g.bGroup)
        return;
    if (nEmptyRows == 0 && !t(nRow - 1, SpecCol::Naim).isEmpty())
        ++nRow;
    const QString sHead = bMate || !oHalvin ? sWords : oHalvin->OneToMany(sWords);
    qsizetype nLastNaimRow = 0;
    TextToRows(Trim(sHead + u' ' + sDocum), QString(), nRow, t, nColPrim, nLastNaimRow, false);
    ++nRow;
}

// Table B: whether the next occurrence of the section with another name is
// alike and no blank; occurrences of the same name pass and give the next
// record's name, those left out of the table and those without name words
// pass too.
bool GroupFollows(ItemRecord& rec)
{
    const QString sSect = OccuAt(arrOccu, rec.i).Sect();
    for (qsizetype k = rec.i + 1; k <= rec.n && k < arrOccu.size(); ++k) {
        const clsOccu& o = OccuAt(arrOccu, k);
        if (!o.IncludedInBOM())
            continue;
        if (o.Sect() != sSect)
            return false;
        QString sCode, sPrim, sZagot;
        const QString sNaimK = NaimFromLine(o.LineNew, sCode, sPrim, sZagot);
        if (sNaimK == rec.sNaim) {
            rec.sNaimNext = sNaimK;
            continue;
        }
        QString sWordsK, sDocumK;
        SplitStandardNaim(sNaimK, sWordsK, sDocumK);
        if (sWordsK.isEmpty())
            continue;
        return Alike(sWordsK, sDocumK, rec.sWords, rec.sDocum) && !o.ThisZagot;
    }
    return false;
}

// Table A: the same over the rows of the intermediate table, passing rows
// of other executions.
bool GroupFollowsRow(const SpecTable& t, qsizetype r, qsizetype nLastRow, const QString& sNaim, const QString& sWords,
                     const QString& sDocum)
{
    const QString sIsp = t(r, SpecCol::IspI);
    for (qsizetype k = r + 1; k <= nLastRow; ++k) {
        const QString sNaimK = t(k, SpecCol::Naim);
        if (t(k, SpecCol::IspI) != sIsp || sNaimK == sNaim)
            continue;
        QString sWordsK, sDocumK;
        SplitStandardNaim(sNaimK, sWordsK, sDocumK);
        if (sWordsK.isEmpty())
            continue;
        return Alike(sWordsK, sDocumK, sWords, sDocum) && !IsBlankNaim(sNaimK);
    }
    return false;
}

// The splits kept by the outermost KeptNaimSplits alive; none otherwise.
QHash<QString, KeptNaimSplits::Split>* pKeptSplits = nullptr;

QString SplitNaim(const QString& sNaim, QString& sWords, QString& sDocum)
{
    QString y = sNaim;
    QString sHead, sZagot;
    sDocum = Trim(oHalvin->DocumFromNaim(y, sHead, sZagot));
    if (sDocum.isEmpty())
        sDocum = oHalvin->DocumByNaim(y, arrStandards, sZagot);
    // The place of the document in the name as given: the look-ups above may
    // have cut the document or a blank's list from the end of y.
    const qsizetype a = sDocum.isEmpty() ? 0 : InStr(sNaim, sDocum);
    QString sSect;
    sWords = oHalvin->NameFromNaim(y, sSect);
    const qsizetype m = sWords.size();
    if (m == 0)
        return QString();
    if (a <= m)
        return Trim(Mid(y, m + 1) + u' ' + sZagot);
    const qsizetype nAfter = a + sDocum.size();
    if (nAfter >= y.size())
        return Trim(Mid(y, m + 1, a - m - 1));
    QString sSize = Trim(Mid(y, nAfter));
    while (!sSize.isEmpty() && IsDash(sSize[0]))
        sSize = Trim(sSize.mid(1));
    return sSize;
}

} // namespace

KeptNaimSplits::KeptNaimSplits()
{
    if (!pKeptSplits)
        pKeptSplits = &m_splits;
}

KeptNaimSplits::~KeptNaimSplits()
{
    if (pKeptSplits == &m_splits)
        pKeptSplits = nullptr;
}

QString SplitStandardNaim(const QString& sNaim, QString& sWords, QString& sDocum)
{
    sWords.clear();
    sDocum.clear();
    if (!oHalvin)
        return QString();
    if (!pKeptSplits)
        return SplitNaim(sNaim, sWords, sDocum);
    auto it = pKeptSplits->constFind(sNaim);
    if (it == pKeptSplits->cend()) {
        KeptNaimSplits::Split split;
        split.sSize = SplitNaim(sNaim, split.sWords, split.sDocum);
        it = pKeptSplits->insert(sNaim, split);
    }
    sWords = it->sWords;
    sDocum = it->sDocum;
    return it->sSize;
}

QString CommonNaimBegin(const QString&, const QString&)
{
    return QString();
}

void WriteItemRow(ItemRecord& rec, SpecTable& t, qsizetype& nRow, qsizetype& nRowFirst, qint64& nItem, QString& sPozi,
                  ItemGroup& g)
{
    const clsOccu& occu = OccuAt(arrOccu, rec.i);
    const bool bWasOpen = g.bGroup;
    if (bWasOpen) {
        rec.sSize = SplitStandardNaim(rec.sNaim, rec.sWords, rec.sDocum);
        g.bGroup = Alike(rec.sWords, rec.sDocum, g.sWordsPrev, g.sDocumPrev) && !occu.ThisZagot;
    }
    PlaceRecord(t, nRow, SpecCol::PrimB, g, bWasOpen, rec.nEmptyRows, rec.sWords, rec.sDocum, rec.bMate,
                [&] { return rec.i < rec.n && !occu.ThisZagot && GroupFollows(rec); });
    nRowFirst = nRow;

    if (rec.sOboz != rec.sObozPrev || rec.sNaim != rec.sNaimPrev) {
        sPozi = NextItemText(rec.sNaim, nItem, rec.nStep, rec.bKeep);
        if (!rec.sSeeItem.isEmpty())
            SeeItemPrim(t, nRowFirst, rec.sSeeItem, sPozi);
    }
    t.Set(nRowFirst, SpecCol::Pozi, sPozi + ItemChangedMark(occu, sPozi));

    if (rec.bMate) {
        QString sUnit;
        const float q = MaterialQuantity(rec.i, sUnit);
        const bool bAddedTo = rec.sNaimNext == rec.sNaim && rec.sVarNumbNext == rec.sVarNumb;
        t.Set(nRowFirst, rec.nColKoli, bAddedTo ? QuantityText(q) : FormatedQuantity(q, sUnit));
        t.Set(nRowFirst, SpecCol::PrimB, sUnit);
    } else {
        const bool bNone = occu.PartOfBoughtArticle || IsFromComposition(rec.sNaim);
        t.Set(nRowFirst, rec.nColKoli, bNone ? QStringLiteral("0") : occu.Pieces);
    }
    if (!rec.sOboz.isEmpty())
        t.Set(nRowFirst, SpecCol::Oboz, rec.sOboz);

    qsizetype nLastNaimRow = 0;
    TextToRows(g.bGroup ? rec.sSize : rec.sNaim, rec.sPrim, nRow, t, SpecCol::PrimB, nLastNaimRow, false);
    g.sWordsPrev = rec.sWords;
    g.sDocumPrev = rec.sDocum;
}

void CopyRowGrouped(SpecTable& a, qsizetype& nRow, const SpecTable& t, qsizetype r, qsizetype nLastRow, ItemGroup& g,
                    qint32 nEmptyRows, bool bMate)
{
    const QString sNaim = t(r, SpecCol::Naim);
    QString sWords, sDocum;
    const QString sSize = SplitStandardNaim(sNaim, sWords, sDocum);
    const bool bWasOpen = g.bGroup;
    if (bWasOpen)
        g.bGroup = Alike(sWords, sDocum, g.sWordsPrev, g.sDocumPrev) && !IsBlankNaim(sNaim);
    PlaceRecord(a, nRow, SpecCol::PrimA, g, bWasOpen, nEmptyRows, sWords, sDocum, bMate,
                [&] { return !IsBlankNaim(sNaim) && GroupFollowsRow(t, r, nLastRow, sNaim, sWords, sDocum); });

    for (const qsizetype c : {SpecCol::Pozi, SpecCol::Oboz, SpecCol::KoliA})
        a.Set(nRow, c, t(r, c));
    qsizetype nLastNaimRow = 0;
    TextToRows(g.bGroup ? sSize : sNaim, t(r, SpecCol::PrimA), nRow, a, SpecCol::PrimA, nLastNaimRow, bMate);
    g.sNaim = sNaim;
    g.sSize = sSize;
    g.sWordsPrev = sWords;
    g.sDocumPrev = sDocum;
}

} // namespace Spec
