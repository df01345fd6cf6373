/*
 * Turns table B into table A by way of an intermediate table. ReaderB walks the record rows once,
 * carrying the current section, install heading and group heading down to the records below them,
 * and writes its rows in the order it meets them, the notes last. ArraySpAFromSpB then has the
 * items renumbered when needed and hands the table to ArraySpA for the layout. The executions come
 * from the global arrVar, which must be filled beforehand; bVarData is raised during the read and
 * decides on the renumbering after it. The functions at the end form designations and split litera
 * lists.
 */
#include "specification/SpecTableA.h"

#include <utility>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/Globals.h"
#include "app/NumberConvert.h"
#include "app/Oboz.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "database/clsHalvin.h"
#include "specification/SpecItemGroups.h"
#include "specification/SpecRenumberA.h"
#include "specification/SpecRows.h"

bool bVarData = false;

namespace {
void ResetVarData()
{
    bVarData = false;
}
// The tests' reset of the globals clears the flag too.
[[maybe_unused]] const bool kVarDataResetHooked = (AddGlobalsReset(&ResetVarData), true);
} // namespace

namespace SpecTableA {

using Text::Trim;

namespace {

// The remark table B gives detachable parts and substitutes.
const QString kReplaceTail = QStringLiteral(" шт.,\r\nдопуск.\r\nзамена\r\nна поз. ");
// Rows 0 to 5 of table B are its head.
constexpr qsizetype nFirstRecordRow = 6;

// The section a heading of table B opens, or empty.
QString SectOfHeading(const QString& sNaim)
{
    static const std::pair<const char16_t*, const char16_t*> kHeadings[] = {
        {u"Документация", u"0"},   {u"Сборочные единицы", u"2"}, {u"Детали", u"3"},    {u"Стандартные изделия", u"4"},
        {u"Прочие изделия", u"5"}, {u"Материалы", u"6"},         {u"Комплекты", u"7"},
    };
    for (const auto& [sHeading, sSect] : kHeadings)
        if (sNaim == QStringView(sHeading))
            return QString::fromUtf16(sSect);
    return QString();
}

// The designation and the quantities are not looked at. Without bNaimToo a row may still hold a
// name, which is how GroupHeading finds the further lines of a heading.
bool IsEmptyRow(const SpecTable& b, qsizetype r, bool bNaimToo)
{
    using namespace SpecCol;
    return b(r, Format).isEmpty() && b(r, Zone).isEmpty() && Trim(b(r, Pozi)).isEmpty() && b(r, PrimB).isEmpty()
           && (!bNaimToo || b(r, Naim).isEmpty());
}

// A record of table B as the intermediate table takes it.
struct RecordB {
    QString sFormat;
    QString sZone;
    QString sPozi;
    QString sOboz;
    QString sNaim;      // lines joined with blanks
    QString sNaimLines; // lines joined with CR LF
    QString sPrim;
    QString sSect;
    QString sInstall;
};

// A note of a detachable part or substitute without its count, its
// "допуск.", "замена" and "на поз. " lines.
QString WithoutReplaceLines(const QString& sPrim)
{
    QStringList lines = sPrim.split(kCrLf);
    // The tail alone spans four lines, so a note of exactly four is the remark and nothing else; a
    // longer one keeps its other lines.
    if (lines.size() == 4)
        return QString();
    for (QString& sLine : lines)
        if (sLine.contains(QStringLiteral(" шт.,")) || sLine.contains(QStringLiteral("допуск."))
            || sLine.contains(QStringLiteral("замена")) || sLine.contains(QStringLiteral("на поз. ")))
            sLine.clear();
    return Commun::LineBreaksTidy(lines.join(kCrLf), kCrLf);
}

bool HasDigit(const QString& s)
{
    for (const QChar c : s)
        if (c >= u'0' && c <= u'9')
            return true;
    return false;
}

class ReaderB {
public:
    ReaderB(const SpecTable& b, SpecTable& t)
        : m_b(b), m_t(t), m_nLastRow(b.LastRow()), m_nLastCol(b.LastColumn()), m_nLastIsp(arrVar.RowCount() - 1)
    {
    }

