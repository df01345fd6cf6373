/*
 * Fills the title block record and its window, either for a specification or for the active
 * drawing. TitleForSW chooses the case by bFromSpecWindow and bActiveDrawDoc and reports errors
 * for both. For a drawing, TitleFromDrawing asks the drawing's properties, then the sheet format,
 * then the database, and stops at the first that answers. The model then fills in a missing
 * designation or name, and a drawing of a part also gets its material lists.
 */
#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/Oboz.h"
#include "app/StartTovrinOboz.h"
#include "app/VbText.h"
#include "attributes/AttrCatalog.h"
#include "attributes/clsAttDoc.h"
#include "cad/TitleWindow.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "database/clsHalvin.h"

using namespace cad;

namespace {

// A missing designation and name from the model, by the setting
// "ObozNaimFrom"; modes "0" and "3" only when the record has neither.
void ObozNaimOfModel(const clsAttDoc& oAD, const QString& sPnum, const QString& sDesc, const QString& ffn,
                     QString& sOboz, QString& sNaim)
{
    // With a designation but no name, modes "0" and "3" give nothing, while "1" and "2" give both
    // texts and the caller takes the one it lacks.
    const bool bBothEmpty = oAD.aOboz().isEmpty() && oAD.aNaimForDB().isEmpty();
    QString sBoth;
    if (cfgObozNaimFrom == QLatin1String("0") && bBothEmpty) {
        Commun::ObozNaimSplit(sPnum, sOboz, sNaim, sBoth);
    } else if (cfgObozNaimFrom == QLatin1String("1")) {
        sOboz = sPnum;
        sNaim = sDesc;
    } else if (cfgObozNaimFrom == QLatin1String("2")) {
        sOboz = arrAttrCatalog[acfLastWritten][acrOBOZ];
        sNaim = arrAttrCatalog[acfLastWritten][acrNAIM];
    } else if (cfgObozNaimFrom == QLatin1String("3") && bBothEmpty) {
        Commun::ObozNaimFromFileName(ffn, sOboz, sNaim, sBoth);
    }
}

} // namespace

// False means that an exception was reported. When neither flag is set, nothing is filled and the
// result is still true.
bool clsTovrin::TitleForSW(TitleWindow& frmTitle, const QString& sDirPj, const QString& sPj,
                           QString& sObozNaimFromProps, Table2D& sArrPartMate, Table2D& sArrPartDens,
                           StatusSink* sbTitle)
{
    try {
        clsAttDoc& oAD = *Need(oAttDoc);
        if (bFromSpecWindow) {
            frmTitle.SetCaption(Commun::ProgramTitleVersion() + QStringLiteral(" Основная надпись спецификации"));
            // Done before the database is asked, so that the record has a designation even if no
            // row is found.
            if (oAD.aOboz().isEmpty()) {
                QString sOboz, sNaim;
                StartTovrin::FirstExecutionObozNaim(arrVar, sOboz, sNaim);
                oAD.set_aOboz(sOboz);
                oAD.set_aNaim(sNaim);
            }
            // What was entered for this specification before is read back;
            // without a row the record keeps the executions' designation.
            Need(oHalvin)->AttribsFromDOCUS(oAD, QStringLiteral("Excel"));
            frmTitle.AccoCustFieldsVisible();
            StatusText(sbTitle, sDirPj + sPj + QStringLiteral(".xls"));
        } else if (bActiveDrawDoc) {
            TitleFromDrawing(frmTitle, oAD, sObozNaimFromProps, sArrPartMate, sArrPartDens, sbTitle);
        }
        StatusText(sbTitle, QString());
    } catch (const std::exception& e) {
        // Cleared before the message, so the status line does not show unfinished work while the
        // message is open.
        StatusText(sbTitle, QString());
        ErrorMessage(QStringLiteral("TitleForSW"), Commun::ErrorReason(e));
        return false;
    }
    return true;
}

