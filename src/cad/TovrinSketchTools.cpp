/*
 * Edits the selected sketch text through a set of controls and draws a centred rectangle on the
 * selected plane or face. For text, the flow runs from the selection to its format, through the
 * changes asked for, back to the text and finally to the controls, so that they show what was set.
 * The boxes hold millimetres and percentages, the format metres and factors. Both operations work
 * on the active document and report exceptions by message.
 */
#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Numbers.h"
#include "cad/SketchTextControls.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/ModelDoc.h"
#include "platform/cadhost/Sketch.h"

using namespace cad;

namespace {

// The application's preference toggles a sketch rectangle is drawn without.
constexpr int kRectangleToggleFirst = 249;
constexpr int kRectangleToggleSecond = 10;
// Five degrees a rotate click, with pi as the rotating always took it.
constexpr double kSketchTextTurn = 3.14159 / 180 * 5;

// Millimetres typed in a box ("3,5мм"), in metres; 0 reads as dZero.
double SketchTextLength(const QString& sText, double dZero)
{
    // 3,5мм is read as 3.5 and returned as 0.0035. With dZero 3, a typed 0 gives 0.003.
    const double d = Numbers::LeadingNumber(QString(sText).replace(u',', u'.'));
    return (d == 0 ? dZero : d) * 0.001;
}

// Metres as the boxes show millimetres: one decimal, a decimal comma.
QString SketchTextMillimetres(double dMetres)
{
    // One decimal is kept: 0.00254 shows as 2,5, which is read back as 0.0025.
    return QString::number(dMetres * 1000, 'f', 1).replace(u'.', u',');
}

int SketchTextPercent(double dFactor)
{
    // Rounding matters because a plain cast could lose one: 0.29 * 100 is just below 29 in binary.
    return int(Numbers::RoundHalfEven(dFactor * 100));
}

void SketchTextToControls(cadhost::SketchText& oText, const cadhost::TextFormat& format, SketchTextControls& controls)
{
    controls.SetUseDocTextFormat(oText.GetUseDocTextFormat());
    const QString sText = oText.GetText();
    if (controls.Text() != sText)
        controls.SetText(sText);
    // A format without a font name leaves both font boxes as they were.
    if (!format.typeFaceName.isEmpty()) {
        controls.SetTypeFaceName(format.typeFaceName);
        controls.SetTextFontName(format.typeFaceName);
    }
    controls.SetCharHeight(SketchTextMillimetres(format.charHeight) + QStringLiteral("мм"));
    controls.SetLineSpacing(SketchTextMillimetres(format.lineSpacing));
    controls.SetEffect(SketchTextControls::Bold, format.bold);
    controls.SetEffect(SketchTextControls::Italic, format.italic);
    controls.SetEffect(SketchTextControls::Strikeout, format.strikeout);
    controls.SetEffect(SketchTextControls::Underline, format.underline);
    controls.SetWidthFactor(SketchTextPercent(format.widthFactor));
    controls.SetCharSpacingFactor(SketchTextPercent(format.charSpacingFactor));
    controls.SetVertical(format.vertical);
}

} // namespace

// Without bSetSketchText the controls are only filled from the text. At most one click is carried
// out, and if several flags are set the order is rotate, backwards, upside down, vertical.
void clsTovrin::SketchText(bool bSetSketchText, SketchTextControls& controls, bool& bEscapementClick,
                           bool bUpsideDownClick, bool bBackWardsClick, bool bVerticalClick)
{
    if (!m_swApp)
        return;
    try {
        SwModelDoc oDoc = ActiveDoc();
        if (!oDoc)
            return;
        cadhost::SelectionManager& oSelMgr = *Need(oDoc->GetSelectionManager());
        auto* oText =
            oSelMgr.GetSelectedObjectCount() == 1 && oSelMgr.GetSelectedObjectType(1) == cadhost::SelSketchTexts
                ? dynamic_cast<cadhost::SketchText*>(oSelMgr.GetSelectedObject(1))
                : nullptr;
        if (!oText) {
            MsgBox(QStringLiteral("Please select a note."), vbOKOnly, Commun::ProgramTitle());
            return;
        }
        cadhost::TextFormat format = oText->GetTextFormat();
        if (bSetSketchText) {
            if (controls.UseDocTextFormat()) {
                oText->SetTextFormat(true, format);
                // A click then changes the document's format as the text now shows it.
                format = oText->GetTextFormat();
            } else if (!bEscapementClick && !bBackWardsClick && !bUpsideDownClick && !bVerticalClick) {
                // The format boxes are taken over only when no button was clicked. A click
                // therefore changes its one property, and the refresh at the end replaces box
                // entries that were not applied.
                format.typeFaceName = controls.TypeFaceName();
                format.charHeight = SketchTextLength(controls.CharHeight(), 3);
                format.lineSpacing = SketchTextLength(controls.LineSpacing(), 1);
                format.bold = controls.EffectSet(SketchTextControls::Bold);
                format.italic = controls.EffectSet(SketchTextControls::Italic);
                format.strikeout = controls.EffectSet(SketchTextControls::Strikeout);
                format.underline = controls.EffectSet(SketchTextControls::Underline);
                format.charSpacingFactor = controls.CharSpacingFactor() * 0.01;
                format.widthFactor = controls.WidthFactor() * 0.01;
                oText->SetTextFormat(false, format);
            }
            bool bClicked = true;
            if (bEscapementClick)
                format.escapement += kSketchTextTurn;
            else if (bBackWardsClick)
                format.backWards = !format.backWards;
            else if (bUpsideDownClick)
                format.upsideDown = !format.upsideDown;
            else if (bVerticalClick)
                format.vertical = !format.vertical;
            else
                bClicked = false;
            // A click gives the text a format of its own, even when the document's format was
            // applied just above.
            if (bClicked)
                oText->SetTextFormat(false, format);
            // The wording is handled apart from the format, so it is applied on a click and with
            // the document's format too.
            if (oText->GetText() != controls.Text())
                oText->SetText(controls.Text());
        }
        SketchTextToControls(*oText, format, controls);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("SketchText"), Commun::ErrorReason(e));
    }
}

