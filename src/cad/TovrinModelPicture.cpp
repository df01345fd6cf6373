/*
 * Makes a preview picture of a model or drawing and returns it as an image or puts it on a button.
 * GetModelPicture takes the document from those already open or opens it, has SaveBitMap write a
 * BMP into a temporary folder, and reads that file back before the folder goes. SaveBitMap makes
 * the document visible, sets the view and a toggle for the shot, then makes the previously active
 * document visible again. An exception is reported by the method it arises in, and the caller is
 * left with a null image.
 */
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <optional>

#include "app/ErrorReason.h"
#include "app/FlagGuard.h"
#include "app/PathHelpers.h"
#include "cad/PictureButton.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

using namespace cad;

namespace {

// Open options: silent and read-only; a model also without loading what it
// needs beyond its own picture.
constexpr int kOpenDrawingForPicture = 3;
constexpr int kOpenModelForPicture = 387;

// Document toggle switched on while the bitmap is taken.
constexpr int kToggleForBitmap = 198;
// Application preference set to 0 while the standard view is shown.
constexpr int kPrefViewAnimation = 38;
// Standard view: isometric.
constexpr int kIsometricView = 7;

QString ActiveConfigurationName(const SwModelDoc& oDoc)
{
    return Need(Need(oDoc->GetConfigurationManager())->GetActiveConfiguration())->Name();
}

} // namespace

// With a button the picture goes there and the returned image stays null; without one it is
// returned. When SaveBitMap fails, the button keeps what it showed.
QImage clsTovrin::GetModelPicture(const QString& ffn, int nWidthIn, int nHeightIn, PictureButton* cmdPicture)
{
    QImage result;
    try {
        const FlagGuard busy(bBusy);
        if (ffn.isEmpty() || !IsSWOpen(false, nullptr))
            return result;
        const BusyCursor cursor;
        cadhost::Application& app = *Need(m_swApp);
        SwModelDoc oDoc = app.GetOpenDocumentByName(ffn);
        const bool bWasOpen = oDoc != nullptr;
        const SWCommandInProgress inProgress(*this);
        const SWRedrawLock lock(*this);
        const int nType = DocTypeByExtension(ffn);
        QString sConfName;
        bool bClose = true;
        // sConfName stays empty for a document opened here, and SaveBitMap then accepts whichever
        // configuration the document shows.
        if (!bWasOpen) {
            oDoc = app.OpenDoc(ffn, nType, nType == cadhost::DocDrawing ? kOpenDrawingForPicture : kOpenModelForPicture,
                               QString());
        } else {
            if (nType == cadhost::DocPart || nType == cadhost::DocAssembly)
                sConfName = ActiveConfigurationName(oDoc);
            // A document that is open but not visible is handled like one opened here: the guard
            // below gets false for it.
            bClose = !oDoc->Visible();
        }
        if (!oDoc)
            return result;
        // Declared after the lock and the command guard, so it is destroyed before them: whatever
        // it does to the document happens while redrawing is still locked.
        const OpenedForItself opened(app, oDoc, !bClose);
        // The bitmap goes to a folder of its own, never beside the user's file.
        const QTemporaryDir bitmapFolder;
        QString ffnBitmap;
        if (bitmapFolder.isValid()
            && SaveBitMap(oDoc, sConfName, bitmapFolder.path(), ffnBitmap, nWidthIn, nHeightIn)) {
            const QImage picture(ffnBitmap);
            if (!cmdPicture) {
                result = picture;
            } else {
                cmdPicture->SetPicture(picture);
                const bool bShown = !picture.isNull();
                // A bitmap that cannot be read gives a null QImage; the button's tag then serves
                // as both caption and tooltip.
                cmdPicture->SetCaption(bShown ? Commun::FileNameOfPath(ffn) : cmdPicture->Tag());
                cmdPicture->SetToolTipText(bShown ? ffn : cmdPicture->Tag());
            }
            QFile::remove(ffnBitmap);
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("GetModelPicture"), Commun::ErrorReason(e));
    }
    return result;
}

bool clsTovrin::SaveBitMap(const SwModelDoc& oDoc, const QString& sConfName, const QString& fdnBitmap,
                           QString& ffnBitmap, int nWidth, int nHeight)
{
    bool result = false;
    // Kept outside the try so that the catch can end the command before the error message appears.
    std::optional<SWCommandInProgress> inProgress;
    SwModelDoc oActive;
    try {
        inProgress.emplace(*this);
        // Held until the bitmap is written; the caller holds its own lock
        // over the whole preview.
        const SWRedrawLock lock(*this);
        cadhost::Application& app = *Need(m_swApp);
        cadhost::ModelDoc& doc = *Need(oDoc);
        // Read before SetVisible, which may make another document the active one.
        oActive = app.ActiveDoc();
        doc.SetVisible(true);
        const bool bOldToggle = doc.GetUserPreferenceToggle(kToggleForBitmap);
        doc.SetUserPreferenceToggle(kToggleForBitmap, true);
        if (auto* drawing = dynamic_cast<cadhost::DrawingDoc*>(&doc)) {
            drawing->ViewZoomtofit();
        } else {
            cadhost::ConfigurationManager& manager = *Need(doc.GetConfigurationManager());
            // The result alone does not decide: a false answer is still accepted when the wanted
            // configuration is the active one. If neither holds, the view is left alone and the
            // bitmap is taken as the document stands.
            const bool bShown = manager.ShowConfiguration(sConfName);
            if (sConfName.isEmpty() || bShown || sConfName == ActiveConfigurationName(oDoc)) {
                // Each preference set is a change of the whole application:
                // one already off is left alone.
                const int nOldAnimation = app.GetUserPreferenceIntegerValue(kPrefViewAnimation);
                if (nOldAnimation != 0)
                    app.SetUserPreferenceIntegerValue(kPrefViewAnimation, 0);
                cadhost::ModelView& view = *Need(doc.GetActiveView());
                view.ShowNamedView(kIsometricView);
                view.ZoomToFit();
                if (nOldAnimation != 0)
                    app.SetUserPreferenceIntegerValue(kPrefViewAnimation, nOldAnimation);
            }
        }
        // A document never saved has no path, so its title names the bitmap.
        const QString sName = doc.GetPathName().isEmpty() ? doc.GetTitle() : Commun::FileNameOfPath(doc.GetPathName());
        ffnBitmap = Commun::PathJoin(fdnBitmap, sName + QStringLiteral(".BMP"));
        result = doc.SaveBMP(ffnBitmap, nWidth, nHeight);
        doc.SetUserPreferenceToggle(kToggleForBitmap, bOldToggle);
    } catch (const std::exception& e) {
        inProgress.reset();
        ErrorMessage(QStringLiteral("SaveBitMap"), Commun::ErrorReason(e));
        return result;
    }
    if (oActive)
        Step([&] { oActive->SetVisible(true); });
    return result;
}
