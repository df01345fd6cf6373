/*
 * Collects what a title block needs to know about the document at hand: file, part number,
 * description, mass, view scale, the assembly that uses a designation, and the project.
 * ComponentSW resolves the active assembly, part or drawing to one model, and GetComponentMass
 * gets that model through ModelBehindActiveDoc when it is given none. Results also travel through
 * members: swModelDoc, swPartDoc, swAsseDoc and swDrawDoc keep documents found earlier, and
 * ProjectName reads swModelDoc without searching. A call that resolves the active document
 * therefore changes what later calls see.
 */
#include "app/DirSearch.h"
#include "app/ErrorReason.h"
#include "app/Oboz.h"
#include "app/PathHelpers.h"
#include "app/VbText.h"
#include "app/scale/ScaleTexts.h"
#include "cad/MassTexts.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocTypes.h"

using namespace cad;

namespace {

// The trimmed "Description" of the configuration, else of the document.
QString DescriptionOf(const SwModelDoc& oModel, const cadhost::Configuration* oConfig)
{
    const QString sName = QStringLiteral("Description");
    QString raw, value;
    if (oConfig)
        if (const cadhost::CustomPropertyManager* props = oModel->GetCustomPropertyManager(oConfig->Name()))
            props->Get(sName, raw, value);
    // Blank counts as missing: a configuration value of spaces falls through to the document's own
    // properties, which the empty configuration name selects.
    if (Text::Trim(value).isEmpty())
        Need(oModel->GetCustomPropertyManager(QString()))->Get(sName, raw, value);
    return Text::Trim(value);
}

} // namespace

// An active assembly ends the search; otherwise part and drawing are tested, and a drawing stands
// for the document its first model view shows. The stock part file is looked up just for a drawing
// of a part, and when bCheckZagot asks for it.
clsTovrin::ActiveModel clsTovrin::ComponentSW(bool bCheckZagot)
{
    ActiveModel found;
    SwModelDoc& result = found.oModel;
    // Dropped first, so that a document from an earlier call is not taken for this one's.
    swModelDoc = nullptr;
    swPartDoc = nullptr;

    const std::optional<ActiveAssembly> asse = IsAsseDoc(nullptr);
    found.bIsAsseDoc = asse.has_value();
    if (asse) {
        result = asse->oAsseDoc;
    } else {
        const std::optional<ActivePart> part = IsPartDoc(nullptr);
        found.bIsPartDoc = part.has_value();
        if (part)
            result = part->oPartDoc;
        const std::optional<ActiveDrawing> drawing = IsDrawDoc(nullptr);
        found.bIsDrawDoc = drawing.has_value();
        if (drawing) {
            SwView view = nullptr;
            Step([&] { view = GetFirstModelView(drawing->oDrawDoc); });
            if (!view)
                return found;
            // Cleared again because the checks above may have set it; a view without a document
            // must end the search here.
            swModelDoc = nullptr;
            Step([&] { swModelDoc = view->ReferencedDocument(); });
            if (!swModelDoc)
                return found;
            int nType = cadhost::DocNone;
            Step([&] { nType = swModelDoc->GetType(); });
            if (nType == cadhost::DocPart) {
                result = swModelDoc;
                found.bDrawDocPart = true;
                if (bCheckZagot)
                    Step([&] {
                        found.ffnZagot = GetStockPartFile(std::dynamic_pointer_cast<cadhost::PartDoc>(result));
                    });
            } else if (nType == cadhost::DocAssembly) {
                result = swModelDoc;
                found.bDrawDocAsse = true;
            }
        }
    }
    // Taken from swModelDoc, not from result, so a drawing whose view shows neither part nor
    // assembly still gives a name.
    Step([&] { found.sDiplayName = Commun::FileNameOfPath(Need(swModelDoc)->GetPathName()); });
    if (result) {
        Step([&] { found.ffn = result->GetPathName(); });
        const cadhost::Configuration* config = nullptr;
        Step([&] { config = Need(result->GetConfigurationManager())->GetActiveConfiguration(); });
        if (config) {
            // Copied before the part number is read, since the configuration may have to be shown
            // again by this name.
            const QString sActive = config->Name();
            Step([&] { found.sPnum = BOMPartNumber(result, sActive, false); });
            // Reading the part number leaves the model showing what it showed.
            Step([&] {
                if (Need(result->GetConfigurationManager())->GetActiveConfiguration() != config)
                    result->GetConfigurationManager()->ShowConfiguration(sActive);
            });
        }
        Step([&] { found.sDesc = DescriptionOf(result, config); });
    }
    return found;
}

