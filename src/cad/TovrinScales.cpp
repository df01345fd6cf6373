/*
 * Collects the scales of the sheets and model views of the active drawing into one sorted table,
 * and selects views or sets scales by name. SC_GetDocScales walks the feature tree, writes a row
 * for each sheet and one for each model view below it, gives every row a sort key and sorts at the
 * end. KindOfView supplies the kind, the label and the place of the designation that the key may
 * use. The other methods take the active document afresh, so the names passed to them are looked
 * up in whatever drawing is active at that moment.
 */
#include <QHash>
#include <QStringList>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/clsFunc.h"
#include "app/scale/ScaleTexts.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

using namespace cad;

namespace {

const QString kSheetType = QStringLiteral("DrSheet");

// How a view is designated: its kind key and name, its label and, when it
// has them, the coordinates of its designation (section line, detail
// circle, view arrow).
struct ViewKind {
    QString key{};
    QString name{};
    QString label{};
    // Tells a designation at 0, 0 from none at all; x and y count only when this is set.
    bool bHasMark = false;
    double x = 0;
    double y = 0;
};

void TakeMarkPlace(ViewKind& kind, const QList<double>& coordinates)
{
    // Only the first two numbers are used, as x and y; one missing from the list becomes 0.
    kind.bHasMark = true;
    kind.x = coordinates.value(0);
    kind.y = coordinates.value(1);
}

// A section, detail or auxiliary view whose designation cannot be fetched, and a type not listed
// here, give an empty kind. The view still gets its row, with empty kind fields, and is sorted by
// its own position.
ViewKind KindOfView(const SwView view)
{
    ViewKind kind;
    switch (view->GetType()) {
    case cadhost::ViewSection:
        if (const cadhost::ViewMark* section = view->GetSection()) {
            const QString label = section->GetLabel();
            const QList<double> line = section->GetCoordinates();
            // A section whose line has no coordinates counts as removed. Its label stays single,
            // "А" and not "А-А", and without a mark it is sorted by the position of the view.
            if (line.isEmpty()) {
                kind = {QStringLiteral("Removed"), QStringLiteral("Удаленный разрез"), label};
            } else {
                kind = {QStringLiteral("Section"), QStringLiteral("Разрез, сечение"), label + u'-' + label};
                // The place has to be taken after the assignment, which replaces the whole struct,
                // bHasMark and coordinates included. The same order holds for the other kinds
                // below.
                TakeMarkPlace(kind, line);
            }
        }
        break;
    case cadhost::ViewDetail:
        if (const cadhost::ViewMark* circle = view->GetDetailCircle()) {
            kind = {QStringLiteral("Detail"), QStringLiteral("Местный вид"), circle->GetLabel()};
            TakeMarkPlace(kind, circle->GetCoordinates());
        }
        break;
    case cadhost::ViewProjected:
        kind = {QStringLiteral("Projected"), QStringLiteral("Проекционный вид")};
        // The arrow is optional here: a projected view without one keeps its kind and name, with
        // no label and no mark.
        if (const cadhost::ViewMark* arrow = view->GetProjectionArrow()) {
            kind.label = arrow->GetLabel();
            TakeMarkPlace(kind, arrow->GetCoordinates());
        }
        break;
    case cadhost::ViewAuxiliary:
        if (const cadhost::ViewMark* arrow = view->GetProjectionArrow()) {
            kind = {QStringLiteral("Auxiliary"), QStringLiteral("Вспомогательный вид"), arrow->GetLabel()};
            TakeMarkPlace(kind, arrow->GetCoordinates());
        }
        break;
    case cadhost::ViewEmpty: kind = {QStringLiteral("Standard"), QStringLiteral("Пустой вид")}; break;
    case cadhost::ViewNamed:
        // A named view counts as the main one only if it refers to a model; with none it is a
        // predefined place.
        kind = view->GetReferencedModelCount() > 0
                   ? ViewKind{QStringLiteral("Named"), QStringLiteral("Главный вид")}
                   : ViewKind{QStringLiteral("Predefined"), QStringLiteral("Предварительно определенный")};
        break;
    case cadhost::ViewRelative: kind = {QStringLiteral("Relative"), QStringLiteral("Относительный вид")}; break;
    case cadhost::ViewAlternate:
        kind = {QStringLiteral("Alternate"), QStringLiteral("Вид с другим расположением")};
        break;
    default: break;
    }
    return kind;
}

// A key part: whole millimetres of a length in metres taken to three
// decimals, padded to five characters (-12 mm gives "00-12").
// Fields 4 to 6 of a row: the scale text between its brackets and the
// normalised terms.
void PutScale(QStringList& row, double dNum, double dDen, const QString& sOpen, const QString& sClose)
{
    QString sScale;
    row[clsTovrin::ScaleText] = CommonMCAD::ScaleText(dNum, dDen, sOpen, sClose, sScale);
    row[clsTovrin::ScaleNum] = Numbers::NumberText(dNum);
    row[clsTovrin::ScaleDen] = Numbers::NumberText(dDen);
}

} // namespace

