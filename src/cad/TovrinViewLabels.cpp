/*
 * Shows, beside views and their marks, the number of the sheet where the other view stands.
 * SheetNumberToViewLabel works on the objects it is given or else on the selection, and follows
 * one of two paths. For a view, ViewLabelUpdate rewrites the number in the view's own label. For a
 * projection arrow, section line or detail circle, a separate note on the parent view is added,
 * renewed or, when both views share a sheet, deleted. That note is found again by a name suffix,
 * so the suffix has to be built the same way on each run.
 */
#include <QStringList>
#include <memory>

#include "app/ErrorReason.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/Sheet.h"

using namespace cad;

namespace {

// Selects a view label note so that the next text set is its mark's label.
constexpr int kEditViewLabelCommandId = 1811;
// Put before the text when InsertViewNote has no point to place the note at.
const QString kViewNoteRedFont = QStringLiteral("<FONT color=0x000000ff><FONT size=10>");
// How far above its view the red view note stands, in metres.
constexpr double kViewNoteAboveOutline = 0.02;
const QString kNoViewOutline = QStringLiteral("Не удалось определить границы вида");

// The first note of the view, along its chain of notes, that passes the
// test; notes that cannot be read are passed over.
template <class Test>
cadhost::Note* FirstViewNote(SwView oView, Test test)
{
    if (!oView)
        return nullptr;
    cadhost::Note* note = nullptr;
    Step([&] { note = oView->GetFirstNote(); });
    while (note) {
        // Reset for each note, so that a test which fails to run counts as no match.
        bool bFound = false;
        Step([&] { bFound = test(*note); });
        if (bFound)
            return note;
        // Starts as null, so a failed step to the next note ends the search and does not test the
        // same note for ever.
        cadhost::Note* next = nullptr;
        Step([&] { next = note->GetNext(); });
        note = next;
    }
    return nullptr;
}

// Takes every earlier sheet number out of a label: "(1)" to "(999)", and
// "(0)" together with a number of one digit.
void RemoveSheetNumbers(QString& t)
{
    struct Stage {
        const char16_t* pattern;
        int from;
        int to;
    };
    static constexpr Stage stages[] = {
        {u"*([1-9])*", 0, 9}, {u"*([1-9][0-9])*", 10, 99}, {u"*([1-9][0-9][0-9])*", 100, 999}};
    // In "A (12) (3)" the first stage removes "(3)" and the second "(12)". A text that matches
    // holds a number from the stage's range, so each pass removes something and the loop ends.
    // Spaces stay behind for the caller to close up.
    for (const Stage& stage : stages)
        while (Text::Like(t, QString::fromUtf16(stage.pattern)))
            for (int k = stage.from; k <= stage.to; ++k)
                t.replace(u'(' + QString::number(k) + u')', QString());
}

} // namespace

// The note's text is put in upper case before the comparison, so both patterns have to be given in
// upper case. An empty sExclude shuts out no note that has text.
cadhost::Note* clsTovrin::FindViewNoteByText(SwView oView, const QString& sInclude, const QString& sExclude)
{
    return FirstViewNote(oView, [&](const cadhost::Note& note) {
        const QString sText = note.GetTextRaw().toUpper();
        return Text::Like(sText, sInclude) && !Text::Like(sText, sExclude);
    });
}

// Matches the end of the name, where InsertViewNote appends its suffix; case does not matter.
cadhost::Note* clsTovrin::FindViewNoteByName(SwView oView, const QString& sTail)
{
    const QString sPattern = u'*' + sTail.toUpper();
    return FirstViewNote(oView,
                         [&](const cadhost::Note& note) { return Text::Like(note.GetName().toUpper(), sPattern); });
}

void clsTovrin::DeleteViewNoteByName(const SwModelDoc& oModelDoc, SwView oView, const QString& sTail)
{
    cadhost::Note* note = FindViewNoteByName(oView, sTail);
    // DeleteSelection removes whatever is selected. Select3 with false replaces the old selection
    // with this note, and if that fails nothing may be deleted.
    if (note && Need(note->GetAnnotation())->Select3(false, 0))
        Need(oModelDoc)->DeleteSelection();
}

