/*
 * Reads records back out of the rows of specification tables A and B and finds the row of a given
 * record. The lookups rest on IsRecordFirstRow, which decides where a record begins, and on
 * RecordTexts, which joins its rows into one RowRecord. FisrtRowRecFromSp goes from a row to its
 * record and execution, FindFlexGridRow from a record's texts to its row. The table is only read,
 * and the remark marks are passed in, so a note that is just a mark compares as empty.
 */
#include "specification/SpecRowLookups.h"

#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/VbText.h"

namespace Spec {

namespace {

const QString kVariableData = QStringLiteral("Переменные данные");

bool IsRecordFirstRow(const SpecTable& t, qsizetype i)
{
    // A row with neither name nor note also counts as a first row, so an empty row ends the record
    // above it.
    return !t(i, SpecCol::Format).isEmpty() || !Text::Trim(t(i, SpecCol::Pozi)).isEmpty()
           || !t(i, SpecCol::Oboz).isEmpty() || (t(i, SpecCol::Naim).isEmpty() && t(i, t.NoteColumn()).isEmpty());
}

void AppendWithBlank(QString& sTo, const QString& s)
{
    if (s.isEmpty())
        return;
    sTo = sTo.isEmpty() ? s : sTo + u' ' + s;
}

// The texts of the record whose first row is f; gives its last row.
qsizetype RecordTexts(const SpecTable& t, qsizetype f, const NoteMarks& marks, RowRecord& rec)
{
    const qsizetype nPrimCol = t.NoteColumn();
    rec.sPozi = Text::Trim(t(f, SpecCol::Pozi));
    rec.sOboz = Text::Trim(t(f, SpecCol::Oboz));
    rec.sNaim = t(f, SpecCol::Naim);
    rec.sPrim = t(f, nPrimCol);
    // Only the first row's note is checked for a mark; notes from the continuation rows are added
    // afterwards, so a mark followed by more text leaves just that text.
    if (marks.IsMark(rec.sPrim))
        rec.sPrim.clear();
    qsizetype i = f + 1;
    for (; i <= t.LastRow() && !IsRecordFirstRow(t, i); ++i) {
        AppendWithBlank(rec.sNaim, t(i, SpecCol::Naim));
        AppendWithBlank(rec.sPrim, t(i, nPrimCol));
    }
    // The loop stops on the row after the record, hence one less.
    return i - 1;
}

// The 1-based execution whose number is sIsp (any base number for an empty
// one); 0 for none.
qsizetype ExecutionOfNumber(const Table2D& vars, const QString& sIsp)
{
    for (qsizetype v = 0; v < vars.RowCount(); ++v) {
        const QString& sNumber = vars(VarIsp, v);
        if (sIsp.isEmpty() ? Commun::IsBaseIsp(sNumber) : sNumber == sIsp)
            return v + 1;
    }
    return 0;
}

// Table A: the execution of the nearest variable-data heading above row f.
qsizetype ExecutionAboveInTableA(const SpecTable& t, qsizetype f, const Table2D& vars)
{
    const QString sBase = vars.Value(VarBase, 0);
    // A name that starts with the base designation but yields no known execution does not end the
    // search; it goes on upwards.
    for (qsizetype i = f - 1; i >= 2; --i) {
        const QString sNaim = t(i, SpecCol::Naim);
        if (sNaim.isEmpty() || !sNaim.startsWith(sBase))
            continue;
        const QString sSuffix = sNaim.mid(sBase.size());
        qsizetype nIsp = 0;
        // With base "АБВ.001", the heading "АБВ.001" means the base execution, while "АБВ.001-02"
        // leaves "-02", which is looked up as "02" without its dash.
        if (sSuffix.isEmpty())
            nIsp = ExecutionOfNumber(vars, QString());
        else if (IsBareIspSuffix(sSuffix))
            nIsp = ExecutionOfNumber(vars, sSuffix.mid(1));
        if (nIsp > 0)
            return nIsp;
    }
    return 0;
}

// A note that is only a unit of quantity: "кг", "м2", "т" ...
bool IsUnitNote(const QString& sPrim)
{
    // The sets hold Cyrillic letters and their Latin lookalikes, so a unit typed in either
    // alphabet matches. The pattern covers the whole note: "кг" fits, "2 кг" does not.
    return Text::LikeAny(sPrim.toUpper(),
                         {u"[СДКМCDKM][ТМГTMG]", u"[СДКМCDKM][ТМГTMG][23]", u"[ТМГTMG]", u"[ТМГTMG][23]"});
}

bool NoteMatches(const QString& sTablePrim, const QString& sPrim)
{
    // The test is one-sided: the exceptions apply to the note in the table, not to the sought one.
    return sTablePrim == sPrim || sTablePrim.contains(QStringLiteral("шт."))
           || sTablePrim.contains(QStringLiteral("См. поз. ")) || IsUnitNote(sTablePrim);
}

} // namespace

bool NoteMarks::IsMark(const QString& sPrim) const
{
    return sPrim == sOriginal || sPrim == sBorrow || sPrim == sPrimaryUsed || sPrim == sSecondaryUsed;
}

NoteMarks NoteMarksOfSettings()
{
    return {cfgSymbolOriginal, cfgSymbolBorrow, cfgSymbolPrimaryUsed, cfgSymbolSecondaryUsed};
}

bool IsBareIspSuffix(const QString& s)
{
    return Text::LikeAny(s, {u"[-—]##", u"[-—]###", u"[-—]##.##"});
}

qsizetype FisrtRowRecFromSp(const SpecTable& arrSp, qsizetype r, const NoteMarks& marks, const Table2D& vars,
                            RowRecord& rec, qsizetype& nIsp)
{
    qsizetype f = r;
    // Row 0 ends the climb even if it is no first row.
    while (f > 0 && !IsRecordFirstRow(arrSp, f))
        --f;
    RecordTexts(arrSp, f, marks, rec);
    if (arrSp.IsTableA()) {
        if (const qsizetype nFound = ExecutionAboveInTableA(arrSp, f, vars); nFound > 0)
            nIsp = nFound;
        return f;
    }
    // The note column lies within the range of the quantity columns and has to be left out, or a
    // note would pass for a quantity.
    for (qsizetype c = SpecCol::KoliB(0); c <= arrSp.LastColumn(); ++c)
        if (c != SpecCol::PrimB && !arrSp(f, c).isEmpty()) {
            nIsp = SpecCol::IspOfKoliB(c) + 1;
            break;
        }
    return f;
}

QString FindFullOboz(const SpecTable& arrSp, qsizetype r, const QString& sMinusIsp)
{
    for (qsizetype i = r - 1; i >= 1; --i) {
        const QString sOboz = Text::Trim(arrSp(i, SpecCol::Oboz));
        // The dash position counts from 1: for "АБВ.001-02" it is 8, so the first 7 characters are
        // kept and "-05" gives "АБВ.001-05".
        if (const qsizetype nDash = Commun::ObozIspDash(sOboz); nDash > 0)
            return sOboz.left(nDash - 1) + sMinusIsp;
        // Without an execution dash, a text no longer than the suffix is not taken as a full
        // designation.
        if (sOboz.size() > sMinusIsp.size())
            return sOboz + sMinusIsp;
    }
    return sMinusIsp;
}

qsizetype FindFlexGridRow(const SpecTable& arrSp, const RowRecord& sought, const QString& sVarOboz,
                          const NoteMarks& marks)
{
    bool bVariableSkipped = false;
    for (qsizetype i = 1; i <= arrSp.LastRow(); ++i) {
        if (!Text::Trim(arrSp(i, SpecCol::Pozi)).isEmpty()) {
            RowRecord rec;
            const qsizetype nLast = RecordTexts(arrSp, i, marks, rec);
            // The sought designation is compared in full, so a bare suffix in the table is
            // completed from the rows above first.
            if (IsBareIspSuffix(rec.sOboz))
                rec.sOboz = FindFullOboz(arrSp, i, rec.sOboz);
            if (rec.sOboz == sought.sOboz && (rec.sNaim.contains(sought.sNaim) || sought.sNaim.contains(rec.sNaim))
                && NoteMatches(rec.sPrim, sought.sPrim))
                return i;
            // Goes on after the record's last row, as the loop adds one.
            i = nLast;
        } else if (!sVarOboz.isEmpty() && !bVariableSkipped && arrSp(i, SpecCol::Oboz) == kVariableData) {
            // On from the sought execution's heading in the variable data.
            bVariableSkipped = true;
            // Stops at the heading or at the last row. The jump is made once, so a later heading
            // of this kind cannot skip further rows.
            while (i < arrSp.LastRow() && arrSp(i, SpecCol::Naim) != sVarOboz)
                ++i;
        }
    }
    return 0;
}

} // namespace Spec