// Without an active drawing only ffnDrawDoc is cleared, and the other results keep what the caller
// passed in. An empty ffnDrawDoc is therefore the sign that nothing was read.
void clsTovrin::SC_GetDocScales(Table2D& arrScales, QString& ffnDrawDoc, QString& fnDrawDoc, QString& sActShName,
                                StatusSink* sbStatus)
{
    Q_UNUSED(sbStatus);
    ffnDrawDoc.clear();
    if (!IsDrawDoc(nullptr))
        return;
    const bool bByDesignation = cfgViewRenameOrder == QLatin1String("1");
    {
        // Lives only inside this block, so it has ended before the table is sorted.
        const SWCommandInProgress inProgress(*this);
        swModelDoc = ActiveDoc();
        swDrawDoc = std::dynamic_pointer_cast<cadhost::DrawingDoc>(swModelDoc);
        sActShName = CurrentSheet(swDrawDoc)->GetName();
        ffnDrawDoc = DocFullFileName(swModelDoc, fnDrawDoc);
        arrScales = Table2D(ScaleFieldCount, 0);

        SheetNumbers sheetNumbers(*this, swDrawDoc);

        int nSheetOrdinal = 0;
        for (cadhost::Feature* feature = swModelDoc->FirstFeature(); feature; feature = feature->GetNextFeature()) {
            if (feature->GetTypeName() != kSheetType)
                continue;
            const SwSheet sheet = Need(feature->GetSpecificSheet());
            const QString sSheetName = sheet->GetName();
            QStringList row(ScaleFieldCount);
            row[ScaleSheet] = sSheetName;
            const QList<double> properties = sheet->GetProperties();
            // Items 2 and 3 of the properties are the terms of the sheet scale. Angle brackets
            // mark a sheet's scale text, round ones that of a view.
            PutScale(row, properties.value(2), properties.value(3), QStringLiteral("<"), QStringLiteral(">"));
            // The sheet rows share the ten leading zeros, so among themselves they are ordered by
            // the ordinal alone, which counts sheets as they come in the feature tree.
            row[ScaleKey] = QString(10, u'0') + NumberForSort(QString::number(++nSheetOrdinal));
            arrScales.AppendRow(row);

            for (cadhost::Feature* sub = feature->GetFirstSubFeature(); sub; sub = sub->GetNextSubFeature()) {
                if (!IsModelViewType(sub->GetTypeName()))
                    continue;
                const SwView view = Need(sub->GetSpecificView());
                const ViewKind kind = KindOfView(view);
                QStringList viewRow(ScaleFieldCount);
                viewRow[ScaleSheet] = sSheetName;
                viewRow[ScaleView] = view->GetName();
                viewRow[ScaleLabel] = kind.label;
                viewRow[ScaleKind] = kind.key;
                viewRow[ScaleKindName] = kind.name;
                double dNum = 0, dDen = 0;
                view->GetScaleRatio(dNum, dDen);
                PutScale(viewRow, dNum, dDen, QStringLiteral("("), QStringLiteral(")"));

                double x = 0, y = 0;
                SwSheet numberingSheet = view->GetSheet();
                // Ordering by designation sorts a view where it is marked, not where it is drawn:
                // a section lying on sheet 3, cut through a base view on sheet 1, gets its key
                // from sheet 1 and its section line. The ScaleSheet field still names sheet 3.
                // With no base view the view's own sheet is used.
                if (bByDesignation && kind.bHasMark) {
                    x = kind.x;
                    y = kind.y;
                    if (const SwView base = view->GetBaseView())
                        numberingSheet = base->GetSheet();
                } else {
                    view->GetPosition(x, y);
                }
                viewRow[ScaleKey] = ViewSortKey(sheetNumbers.Of(numberingSheet), x, y);
                arrScales.AppendRow(viewRow);
            }
        }
    }
    clsFunc().SortTwoDimArray(arrScales, ScaleKey, 0, arrScales.RowCount() - 1, false);
}

// Only the sheet named in row 0 is activated, so the other rows have to name views of that same
// sheet. The result is that of the last view that could be activated; it stays false when there
// was none.
bool clsTovrin::SC_SelectView(const Table2D& arrViewName)
{
    bool result = false;
    try {
        const SWCommandInProgress inProgress(*this);
        SwModelDoc doc = ActiveDoc();
        const SwDrawingDoc drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(doc);
        if (drawing) {
            RedrawDoc(doc, false);
            if (drawing->ActivateSheet(arrViewName.Value(SelViewSheet, 0))) {
                drawing->ViewZoomtofit();
                for (qsizetype r = 0; r < arrViewName.RowCount(); ++r) {
                    const QString sViewName = arrViewName.Value(SelViewName, r);
                    // The selection is made with the append flag on, so the views of earlier rows
                    // stay selected.
                    if (drawing->ActivateView(sViewName))
                        result = drawing->SelectByID(sViewName, QStringLiteral("DRAWINGVIEW"), true, 0);
                }
                drawing->GraphicsRedraw();
            }
        }
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("SC_SelectView:") + kTwoLines + Commun::ErrorReason(e), vbOKOnly);
    }
    return result;
}

void clsTovrin::SC_SetSheetsScale(const QStringList& arrSheetNames, double dNum, double dDen)
{
    SwModelDoc doc = ActiveDoc();
    const SwDrawingDoc drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(doc);
    if (!drawing)
        return;
    const SWCommandInProgress inProgress(*this);
    // A name that finds no sheet is passed over and the rest are still set; the redraw comes once,
    // after all of them.
    for (const QString& sName : arrSheetNames)
        if (SwSheet sheet = drawing->GetSheet(sName))
            sheet->SetScale(dNum, dDen, true, true);
    RedrawDoc(doc, false);
}

void clsTovrin::SC_SetViewScale(const QString& sViewName, double dNum, double dDen)
{
    const SWCommandInProgress inProgress(*this);
    SwModelDoc doc = ActiveDoc();
    if (const SwDrawingDoc drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(doc)) {
        for (const QList<SwView>& views : drawing->GetViews()) {
            for (const SwView view : views) {
                if (view->GetName() == sViewName) {
                    view->SetScale(dNum, dDen);
                    // Ends the search in this list only. The remaining lists are still walked, so
                    // a view of the same name in another one is scaled too.
                    break;
                }
            }
        }
    }
    // Redraw and rebuild follow even when no view bore the name.
    RedrawDoc(doc, false);
    if (doc)
        doc->ForceRebuild();
}