// With an empty sLabel just the sheet number is renewed, which is how SheetNumberToViewLabel calls
// it. Otherwise the label itself is replaced as well and the number is put back behind it.
bool clsTovrin::ViewLabelUpdate(const SwDrawingDoc& oDrawDoc, SwView oView, const QString& sLabel)
{
    cadhost::Note* note = FindViewNoteByText(oView, QStringLiteral("*<VLLABEL>*"), QString());
    if (!note)
        return false;
    QString t = note->GetTextRaw();
    // Old numbers go first, so repeated runs do not pile them up, and a view that is back on its
    // base view's sheet loses its number.
    RemoveSheetNumbers(t);
    Commun::OneSpace(t);
    cadhost::View* baseView = Need(oView->GetBaseView());
    const QString sBaseSheet = Need(baseView->GetSheet())->GetName();
    if (sBaseSheet != Need(oView->GetSheet())->GetName()) {
        const QStringList sheetNames = Need(oDrawDoc)->GetSheetNames();
        qsizetype i = sheetNames.indexOf(sBaseSheet);
        if (i < 0)
            i = sheetNames.size();
        // The number belongs on the first line, ahead of any further lines of the label. The list
        // index starts at 0, so a base view on the third sheet has index 2 and gives "(3)".
        QStringList lines = t.split(QStringLiteral("\r\n"));
        lines[0] = Text::Trim(lines.at(0)) + QStringLiteral(" (") + QString::number(i + 1) + u')';
        t = lines.join(QStringLiteral("\r\n"));
    }
    SwModelDoc oDoc;
    if (sLabel.isEmpty()) {
        note->SetText(t);
        RedrawDoc(oDoc, false);
        return false;
    }
    // Keeps what follows the label tag, already with the new number; it is added again once the
    // label has been set.
    const qsizetype at = t.indexOf(cadhost::kLabelNoteTag);
    if (at >= 0)
        t = Text::Trim(t.mid(at + cadhost::kLabelNoteTag.size()));
    const SWRedrawLock lock(*this);
    // The order matters: select the note, run the command on it, then set the bare label. The rest
    // of the text is put back afterwards.
    Need(note->GetAnnotation())->Select3(false, 0);
    Need(m_swApp)->RunCommand(kEditViewLabelCommandId, QString());
    note->SetText(sLabel);
    DoEvents();
    oDoc = oDrawDoc;
    RedrawDoc(oDoc, false);
    // The note keeps what was typed before the label; only the token is
    // carried over, so the numbers are not written twice.
    QString r = note->GetTextRaw();
    // The cut falls behind the tag, so the tag stays and the kept text follows it after one space.
    const qsizetype token = r.indexOf(cadhost::kLabelNoteTag, 0, Qt::CaseInsensitive);
    if (token >= 0)
        r.truncate(token + cadhost::kLabelNoteTag.size());
    note->SetText(Text::Trim(r + u' ' + t));
    RedrawDoc(oDoc, false);
    return false;
}

