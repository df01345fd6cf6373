/*
 * Reads and sets drawing notes, and handles the command that sends a label note's next text to its
 * view's label. RunCommand picks the selected note and calls its EditLabelNext; SetText then uses
 * up m_labelEdit and writes to the mark of the view the note is on.
 */
#include <utility>

#include "platform/cadhost/Application.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/Note.h"
#include "platform/cadhost/View.h"

namespace cadhost {

// The command that turns the next text set on a selected label note into
// its view's label.
constexpr int kEditViewLabelCommand = 1811;

bool Note::SetText(const QString& text)
{
    if (Failing("Note.SetText") || m_refusesText)
        return false;
    // The flag is cleared even when the note is no label note, and the text is then set as usual.
    // A call turned away above leaves it set for the next one.
    if (std::exchange(m_labelEdit, false) && IsLabelNote()) {
        View* view = m_annotation.OnView();
        const SuspendFailures suspended;
        return view && view->Mark() && view->Mark()->SetLabel(text);
    }
    m_text = text;
    AnnotationChanged();
    return true;
}

bool Note::HasLeader() const
{
    if (Failing("Note.HasLeader"))
        return false;
    return m_leader;
}

bool Note::IsAttached() const
{
    if (Failing("Note.IsAttached"))
        return false;
    return m_attached || !m_annotation.Attachments().isEmpty();
}

bool Note::IsLabelNote() const
{
    return m_text.contains(kLabelNoteTag, Qt::CaseInsensitive);
}

Note* Note::GetNext() const
{
    if (Failing("Note.GetNext") || !m_owner)
        return nullptr;
    return m_owner->At(m_owner->IndexOf(this) + 1);
}

bool Application::RunCommand(int command, const QString&)
{
    if (Failing("Application.RunCommand") || command != kEditViewLabelCommand)
        return false;
    const SuspendFailures suspended;
    const ModelDocPtr doc = ActiveDoc();
    SelectionManager* selection = doc ? doc->GetSelectionManager() : nullptr;
    // An object of another kind selected first gives a null pointer here, so the command returns
    // false.
    auto* note = selection ? dynamic_cast<Note*>(selection->GetSelectedObject(1)) : nullptr;
    if (!note || !note->IsLabelNote())
        return false;
    note->EditLabelNext();
    return true;
}

} // namespace cadhost