    // The failure's description, or an empty text.
    QString Read();

private:
    void GroupHeading(qsizetype& r, QString& sPozi, QString& sNaim, bool& bKoli, QString& sPrim);
    bool Differs(const QString& sKoli, qsizetype r, const QString& sSect) const;
    void CopyNotes(qsizetype r);
    void AddRow(const RecordB& rec, const QString& sNaim, const QString& sKoli, const QString& sPrim, qsizetype nIsp);
    QString AddVariableRows(const RecordB& rec, qsizetype rFirst, bool bKoli);

    const SpecTable& m_b;
    SpecTable& m_t;
    const qsizetype m_nLastRow;
    const qsizetype m_nLastCol;
    // The last execution number index in arrVar; -1 when arrVar has no rows.
    const qsizetype m_nLastIsp;
    // The next free row of the intermediate table.
    qsizetype m_nOut = 0;
    QString m_sGroup;
};

// A name alone on its row heads a group of like items below it; the rows
// of the same kind under it continue it, and an empty row after it says it
// heads nothing.
void ReaderB::GroupHeading(qsizetype& r, QString& sPozi, QString& sNaim, bool& bKoli, QString& sPrim)
{
    if (Trim(sPozi).isEmpty() && Trim(sNaim).isEmpty() && Trim(sPrim).isEmpty())
        m_sGroup.clear();
    // An item, a quantity or a note makes the row a record, and the group met earlier stays in
    // force for it.
    if (!Trim(sPozi).isEmpty() || sNaim.isEmpty() || bKoli || !sPrim.isEmpty())
        return;
    m_sGroup = sNaim;
    if (r + 1 < m_nLastRow) {
        // r is the caller's row, so Read goes on after the last line of the heading. Rows "Винты"
        // and "с потайной головкой" give the group "Винты с потайной головкой". RowOfSpB is called
        // again to keep the caller's values in step with r.
        while (IsEmptyRow(m_b, r + 1, false) && !m_b(r + 1, SpecCol::Naim).isEmpty()) {
            ++r;
            m_sGroup += u' ' + m_b(r, SpecCol::Naim);
            if (r >= m_nLastRow)
                break;
            Spec::RowOfSpB(m_b, r, sPozi, sNaim, bKoli, sPrim);
        }
    }
    if (r + 1 < m_nLastRow && IsEmptyRow(m_b, r + 1, true))
        m_sGroup.clear();
}

// Whether an execution after the first has another quantity; materials
// compare as numbers.
bool ReaderB::Differs(const QString& sKoli, qsizetype r, const QString& sSect) const
{
    const bool bMate = sSect == u"6";
    const float fKoli = bMate ? Commun::ValSingle(sKoli) : 0.0f;
    // Execution 0 is where sKoli comes from, so the comparison starts at 1. Outside materials the
    // texts must match exactly, and an empty cell differs from a filled one.
    for (qsizetype e = 1; e <= m_nLastIsp; ++e) {
        const QString sCell = m_b(r, SpecCol::KoliB(e));
        if (bMate ? Commun::ValSingle(sCell) != fKoli : sCell != sKoli)
            return true;
    }
    return false;
}

void ReaderB::CopyNotes(qsizetype r)
{
    // The notes end at the first empty designation cell. Their rows get no section code, and the
    // layout takes a row without one as the end of the records.
    for (; r <= m_nLastRow && !m_b(r, SpecCol::Oboz).isEmpty(); ++r)
        m_t.Set(m_nOut++, SpecCol::Oboz, m_b(r, SpecCol::Oboz));
}

void ReaderB::AddRow(const RecordB& rec, const QString& sNaim, const QString& sKoli, const QString& sPrim,
                     qsizetype nIsp)
{
    using namespace SpecCol;
    const qsizetype r = m_nOut++;
    m_t.Set(r, Format, rec.sFormat);
    m_t.Set(r, Zone, rec.sZone);
    m_t.Set(r, Pozi, rec.sPozi);
    m_t.Set(r, Oboz, rec.sOboz);
    m_t.Set(r, Naim, sNaim);
    m_t.Set(r, KoliA, sKoli);
    m_t.Set(r, PrimA, sPrim);
    // A negative nIsp leaves the execution columns empty, which marks a row of every execution;
    // the layout picks the constant part by that empty number.
    if (nIsp >= 0) {
        m_t.Set(r, IspI, arrVar(VarIsp, nIsp));
        m_t.Set(r, CodeI, arrVar(VarCode, nIsp));
    }
    m_t.Set(r, InstallI, rec.sInstall);
    m_t.Set(r, SectI, rec.sSect);
}

// One row per execution that has a quantity in the record's first row, or
// one row of every execution when none has.
QString ReaderB::AddVariableRows(const RecordB& rec, qsizetype rFirst, bool bKoli)
{
    // Once raised, the flag stays up for the rest of the read; a record without quantities does
    // not raise it.
    if (!bVarData)
        bVarData = bKoli;
    const bool bDocs = rec.sSect == u"0";
    const QString& sNaim = bDocs || rec.sSect == u"7" ? rec.sNaimLines : rec.sNaim;
    QString sPrim = rec.sPrim;
    bool bAny = false;
    for (qsizetype c = SpecCol::KoliB(0); c <= m_nLastCol; ++c) {
        if (c == SpecCol::PrimB || m_b(rFirst, c).isEmpty())
            continue;
        // The note column lies between the quantities, so column 14 is execution 9 and column 16
        // is execution 10. With ten executions in arrVar a text in column 16 ends the read with an
        // error.
        const qsizetype e = SpecCol::IspOfKoliB(c);
        if (e > m_nLastIsp)
            return QStringLiteral("в столбце %1 таблицы B есть количество исполнения %2, которого нет в таблице "
                                  "исполнений")
                .arg(c)
                .arg(e);
        bAny = true;
        QString sKoli = m_b(rFirst, c);
        if (!bDocs) {
            // Outside the documents an "X" only marks the execution and is not written as a
            // quantity; a real number replaces the count given in the replacement remark, so those
            // lines go.
            if (sKoli == u"X")
                sKoli.clear();
            else if (HasDigit(sKoli) && sPrim.contains(kReplaceTail))
                sPrim = WithoutReplaceLines(sPrim);
        }
        AddRow(rec, sNaim, sKoli, sPrim, e);
    }
    if (!bAny)
        AddRow(rec, rec.sSect == u"7" ? rec.sNaimLines : rec.sNaim, QString(), rec.sPrim, -1);
    return QString();
}

QString ReaderB::Read()
{
    using namespace SpecCol;
    QString sInstall;
    QString sSect;
    for (qsizetype r = nFirstRecordRow; r <= m_nLastRow; ++r) {
        QString sPozi, sPrim;
        bool bKoli = false;
        QString sNaim = m_b(r, Naim);
        // The first install heading is kept and goes with each record from here on; later ones do
        // not replace it.
        if (sInstall.isEmpty() && m_b(r, Oboz).contains(kInstall))
            sInstall = m_b(r, Oboz);
        // A section heading skips RowOfSpB, so its item, note and quantity flag stay empty.
        if (const QString sHeadSect = SectOfHeading(sNaim); !sHeadSect.isEmpty())
            sSect = sHeadSect;
        else
            Spec::RowOfSpB(m_b, r, sPozi, sNaim, bKoli, sPrim);
        GroupHeading(r, sPozi, sNaim, bKoli, sPrim);

        // Read only now, because GroupHeading may have moved r.
        const QString sOboz = m_b(r, Oboz);
        // Passes over rows without item and quantity, unless a designation other than the install
        // heading shows a document or the notes.
        if (Trim(sPozi).isEmpty() && !bKoli && (sOboz.isEmpty() || sOboz.contains(kInstall)))
            continue;

        const QString sKoli = m_b(r, KoliB(0));
        bool bVariable = true;
        if (sKoli.isEmpty()) {
            // Blanks are removed first so that a heading with spaced letters is found too. The
            // notes close the table, so the walk ends with them.
            if (Trim(QString(sOboz).remove(u' ')).contains(QStringLiteral("Примечани"))) {
                CopyNotes(r);
                break;
            }
        } else {
            // A record with no quantity for execution 0 stays variable; AddVariableRows sorts out
            // whether another execution has one.
            bVariable = Differs(sKoli, r, sSect);
        }

        RecordB rec;
        rec.sFormat = m_b(r, Format);
        rec.sZone = m_b(r, Zone);
        rec.sPozi = sPozi;
        rec.sOboz = sOboz;
        rec.sSect = sSect;
        rec.sInstall = sInstall;
        // Kept before r is handed to NaimFromRows, since the quantities stand in the record's
        // first row.
        const qsizetype rFirst = r;
        QString sPrimFirst;
        rec.sNaim = Spec::NaimFromRows(m_b, r, rec.sPrim, m_nLastRow, rec.sNaimLines, sPrimFirst);
        // The document found for the name is added only when the group heading holds it and the
        // name does not yet. Only the joined name gets it, not sNaimLines.
        if (!rec.sNaim.isEmpty() && !m_sGroup.isEmpty() && oHalvin) {
            QString sZagot;
            const QString sDocum = oHalvin->DocumFromNaim(rec.sNaim, m_sGroup, sZagot);
            if (!sDocum.isEmpty() && m_sGroup.contains(sDocum) && !rec.sNaim.contains(sDocum))
                rec.sNaim += u' ' + sDocum;
        }

        if (!bVariable) {
            const bool bDocs = sSect == u"0";
            QString sPrimConst = rec.sPrim;
            // Drops the four characters of the mark: "X — text" becomes "text".
            if (sPrimConst.startsWith(QStringLiteral("X — ")))
                sPrimConst.remove(0, 4);
            AddRow(rec, bDocs || sSect == u"7" ? rec.sNaimLines : rec.sNaim,
                   !bDocs && sKoli == u"X" ? QString() : sKoli, sPrimConst, -1);
        } else if (const QString sError = AddVariableRows(rec, rFirst, bKoli); !sError.isEmpty()) {
            return sError;
        }
    }
    return QString();
}

} // namespace

SpecTable ArraySpAFromSpB(const SpecTable& arrSpB)
{
    const Spec::KeptNaimSplits keptSplits;
    // Cleared before the checks, so that a table refused for its width does not leave the flag of
    // an earlier build.
    bVarData = false;
    static const QString sProc = QStringLiteral("ArraySpAFromSpB: ");
    if (arrSpB.ColumnCount() <= SpecCol::PrimB) {
        Commun::MsgPlain(sProc + QStringLiteral("в таблице B нет столбца примечаний"));
        return SpecTable(SpecCol::ColumnsA);
    }
    SpecTable t(SpecCol::ColumnsI);
    if (const QString sError = ReaderB(arrSpB, t).Read(); !sError.isEmpty()) {
        Commun::MsgPlain(sProc + sError);
        return SpecTable(SpecCol::ColumnsA);
    }
    // Stays false unless RenumberItemsA runs and sets it; ArraySpA takes it to link substitutes.
    bool bSubstitute = false;
    if (bVarData && cfgVariantSpec == u"0")
        RenumberItemsA(t, bSubstitute);
    return ArraySpA(t, bSubstitute);
}

QString VarOboz(qsizetype e)
{
    QString s = arrVar.Value(VarBase, e);
    const QString sIsp = arrVar.Value(VarIsp, e);
    if (!Commun::IsBaseIsp(sIsp))
        s += u'-' + sIsp;
    // Cut first and trimmed after, so a blank left at the cut goes too.
    return Trim(s.left(50));
}

QStringList LiteParts(const QString& sLite)
{
    QStringList parts = sLite.split(u',');
    // "А,Б,В,Г" gives "А", "Б" and "В,Г"; an empty list gives one empty part.
    if (parts.size() > 3)
        parts = QStringList{parts[0], parts[1], parts.mid(2).join(u',')};
    return parts;
}

QString Lite1(const QString& sLite)
{
    return LiteParts(sLite).value(0);
}

QString Lite2(const QString& sLite)
{
    return LiteParts(sLite).value(1);
}

QString Lite3(const QString& sLite)
{
    return LiteParts(sLite).value(2);
}

QString LiteLast(const QString& sLite)
{
    const QStringList parts = LiteParts(sLite);
    // Searched from the end, so trailing commas do no harm: "А,Б," gives "Б".
    for (qsizetype i = parts.size() - 1; i >= 0; --i)
        if (!parts[i].isEmpty())
            return parts[i];
    return QString();
}

} // namespace SpecTableA
