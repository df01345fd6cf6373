#include <QDir>
#include <QFileInfo>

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

QString clsTovrin::FullFileNameByFullDirName(const QString& fdn, const QString& sWith, bool bShowMsg)
{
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
    const QString sExtension = sWith == sWithFormatsFolder   ? QStringLiteral(".SLDDRW")
                               : sWith == sWithDrafStdFolder ? QStringLiteral(".SLDSTD")
                                                             : QString();
    const QString sPattern = QDir(fdn).absoluteFilePath(folder.fileName() + QStringLiteral("*") + sExtension);
    const QStringList found = DirSearch::Find(fdn, QFileInfo(sPattern).fileName(), DirSearch::Files);
    if (found.isEmpty())
        return report(QStringLiteral("Не обнаружен файл с ") + sWith + QStringLiteral(":\r\n") + sPattern);
    return QDir(fdn).absoluteFilePath(QFileInfo(found.first()).fileName());
}

QString clsTovrin::FR_BaseSheetName(const QString& sFrName)
{
    const QString name = sFrName.toUpper();
    const std::pair<const char*, const char*> rules[] = {
        {"ESKD_A4[vV]1", "ESKD_H1"}, {"ESKD_A4[vV]2", "ESKD_NEXT_H"}, {"*[hH]1", "ESKD_H1"},
        {"*[vV]1", "ESKD_V1"},       {"*[hH]2", "ESKD_NEXT_H"},       {"*[vV]2", "ESKD_NEXT_V"},
    };
    for (const auto& [pattern, base] : rules)
        if (Text::Like(name, QString::fromLatin1(pattern)))
            return QString::fromLatin1(base);
    return {};
}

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

bool clsTovrin::FR_CreateFormat(const QString& sFrName, const QString& fdnFormats, QString ffnMaster, bool bClose,
                                const bool* bUserHadMaster)
{
    if (ffnMaster.isEmpty())
        ffnMaster = FullFileNameByFullDirName(fdnFormats, sWithFormatsFolder, true);
    if (ffnMaster.isEmpty() || sFrName.isEmpty())
        return false;
    const FlagGuard busy(bBusy);
    bool result = false;
    // The size as the name writes it ("A4x3"), the name itself in capitals.
    const QString sSize = sFrName.mid(sFrName.indexOf(QLatin1Char('_')) + 1).chopped(2);
    const QString sName = sFrName.toUpper();
    SwModelDoc oMaster;
    SwModelDoc oWasActive;
    bool bOpenBefore = false;
    QString sError;
    try {
        const SWCommandInProgress inProgress(*this);
        const SWRedrawLock redrawLock(*this);
        double H = 0, W = 0;
        CommonMCAD::SizeByFormat(sName, H, W, 0.001);
        const QString sBase = FR_BaseSheetName(sName);
        QString sDimH, sDimV;
        FR_BaseSheetDims(sBase, sDimH, sDimV);
        const QString ffnTemplate = QDir(fdnFormats).absoluteFilePath(sName + QStringLiteral(".SLDDRT"));

        cadhost::Application& app = *Need(m_swApp);
        oWasActive = app.ActiveDoc();
        oMaster = app.GetOpenDocumentByName(ffnMaster);
        bOpenBefore = oMaster != nullptr;
        if (!oMaster)
            oMaster = app.OpenDoc(ffnMaster, cadhost::DocDrawing, cadhost::OpenReadOnly, QString());
        if (!oMaster)
            throw cadhost::CadError(app.LastError());
        oMaster->SetVisible(false);
        app.ActivateDoc(oMaster);
        const SwDrawingDoc oDraw = Need(std::dynamic_pointer_cast<cadhost::DrawingDoc>(oMaster));

        if (!oDraw->ActivateSheet(sBase))
            throw cadhost::CadError(QStringLiteral("Нет листа ") + sBase);
        oDraw->EditTemplate();
        AttribsToFormats(oDraw, sBase, nullptr);
        WindowSWUnlock(); // the lock the note writer leaves; this call's own stays
        QString sFormatName = sBase;
        sFormatName.replace(QLatin1Char('_'), QLatin1Char(' '));
        if (cadhost::Note* note = FormatNoteByName(oDraw, QStringLiteral("FRMT"), sFormatName))
            note->SetText(QStringLiteral("Формат ") + sSize);
        oDraw->EditSheet();
        Need(oDraw->Parameter(sDimH))->SetSystemValue(W - (0.02 + 0.005));
        Need(oDraw->Parameter(sDimV))->SetSystemValue(H - (0.005 + 0.005));
        oDraw->EditSheet();
        oDraw->ForceRebuild();

        if (oDraw->ActivateSheet(sBase)) {
            cadhost::Sheet* sheet = CurrentSheet(oDraw);
            sheet->SetProperties2(cadhost::PaperUserDefined, cadhost::TemplateCustom, 1, 1, true, W, H);
            result = sheet->SaveFormat(ffnTemplate);
            if (bClose) {
                const bool bUsers = bUserHadMaster ? *bUserHadMaster : bOpenBefore;
                if (bUsers)
                    oMaster->SetVisible(true);
                else
                    app.CloseDoc(oMaster);
                if (oWasActive && oWasActive != oMaster && !oWasActive->IsClosed())
                    app.ActivateDoc(oWasActive);
            }
        }
    } catch (const std::exception& e) {
        sError = Commun::ErrorReason(e);
        result = false;
    }
    if (!sError.isEmpty()) {
        if (oMaster && m_swApp) {
            // The master goes only when this call opened it.
            if (bOpenBefore)
                oMaster->SetVisible(true);
            else
                Step([&] { m_swApp->CloseDoc(oMaster); });
            if (oWasActive && oWasActive != oMaster && !oWasActive->IsClosed())
                Step([&] { m_swApp->ActivateDoc(oWasActive); });
        }
        ErrorMessage(QStringLiteral("FR_CreateFormat"), sError);
    }
    ReleaseObjects(oMaster, oWasActive);
    return result;
}

