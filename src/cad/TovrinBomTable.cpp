/*
 * Finds or inserts the BOM table of an execution in a drawing and copies the item numbers it shows
 * into the shared records of arrOccu. A table is tied to its execution by the name of its BOM
 * feature, so a later run finds what an earlier one inserted. SP_ItemsFromBomTable drives the
 * work: it indexes the records, gets a table for each execution row through
 * SP_BomTableGetOrInsert, then matches the table's rows to records by model path or old
 * designation. Callers tell success by oTable, which stays empty when there is no table.
 */
#include <QDir>
#include <QHash>

#include "app/Commun.h"
#include "app/FileHelpers.h"
#include "app/PathHelpers.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/BomTemplate.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/Feature.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/View.h"
#include "specification/OccuArray.h"

using namespace cad;

namespace {

// The execution's text is appended directly to this prefix to name the BOM feature. Insertion and
// search must build the name alike: with another prefix, tables already in drawings would no
// longer be found and second ones would be inserted.
const QString kBomTableName = QStringLiteral("TovrinBomTable");
constexpr int kBomPartsOnly = 2;
// In metres, so each row below the first is 6 mm high.
constexpr double kRowHeight_m = 0.006;

// Why the model the view shows could not be read, on lines of its own after
// a message; empty when it was read or the view shows none.
QString UnreadViewModel(const cadhost::View& view)
{
    // The file is read here only for the reason put into sWhy, and only when the view names a
    // model but has no document for it.
    const QString ffn = view.GetReferencedModelName();
    QString sWhy;
    if (ffn.isEmpty() || view.ReferencedDocument() || cadhost::ReadDocumentFile(ffn, &sWhy))
        return {};
    return kTwoLines + QStringLiteral("Модель вида не прочитана: ") + QDir::toNativeSeparators(ffn)
           + QStringLiteral(" — ") + sWhy;
}

// Why the BOM table template could not be read, on lines of its own after a
// message; empty when it was read.
QString UnreadBomTemplate(const QString& ffnTemplate)
{
    // The columns and titles are there because the call fills them; just the reason is used.
    QList<cadhost::TableColumn> columns;
    QStringList titles;
    QString sWhy;
    if (cadhost::ReadBomTemplate(ffnTemplate, columns, titles, &sWhy))
        return {};
    return kTwoLines + QStringLiteral("Шаблон таблицы спецификации не прочитан: ")
           + QDir::toNativeSeparators(ffnTemplate) + QStringLiteral(" — ") + sWhy;
}

// The flag is the hidden one, so it is inverted: true sets the visibility to 0.
void SetShown(cadhost::TableAnnotation& oTable, bool bHidden)
{
    Need(oTable.GetAnnotation())->SetVisible(bHidden ? 0 : 1);
}

// The execution's view among the sheet's views (the sheet's own left out):
// its name, else its code (the name before "["), else a name holding it,
// letter case ignored; for an empty name the first view not made from another.
SwView ExecutionView(const QList<SwView>& views, const QString& sViewName)
{
    if (sViewName.isEmpty()) {
        for (SwView view : views)
            if (!view->GetBaseView())
                return view;
        return nullptr;
    }
    // Each test goes over the whole list before a looser one is tried, so a better match further
    // on wins. For "A" and the views "BA" and "A" the second is returned, though the first also
    // holds the text.
    for (SwView view : views)
        if (view->GetName().compare(sViewName, Qt::CaseInsensitive) == 0)
            return view;
    for (SwView view : views)
        if (clsTovrin::TextBeforeBracket(view->GetName()).compare(sViewName, Qt::CaseInsensitive) == 0)
            return view;
    for (SwView view : views)
        if (view->GetName().contains(sViewName, Qt::CaseInsensitive))
            return view;
    return nullptr;
}

} // namespace

