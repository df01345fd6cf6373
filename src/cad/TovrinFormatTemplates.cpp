/*
 * Produces sheet format template files from one master drawing found in the formats folder.
 * FR_WithMaster opens or borrows the master, hands it to a callback and puts the session back
 * afterwards; FR_WriteTemplate is the work done inside, resizing a base sheet for one format name
 * and saving its format. FR_CreateFormat runs that for a single name, SplitRAMKA for the names the
 * settings select. Templates are written one after another into the same open master, so each pass
 * sets the notes, dimensions and sheet size anew.
 */
#include <QDir>
#include <QFileInfo>

#include <functional>

#include "app/Commun.h"
#include "app/DirSearch.h"
#include "app/ErrorReason.h"
#include "app/FlagGuard.h"
#include "app/VbText.h"
#include "cad/FormatsProgress.h"
#include "cad/SheetFormatNames.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

using namespace cad;

namespace {

QString MasterNotRead(const QString& ffnMaster, const QString& sReason)
{
    return QStringLiteral("Файл с рамками форматов не прочитан: ") + QDir::toNativeSeparators(ffnMaster)
           + QStringLiteral(" — ") + sReason;
}

// The templates not written, each with its file and reason, the first ten
// of them.
QString FailuresText(const QStringList& failures, int nTotal)
{
    // With 13 failures the user sees ten lines and then a line saying that 3 more follow.
    constexpr qsizetype kLinesTold = 10;
    // The counts are filled in before the failure lines are joined on, so a percent sign in a path
    // is not taken for a placeholder.
    QString sText = QStringLiteral("Не записаны шаблоны форматов (%1 из %2):\r\n").arg(failures.size()).arg(nTotal)
                    + failures.mid(0, kLinesTold).join(QStringLiteral("\r\n"));
    if (failures.size() > kLinesTold)
        sText += QStringLiteral("\r\n… и еще %1").arg(failures.size() - kLinesTold);
    return sText;
}

} // namespace

// Looks for a file whose name starts with the folder's own name: in a folder Frames the pattern is
// Frames*.SLDDRW. The first match is taken. The result is empty on failure, and the user is told
// why only with bShowMsg.
QString clsTovrin::FullFileNameByFullDirName(const QString& fdn, const QString& sWith, bool bShowMsg)
{
    // Returns an empty string after the optional message, so each failure is told and returned in
    // one statement.
    const auto report = [&](const QString& sText) {
        if (bShowMsg)
            Commun::MsgWarn(sText + SWVersion(kTwoLines), vbOKOnly);
        return QString();
    };
    if (fdn.isEmpty())
        return report(QStringLiteral("Папка ") + sWith + QStringLiteral(" не задана"));
    const QFileInfo folder(fdn);
    if (!folder.isDir())
        return report(QStringLiteral("Не обнаружена папка ") + sWith + QStringLiteral(":\r\n") + fdn);
    // sWith is both wording for the messages and the choice of extension; for any other text the
    // search is not limited by extension.
    const QString sExtension = sWith == sWithFormatsFolder   ? QStringLiteral(".SLDDRW")
                               : sWith == sWithDrafStdFolder ? QStringLiteral(".SLDSTD")
                                                             : QString();
    const QString sPattern = QDir(fdn).absoluteFilePath(folder.fileName() + QStringLiteral("*") + sExtension);
    const QStringList found = DirSearch::Find(fdn, QFileInfo(sPattern).fileName(), DirSearch::Files);
    if (found.isEmpty())
        return report(QStringLiteral("Не обнаружен файл с ") + sWith + QStringLiteral(":\r\n") + sPattern);
    return QDir(fdn).absoluteFilePath(QFileInfo(found.first()).fileName());
}

// Chooses the master's sheet from which a format is made, by the ending of its name; an unmatched
// name gives an empty string.
QString clsTovrin::FR_BaseSheetName(const QString& sFrName)
{
    const QString name = sFrName.toUpper();
    // The order matters, for the first match wins. ESKD_A4V1 also fits the general rule for V1,
    // and only the A4 rule standing before it sends the name to ESKD_H1 instead of ESKD_V1.
    const std::pair<const char*, const char*> rules[] = {
        {"ESKD_A4[vV]1", "ESKD_H1"}, {"ESKD_A4[vV]2", "ESKD_NEXT_H"}, {"*[hH]1", "ESKD_H1"},
        {"*[vV]1", "ESKD_V1"},       {"*[hH]2", "ESKD_NEXT_H"},       {"*[vV]2", "ESKD_NEXT_V"},
    };
    for (const auto& [pattern, base] : rules)
        if (Text::Like(name, QString::fromLatin1(pattern)))
            return QString::fromLatin1(base);
    return {};
}

