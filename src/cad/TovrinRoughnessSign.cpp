/*
 * Places the general surface roughness sign of the active drawing sheet, or reads an existing one
 * back into the form controls. One routine does both: with bFormLoad set it looks for the sign,
 * fills the controls and leaves before anything is inserted; otherwise it remembers the old signs,
 * inserts a new one, deletes the old ones and then sets the new one's name, default flag and
 * place. The sign is looked for in the selection first and then by its fixed name on the sheet, so
 * the name given at the end is what a later call relies on. Parameter and value are joined into
 * one text on writing and split again on reading.
 */
#include <QRegularExpression>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "cad/RoughnessControls.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/Annotation.h"
#include "platform/cadhost/ModelDocExtension.h"
#include "platform/cadhost/SFSymbol.h"

using namespace cad;

namespace {

const QString kGeneralSignName = QStringLiteral("TovrinSFSybol");
// The named sign is selected, counted, fetched and deselected under this one mark, so those calls
// must keep using the same value.
constexpr int kGeneralSignMark = 100;
// 40 mm from the right edge, 37 mm from the top.
constexpr double kGeneralSignFromRight = 0.04;
constexpr double kGeneralSignFromTop = 0.037;
// How far a sign drawn as the default one stands to the left.
constexpr double kDefaultSignShift = 0.014;

// The option a sign of this kind and parameter is read into.
int RoughnessOptionOfKind(int nKind, const QString& sParam)
{
    if (nKind == 1)
        return 1;
    // Kind 2 covers two options, told apart by the parameter alone: "Ra" with 3,2 is option 2, a
    // bare 3,2 is option 3. RoughnessKindOfOptions turns both back into kind 2.
    if (nKind == 2)
        return sParam.isEmpty() ? 3 : 2;
    return 0;
}

// The kind the first option set stands for; 0 with none set.
int RoughnessKindOfOptions(const RoughnessControls& controls)
{
    for (int i = 0; i < RoughnessControls::kSymTypes; ++i)
        if (controls.SymType(i))
            return i == 0 ? 0 : (i == 1 ? 1 : 2);
    return 0;
}

// Parameter and value as the sign's seventh text, "max" in the smaller size.
QString RoughnessSignText(const QString& sParam, const QString& sValue)
{
    QString s = sParam + sValue;
    // Spaces go first, because the font tags put in afterwards contain one of their own. "Ra max"
    // and "3,2" give "<font size=5>Ra<font size=3,5>max<font size=5>3,2".
    s.remove(u' ');
    s.replace(QStringLiteral("max"), QStringLiteral("<font size=3,5>max<font size=5>"));
    return QStringLiteral("<font size=5>") + s;
}

void RoughnessSignToControls(cadhost::SFSymbol& oSymbol, RoughnessControls& controls)
{
    controls.SetDefaultSymbol(oSymbol.GetDefaultSymbol() ? 1 : 0);
    QString sParam, sValue;
    // Text 7 is where InsertSFSymbol puts the joined text, behind six empty ones. The split has to
    // come before the option is chosen, which depends on the parameter.
    clsTovrin::SFSymbolTextSplit(oSymbol.GetText(7), sParam, sValue);
    controls.SetSymType(RoughnessOptionOfKind(oSymbol.GetSymbol(), sParam), true);
    controls.SetParamText(sParam);
    controls.SetValueText(sValue);
}

} // namespace

// The number at the end becomes the value; what stands before it, less the tags, becomes the
// parameter. "<font size=5>Ra3,2" gives "Ra" and "3,2".
void clsTovrin::SFSymbolTextSplit(const QString& sText, QString& sParam, QString& sValue)
{
    sParam.clear();
    sValue.clear();
    QString s = sText;
    s.remove(u' ');
    // Each part of the pattern may be empty, so a text with no number at its end still matches,
    // with an empty value.
    static const QRegularExpression trailingValue(QStringLiteral("[0-9]*[.,]?[0-9]*$"));
    const QRegularExpressionMatch match = trailingValue.match(s);
    if (match.hasMatch())
        sValue = match.captured();
    const QString sHead = s.left(s.size() - sValue.size());
    for (qsizetype i = 0; i < sHead.size(); ++i) {
        if (sHead[i] != u'<') {
            sParam += sHead[i];
            continue;
        }
        // A tag is jumped over as a whole. A "<" that is never closed drops only itself, and the
        // characters behind it are kept.
        const qsizetype nClose = sHead.indexOf(u'>', i + 1);
        if (nClose >= 0)
            i = nClose;
    }
}

