/*
 * Finds, activates and numbers the sheets of a drawing, picks out its views and builds keys that
 * sort them. Sheets are identified by name and counted from 1. Some methods fall back on swDrawDoc
 * when handed no drawing, while others need one.
 */
#include <QStringList>

#include "app/ErrorReason.h"
#include "app/Numbers.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

using namespace cad;

namespace {

const QString kNoSheets = QStringLiteral("В чертеже нет листов");

} // namespace

SwSheet clsTovrin::CurrentSheet(const SwDrawingDoc& oDrawDoc)
{
    const SwSheet sheet = Need(oDrawDoc)->GetCurrentSheet();
    // A drawing without sheets gets its own message; a missing current sheet in any other drawing
    // is left to Need.
    if (!sheet && oDrawDoc->GetSheetCount() == 0)
        throw cadhost::CadError(kNoSheets);
    return Need(sheet);
}

// A null oDrawDoc is replaced by swDrawDoc for the caller as well. Without a drawing the result is
// 0 and the sizes are not touched.
int clsTovrin::CurrentSheetNumber(SwDrawingDoc& oDrawDoc, QString& sSheetName, double& dWidth_m, double& dHeight_m)
{
    sSheetName.clear();
    if (!oDrawDoc)
        oDrawDoc = swDrawDoc;
    if (!oDrawDoc)
        return 0;
    cadhost::Sheet* sheet = CurrentSheet(oDrawDoc);
    sSheetName = sheet->GetName();
    sheet->GetSize(dWidth_m, dHeight_m);
    const QStringList names = oDrawDoc->GetSheetNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i) == sSheetName)
            return i + 1;
    return 0;
}

QString clsTovrin::CurrentSheetName(SwDrawingDoc oDrawDoc)
{
    try {
        if (!oDrawDoc)
            oDrawDoc = swDrawDoc;
        if (!oDrawDoc)
            return {};
        return CurrentSheet(oDrawDoc)->GetName();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("CurrentSheetName"), Commun::ErrorReason(e));
        return {};
    }
}

bool clsTovrin::ActivateSheet(const QString& sShName)
{
    bool result = false;
    Step([&] { result = Need(swDrawDoc)->ActivateSheet(sShName); });
    return result;
}

// Counts the sheet views across all groups up to the one bearing the sheet's name. Without a match
// the result is the number of sheet views.
int clsTovrin::GetSheetNumber(const SwDrawingDoc& oDrawDoc, SwSheet oSheet)
{
    const QList<QList<cadhost::View*>> groups = Need(oDrawDoc)->GetViews();
    const QString sheetName = Need(oSheet)->GetName();
    int counter = 0;
    for (const auto& views : groups) {
        for (cadhost::View* view : views) {
            if (view->GetType() != cadhost::ViewSheet)
                continue;
            ++counter;
            if (view->GetName() == sheetName)
                return counter;
        }
    }
    return counter;
}

QString clsTovrin::NumberForSort(const QString& sNumber)
{
    // 12 becomes 00012; longer text is not cut.
    return sNumber.rightJustified(5, QLatin1Char('0'));
}

namespace {

QString ViewKeyPart(double dMillimetres)
{
    return clsTovrin::NumberForSort(QString::number(static_cast<qint64>(dMillimetres)));
}

double ViewKeyMillimetres(double dMetres)
{
    // The second rounding removes binary residue after the multiplication, which the cast in
    // ViewKeyPart could otherwise turn into a millimetre less.
    return Numbers::RoundHalfEven(Numbers::RoundHalfEven(dMetres, 3) * 1000);
}

} // namespace

QString clsTovrin::ViewSortKey(int nSheet, double x, double y)
{
    // As text the key orders by sheet, then left to right, then top to bottom, since y is
    // subtracted from 5000. Sheet 2 with x 0.1 and y 0.25 gives 00002, 00100 and 04750 run
    // together. The order holds for x from 0 and y up to 5000 mm.
    return NumberForSort(QString::number(nSheet)) + ViewKeyPart(ViewKeyMillimetres(x))
           + ViewKeyPart(5000 - ViewKeyMillimetres(y));
}

bool clsTovrin::IsModelViewType(const QString& sTypeName)
{
    static const QStringList types{QStringLiteral("AbsoluteView"),     QStringLiteral("DetailView"),
                                   QStringLiteral("RelativeView"),     QStringLiteral("SectionPartView"),
                                   QStringLiteral("SectionAssemView"), QStringLiteral("UnfoldedView"),
                                   QStringLiteral("AuxiliaryView")};
    return types.contains(sTypeName);
}

SwView clsTovrin::GetFirstModelView(const SwDrawingDoc& oDrawDoc)
{
    const QList<QList<cadhost::View*>> groups = Need(oDrawDoc)->GetViews();
    // Takes the first view that is neither a sheet nor based on another view.
    for (const auto& views : groups)
        for (cadhost::View* view : views)
            if (view->GetType() != cadhost::ViewSheet && !view->GetBaseView())
                return view;
    return nullptr;
}

QString clsTovrin::NoModelViewCause(const SwDrawingDoc& oDrawDoc)
{
    return Need(oDrawDoc)->GetSheetCount() == 0 ? kNoSheets : QStringLiteral("В чертеже нет вида модели");
}

QList<SwView> clsTovrin::GetViewsByDisplayMode(const SwDrawingDoc& oDrawDoc, QList<int>& arrModes)
{
    const QList<QList<cadhost::View*>> groups = Need(oDrawDoc)->GetViews();
    QList<SwView> views;
    arrModes.clear();
    if (groups.isEmpty()) {
        arrModes.append(0);
        return views;
    }
    for (const auto& group : groups) {
        for (cadhost::View* view : group) {
            if (view->GetType() == cadhost::ViewSheet)
                continue;
            const int mode = view->GetDisplayMode();
            if (mode == 3 || mode == 7) {
                views.append(view);
                arrModes.append(mode);
            }
        }
    }
    if (views.isEmpty()) {
        // Without a match there is one null view with mode 0, so callers must test the entry. With
        // no groups at all the view list stays empty, though arrModes still holds one 0.
        views.append(nullptr);
        arrModes.append(0);
    }
    return views;
}

bool clsTovrin::EditSheetFormat(const SwDrawingDoc& oDrawDoc)
{
    Need(oDrawDoc)->EditTemplate();
    return true;
}

// Counterpart of EditSheetFormat: returns to the sheet and rebuilds the drawing.
bool clsTovrin::EditSheet(const SwDrawingDoc& oDrawDoc)
{
    Need(oDrawDoc)->EditSheet();
    oDrawDoc->ForceRebuild();
    return true;
}