// Gives the full names of the two driving dimensions, for ESKD_H1 DH@Эскиз15 and DV@Эскиз15. For
// an unknown sheet both outputs stay as the caller passed them.
void clsTovrin::FR_BaseSheetDims(const QString& sBaseSheetName, QString& sDimH, QString& sDimV)
{
    const std::pair<const char*, const char*> sketches[] = {
        {"ESKD_H1", "Эскиз15"}, {"ESKD_V1", "Эскиз22"}, {"ESKD_NEXT_H", "Эскиз20"}, {"ESKD_NEXT_V", "Эскиз25"}};
    for (const auto& [base, sketch] : sketches) {
        if (sBaseSheetName == QLatin1String(base)) {
            sDimH = QStringLiteral("DH@") + QString::fromUtf8(sketch);
            sDimV = QStringLiteral("DV@") + QString::fromUtf8(sketch);
            return;
        }
    }
}

// Returns the reason for a failure, or an empty string when work ran to its end. The clean-up
// after the try block runs in either case.
QString clsTovrin::FR_WithMaster(const QString& ffnMaster, const std::function<void(const SwDrawingDoc&)>& work)
{
    const FlagGuard busy(bBusy);
    SwModelDoc oMaster;
    SwModelDoc oWasActive;
    bool bOpenBefore = false;
    QString sError;
    try {
        // The CAD window stays locked from the first template to the last.
        const SWRedrawLock redrawLock(*this);
        cadhost::Application& app = *Need(m_swApp);
        oWasActive = app.ActiveDoc();
        oMaster = app.GetOpenDocumentByName(ffnMaster);
        // Must be noted before OpenDoc, since afterwards oMaster is set either way and the
        // clean-up could not tell a borrowed document from its own.
        bOpenBefore = oMaster != nullptr;
        if (!oMaster)
            oMaster = app.OpenDoc(ffnMaster, cadhost::DocDrawing, cadhost::OpenReadOnly, QString());
        if (!oMaster)
            throw cadhost::CadError(MasterNotRead(ffnMaster, app.LastError()));
        oMaster->SetVisible(false);
        work(Need(std::dynamic_pointer_cast<cadhost::DrawingDoc>(oMaster)));
    } catch (const std::exception& e) {
        sError = Commun::ErrorReason(e);
    }
    // The master goes only when it was opened here; the user's is shown again.
    if (oMaster && m_swApp) {
        if (bOpenBefore)
            Step([&] { oMaster->SetVisible(true); });
        else
            Step([&] { m_swApp->CloseDoc(oMaster); });
        // The earlier document is activated again unless it is the master itself or was closed in
        // the meantime.
        if (oWasActive && oWasActive != oMaster && !oWasActive->IsClosed())
            Step([&] { m_swApp->ActivateDoc(oWasActive); });
    }
    ReleaseObjects(oMaster, oWasActive);
    return sError;
}

// Writes one template and returns true, or returns false with the file and the reason in sFailure.
// Exceptions are caught here, so a failed format does not stop the loop in SplitRAMKA.
bool clsTovrin::FR_WriteTemplate(const SwDrawingDoc& oDraw, const QString& sFrName, const QString& fdnFormats,
                                 QString& sFailure)
{
    // The size as the name writes it ("A4x3"), the name itself in capitals.
    const QString sSize = sFrName.mid(sFrName.indexOf(QLatin1Char('_')) + 1).chopped(2);
    // A name such as ESKD_A4x3H1 gives the size A4x3, without the two-character ending, and the
    // file ESKD_A4X3H1.SLDDRT.
    const QString sName = sFrName.toUpper();
    const QString ffnTemplate = QDir(fdnFormats).absoluteFilePath(sName + QStringLiteral(".SLDDRT"));
    QString sReason;
    try {
        const SWCommandInProgress inProgress(*this);
        double H = 0, W = 0;
        CommonMCAD::SizeByFormat(sName, H, W, 0.001);
        const QString sBase = FR_BaseSheetName(sName);
        QString sDimH, sDimV;
        FR_BaseSheetDims(sBase, sDimH, sDimV);

        Need(m_swApp)->ActivateDoc(oDraw);
        if (!oDraw->ActivateSheet(sBase))
            throw cadhost::CadError(QStringLiteral("Нет листа ") + sBase);
        // The notes belong to the sheet format, so they are edited between this call and
        // EditSheet; the dimensions are set after the return to the sheet.
        oDraw->EditTemplate();
        AttribsToFormats(oDraw, sBase, nullptr);
        WindowSWUnlock(); // the lock the note writer leaves; the caller's own stays
        // The master's formats are named like its sheets but with spaces: ESKD_NEXT_H becomes ESKD
        // NEXT H.
        QString sFormatName = sBase;
        sFormatName.replace(QLatin1Char('_'), QLatin1Char(' '));
        // Comes after AttribsToFormats, which may have turned this note into a link; the template
        // is to carry the fixed size text.
        if (cadhost::Note* note = FormatNoteByName(oDraw, QStringLiteral("FRMT"), sFormatName))
            note->SetText(QStringLiteral("Формат ") + sSize);
        oDraw->EditSheet();
        // The frame is smaller than the sheet by 0.025 in width and 0.010 in height: with W 0.210
        // and H 0.297 the dimensions become 0.185 and 0.287.
        Need(oDraw->Parameter(sDimH))->SetSystemValue(W - (0.02 + 0.005));
        Need(oDraw->Parameter(sDimV))->SetSystemValue(H - (0.005 + 0.005));
        oDraw->EditSheet();
        // The new dimension values take effect in the geometry by this rebuild, so it has to
        // precede the saving.
        oDraw->ForceRebuild();

        // CurrentSheet below takes whichever sheet is active, so the base sheet is made active
        // again first.
        if (!oDraw->ActivateSheet(sBase))
            throw cadhost::CadError(QStringLiteral("Нет листа ") + sBase);
        cadhost::Sheet* sheet = CurrentSheet(oDraw);
        // The paper gets the full W and H, not the reduced frame dimensions.
        sheet->SetProperties2(cadhost::PaperUserDefined, cadhost::TemplateCustom, 1, 1, true, W, H);
        if (sheet->SaveFormat(ffnTemplate, &sReason))
            return true;
        // SaveFormat may fail without giving a reason; the user still gets a text.
        if (sReason.isEmpty())
            sReason = QStringLiteral("шаблон не записан");
    } catch (const std::exception& e) {
        sReason = Commun::ErrorReason(e);
    }
    sFailure = QDir::toNativeSeparators(ffnTemplate) + QStringLiteral(" — ") + sReason;
    return false;
}

