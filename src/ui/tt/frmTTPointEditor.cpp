// The technical-requirements window's point editor: an edit goes back into
// the current point at once, or is marked against the stored database
// point; the symbol bar inserts at the caret.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/CrLf.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/tt/TTListTexts.h"
#include "app/tt/TTPointEditor.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/VbColor.h"

namespace {

// lvPointsTT_ItemClick writes the same three blanks as a literal of its own. The two must stay
// equal, or the first edit of an opened point would have its indent rebuilt.
const QString kTtEditorIndent = QStringLiteral("   ");

} // namespace

void frmTT::ConnectPointEditorHandlers()
{
    Events::Connect(txtPoint, &MultiLineTextBox::Change, this, &frmTT::txtPoint_Change);
    const std::pair<QPushButton*, QString> symbols[] = {
        {cmdDiameter, QStringLiteral("<HOLE-DIAM>")}, {cmdDegree, QStringLiteral("°")},
        {cmdPlusMinus, QStringLiteral("±")},          {cmdEmDash, QStringLiteral("—")},
        {cmdDegreeCelsius, QStringLiteral("°C")},
    };
    // Each lambda holds its own copy of the symbol, since the array is gone when the buttons are
    // clicked.
    for (const auto& [button, sSymbol] : symbols)
        Events::Connect(button, &QPushButton::clicked, this, [this, sSymbol] { InsertSymbol(sSymbol); });
    Events::Connect(cmdSuperscript, &QPushButton::clicked, this, &frmTT::cmdSuperscript_Click);
    Events::Connect(cmdSubscript, &QPushButton::clicked, this, &frmTT::cmdSubscript_Click);
}

void frmTT::txtPoint_Change()
{
    if (cfgAutoAbbrWordsTT) {
        // A Change raised while TextAutoReplace writes the new text ends here; the outer call then
        // goes on, so an edit is taken over once.
        if (bAutoReplacing)
            return;
        TextAutoReplace(txtPoint);
    }
    SetForeColor(txtPoint, Colors::Color(Colors::vbWindowText));
    if (bFocusTT)
        BomItemsListFill();
    // A fill by EditorFill is no edit. Without this return the emptying in lvPointsTT_ItemClick
    // would be handled as an edit of the selected row and could wipe its text.
    if (bEditorFilling)
        return;
    if (bFocusTT)
        CurrentPointEdited();
    else if (bFocusDB)
        DBPointEdited();
}

void frmTT::CurrentPointEdited()
{
    ListItem* selected = lvPointsTT->SelectedItem();
    if (!selected)
        return;
    const QString sEditor = FieldText(txtPoint);
    const int nBlanks = TTPoints::LeadingBlanks(sEditor);
    // The row's tooltip holds the link form of the point and sub-item 2 the shown form. The old
    // link has to be read here, before it is overwritten below.
    const TTPoints::TTKeptTokens kept = TTPoints::ProtectedTokensKeep(sEditor.mid(nBlanks), selected->ToolTipText());
    const QString sLink = TTPoints::LinkEndTrimmed(kept.sLink);
    // A refused edit leaves the caret where it was.
    if (nBlanks != kTtEditorIndent.size())
        EditorIndentRestored(sLink, kept.bRefused ? txtPoint->SelStart() : 0);
    QString sDisplay = kept.sDisplay;
    sDisplay.replace(kCrLf, TTPoints::LineMarker());
    selected->SetSubItem(2, sDisplay);
    selected->SetToolTipText(sLink);
    lvPointsTT->setToolTip(sLink);
    UpdateRowsCount();
    // RefPointsUpdate keeps the caption with the count in the label's Tag; the label gets it back
    // from there.
    lblTT->setText(TagOf(lblTT));
    TTCompareWithDrawing(false);
    PreviewFill();
}

void frmTT::DBPointEdited()
{
    const ListItem* db = lvPointsDB->SelectedItem();
    if (!db)
        return;
    const QString sEditor = FieldText(txtPoint);
    const int nBlanks = TTPoints::LeadingBlanks(sEditor);
    const QString t = sEditor.mid(nBlanks);
    if (t.isEmpty())
        return;
    // The database row is only compared, not changed: its line markers become line breaks first,
    // as in the editor, and the indent is left out of the comparison.
    const QString sStored = TTPoints::ReplaceString(db->Text(), TTPoints::LineMarker(), kCrLf);
    if (nBlanks != kTtEditorIndent.size())
        EditorIndentRestored(t, 0);
    const bool bSame = t == sStored;
    SetForeColor(txtPoint, bSame ? Colors::Color(Colors::vbWindowText) : QColor(0, 0, 255));
    SetForeColor(fraDB, bSame ? Colors::Color(Colors::vbButtonText) : QColor(0, 192, 0));
    SetBold(fraDB, !bSame);
    for (int i = 0; i < 2; ++i)
        SetBackColor(cmdDB[i], bSame ? Colors::Color(Colors::vbButtonFace) : QColor(128, 255, 128));
}

// Writes the three blanks and the text back through EditorFill, so that the resulting Change is
// not taken for another edit. An nCaret of 0 stands for the end of the text.
void frmTT::EditorIndentRestored(const QString& sText, int nCaret)
{
    EditorFill(kTtEditorIndent + sText);
    // Typing goes on at the end: a caret left at 0 would put every next
    // letter before the last one.
    txtPoint->SetSelStart(nCaret == 0 ? int(FieldText(txtPoint).size()) : nCaret);
}

void frmTT::TextAutoReplace(MultiLineTextBox* box)
{
    const FlagGuard replacing(bAutoReplacing);
    const QString sText = FieldText(box);
    const int nCaret = box->SelStart();
    const QString sReplaced = TTPoints::AbbreviationsApplied(sText, arrDrawWords);
    if (sReplaced == sText)
        return;
    SetFieldText(box, sReplaced);
    // The caret keeps its count from the start, clipped to the new text.
    box->SetSelStart(std::min(nCaret, int(sReplaced.size())));
}

void frmTT::InsertSymbol(const QString& sSymbol)
{
    const QString sText = FieldText(txtPoint);
    const int n = txtPoint->SelStart();
    // Written without bEditorFilling, so the symbol goes through txtPoint_Change like typed text.
    // With the caret at 4, "°C" leaves it at 6.
    SetFieldText(txtPoint, sText.left(n) + sSymbol + sText.mid(n));
    txtPoint->SetSelStart(n + int(sSymbol.size()));
    txtPoint->setFocus();
}

void frmTT::SelectionMarked(const std::function<QString(const QString&)>& markup)
{
    const int nLength = txtPoint->SelLength();
    if (nLength == 0)
        return;
    // The selection is read whole before the text is rewritten. A selection of 2 letters at 3
    // whose markup takes 10 leaves the caret at 13, behind the mark.
    const QString sText = FieldText(txtPoint);
    const int nStart = txtPoint->SelStart();
    const QString sMarked = markup(sText.mid(nStart, nLength));
    SetFieldText(txtPoint, sText.left(nStart) + sMarked + sText.mid(nStart + nLength));
    txtPoint->SetSelStart(nStart + int(sMarked.size()));
}

void frmTT::cmdSuperscript_Click()
{
    SelectionMarked(TTPoints::SuperscriptMarkup);
}

void frmTT::cmdSubscript_Click()
{
    SelectionMarked(TTPoints::SubscriptMarkup);
}