void clsTovrin::SplitRAMKA(const QString& fdnFormats, FormatsProgress* frmProgress)
{
    const QString ffnMaster = FullFileNameByFullDirName(fdnFormats, sWithFormatsFolder, true);
    if (ffnMaster.isEmpty())
        return;
    try {
        // The CAD window stays locked from the first template to the last.
        const SWRedrawLock redrawLock(*this);
        bool bUserHadMaster = false;
        if (m_swApp)
            bUserHadMaster = m_swApp->GetOpenDocumentByName(ffnMaster) != nullptr;
        const QStringList arrNames = CommonMCAD::ESKDFormatNames();
        const int nTotal = (cfgUpdateBaseFormats ? 18 : 0) + (cfgUpdateMultipleFormats ? 76 : 0);
        if (frmProgress)
            frmProgress->Start(nTotal);
        DoEvents();
        int i = 0;
        for (const QString& sName : arrNames) {
            if (sName.isEmpty())
                continue;
            const bool bBasic = sName.size() == 9;
            if (!(bBasic ? cfgUpdateBaseFormats : cfgUpdateMultipleFormats))
                continue;
            ++i;
            const QString sKind = bBasic ? QStringLiteral("основного") : QStringLiteral("кратного");
            if (frmProgress)
                frmProgress->Advance(QStringLiteral("Обновление ") + sKind + QStringLiteral(" формата  ...") + sName
                                     + QStringLiteral(".SLDDRT  ") + QString::number(i) + QLatin1Char('/')
                                     + QString::number(nTotal));
            DoEvents();
            FR_CreateFormat(sName, fdnFormats, ffnMaster, i == nTotal, &bUserHadMaster);
        }
        if (frmProgress)
            frmProgress->Finish();
    } catch (const std::exception& e) {
        if (frmProgress)
            frmProgress->Abort();
        Commun::MsgWarn(QStringLiteral("SplitPAMKA:") + kTwoLines + Commun::ErrorReason(e), vbOKOnly);
    }
}