// An empty ffnMaster is looked up in fdnFormats, with a message if that fails. An empty sFrName
// returns false silently, before the master is opened.
bool clsTovrin::FR_CreateFormat(const QString& sFrName, const QString& fdnFormats, QString ffnMaster)
{
    if (ffnMaster.isEmpty())
        ffnMaster = FullFileNameByFullDirName(fdnFormats, sWithFormatsFolder, true);
    if (ffnMaster.isEmpty() || sFrName.isEmpty())
        return false;
    bool result = false;
    QString sFailure;
    // Two failures are kept apart: sError means the master could not be worked with, while an
    // empty sError with a false result means this one template failed, as sFailure tells.
    const QString sError = FR_WithMaster(
        ffnMaster, [&](const SwDrawingDoc& oDraw) { result = FR_WriteTemplate(oDraw, sFrName, fdnFormats, sFailure); });
    if (!sError.isEmpty())
        ErrorMessage(QStringLiteral("FR_CreateFormat"), sError);
    else if (!result)
        ErrorMessage(QStringLiteral("FR_CreateFormat"), QStringLiteral("Шаблон формата не записан: ") + sFailure);
    return result;
}

void clsTovrin::SplitRAMKA(const QString& fdnFormats, FormatsProgress* frmProgress)
{
    const QString ffnMaster = FullFileNameByFullDirName(fdnFormats, sWithFormatsFolder, true);
    if (ffnMaster.isEmpty())
        return;
    QStringList failures;
    int nTotal = 0;
    // A master that cannot be read ends the update before its first template.
    const QString sError = FR_WithMaster(ffnMaster, [&](const SwDrawingDoc& oDraw) {
        // These totals are fixed numbers, 94 with both settings on, while i counts names from the
        // list. A change to the list of format names has to be matched here, or the progress shown
        // goes wrong.
        nTotal = (cfgUpdateBaseFormats ? 18 : 0) + (cfgUpdateMultipleFormats ? 76 : 0);
        if (frmProgress)
            frmProgress->Start(nTotal);
        DoEvents();
        int i = 0;
        for (const QString& sName : CommonMCAD::ESKDFormatNames()) {
            if (sName.isEmpty())
                continue;
            // Basic names have nine characters, as ESKD_A4V1 has; a multiple such as ESKD_A4x3H1
            // is longer.
            const bool bBasic = sName.size() == 9;
            if (!(bBasic ? cfgUpdateBaseFormats : cfgUpdateMultipleFormats))
                continue;
            // Counted after the filters, so skipped names do not advance the progress.
            ++i;
            const QString sKind = bBasic ? QStringLiteral("основного") : QStringLiteral("кратного");
            if (frmProgress)
                frmProgress->Advance(QStringLiteral("Обновление ") + sKind + QStringLiteral(" формата  ...") + sName
                                     + QStringLiteral(".SLDDRT  ") + QString::number(i) + QLatin1Char('/')
                                     + QString::number(nTotal));
            DoEvents();
            QString sFailure;
            if (!FR_WriteTemplate(oDraw, sName, fdnFormats, sFailure))
                failures << sFailure;
        }
    });
    // Success needs both to be empty: failed templates are collected in failures and do not show
    // up in sError.
    if (sError.isEmpty() && failures.isEmpty()) {
        if (frmProgress)
            frmProgress->Finish();
        return;
    }
    if (frmProgress)
        frmProgress->Abort();
    // The update that did not get to its templates tells its one reason.
    const QString sText = sError.isEmpty() ? FailuresText(failures, nTotal)
                                           : QStringLiteral("Обновление форматов не выполнено:") + kTwoLines + sError;
    Commun::MsgWarn(sText + SWVersion(kTwoLines), vbOKOnly);
}