// With x and y both above zero the note goes to that point in the given format. Otherwise it is
// red and stands centred above the view. False means that the view could not be selected or that
// the host made no note.
bool clsTovrin::InsertViewNote(const SwModelDoc& oModelDoc, SwView oView, const QString& sLabel, double x, double y,
                               const cadhost::TextFormat* oTextFormat, const QString& sNameSuffix)
{
    auto oDrawDoc = std::dynamic_pointer_cast<cadhost::DrawingDoc>(Need(oModelDoc));
    Need(oDrawDoc);
    // Notes go on the active sheet: the view's sheet is made active meanwhile.
    const QString sViewSheet = Need(oView->GetSheet())->GetName();
    const QString sActiveSheet = CurrentSheet(oDrawDoc)->GetName();
    // Brings back the former sheet on every way out, exceptions included, but just when the switch
    // was needed and succeeded. It refers to locals declared before it, which therefore outlive
    // it. Step is used because an exception leaving a destructor would end the program.
    struct SheetBack {
        const SwDrawingDoc& drawing;
        const QString& sheet;
        bool bMoved;
        ~SheetBack()
        {
            if (bMoved)
                Step([&] { drawing->ActivateSheet(sheet); });
        }
    } back{oDrawDoc, sActiveSheet, sViewSheet != sActiveSheet && oDrawDoc->ActivateSheet(sViewSheet)};
    double dViewX = 0, dViewY = 0;
    oView->GetPosition(dViewX, dViewY);
    if (!oModelDoc->SelectByID(oView->GetName(), QStringLiteral("DRAWINGVIEW"), false, 0))
        return false;
    const bool bAtPoint = x > 0 && y > 0;
    cadhost::Note* note = oDrawDoc->InsertNote(bAtPoint ? sLabel : kViewNoteRedFont + sLabel);
    if (!note)
        return false;
    if (bAtPoint && oTextFormat)
        Need(note->GetAnnotation())->SetTextFormat(*oTextFormat);
    note->SetTextJustification(1);
    note->SetTextVerticalJustification(2);
    if (bAtPoint) {
        note->SetPosition(x, y);
    } else {
        const QList<double> outline = oView->GetOutline();
        if (outline.size() < 4)
            throw cadhost::CadError(kNoViewOutline);
        // The outline is left, bottom, right, top. With 0.10, 0.05, 0.20, 0.15 the note stands at
        // x 0.15 and y 0.17.
        note->SetPosition(0.5 * (outline.at(0) + outline.at(2)), outline.at(3) + kViewNoteAboveOutline);
    }
    // The suffix is added to the name the host gave, so that a later run can find the note.
    if (!sNameSuffix.isEmpty())
        note->SetName(note->GetName() + sNameSuffix);
    return true;
}