QString clsTovrin::BomTableTemplatePath()
{
    return Commun::PathJoin(Commun::PathJoin(sAppPath, QStringLiteral("TovrinDocumentTemplates")),
                            QStringLiteral("TovrinBomTable.sldbomtbt"));
}

// Without a drawing the active one is taken, and without a view the drawing's first model view;
// the result carries the ones really used. When a step fails, oTable stays empty and sWhyNone
// holds a message for the user, with the cause where one can be read.
clsTovrin::BomTableOfView clsTovrin::SP_BomTableInsert(SwView oView, const QString& sVar, int nAncorType, bool bHidden,
                                                       bool bFollowAssemblyOrder, const SwDrawingDoc& oDrawDoc)
{
    BomTableOfView table;
    const QString ffnTemplate = BomTableTemplatePath();
    if (!Commun::FileExists(ffnTemplate)) {
        table.sWhyNone = QStringLiteral("Не найден файл ") + ffnTemplate;
        return table;
    }
    table.oDrawDoc = oDrawDoc;
    if (!table.oDrawDoc) {
        const std::optional<ActiveDrawing> drawing = IsDrawDoc(nullptr);
        if (!drawing) {
            table.sWhyNone =
                QStringLiteral("Должен быть активным сборочный чертеж") + UnreadActiveDoc() + SWVersion(kTwoLines);
            return table;
        }
        table.oDrawDoc = drawing->oDrawDoc;
    }
    table.oView = oView ? oView : GetFirstModelView(table.oDrawDoc);
    if (!table.oView) {
        table.sWhyNone = NoModelViewCause(table.oDrawDoc) + SWVersion(kTwoLines);
        return table;
    }
    table.sRefConfig = table.oView->GetReferencedConfiguration();
    // A positive anchor type also switches anchoring on; the two zeros are the table's
    // coordinates. The table is made for the configuration the view itself refers to.
    cadhost::BomTableAnnotation* oBomTable = table.oView->InsertBomTable(
        nAncorType > 0, 0.0, 0.0, nAncorType, kBomPartsOnly, table.sRefConfig, ffnTemplate, bHidden);
    if (!oBomTable) {
        table.sWhyNone = QStringLiteral("Не удалось вставить таблицу спецификации") + UnreadBomTemplate(ffnTemplate)
                         + UnreadViewModel(*table.oView) + SWVersion(kTwoLines);
        return table;
    }
    const int nRows = oBomTable->GetRowCount();
    // Row 0 keeps the height it came with; reading the items passes over that row as well.
    for (int i = 1; i < nRows; ++i) {
        oBomTable->SetLockRowHeight(i, true);
        oBomTable->SetRowHeight(i, kRowHeight_m);
    }
    SetShown(*oBomTable, bHidden);
    cadhost::BomFeature* oBomFeature = Need(oBomTable->GetBomFeature());
    // This name is what SP_BomTableFind looks for later.
    oBomFeature->SetName(kBomTableName + sVar);
    oBomFeature->SetNumericOption(2);
    oBomFeature->SetFollowAssemblyOrder(bFollowAssemblyOrder);
    SP_BomTableSort(oBomTable);
    table.oDrawDoc->ForceRebuild();
    table.oTable = oBomTable;
    return table;
}

// Goes through the drawing's features and takes the first with the wanted name that is a BOM
// feature and has a table; others of that name are passed over. The result's oView is not filled
// in, and sRefConfig may be set even when no table is found, so test oTable.
clsTovrin::BomTableOfView clsTovrin::SP_BomTableFind(const SwDrawingDoc& oDrawDoc, const QString& sVar, bool bHidden)
{
    BomTableOfView table;
    table.oDrawDoc = oDrawDoc;
    const QString sWanted = kBomTableName + sVar;
    for (cadhost::Feature* oFeature = Need(oDrawDoc)->FirstFeature(); oFeature; oFeature = oFeature->GetNextFeature()) {
        if (oFeature->GetName() != sWanted)
            continue;
        cadhost::BomFeature* oBomFeature = oFeature->GetSpecificBomFeature();
        if (!oBomFeature)
            continue;
        // Empty when the feature lists no configuration.
        table.sRefConfig = oBomFeature->GetConfigurations().value(0);
        const QList<cadhost::BomTableAnnotation*> tables = oBomFeature->GetTableAnnotations();
        if (tables.isEmpty() || !tables.first())
            continue;
        table.oTable = tables.first();
        // An existing table also takes the visibility asked for in this call, not the one it was
        // left with.
        SetShown(*table.oTable, bHidden);
        return table;
    }
    return table;
}