SwModelDoc clsTovrin::ModelBehindActiveDoc()
{
    return ComponentSW(false).oModel;
}

// A null oCompSW means the model behind the active document. The text is empty when there is no
// part or assembly, when the mass is not above zero and when reading fails.
QString clsTovrin::GetComponentMass(bool bOnlyKg, const SwModelDoc& oCompSW, bool bDrawDoc)
{
    SwModelDoc model = oCompSW;
    // Errors are reported only for an active part or assembly measured here.
    bool bReport = false;
    if (!model) {
        if (!bDrawDoc) {
            bReport = IsPartDoc(nullptr) || IsAsseDoc(nullptr);
        }
        model = ModelBehindActiveDoc();
    }
    if (auto part = std::dynamic_pointer_cast<cadhost::PartDoc>(model))
        swPartDoc = part;
    else if (auto asse = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(model))
        swAsseDoc = asse;
    else
        return {};
    swModelDoc = model;
    try {
        const QList<double> properties = model->GetMassProperties();
        // The mass is the sixth number, so a list of five or fewer is treated as having none.
        if (properties.size() > 5 && properties.at(5) > 0)
            return CommonMCAD::MassText(properties.at(5), bOnlyKg, false);
    } catch (const std::exception& e) {
        if (bReport)
            ErrorMessage(QStringLiteral("GetComponentMass"), Commun::ErrorReason(e));
    }
    return {};
}

QString clsTovrin::GetFirstDrawViewScale(SwDrawingDoc& oDrawDoc)
{
    // An empty handle is filled from swDrawDoc, then from the active document if that is a
    // drawing; the caller gets the handle back and swDrawDoc remembers it.
    if (!oDrawDoc)
        oDrawDoc = swDrawDoc;
    if (!oDrawDoc && m_swApp)
        oDrawDoc = std::dynamic_pointer_cast<cadhost::DrawingDoc>(ActiveDoc());
    if (!oDrawDoc)
        return {};
    swDrawDoc = oDrawDoc;
    const SwView view = GetFirstModelView(oDrawDoc);
    if (!view)
        return {};
    double dNum = 0, dDen = 0;
    view->GetScaleRatio(dNum, dDen);
    QString sScale;
    CommonMCAD::ScaleText(dNum, dDen, QStringLiteral("("), QStringLiteral(")"), sScale);
    return sScale;
}

QString clsTovrin::WhereUsedObozNaim(const QString& sOboz)
{
    // A space after the first character rules the text out: "AB.01 Cover" has one at index 5 and
    // gives an empty result.
    if (sOboz.isEmpty() || sOboz.indexOf(u' ', 1) >= 0)
        return {};
    try {
        const QString ffnActive = Need(ActiveDoc())->GetPathName();
        const QString sFolder = FolderOfPath(ffnActive);
        // A document never saved has no folder to look in.
        if (sFolder.isEmpty())
            return {};
        for (const QString& sName : DirSearch::Find(sFolder, QStringLiteral("*"), DirSearch::Files)) {
            // The host keeps "~$" files beside open documents; they carry the same extension but
            // are no assemblies.
            if (!sName.endsWith(QStringLiteral(".SLDASM"), Qt::CaseInsensitive)
                || sName.startsWith(QStringLiteral("~$")))
                continue;
            // Joined without a separator, so the folder text has to end with one.
            const QString ffnAsse = sFolder + sName;
            for (const QString& sEntry : Need(m_swApp)->GetDocumentDependencies2(ffnAsse)) {
                // A prefix match without regard to case: "AB.01" accepts the entry "ab.01 Cover".
                // The first assembly that matches ends both loops.
                if (!sEntry.contains(u'/') && sEntry.startsWith(sOboz, Qt::CaseInsensitive)) {
                    QString sAsseFolder;
                    return Commun::BaseObozNaimFromPath(ffnAsse, sAsseFolder);
                }
            }
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("WhereUsedOboz"), Commun::ErrorReason(e));
    }
    return {};
}

// Works on swModelDoc, so a document has to be resolved beforehand; without one the path passed on
// is empty.
QString clsTovrin::ProjectName(QString& fdnProj)
{
    fdnProj.clear();
    QString ffn;
    Step([&] { ffn = Need(swModelDoc)->GetPathName(); });
    QString sProject;
    fdnProj = Commun::ProjectFolderFromPath(ffn, sProject);
    return sProject;
}
