/*
 * Reads a drawing's bill of materials into a table for comparison and marks the items that have a
 * balloon. GetArrayBOM goes to the first sheet, finds the columns of the first visible BOM table
 * and copies the item number, the designation with the name, and the quantity of its rows.
 * GetArrayItems walks the views of all sheets and sets an icon on the list rows whose item number
 * stands in a visible balloon. Both get the drawing from IsDrawDoc and switch sheets while they
 * work, with a scope guard to bring the user's sheet back.
 */
#include <QScopeGuard>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/Numbers.h"
#include "app/Oboz.h"
#include "app/PathHelpers.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/View.h"
#include "specification/CompareExcelSide.h"

using namespace cad;

namespace {

// The columns of a BOM table the readers use; -1 while not found.
struct BomColumns {
    int item = -1;
    int oboz = -1;
    int naim = -1;
    int koli = -1;
    // Serves only to end the column searches early. With a wanted column at index 0 it stays false
    // and they run to the last column; the test for missing columns does take 0 as found.
    bool AllAboveZero() const { return item > 0 && oboz > 0 && naim > 0 && koli > 0; }
};

// The designation cell, and the name cell when there is one, as one text.
QString ObozNaimText(const QString& sObozCell, const QString* sNaimCell)
{
    QString s;
    if (sNaimCell) {
        // With two cells the designation comes first and the name after it, and line breaks within
        // either become spaces.
        s = Text::Trim(sObozCell) + u' ' + Text::Trim(*sNaimCell);
        s = Text::Trim(s.replace(kCrLf, QStringLiteral(" ")));
    } else {
        s = Text::Trim(sObozCell).replace(kCrLf, QStringLiteral(" "));
        // Without a name cell, the text from the first square bracket on is dropped before the
        // braces are looked at: "AB.01 {Bolt} [x]" becomes "AB.01 {Bolt}" and then "Bolt AB.01".
        if (const qsizetype p = s.indexOf(u'['); p >= 0)
            s = Text::Trim(s.left(p));
        // "Designation {Name}": the name in braces comes first.
        if (const qsizetype p = s.indexOf(u'{'); p >= 1) {
            const qsizetype q = s.indexOf(u'}', p + 1);
            // A brace that is never closed takes the rest of the text as the name.
            s = s.mid(p + 1, q < 0 ? -1 : q - p - 1) + u' ' + Text::Trim(s.left(p));
        }
    }
    Commun::OneSpace(s);
    // The double underscore has to go first: "A__1" gives "A/1", while replacing single ones first
    // would give "A//1".
    s.replace(QStringLiteral("__"), QStringLiteral("/"));
    s.replace(u'_', u'/');
    s.replace(u'!', u'/');
    // Both spellings of the letter become one, so that texts differing only in it compare as
    // equal.
    s.replace(u'ё', u'е');
    s.replace(u'Ё', u'Е');
    QString sUnused;
    Commun::QuotesNormalize(s, sUnused);
    return s;
}

} // namespace

QString clsTovrin::BomHeaderText(const cadhost::TableAnnotation& oTable, int nColumn) const
{
    return dSWVersion >= 26 ? oTable.GetColumnTitle2(nColumn, 0) : oTable.GetColumnTitle(nColumn);
}