// An empty sheet name means the default sheet. The result is null both when the sheet is missing
// and when no view on it matches.
SwView clsTovrin::SP_ExecutionView(const SwDrawingDoc& oDrawDoc, const QString& sDefSheetName,
                                   const QString& sSheetName, const QString& sViewName)
{
    cadhost::Sheet* oSheet = Need(oDrawDoc)->GetSheet(sSheetName.isEmpty() ? sDefSheetName : sSheetName);
    if (!oSheet)
        return nullptr;
    QList<SwView> views;
    // The sheet's own view has to go before the choice, or an empty view name could select it.
    for (SwView view : oSheet->Views())
        if (view->GetType() != cadhost::ViewSheet)
            views.append(view);
    return ExecutionView(views, sViewName);
}

// The list receives a shared pointer, so the model stays alive as long as the caller keeps the
// list. The paths are compared exactly, letter case included.
void clsTovrin::HoldViewModel(const cadhost::View& view, const QString& ffnAsse, QList<SwModelDoc>& held)
{
    if (view.GetReferencedModelName() == ffnAsse)
        if (SwModelDoc model = view.ReferencedDocument())
            held.append(model);
}

// The sheet and the view must exist even if the table already does; otherwise the result comes
// back without a table and without a reason in sWhyNone. The anchor type 2 and the assembly order
// switched off apply to a newly inserted table; one that is found keeps its own settings.
clsTovrin::BomTableOfView clsTovrin::SP_BomTableGetOrInsert(const SwDrawingDoc& oDrawDoc, const QString& sDefSheetName,
                                                            const QString& sSheetName, const QString& sViewName,
                                                            const QString& sVar, bool bHidden)
{
    BomTableOfView table;
    table.oDrawDoc = oDrawDoc;
    cadhost::Sheet* oSheet = Need(oDrawDoc)->GetSheet(sSheetName.isEmpty() ? sDefSheetName : sSheetName);
    if (!oSheet)
        return table;
    // The name comes from the sheet found, since sSheetName may be empty.
    oDrawDoc->ActivateSheet(oSheet->GetName());
    const SwView oView = SP_ExecutionView(oDrawDoc, sDefSheetName, sSheetName, sViewName);
    if (!oView)
        return table;
    BomTableOfView found = SP_BomTableFind(oDrawDoc, sVar, bHidden);
    if (found.oTable) {
        // The search goes by feature name alone and knows no view, so the view is added here.
        found.oView = oView;
        return found;
    }
    return SP_BomTableInsert(oView, sVar, 2, bHidden, false, oDrawDoc);
}

// Sorts by the first column alone, ascending: levels 1 and 2 get the index -1, which names no
// column. It is called on insertion, so a table found later is not sorted again here.
bool clsTovrin::SP_BomTableSort(cadhost::BomTableAnnotation* oSpecTable)
{
    cadhost::BomSortData* oSortData = Need(Need(oSpecTable)->GetBomTableSortData());
    oSortData->SetColumnIndex(0, 0);
    oSortData->SetAscending(0, true);
    oSortData->SetColumnIndex(1, -1);
    oSortData->SetColumnIndex(2, -1);
    oSortData->SetMethod(1);
    oSortData->SetItemGroups(QVariant());
    oSortData->SetKeepItemNumbers(false);
    oSortData->SetSaveSettings(true);
    return oSpecTable->Sort(oSortData);
}

