#include "excel/clsQuorel.h"

#include <algorithm>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Numbers.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "attributes/AttDocMembers.h"
#include "attributes/clsAttDoc.h"
#include "excel/ServiceSheets.h"
#include "platform/workbook/Error.h"

using namespace wb;

namespace {

using C = SpisColumns;

using ServiceSheets::kSpisok;

// The title-block columns every register has: a row without one of them
// cannot be read. The approval-sheet and title-page columns came later and
// are read where the header has them.
constexpr SpisField kReadAlways[] = {
    &C::Proj, &C::Perv, &C::Izme, &C::Izml, &C::Ndoc, &C::Izmd, &C::Desi, &C::Chec, &C::Addb, &C::Addf, &C::Ncon,
    &C::Appr, &C::Desd, &C::Ched, &C::Addd, &C::Ncod, &C::Appd, &C::Oboz, &C::Naim, &C::Lite, &C::Firm, &C::Spra,
    &C::Inpo, &C::Inpd, &C::Invz, &C::Indu, &C::Indd, &C::Atop, &C::Alit, &C::Adoc, &C::Icus,
};

bool ReadAlways(SpisField f)
{
    return std::ranges::find(kReadAlways, f) != std::end(kReadAlways);
}

QString MemberOf(const SpisColumnDef& c)
{
    return QString::fromUtf16(c.member);
}

// A register value as text; an error value cannot be one.
QString ValueText(const Value& v, qint32 nRow, qint32 nCol)
{
    if (v.IsError())
        Raise(ErrApplication, QStringLiteral("На листе \"%1\" в ячейке %2 значение ошибки %3")
                                  .arg(kSpisok, AddressText(CellRange::Of({nRow, nCol}), false), v.ToString()));
    return v.ToString();
}

// Runs a step whose failure only skips it.
template <class Step>
void Skipping(Step step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

bool clsQuorel::AttribsFromSPIS(clsAttDoc& oAD, WorksheetPtr& oSheetDoc, StatusSink* sbPanel, bool& bDisableEvents)
{
    Commun::StatusText(sbPanel, QStringLiteral("Поиск строки реквизитов ..."));
    if (!oSheetDoc)
        oSheetDoc = oCurSheet;
    // The register is no document; looking it up would only add to it.
    if (!oSheetDoc || oSheetDoc->Name().compare(kSpisok, Qt::CaseInsensitive) == 0) {
        bDisableEvents = false;
        return false;
    }
    const Range oRow = RowWithAttribs(oSheetDoc, oSpisColumns, false, false, bDisableEvents);
    if (oRow.IsNothing()) {
        bDisableEvents = false;
        return false;
    }

    try {
        // Read into a copy: the caller's record changes only when all went well.
        clsAttDoc rec = oAD;
        rec.Clear();
        Commun::StatusText(sbPanel, QStringLiteral("Поиск применяемости ..."));
        rec.set_WhereUsed(WhereUsedOboz(oSheetDoc, oSheetDoc->Name()));
        Commun::StatusText(sbPanel, QStringLiteral("Чтение реквизитов ..."));
        rec.set_aFile(oSheetDoc->Parent()->Name());
        rec.set_aShee(oSheetDoc->Name());

        const qint32 r = oRow.Row();
        const WorksheetPtr oSpis = oRow.Sheet();
        const ValueArray row = oSpis->Cells(r, 1).Resize(1, FilledExtent(*oSpis).column).Values2();
        for (const SpisColumnDef& c : SpisColumnTable::Columns()) {
            if (!c.member || c.field == &C::Page || c.field == &C::Pags)
                continue;
            const qint32 col = oSpisColumns.*c.field;
            if (!col) {
                if (ReadAlways(c.field))
                    SpisColumnOrRaise(col, QString::fromUtf16(c.caption));
                continue;
            }
            const Value& v = row.at(1, col);
            if (c.field == &C::ObozLU) {
                QString s = CellText(v, false);
                s.remove(QStringLiteral("Утвержден"));
                s.remove(u'\n');
                rec.set_ObozLUFirst(Text::Trim(s));
            } else if (c.field == &C::TitYes) {
                rec.set_TitYes(LfToCrLf(ValueText(v, r, col)));
            } else {
                AttDocMembers::Let(rec, MemberOf(c) + QStringLiteral("First"), LfToCrLf(ValueText(v, r, col)));
            }
        }

        // The page numbers become numbers, the first page 1 when empty; a
        // failure here only skips its step.
        const Value vPage = oSpisColumns.Page ? row.at(1, oSpisColumns.Page) : Value();
        const bool bPageEmpty = vPage.IsEmpty() || vPage.IsError();
        bDisableEvents = true;
        if (const qint32 col = oSpisColumns.Page) {
            Range cell = oSpis->Cells(r, col);
            Skipping([&] { cell.SetNumberFormat(QStringLiteral("0")); });
            Skipping([&] {
                qint32 n = 0;
                if (bPageEmpty)
                    cell.SetValue(1);
                else if (Numbers::TextToLong(vPage.ToString(), &n))
                    cell.SetValue(n);
            });
            Skipping([&] { rec.set_aPageFirst(LfToCrLf(ValueText(cell.Value2(), r, col))); });
        }
        if (const qint32 col = oSpisColumns.Pags) {
            Range cell = oSpis->Cells(r, col);
            Skipping([&] {
                if (!cell.Value2().IsEmpty())
                    return;
                cell.SetNumberFormat(QStringLiteral("0"));
                if (!bPageEmpty)
                    cell.SetValue(vPage);
            });
            Skipping([&] { rec.set_aPagsFirst(LfToCrLf(ValueText(cell.Value2(), r, col))); });
        }

        oAD = rec;
        bDisableEvents = false;
        return true;
    } catch (const std::exception& e) {
        bDisableEvents = false; // before the message box lets events run
        Commun::MsgWarn(QStringLiteral("AttribsFromSPIS: ") + Commun::ErrorReason(e));
        return false;
    }
}

void clsQuorel::AttribsRefFromSPIS(clsAttDoc& oAD, WorksheetPtr& oWorksheet, bool& bDisableEvents)
{
    // References set up for another workbook's register would point this
    // one's formulas at a sheet it may not have.
    oAD.ClearRefs();
    const Range oRow = RowWithAttribs(oWorksheet, oSpisColumns, false, true, bDisableEvents);
    if (oRow.IsNothing())
        return;
    const qint32 r = oRow.Row();
    const WorksheetPtr oSpis = oRow.Sheet();
    const SpisColumns& cols = oSpisColumns;
    auto text = [&](qint32 col) { return ValueText(oSpis->Cells(r, col).Value2(), r, col); };

    if (cols.Oboz)
        oAD.set_aOboz(text(cols.Oboz));

    // The litera formulas of formed pages rely on two commas.
    if (cols.Lite) {
        QString q = text(cols.Lite);
        const qsizetype nCommas = q.count(u',');
        if (nCommas == 0)
            q += QStringLiteral(",,");
        else if (nCommas == 1)
            q += u',';
        bDisableEvents = true;
        try {
            oSpis->Cells(r, cols.Lite).SetValue(q);
        } catch (const std::exception&) {
            bDisableEvents = false;
            throw;
        }
        bDisableEvents = false;
    }

    // A caption the header lacks gets no reference: the forming writes the value.
    for (const SpisColumnDef& c : SpisColumnTable::Columns()) {
        if (!c.member || c.field == &C::TitYes || c.field == &C::Pags)
            continue;
        const qint32 col = cols.*c.field;
        QString sRef = col ? SpisCellRef(r, col) : QString();
        if (c.field == &C::Proj)
            sRef = sRef.mid(1);
        AttDocMembers::Let(oAD, MemberOf(c) + QStringLiteral("Ref"), sRef);
    }
    if (cols.TitYes)
        Skipping([&] { oAD.set_TitYes(text(cols.TitYes)); });
}

QString clsQuorel::LfToCrLf(const QString& sText)
{
    bool bBare = false;
    for (qsizetype i = 1; i < sText.size() && !bBare; ++i)
        bBare = sText[i] == u'\n' && sText[i - 1] != u'\r';
    if (!bBare)
        return sText;
    QString s = sText;
    s.replace(u'\n', QStringLiteral("\r\n"));
    s.replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
    return s;
}

QString clsQuorel::SpisCellRef(qint32 nRow, qint32 nCol)
{
    return QStringLiteral("=%1!R%2C%3").arg(kSpisok).arg(nRow).arg(nCol);
}
