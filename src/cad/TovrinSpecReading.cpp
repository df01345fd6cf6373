/*
 * Reads the executions listed in the rows of arrVar one after another and walks each one's
 * assembly for its occurrences. The active document decides the route: with a drawing, the row's
 * sheet is activated and the model of its view is held, and position numbers are read from the BOM
 * tables once the rows are done. For each row the drawing data is written first, then the assembly
 * is found, resolved and passed to SP_OccurrencesQuery2. A failure inside a Step leaves its result
 * at the default, and the checks that follow rely on that.
 */
#include <QScopeGuard>

#include "app/Commun.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocTypes.h"
#include "specification/OccuArray.h"

using namespace cad;

// Returns false only when the active document is unsuitable or the drawing gives no sheets. A
// cancel returns true as well, so the result alone does not show that the rows were all read;
// after a cancel inside the loop, vv still holds the row where the reading stopped.
bool clsTovrin::SP_OccurrencesQuery(const clsFunc& oFunc, Table2D& arrVar, QString& ffnAsseDoc, qsizetype& vv,
                                    bool bFindAsseDraw, bool bFindPartDraw, bool bTovrinBomTableHidden,
                                    KeyedStatusSink* sbOccu, const std::function<void()>& onExecution)
{
    arrOccu = {std::make_shared<clsOccu>(), std::make_shared<clsOccu>()};
    // Each folder's drawings are read once in this reading.
    m_readingDrawings.emplace();
    const auto forget = qScopeGuard([this] { m_readingDrawings.reset(); });
    const auto panel = [&](const QString& sKey, const QString& sText) {
        if (sbOccu)
            sbOccu->SetPanelText(sKey, sText);
    };

    SwModelDoc oDoc;
    Step([&] { oDoc = ActiveDoc(); });
    // A failed ActiveDoc leaves oDoc null, so it ends here with the same message as an active
    // part.
    if (!oDoc || std::dynamic_pointer_cast<cadhost::PartDoc>(oDoc)) {
        Commun::MsgWarn(QStringLiteral("Должны быть активными сборочный чертеж или сборочная единица")
                            + SWVersion(kTwoLines),
                        vbOKOnly);
        return false;
    }
    SwDrawingDoc oDrawDoc = std::dynamic_pointer_cast<cadhost::DrawingDoc>(oDoc);
    QStringList arrSheets;
    if (oDrawDoc) {
        Step([&] { arrSheets = oDrawDoc->GetSheetNames(); });
        if (arrSheets.isEmpty()) {
            Commun::MsgWarn(QStringLiteral("В сборочном чертеже листы не обнаружены") + SWVersion(kTwoLines), vbOKOnly);
            return false;
        }
    }

    Table2D arrSyzeAndFile(4, 1);
    OccuWalkPlace walk;
    QList<SwModelDoc> viewModels;
    m_walkReport.Begin();
    for (vv = 0; vv < arrVar.RowCount(); ++vv) {
        // vv and ffnAsseDoc are the caller's variables and are set before onExecution runs, so the
        // callback can read the current row from them.
        ffnAsseDoc = arrVar(VarAssePath, vv);
        m_walkReport.Top(ffnAsseDoc);
        if (onExecution)
            onExecution();
        if (Commun::DoEventsCancel())
            return true;
        walk.iOccuPosition = 0;
        if (oDrawDoc) {
            Step([&] {
                // An empty sheet name means the first sheet. A name for which GetSheet gives
                // nothing raises in Need, and Step then skips the activation.
                const QString& sSheet = arrVar(VarSheet, vv);
                oDrawDoc->ActivateSheet(sSheet.isEmpty() ? arrSheets.first()
                                                         : Need(oDrawDoc->GetSheet(sSheet))->GetName());
            });
        }
        // Each execution starts without drawing data of its own.
        QString sDrawOboz, sDrawPrim;
        const QString sDrawPath =
            SP_FullFileNameVarDrawSB(arrVar(VarBase, vv), arrVar(VarIsp, vv), arrVar(VarAssePath, vv), sDrawOboz);
        if (!sDrawPath.isEmpty()) {
            if (bFindAsseDraw) {
                panel(QStringLiteral("state"), QStringLiteral("Определение формата сборочного чертежа ")
                                                   + arrVar(VarCode, vv) + QStringLiteral("..."));
                if (Commun::DoEventsCancel())
                    return true;
                // Only this call receives sDrawPrim, so without bFindAsseDraw the row gets an
                // empty VarDrawPrim and keeps the VarDrawSize it had.
                arrVar(VarDrawSize, vv) = SP_DrawingSheetsSize(sDrawPath, sDrawOboz, sDrawPrim);
            }
            arrVar(VarDrawPath, vv) = sDrawPath;
            arrVar(VarDrawOboz, vv) = sDrawOboz;
            arrVar(VarDrawPrim, vv) = sDrawPrim;
            // Only the first row's drawing describes the top record; later rows keep their drawing
            // data in arrVar alone.
            if (vv == 0) {
                clsOccu& top = *arrOccu[0];
                top.DrawSize = arrVar(VarDrawSize, vv);
                top.DrawOboz = sDrawOboz;
                top.DrawPrim = sDrawPrim;
                top.DrawPath = sDrawPath;
            }
        }

        {
            // With a drawing the assembly is had as the model of the execution's
            // view and held until the drawing's BOM tables are read: the walk
            // and a table inserted then list one document, read once and never
            // listed.
            if (oDrawDoc)
                Step([&] {
                    const SwView oView =
                        SP_ExecutionView(oDrawDoc, arrSheets.first(), arrVar(VarSheet, vv), arrVar(VarView, vv));
                    if (oView)
                        HoldViewModel(*oView, ffnAsseDoc, viewModels);
                });
            // A top assembly opened here goes when its execution is read, whichever way.
            DocumentFound found;
            Step([&] { found = GetDocByFullName(ffnAsseDoc, 2, true); });
            const SwModelDoc& oAsseDoc = found.oDoc;
            // The guard has its own pointer to the document and lives to the end of this block, so
            // an assembly opened here stays open through the walk. When nothing was found it holds
            // null and closes nothing.
            const OpenedForItself opened(*m_swApp, oAsseDoc, found.bWasOpen);
            if (const auto oAssembly = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(oAsseDoc)) {
                int nLightWeight = 0;
                Step([&] { nLightWeight = oAssembly->GetLightWeightComponentCount(); });
                if (nLightWeight > 0) {
                    panel(QStringLiteral("state"), QStringLiteral("Решение сокращенных компонентов ..."));
                    if (Commun::DoEventsCancel())
                        return true;
                    Step([&] { oAssembly->ResolveAllLightWeightComponents(); });
                }
            }
            arrVar(VarPartNumber, vv) = found.sOboz;
            arrVar(VarDescription, vv) = found.sNaim;
            if (oAsseDoc) {
                const SwComponent oRoot = GetRootComponent(oAsseDoc);
                const SWCommandInProgress inProgress(*this);
                SP_OccurrencesQuery2(oRoot, oFunc, walk, arrVar(VarProj, vv), arrVar(VarCode, vv), arrVar(VarIsp, vv),
                                     arrVar(VarLite, vv), arrSyzeAndFile, bFindPartDraw, sbOccu,
                                     cadhost::BomChildrenHidden);
            }
        }
        // Tested after the block, so on a cancel during the walk the guard has already closed an
        // assembly opened here.
        if (bCancel)
            return true;
    }
    m_walkReport.Finish();

    if (oDrawDoc) {
        panel(QStringLiteral("rec"), QString());
        panel(QStringLiteral("state"), QStringLiteral("Считывание текущих номеров позиций ..."));
        if (Commun::DoEventsCancel())
            return true;
        SP_ItemsFromBomTable(oDrawDoc, arrVar, sbOccu, bTovrinBomTableHidden);
        if (bCancel)
            return true;
        viewModels.clear();
    }
    ReleaseObjects(oDoc, oDrawDoc);
    panel(QStringLiteral("state"), QString());
    DoEvents();
    return true;
}