Table2D clsTovrin::GetArrayBOM(QString& fn, QString& sBomFeatName)
{
    fn.clear();
    sBomFeatName.clear();
    // A table of 1 by 1 is the answer for "nothing read"; fn and sBomFeatName may be filled by
    // then, as for a BOM table with no rows below its heading.
    Table2D arrBom(1, 1);
    const std::optional<ActiveDrawing> drawing = IsDrawDoc(nullptr);
    if (!drawing)
        return arrBom;
    const SwDrawingDoc draw = drawing->oDrawDoc;
    const QString sActiveSheet = drawing->sActiveSheetName;
    const SWCommandInProgress inProgress(*this);
    const SWRedrawLock lock(*this);
    try {
        const QString sFirstSheet = draw->GetSheetNames().value(0);
        // The table is read on the first sheet; the user's sheet comes back.
        const auto sheetBack = qScopeGuard([&] {
            if (sActiveSheet != sFirstSheet)
                Step([&] { draw->ActivateSheet(sActiveSheet); });
        });
        if (sActiveSheet != sFirstSheet)
            draw->ActivateSheet(sFirstSheet);
        const SwView view = CurrentSheet(draw)->SheetView();
        if (!view || view->GetTableAnnotationCount() == 0)
            return arrBom;
        fn = Commun::FileBaseName(drawing->ffnDrawDoc);
        for (cadhost::TableAnnotation* table : view->GetTableAnnotations()) {
            if (table->GetType() != cadhost::TableBom || Need(table->GetAnnotation())->GetVisible() != 1)
                continue;
            const auto* bom = Need(dynamic_cast<cadhost::BomTableAnnotation*>(table));
            sBomFeatName = Need(bom->GetBomFeature())->GetName();
            const int nRows = table->GetRowCount();
            if (nRows == 1)
                return arrBom;
            const int nColumns = table->GetColumnCount();
            BomColumns col;
            // The first pass goes by column type. The name column has no type of its own here and
            // is recognised by its caption.
            for (int c = 0; c < nColumns && !col.AllAboveZero(); ++c) {
                switch (table->GetColumnType(c)) {
                case cadhost::ColumnItemNumber: col.item = c; break;
                case cadhost::ColumnPartNumber: col.oboz = c; break;
                case cadhost::ColumnQuantity: col.koli = c; break;
                default:
                    if (BomHeaderText(*table, c).compare(QStringLiteral("Наименование"), Qt::CaseInsensitive) == 0)
                        col.naim = c;
                }
            }
            const struct {
                int* index;
                QString caption;
            } captions[] = {{&col.item, QStringLiteral("Поз.")},
                            {&col.oboz, QStringLiteral("Обозначение")},
                            {&col.naim, QStringLiteral("Наименование")},
                            {&col.koli, QStringLiteral("Кол.")}};
            // The second pass goes by caption and fills only what is still missing, so a column
            // found by type is not replaced.
            for (int c = 0; c < nColumns && !col.AllAboveZero(); ++c) {
                const QString sHeader = BomHeaderText(*table, c);
                for (const auto& [index, caption] : captions)
                    if (*index < 0 && sHeader.compare(caption, Qt::CaseInsensitive) == 0)
                        *index = c;
            }
            QString sMissing;
            for (const auto& [index, caption] : captions)
                if (*index < 0 && index != &col.naim)
                    sMissing += kCrLf + caption;
            if (!sMissing.isEmpty()) {
                Commun::MsgWarn(QStringLiteral("Не обнаружены следующие столбцы спецификации SolidWorks:") + kTwoLines
                                    + sMissing + SWVersion(kTwoLines),
                                vbOKOnly);
                return arrBom;
            }
            // Fields are the first index and table rows the second. Row 0 belongs to the heading,
            // so the copying starts at 1 and row numbers agree with those of the BOM table.
            arrBom.Resize(Spec::CompareFieldCount, nRows);
            for (int i = 1; i < nRows; ++i) {
                arrBom(Spec::ComparePozi, i) = Text::Trim(table->GetText(i, col.item));
                const QString sNaim = col.naim >= 0 ? table->GetText(i, col.naim) : QString();
                arrBom(Spec::CompareObna, i) =
                    ObozNaimText(table->GetText(i, col.oboz), col.naim >= 0 ? &sNaim : nullptr);
                arrBom(Spec::CompareKoli, i) = Text::Trim(table->GetText(i, col.koli));
            }
            // Only the first visible BOM table is read.
            break;
        }
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("GetArrayBOM:") + Commun::ErrorReason(e) + SWVersion(kTwoLines), vbOKOnly);
    }
    return arrBom;
}

void clsTovrin::GetArrayItems(QList<ListRow>& lvCompare, StatusSink* stBar)
{
    const std::optional<ActiveDrawing> drawing = IsDrawDoc(nullptr);
    if (!drawing || drawing->nSheetsCount == 0)
        return;
    const SwDrawingDoc draw = drawing->oDrawDoc;
    const QString sActiveSheet = drawing->sActiveSheetName;
    // Stands outside the try block, so the user's sheet comes back after a failure as well, once
    // its message has been shown.
    const auto sheetBack = qScopeGuard([&] { Step([&] { draw->ActivateSheet(sActiveSheet); }); });
    try {
        for (const QList<SwView>& sheetViews : draw->GetViews()) {
            for (const SwView view : sheetViews) {
                if (view->GetType() == cadhost::ViewSheet || !view->GetVisible())
                    continue;
                // The sheet of the view has to be active before its notes are read; a view whose
                // sheet cannot be activated is left out.
                if (!draw->ActivateSheet(Need(view->GetSheet())->GetName()))
                    continue;
                const QList<cadhost::Note*> notes = view->GetNotes();
                if (notes.isEmpty())
                    continue;
                StatusText(stBar, view->GetName() + QStringLiteral("..."));
                DoEvents();
                for (cadhost::Note* note : notes) {
                    if (!note->IsBomBalloon() || Need(note->GetAnnotation())->GetVisible() != 1)
                        continue;
                    const QString sItem = note->GetBomBalloonText(true);
                    double dUnused = 0;
                    // The number test only filters out balloons with other texts. The match below
                    // compares the texts themselves, so a balloon "05" does not mark the row "5".
                    if (!Numbers::TextToNumber(sItem, &dUnused))
                        continue;
                    for (ListRow& row : lvCompare) {
                        if (row.text == sItem) {
                            row.smallIcon = QStringLiteral("balloon");
                            // The first row with this item number gets the icon; a later row with
                            // the same number stays unmarked.
                            break;
                        }
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("GetArrayItems"), Commun::ErrorReason(e));
    }
}