// True means a new sign was placed. Reading into the controls ends in false as well, so with
// bFormLoad the result says nothing about success.
bool clsTovrin::InsertSFSymbol(RoughnessControls& controls, bool bFormLoad)
{
    const QString sParam = controls.ParamText();
    const QString sValue = controls.ValueText();
    const std::optional<ActiveDrawing> drawing = IsDrawDoc(nullptr);
    if (!drawing || drawing->sActiveSheetName.isEmpty())
        return false;
    const QString sSheet = drawing->sActiveSheetName;
    const double W = drawing->dSheetWidth_m;
    const double H = drawing->dSheetHeight_m;
    bool result = false;
    try {
        SwModelDoc oDoc = ActiveDoc();
        if (!oDoc || oDoc->GetType() != cadhost::DocDrawing)
            return false;
        cadhost::SelectionManager& oSelMgr = *Need(oDoc->GetSelectionManager());
        BusyCursor busy;
        SWCommandInProgress inProgress(*this);
        SWRedrawLock lock(*this);

        // The signs the new one replaces, deleted once it exists.
        QList<cadhost::SFSymbol*> oOldSigns;
        bool bOldDefault = false;
        double x = 0, y = 0;
        // When it runs for both the selected and the named sign, the second run overwrites the
        // place and the default flag. A missing coordinate reads as 0, and 0, 0 is taken below as
        // having no place.
        const auto rememberOld = [&](cadhost::SFSymbol& oSign) {
            bOldDefault = oSign.GetDefaultSymbol();
            const QList<double> pos = Need(oSign.GetAnnotation())->GetPosition();
            x = pos.value(0);
            y = pos.value(1);
            oOldSigns.append(&oSign);
        };
        if (oSelMgr.GetSelectedObjectCount(0) == 1 && oSelMgr.GetSelectedObjectType(1, -1) == cadhost::SelSFSymbols) {
            auto* oSelected = dynamic_cast<cadhost::SFSymbol*>(oSelMgr.GetSelectedObject(1, -1));
            if (oSelected && oSelected->GetGeneralSymbol()) {
                if (bFormLoad) {
                    RoughnessSignToControls(*oSelected, controls);
                    return false;
                }
                rememberOld(*oSelected);
            }
        }
        // A selected sign without a place of its own leaves the place to the named one.
        if (oOldSigns.isEmpty() || (x == 0 && y == 0)) {
            // The selected sign is already held in oOldSigns, so clearing the selection does not
            // lose it. When only reading, the user's selection is left as it is.
            if (!bFormLoad)
                oDoc->ClearSelection();
            DoEvents();
            if (oDoc->SelectByID(kGeneralSignName + u'@' + sSheet, QStringLiteral("SFSYMBOL"), true,
                                 kGeneralSignMark)) {
                // The count under the mark serves as the index of the last object selected with
                // it, the named sign.
                const int nIndex = oSelMgr.GetSelectedObjectCount(kGeneralSignMark);
                auto* oNamed = dynamic_cast<cadhost::SFSymbol*>(oSelMgr.GetSelectedObject(nIndex, kGeneralSignMark));
                if (bFormLoad) {
                    if (oNamed)
                        RoughnessSignToControls(*oNamed, controls);
                    oSelMgr.DeSelect2(nIndex, kGeneralSignMark);
                    return false;
                }
                // The selected sign may be the named one itself and must not be listed twice.
                if (oNamed && !oOldSigns.contains(oNamed))
                    rememberOld(*oNamed);
            }
        }
        if (bFormLoad)
            return false;
        // On a sheet of 0.42 by 0.297 m this gives 0.38, 0.26.
        if (x == 0 && y == 0) {
            x = W - kGeneralSignFromRight;
            y = H - kGeneralSignFromTop;
        }
        // The sign moves only when its default flag changes, since x is where the old one stands:
        // becoming default takes it from 0.38 to 0.366, ceasing to be default takes it back. With
        // no old sign, bOldDefault is false and the shift starts from the corner place.
        const int nDefault = controls.DefaultSymbol();
        bool bNewDefault = bOldDefault;
        double d = 0;
        if (bOldDefault && nDefault == 0) {
            bNewDefault = false;
            d = kDefaultSignShift;
        } else if (!bOldDefault && nDefault == 1) {
            bNewDefault = true;
            d = -kDefaultSignShift;
        }

        cadhost::SFSymbol* oNew = cadhost::ModelDocExtension(*oDoc).InsertSurfaceFinishSymbol3(
            RoughnessKindOfOptions(controls), 0, 0, 0, 0, 0, 1, QStringList(6), RoughnessSignText(sParam, sValue));
        // The old signs are still in the drawing at this point, so a refused insertion leaves them
        // there.
        if (!oNew)
            return false;
        if (!oOldSigns.isEmpty()) {
            oDoc->ClearSelection();
            for (cadhost::SFSymbol* oOld : oOldSigns)
                oSelMgr.Select(oOld, 0, true);
            oDoc->DeleteSelection();
        }
        oNew->SetGeneralSymbol(true);
        oNew->SetDefaultSymbol(bNewDefault);
        cadhost::Annotation& oAnnotation = *Need(oNew->GetAnnotation());
        // A replaced sign may have borne this same name, so it is given only after the deletion.
        oAnnotation.SetName(kGeneralSignName);
        oAnnotation.SetPosition(x + d, y, 0);
        result = true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("InsertSurfaceFinishedSymbol"), Commun::ErrorReason(e));
    }
    return result;
}
