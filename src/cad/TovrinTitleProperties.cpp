/*
 * Carries title block values between the attribute record, the custom properties of the drawing
 * and those of its model. The rows of arrAttrCatalog tie an attribute code to a property name on
 * either side. AttribsToProps writes the record to the drawing and can then call
 * AttribsToModelProps, which takes its texts from the acfLastWritten column and not from the
 * record. AttribsFromProps goes the other way, but just for a drawing with the mark that
 * AttribsToProps leaves.
 */
#include "app/ErrorReason.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "attributes/AttrCatalog.h"
#include "attributes/CommonMCAD.h"
#include "attributes/clsAttDoc.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocTypes.h"

using namespace cad;

namespace {

// Any value that is not blank counts as the mark; AttribsToProps writes "1".
const QString kMark = QStringLiteral("TovrinMark");

// The trimmed text as typed and the trimmed value of a property; both
// empty when it is missing.
struct PropertyTexts {
    // For a linked property this is the link itself, such as $PRP:"SW-Total Sheets", while value
    // is what the link yields.
    QString raw;
    QString value;
};

PropertyTexts Read(const cadhost::CustomPropertyManager& props, const QString& sName)
{
    QString raw, value;
    props.Get(sName, raw, value);
    return {Text::Trim(raw), Text::Trim(value)};
}

cadhost::CustomPropertyManager& DocumentProperties(const SwModelDoc& oDoc)
{
    return *Need(Need(oDoc)->GetCustomPropertyManager(QString()));
}

} // namespace

bool clsTovrin::HasTovrinMark(const SwModelDoc& oDoc)
{
    return !Read(DocumentProperties(oDoc), kMark).value.isEmpty();
}

// Ties the record to the document by its identity key; TitleFromDrawing does this before it puts
// any values in.
void clsTovrin::RecordForDocument(clsAttDoc& oAD, const SwModelDoc& oDoc)
{
    oAD.ForDocument(IdentityOf(oDoc).sKey);
}

void clsTovrin::AttribsToProps(clsAttDoc& oAD, bool bPropsToModel)
{
    // Declared outside the try block so that it can still be released after a failure.
    SwDrawingDoc drawing;
    try {
        // Ends with the try block, so the command is already over when the handler shows its
        // message.
        const SWCommandInProgress inProgress(*this);
        const std::optional<ActiveDrawing> active = IsDrawDoc(nullptr);
        if (!active)
            return;
        drawing = active->oDrawDoc;
        cadhost::CustomPropertyManager& props = DocumentProperties(drawing);
        if (Read(props, kMark).value.isEmpty())
            props.AddWithOption(kMark, cadhost::PropertyTypeText, QStringLiteral("1"), cadhost::AddReplaceValue);
        for (int row = 0; row < nAttrCatalogRows; ++row) {
            if (arrAttrCatalog[acfToDrawing][row] != QLatin1String("1"))
                continue;
            const QString& sName = arrAttrCatalog[acfDrawingProperty][row];
            // Taken before Add touches the property, so the $PRP test below judges the text found
            // on entry.
            const QString sRaw = Read(props, sName).raw;
            props.Add(sName, cadhost::PropertyTypeText, QString());
            const QString sCurrent = Read(props, sName).value;
            bool bWrite = false;
            // bWrite comes back from the call and says whether there is a text to write. A
            // property holding a $PRP link keeps it, and an equal text is not written again.
            const QString sText = CommonMCAD::AttributeFromAD(oAD, arrAttrCatalog[acfCode][row], bWrite, true, false,
                                                              active->nSheetsCount, 1);
            // A format list the record did not change is left as it stands.
            if (bWrite && !Text::Like(sRaw, QStringLiteral("$PRP*")) && sText != sCurrent)
                props.Set(sName, sText);
        }
        // The model takes its text from acfLastWritten, so the one-line form is stored there
        // before AttribsToModelProps runs.
        if (arrAttrCatalog[acfToDrawing][acrLITE] == QLatin1String("1")) {
            oAD.set_aLiteFirst(oAD.aLite());
            arrAttrCatalog[acfLastWritten][acrLITE] = Commun::SingleLine(oAD.aLite());
        }
        SwModelDoc doc = drawing;
        RedrawDoc(doc, false);
        if (bPropsToModel)
            AttribsToModelProps();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("AttribsToProps"), Commun::ErrorReason(e));
    }
    ReleaseObjects(drawing);
}