bool clsTovrin::SelectSketchSegment(const SwModelDoc& oDoc, const QString& sName)
{
    // The true adds the segment to the selection instead of replacing it, which lets two sides be
    // picked for one relation; the caller has to clear the selection in between.
    return Need(oDoc)->SelectByID(sName, QStringLiteral("SKETCHSEGMENT"), true, 0);
}

void clsTovrin::AddRectangle(bool bSquare, double dWidth, double dHeight, bool bWithDims)
{
    if (!m_swApp)
        return;
    try {
        SwModelDoc oDoc = ActiveDoc();
        if (!oDoc)
            return;
        cadhost::SelectionManager& oSelMgr = *Need(oDoc->GetSelectionManager());
        const int nType = oSelMgr.GetSelectedObjectType(1);
        if (oSelMgr.GetSelectedObjectCount() != 1 || (nType != cadhost::SelDatumPlanes && nType != cadhost::SelFaces)
            || oDoc->GetType() == cadhost::DocDrawing) {
            Commun::MsgWarn(QStringLiteral("Выберите плоскость или плоскую поверхность") + SWVersion(kTwoLines),
                            vbOKOnly);
            return;
        }
        SWRedrawLock lock(*this);
        const double dHalfHeight = dHeight * 0.5;
        const double dHalfWidth = dWidth * 0.5;
        {
            // Both toggles are held to the end of this block, so creating, dimensioning and
            // constraining all run under them.
            PreferenceToggleOff toggleFirst(*m_swApp, kRectangleToggleFirst);
            PreferenceToggleOff toggleSecond(*m_swApp, kRectangleToggleSecond);
            cadhost::SketchManager& oSketchMgr = *Need(oDoc->GetSketchManager());
            // The sketch opens on the selected plane or face, so the selection may be cleared only
            // afterwards.
            oSketchMgr.InsertSketch(true);
            oDoc->ClearSelection();
            // Half sizes on either side centre the rectangle on the sketch origin: 0.1 x 0.06 runs
            // from (-0.05, -0.03) to (0.05, 0.03).
            oSketchMgr.CreateCornerRectangle(-dHalfWidth, -dHalfHeight, 0, dHalfWidth, dHalfHeight, 0);
            if (bWithDims)
                oSketchMgr.FullyDefineSketch(true, true, 6, true, 1, nullptr, 1, nullptr, 1, 1);
            Need(oDoc->GetActiveView())->ZoomToFit();
            oDoc->ClearSelection();
            const std::pair<const char*, const char*> centring[] = {{"Line1", "sgVERTICALPOINTS2D"},
                                                                    {"Line2", "sgHORIZONTALPOINTS2D"}};
            // Each pass picks a line's midpoint and an external sketch point and aligns the two,
            // vertically for Line1 and horizontally for Line2. It counts on the new sides bearing
            // these names. Without the clearing at the end, the first pair would enter the second
            // relation.
            for (const auto& [sLine, sRelation] : centring) {
                SelectSketchSegment(oDoc, QString::fromLatin1(sLine));
                oDoc->SelectMidpoint();
                oDoc->SelectByID(QString(), QStringLiteral("EXTSKETCHPOINT"), true, 0);
                oDoc->SketchAddConstraints(QString::fromLatin1(sRelation));
                oDoc->ClearSelection();
            }
            // Line1 and Line2 are adjacent sides, so equal length makes the rectangle a square;
            // the relation is added only when both could be selected.
            if (bSquare && SelectSketchSegment(oDoc, QStringLiteral("Line1"))
                && SelectSketchSegment(oDoc, QStringLiteral("Line2"))) {
                oDoc->SketchAddConstraints(QStringLiteral("sgSAMELENGTH"));
                oDoc->ClearSelection();
            }
        }
        Need(oDoc->GetActiveView())->ZoomToFit();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("AddRectangle"), Commun::ErrorReason(e));
    }
}
