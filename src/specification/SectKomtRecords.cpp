/*
 * Finds, adds, removes and re-quantifies the rows of a kit in the caller's table. The functions
 * share one row test, IsRowOf, so they agree on which rows belong to a kit and a key. They hold no
 * state of their own.
 */
#include "specification/SectKomtRecords.h"

#include "specification/SpecLists.h"

using namespace SpecLists;

namespace SectKomt {

namespace {

bool IsRowOf(const Table2D& arrKomt, qsizetype k, const QString& sOboz, const QString& sVar)
{
    return !arrKomt(KomtSect, k).isEmpty() && arrKomt(KomtOboz, k) == sOboz
           && (sVar.isEmpty() || arrKomt(KomtIsp, k) == sVar);
}

} // namespace

qsizetype Find(const Table2D& arrKomt, const QString& sOboz, const QString& sVar)
{
    for (qsizetype k = 0; k < arrKomt.RowCount(); ++k)
        if (IsRowOf(arrKomt, k, sOboz, sVar))
            return k;
    return -1;
}

bool Tick(Table2D& arrKomt, const QString& sOboz, const QString& sNaim, const QString& sVar, const QString& sKoli)
{
    // With an empty sVar a row of the kit under any key already counts, so nothing is added.
    if (Find(arrKomt, sOboz, sVar) >= 0)
        return false;
    const qsizetype k = NextRow(arrKomt);
    arrKomt(KomtZero, k) = QStringLiteral("0");
    arrKomt(KomtIsp, k) = sVar;
    arrKomt(KomtOboz, k) = sOboz;
    arrKomt(KomtNaim, k) = sNaim;
    arrKomt(KomtKoli, k) = sKoli.isEmpty() ? QStringLiteral("1") : sKoli;
    // IsRowOf passes over rows with an empty section field, so without this value the new row
    // could not be found, changed or removed later.
    arrKomt(KomtSect, k) = QStringLiteral("7");
    return true;
}

bool Untick(Table2D& arrKomt, const QString& sOboz, const QString& sVar)
{
    Table2D kept(KomtFieldCount, 0);
    for (qsizetype k = 0; k < arrKomt.RowCount(); ++k)
        if (!IsRowOf(arrKomt, k, sOboz, sVar))
            kept.AppendRow(arrKomt.Row(k));
    if (kept.RowCount() == arrKomt.RowCount())
        return false;
    // An emptied list is replaced by EmptyKomt(), not by the zero-row table built here.
    arrKomt = kept.RowCount() == 0 ? EmptyKomt() : kept;
    return true;
}

bool SetQuantity(Table2D& arrKomt, const QString& sOboz, const QString& sVar, const QString& sKoli)
{
    bool bAny = false;
    for (qsizetype k = 0; k < arrKomt.RowCount(); ++k) {
        if (!IsRowOf(arrKomt, k, sOboz, sVar))
            continue;
        arrKomt(KomtKoli, k) = sKoli;
        bAny = true;
    }
    return bAny;
}

} // namespace SectKomt