// swDrawDoc has to be set before the call, because TI_ObozNaimFromProps reads the drawing from
// there.
void clsTovrin::TitleFromDrawing(TitleWindow& frmTitle, clsAttDoc& oAD, QString& sObozNaimFromProps,
                                 Table2D& sArrPartMate, Table2D& sArrPartDens, StatusSink* sbTitle)
{
    const SwModelDoc active = Need(ActiveDoc());
    RecordForDocument(oAD, active);
    QString fn;
    oAD.set_aFile(DocFullFileName(active, fn));
    frmTitle.SetCaption(Commun::ProgramTitleVersion() + QStringLiteral(" - [") + fn + QStringLiteral("]"));
    DoEvents();

    QString sOboz, sNaim;
    TI_ObozNaimFromProps(sOboz, sNaim);
    // Joined without a test: with neither property the text is a single space and not empty.
    sObozNaimFromProps = sOboz + QStringLiteral(" ") + sNaim;

    // Kept as a local copy, because AttribsFromProps resolves the active document again for the
    // mass and so resets swModelDoc.
    const ActiveModel model = ComponentSW(true);

    SwDrawingDoc drawing;
    // The second reader runs when the first returns false, and the database is used when both do.
    if (!AttribsFromProps(drawing, oAD, cfgTitleMassOnlyKg)
        && !AttribsFromFormat(drawing, oAD, sbTitle, cfgTitleMassOnlyKg)) {
        StatusText(sbTitle, QStringLiteral("Реквизиты из БД ") + QStringLiteral("..."));
        oAD.set_aFileNameCAD(model.sDiplayName);
        Need(oHalvin)->AttribsFromDOCUS(oAD, QStringLiteral("FILEAI"));
        sSheetFormatName = QStringLiteral("ESKD");
    }

    if (model.oModel) {
        if (oAD.aOboz().isEmpty() || oAD.aNaimForDB().isEmpty()) {
            QString sModelOboz, sModelNaim;
            ObozNaimOfModel(oAD, model.sPnum, model.sDesc, model.ffn, sModelOboz, sModelNaim);
            if (oAD.aOboz().isEmpty())
                oAD.set_aOboz(sModelOboz);
            // This test trims and the one before does not, so a designation made of spaces is
            // caught here.
            if (Text::Trim(oAD.aOboz()).isEmpty())
                oAD.set_aObozFirst(sModelOboz);
            if (Text::Trim(oAD.aNaim()).isEmpty())
                oAD.set_aNaimFirst(sModelNaim);
        }
        // Set for a drawing of a part alone. The stock part's name then goes into the material
        // lines under "Загот.".
        if (!model.ffnZagot.isEmpty()) {
            QString sZagotOboz, sZagotNaim, sZagot;
            Commun::ObozNaimFromFileName(model.ffnZagot, sZagotOboz, sZagotNaim, sZagot);
            if (!sZagot.isEmpty()) {
                oAD.set_aMateFirst(QString());
                oAD.set_aMate1First(QStringLiteral("Загот."));
                oAD.set_aMate2First(sZagot);
            }
        }
    }

    if (bDrawShowsPart) {
        const PartMaterial material = GetPartMaterial(nullptr);
        const QString& sMateMCAD = material.sName;
        oAD.set_aMateMCAD(sMateMCAD);
        oAD.set_aDensMCAD(Numbers::NumberText(material.dDensity));
        oAD.set_aMateDBSW(material.sMateDB);
        // The call returns the materials and fills sArrPartDens with their densities.
        sArrPartMate = PartMateList(sArrPartDens);
        QString sDens;
        // The database's name for the record's material comes first; the model's own material name
        // is used when it has none.
        QString sMate = Need(oHalvin)->MateMCADByObozMate(oAD.aMateForDB(), sDens);
        if (sMate.isEmpty())
            sMate = sMateMCAD;
        frmTitle.FillingPartMates(sArrPartMate, sArrPartDens, sMate);
    }
    frmTitle.SetMassForeColor(0);
}