// Has its own handler, so a failure on the model is reported here and does not reach the handler
// of AttribsToProps.
void clsTovrin::AttribsToModelProps()
{
    try {
        const SwModelDoc model = ModelBehindActiveDoc();
        if (!model)
            return;
        cadhost::CustomPropertyManager& props = DocumentProperties(model);
        for (int row = 0; row < nAttrCatalogRows; ++row) {
            const QString& sName = arrAttrCatalog[acfModelProperty][row];
            if (sName.isEmpty() || Text::Like(Read(props, sName).raw, QStringLiteral("SW-*@*")))
                continue;
            props.Add(sName, cadhost::PropertyTypeText, QString());
            const QString& sText = arrAttrCatalog[acfLastWritten][row];
            if (sText != Read(props, sName).value)
                props.Set(sName, sText);
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("AttribsToModelProps"), Commun::ErrorReason(e));
    }
}

// False tells TitleFromDrawing to try the sheet format and then the database. oDrawDoc is filled
// as soon as a drawing is active, even if the mark is missing.
bool clsTovrin::AttribsFromProps(SwDrawingDoc& oDrawDoc, clsAttDoc& oAD, bool bOnlyKg)
{
    bool result = false;
    try {
        const std::optional<ActiveDrawing> drawing = IsDrawDoc(nullptr);
        if (!drawing)
            return false;
        oDrawDoc = drawing->oDrawDoc;
        cadhost::CustomPropertyManager& props = DocumentProperties(oDrawDoc);
        if (props.GetNames().isEmpty() || !HasTovrinMark(oDrawDoc))
            return false;
        QString fn;
        DocFullFileName(oDrawDoc, fn);
        oAD.set_aFile(fn);
        oAD.set_TrueMass(GetComponentMass(bOnlyKg, nullptr, true));
        oAD.set_TrueScal(GetFirstDrawViewScale(oDrawDoc));
        // From here on the drawing counts as read: a later failure is reported, yet the result
        // stays true and no other source is tried.
        result = true;

        // Both sheet properties are set before the loop, so the loop already reads the new values.
        // A drawing of one sheet gets a blank here.
        props.Set(QStringLiteral("Лист1"), drawing->nSheetsCount > 1 ? QStringLiteral("1") : QString());
        props.Set(QStringLiteral("Листов"), QStringLiteral("$PRP:\"SW-Total Sheets\""));
        for (int row = 0; row < nAttrCatalogRows; ++row) {
            const QString& sCode = arrAttrCatalog[acfCode][row];
            QString raw, value;
            props.Get(arrAttrCatalog[acfDrawingProperty][row], raw, value);
            if (sCode != QLatin1String("FRMT")) {
                CommonMCAD::AttributeToAD(oAD, sCode, value, drawing->nSheetsCount);
                continue;
            }
            // Formats are measured on the sheets; the record receives them when they differ from
            // what the property says.
            Table2D sizes;
            const QString sFormats = SP_DrawingSheetsSizes(oDrawDoc, sizes);
            if (sFormats != value)
                CommonMCAD::AttributeToAD(oAD, sCode, sFormats, 0);
        }
        // Needs the designation that the loop has just put into the record.
        oAD.set_WhereUsed(WhereUsedObozNaim(oAD.aOboz()));
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("AttribsFromProps"), Commun::ErrorReason(e));
    }
    return result;
}

// Reads swDrawDoc and not the active document; when it is not set, both texts stay as the caller
// passed them.
void clsTovrin::TI_ObozNaimFromProps(QString& sOboz, QString& sNaim)
{
    if (!swDrawDoc)
        return;
    try {
        const cadhost::CustomPropertyManager& props = DocumentProperties(swDrawDoc);
        sOboz = Read(props, arrAttrCatalog[acfDrawingProperty][acrOBOZ]).value;
        sNaim = Read(props, arrAttrCatalog[acfDrawingProperty][acrNAIM]).value;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("TI_ObozNaimFromProps"), Commun::ErrorReason(e));
    }
}
