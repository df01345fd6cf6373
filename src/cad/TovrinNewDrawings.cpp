/*
 * Creates a drawing from the active model, applies a drafting standard to the active document, and
 * counts or deletes a drawing's layers. The three jobs share no state beyond the application and
 * its active document, which each one looks up when it starts. AddDrawDoc has to note the model's
 * path before the new drawing exists. LoadDrafStd changes the document only after the standard has
 * loaded, and rebuilds it last.
 */
#include <QDir>

#include <optional>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/FileHelpers.h"
#include "app/PathHelpers.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/ModelDocExtension.h"

using namespace cad;

namespace {

// Application preference text: the default drawing template.
constexpr int kPrefDefaultDrawingTemplate = 10;

// Document preference set once a drafting standard is loaded.
constexpr int kPrefAfterDrafStd = 53;
constexpr int kPrefAfterDrafStdValue = 3;
constexpr int kBlack = 0;

// A new drawing's sheet: A3 in landscape.
constexpr double kNewSheetWidth = 0.42;
constexpr double kNewSheetHeight = 0.297;

} // namespace

QString clsTovrin::DrawingTemplatePath()
{
    return Commun::PathJoin(Commun::PathJoin(sAppPath, QStringLiteral("TovrinDocumentTemplates")),
                            QStringLiteral("Drawing.drwdot"));
}

// True means that a document was created, even if adding the views or zooming throws afterwards.
// Without a usable template the result is false and no message is shown.
bool clsTovrin::AddDrawDoc(StatusSink* pnStatus)
{
    bool result = false;
    try {
        StatusText(pnStatus, QStringLiteral("Создание чертежа ..."));
        cadhost::Application& app = *Need(m_swApp);
        QString ffnModel;
        // Taken before NewDocument, since the new drawing may become the active document. An
        // unsaved model has an empty path, and the drawing then gets no views.
        if (const SwModelDoc oActive = ActiveDoc())
            ffnModel = oActive->GetPathName();
        QString ffnTemplate = DrawingTemplatePath();
        // The program's own template comes first, the one from the application's preferences
        // second. The second may be empty or missing on disk too, so it is checked again below.
        if (!Commun::FileExists(ffnTemplate))
            ffnTemplate = app.GetUserPreferenceStringValue(kPrefDefaultDrawingTemplate);
        SwModelDoc oNew;
        if (!ffnTemplate.isEmpty() && Commun::FileExists(ffnTemplate))
            oNew = app.NewDocument(ffnTemplate, cadhost::PaperUserDefined, kNewSheetWidth, kNewSheetHeight);
        result = oNew != nullptr;
        CommandTakes(oNew);
        const auto oDrawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(oNew);
        if (oDrawing && !ffnModel.isEmpty())
            oDrawing->Create1stAngleViews(ffnModel);
        StatusText(pnStatus, QString());
        if (oDrawing)
            oDrawing->ViewZoomtofit();
        else if (oNew)
            Need(oNew->GetActiveView())->ZoomToFit();
    } catch (const std::exception& e) {
        StatusText(pnStatus, QString());
        ErrorMessage(QStringLiteral("AddDrawDoc"), Commun::ErrorReason(e));
    }
    return result;
}

void clsTovrin::LoadDrafStd(const QString& sDrafStdFolder, bool bShowMsg)
{
    try {
        const SwModelDoc oDoc = m_swApp ? ActiveDoc() : nullptr;
        if (!oDoc)
            return;
        const QString ffnDrafStd = FullFileNameByFullDirName(sDrafStdFolder, sWithDrafStdFolder, bShowMsg);
        if (ffnDrafStd.isEmpty())
            return;
        // Held in an optional so that the busy cursor can be dropped before the warning waits for
        // an answer.
        std::optional<BusyCursor> cursor(std::in_place);
        DoEvents();
        cadhost::ModelDocExtension extension(*oDoc);
        // A standard that cannot be taken whole is not taken at all: the
        // document is neither changed nor said to follow it.
        QString sWhy;
        if (!extension.LoadDraftingStandard(ffnDrafStd, &sWhy)) {
            cursor.reset();
            Commun::MsgWarn(QStringLiteral("Чертежный стандарт не загружен: ") + QDir::toNativeSeparators(ffnDrafStd)
                                + (sWhy.isEmpty() ? QString() : QStringLiteral(" — ") + sWhy) + SWVersion(kTwoLines),
                            vbOKOnly);
            return;
        }
        extension.SetDraftingStandardName(Commun::FileBaseName(ffnDrafStd));
        oDoc->SetUserPreferenceIntegerValue(kPrefAfterDrafStd, kPrefAfterDrafStdValue);
        // The line colour is set on drawings alone; parts and assemblies go straight to the
        // rebuild.
        if (oDoc->GetType() == cadhost::DocDrawing)
            oDoc->InvokeByName(QStringLiteral("SetLineColor"), kBlack);
        oDoc->ForceRebuild();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("LoadDrafStd"), Commun::ErrorReason(e));
    }
}

// Returns 0 when the active document is not a drawing. With bDelete the count is read again after
// the deletions, so it tells how many layers remained: of five layers with four deleted, the
// result is 1.
int clsTovrin::LayersCount(bool bDelete)
{
    int result = 0;
    Step([&] {
        const auto oDrawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(ActiveDoc());
        if (!oDrawing)
            return;
        cadhost::LayerMgr& oLayerMgr = *Need(oDrawing->GetLayerMgr());
        result = oLayerMgr.GetCount();
        if (result > 0 && bDelete) {
            for (const QString& sName : oLayerMgr.GetLayerList())
                oLayerMgr.DeleteLayer(Need(oLayerMgr.GetLayer(sName))->Name());
            result = oLayerMgr.GetCount();
        }
    });
    return result;
}