// Takes the objects by value and returns them with the view and mark it worked on filled in, so
// the caller's own copy does not change.
clsTovrin::ViewLabelObjects clsTovrin::SheetNumberToViewLabel(ViewLabelObjects objects)
{
    SwView& oView = objects.oView;
    SwViewMark& oProjArr = objects.oProjArr;
    SwViewMark& oDrSection = objects.oDrSection;
    SwViewMark& oDetCircle = objects.oDetCircle;
    SwModelDoc oModelDoc;
    Step([&] { oModelDoc = ActiveDoc(); });
    auto oDrawDoc = std::dynamic_pointer_cast<cadhost::DrawingDoc>(oModelDoc);
    if (!oDrawDoc)
        return objects;
    // One object from the caller is enough to leave the selection unread. If several are set, the
    // view comes first, then arrow, section line and detail circle.
    const bool bSelectionMode = !oView && !oProjArr && !oDrSection && !oDetCircle;
    std::unique_ptr<SWRedrawLock> lock;
    try {
        int nMode = 0;
        cadhost::CadObject* selected = nullptr;
        if (bSelectionMode) {
            cadhost::SelectionManager* selection = Need(oModelDoc->GetSelectionManager());
            if (selection->GetSelectedObjectCount() == 0)
                return objects;
            nMode = selection->GetSelectedObjectType(1, 0);
            selected = selection->GetSelectedObject(1, 0);
        } else {
            nMode = oView        ? cadhost::SelDrawingViews
                    : oProjArr   ? cadhost::SelProjectionArrows
                    : oDrSection ? cadhost::SelSectionLines
                                 : cadhost::SelDetailCircles;
        }
        // A selected note stands for the view it belongs to, so picking a view's label works like
        // picking the view.
        if (nMode == cadhost::SelNotes && bSelectionMode) {
            auto* note = dynamic_cast<cadhost::Note*>(Need(selected));
            cadhost::View* owner = Need(note)->GetAnnotation() ? note->GetAnnotation()->GetView() : nullptr;
            if (!owner)
                return objects;
            selected = owner;
            nMode = cadhost::SelDrawingViews;
        }
        if (nMode == cadhost::SelDrawingViews) {
            if (bSelectionMode)
                oView = Need(dynamic_cast<cadhost::View*>(Need(selected)));
            ViewLabelUpdate(oDrawDoc, Need(oView), QString());
            return objects;
        }
        if (nMode != cadhost::SelProjectionArrows && nMode != cadhost::SelSectionLines
            && nMode != cadhost::SelDetailCircles)
            return objects;
        // A reference into objects, so the mark taken from the selection is also returned to the
        // caller.
        SwViewMark& oMark = nMode == cadhost::SelProjectionArrows ? oProjArr
                            : nMode == cadhost::SelSectionLines   ? oDrSection
                                                                  : oDetCircle;
        if (bSelectionMode)
            oMark = Need(dynamic_cast<cadhost::ViewMark*>(Need(selected)))->GetSpecificFeature2();
        // The parent view carries the mark and the derived view is the one made from it; the note
        // goes on the parent and shows the derived view's sheet.
        cadhost::View* parent = Need(oMark->GetView());
        cadhost::View* derived = Need(oMark->GetDerivedView());
        oView = derived;
        // A projection arrow is known by the name of its derived view, the other two by the name
        // of the mark itself.
        const QString sSuffix =
            nMode == cadhost::SelProjectionArrows ? QStringLiteral("_ARROW_PROJECTED_VIEW_") + derived->GetName()
            : nMode == cadhost::SelSectionLines   ? QStringLiteral("_SECTION_LINES_") + oMark->GetName()
                                                  : QStringLiteral("_DETAIL_CIRCLES_") + oMark->GetName();
        // On a common sheet no number is wanted, so a note left from the time when the views were
        // apart is removed.
        if (Need(parent->GetSheet())->GetName() == Need(derived->GetSheet())->GetName()) {
            DeleteViewNoteByName(oModelDoc, parent, sSuffix);
            return objects;
        }
        if (bSelectionMode)
            lock = std::make_unique<SWRedrawLock>(*this);
        const cadhost::TextFormat format = oMark->GetTextFormat();
        const double h = format.charHeight;
        const QList<double> at = oMark->GetLabelPosition();
        if (at.size() < 2)
            throw cadhost::CadError(QStringLiteral("Не удалось определить положение обозначения вида"));
        double x = at.at(0), y = at.at(1);
        // Offsets grow with the height of the mark's letters: with h 0.005 a section line's number
        // moves 0.005 right and 0.006 down, and a detail circle's 0.0025 each way.
        if (nMode == cadhost::SelSectionLines) {
            x += h;
            y -= 1.2 * h;
        } else if (nMode == cadhost::SelDetailCircles) {
            x += 0.5 * h;
            y -= 0.5 * h;
        } else {
            const QList<double> centre = parent->GetCenterPoint();
            const QList<double> outline = parent->GetOutline();
            if (centre.size() < 2 || outline.size() < 4)
                throw cadhost::CadError(kNoViewOutline);
            const double cx = centre.at(0), cy = centre.at(1);
            const double left = outline.at(0), bottom = outline.at(1), right = outline.at(2), top = outline.at(3);
            const bool bBesideHeight = bottom < y && y < top;
            const bool bBesideWidth = left < x && x < right;
            // The side of the parent view on which the label stands decides the shift: right,
            // left, above, below, in that order. To the left, with h 0.004, the point (0.100,
            // 0.150) becomes (0.107, 0.152). A label off a corner matches none and keeps its
            // place.
            if (x > cx && bBesideHeight) {
                y += 0.5 * h;
            } else if (x < cx && bBesideHeight) {
                x += 0.007;
                y += 0.5 * h;
            } else if (y > cy && bBesideWidth) {
                x += 0.01;
                y -= 1.5 * h;
            } else if (y < cy && bBesideWidth) {
                x += 0.01;
            }
        }
        // Looks for the suffix anywhere in the name, so a note whose name goes on after the suffix
        // is found too.
        cadhost::Note* note = FirstViewNote(parent, [&](const cadhost::Note& candidate) {
            return candidate.GetName().contains(sSuffix, Qt::CaseInsensitive);
        });
        const QString sNumber = u'(' + QString::number(GetSheetNumber(oDrawDoc, Need(derived->GetSheet()))) + u')';
        RedrawDoc(oModelDoc, false);
        // A note that exists gets just the new number and keeps its position and format; the point
        // worked out above serves new notes.
        if (!note)
            InsertViewNote(oModelDoc, parent, sNumber, x, y, &format, sSuffix);
        else
            note->SetText(sNumber);
    } catch (const std::exception& e) {
        // Released before the message, so that drawing is no longer locked while the message is
        // open.
        lock.reset();
        ErrorMessage(QStringLiteral("SheetNumberToViewLabel"), Commun::ErrorReason(e));
    }
    return objects;
}