// Gives every record matched by a table row that row's item number as its old position. Records
// without a match keep the value they had, and a cancel leaves the numbers given so far in place.
void clsTovrin::SP_ItemsFromBomTable(SwDrawingDoc& oDrawDoc, const Table2D& arrVar, KeyedStatusSink* sbOccu,
                                     bool bHidden)
{
    // The records of each execution by model path (letter case ignored)
    // and by old designation. A path recurs in many records and rows: it is
    // case-folded once.
    QHash<QString, QString> foldedPaths;
    const auto folded = [&](const QString& path) {
        auto found = foldedPaths.find(path);
        if (found == foldedPaths.end())
            found = foldedPaths.insert(path, path.toCaseFolded());
        return *found;
    };
    using Index = QHash<QString, QList<qsizetype>>;
    QHash<QString, Index> byPath;
    QHash<QString, Index> byOboz;
    // Slot 0 is not indexed, and empty slots are skipped. The lists hold positions in arrOccu, so
    // the array must not be reordered until the rows are done.
    for (qsizetype i = 1; i < arrOccu.size(); ++i) {
        if (const auto& occu = arrOccu[i]) {
            byPath[occu->VarCode][folded(occu->FullFileName)].append(i);
            byOboz[occu->VarCode][occu->ObozOld].append(i);
        }
    }
    QStringList arrSheets;
    Step([&] { arrSheets = Need(oDrawDoc)->GetSheetNames(); });
    if (arrSheets.isEmpty())
        return;
    const QString sDefSheetName = arrSheets.first();
    for (qsizetype v = 0; v < arrVar.RowCount(); ++v) {
        const QString sCode = arrVar(VarCode, v);
        // A code without records gives empty indexes; its table is still found or inserted, but
        // its rows change nothing.
        const Index pathsOfCode = byPath.value(sCode);
        const Index obozOfCode = byOboz.value(sCode);
        Step([&] { oDrawDoc->ActivateSheet(arrVar(VarSheet, v)); });
        cadhost::BomTableAnnotation* oTable = nullptr;
        Step([&] {
            oTable = SP_BomTableGetOrInsert(oDrawDoc, sDefSheetName, arrVar(VarSheet, v), arrVar(VarView, v),
                                            arrVar(VarIsp, v), bHidden)
                         .oTable;
        });
        // An execution without a table does not stop the others.
        if (!oTable)
            continue;
        if (Commun::DoEventsCancel())
            return;
        int nRows = 0;
        Step([&] { nRows = oTable->GetRowCount(); });
        for (int r = 1; r < nRows; ++r) {
            QString sItem, sPartNumber;
            int nComps = 0;
            QStringList paths;
            Step([&] { nComps = oTable->GetComponentsCount(r, sItem, sPartNumber); });
            Step([&] { paths = oTable->GetModelPathNames(r, sItem, sPartNumber); });
            if (sbOccu)
                sbOccu->SetPanelText(QStringLiteral("rec"), sItem);
            if (Commun::DoEventsCancel())
                return;
            // One item number may go to several records, as the same part can occur many times in
            // an execution. An unknown key gives an empty list.
            const auto give = [&](const Index& index, const QString& sKey) {
                for (qsizetype i : index.value(sKey))
                    arrOccu[i]->set_PoziOld(sItem);
            };
            // A row with no components has no model path to go by, so its part number is compared
            // with the old designation. Otherwise the paths decide: A, A, B looks up A once and B
            // once, while A, B, A looks up A twice, which merely repeats the same number.
            if (nComps == 0)
                give(obozOfCode, sPartNumber);
            else
                for (qsizetype p = 0; p < paths.size(); ++p)
                    // A row names its file once per component: the same path gives the same records.
                    if (p == 0 || paths.at(p) != paths.at(p - 1))
                        give(pathsOfCode, folded(paths.at(p)));
        }
        if (Commun::DoEventsCancel())
            return;
    }
}
