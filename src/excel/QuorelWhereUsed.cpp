#include "excel/clsQuorel.h"

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/VbText.h"
#include "attributes/TextParts.h"
#include "excel/ServiceSheets.h"
#include "platform/workbook/Error.h"

using namespace wb;

namespace {

using ServiceSheets::kDerevo;
using ServiceSheets::kSpisok;
const QString kObozCaption = QStringLiteral("Обозначение");

// A tree entry's or a designation-and-name text's designation: up to the
// first blank.
QString FirstWord(const QString& sText)
{
    return TextParts::BeforeFirst(sText, QStringLiteral(" "));
}

// The designation column of a document sheet: the first cell of row 1 that
// reads "Обозначение" in any letter case; 0 when there is none or an error
// value stands before it.
int ObozColumn(const ValueArray& cells)
{
    for (int c = 1; c <= cells.Columns(); ++c) {
        const Value& v = cells.at(1, c);
        if (v.IsError())
            return 0;
        if (clsQuorel::CellText(v, true).compare(kObozCaption, Qt::CaseInsensitive) == 0)
            return c;
    }
    return 0;
}

// The sheet of the workbook, other than those skipped, whose designation
// column holds sOboz; null when none does.
WorksheetPtr SheetHoldingOboz(const QList<WorksheetPtr>& sheets, const QList<WorksheetPtr>& skipped,
                              const QString& sOboz)
{
    for (const WorksheetPtr& s : sheets) {
        if (skipped.contains(s))
            continue;
        const ValueArray cells = s->UsedRange().Values2();
        const int col = ObozColumn(cells);
        if (!col)
            continue;
        for (int r = 2; r <= cells.Rows(); ++r) {
            const QString sCell = clsQuorel::CellText(cells.at(r, col), true);
            if (!sCell.isEmpty() && sCell.compare(sOboz, Qt::CaseInsensitive) == 0)
                return s;
        }
    }
    return nullptr;
}

} // namespace

QString clsQuorel::WhereUsedOboz(const WorksheetPtr& oSheetDoc, const QString& sObozDoc)
{
    try {
        if (!oSheetDoc || !oSheetDoc->Parent())
            return QString();
        // A sheet of a change carries it in brackets after the designation.
        const QString sOboz = TextParts::BeforeFirst(sObozDoc, QStringLiteral("("));
        // A designation followed by a document code belongs to that designation.
        if (const qsizetype b = Text::InStrRev(sOboz, QStringLiteral(" ")); b > 0)
            return Text::Trim(Text::Left(sOboz, b - 1));

        const WorkbookPtr oBook = oSheetDoc->Parent()->shared_from_this();
        if (const QString sParent = ParentObozFromDEREVO(oBook, sOboz); !sParent.isEmpty())
            return sParent;

        const WorksheetPtr oSpis = SheetByName(oBook, kSpisok);
        const WorksheetPtr oFound =
            SheetHoldingOboz(SheetsOfWorkbook(oBook), {oSheetDoc, oSpis, SheetByName(oBook, kDerevo)}, sOboz);
        if (!oFound)
            return QString();
        if (!oSpis)
            Raise(ErrSubscript, Commun::kErrSubscript + QStringLiteral(": в книге нет листа «%1»").arg(kSpisok));

        // Exact captions only: the search reads the register and adds nothing to it.
        const CellRef last = FilledExtent(*oSpis);
        const ValueArray head = oSpis->Cells(1, 1).Resize(1, last.column).Values2();
        const SpisColumns cols =
            SpisColumnsByCaption(head, {&SpisColumns::Sheet, &SpisColumns::Oboz, &SpisColumns::Naim});

        const QString sFound = oFound->Name();
        const QMap<int, QString> sheets = ColumnTexts(*oSpis, cols.Sheet, last.row, false);
        for (auto it = sheets.cbegin(); it != sheets.cend(); ++it)
            if (it.value() == sFound)
                return Text::Trim(CellText(oSpis->Cells(it.key(), cols.Oboz).Value2(), false) + u' '
                                  + CellText(oSpis->Cells(it.key(), cols.Naim).Value2(), false));
        return QString();
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("WhereUsedOboz:\r\n") + Commun::ErrorReason(e));
        return QString();
    }
}

QString clsQuorel::ParentObozFromDEREVO(const WorkbookPtr& oWorkbook, const QString& sObozDoc)
{
    const WorksheetPtr oTree = SheetByName(oWorkbook, kDerevo);
    if (!oTree)
        return QString();
    const ValueArray tree = oTree->UsedRange().Values2();
    // Row 1 and column A hold the top entry: they are parents only.
    for (int r = 2; r <= tree.Rows(); ++r)
        for (int c = 2; c <= tree.Columns(); ++c) {
            const QString sEntry = CellText(tree.at(r, c), true);
            if (sEntry.isEmpty() || FirstWord(sEntry) != sObozDoc)
                continue;
            for (int up = r - 1; up >= 1; --up)
                if (const QString sParent = CellText(tree.at(up, c - 1), true); !sParent.isEmpty())
                    return FirstWord(sParent);
        }
    return QString();
}
