/*
 * Holds the layout values of a note's text: height, horizontal and vertical justification, and
 * frame. Getters and setters ask Failing before they touch a field, and out-of-range
 * justifications and frames are refused with the old value kept. The vertical pair also depends on
 * the application's version, which is reached through the note's document.
 */
#include "app/Numbers.h"
#include "platform/cadhost/Application.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/ModelDoc.h"
#include "platform/cadhost/Note.h"

namespace cadhost {
namespace {

// The application's version the note's document belongs to; 0 for none.
double VersionOf(const ModelDoc* doc)
{
    const std::shared_ptr<Application> application = doc ? doc->OwningApplication() : nullptr;
    // A note without a document or application counts as version 0, so its vertical justification
    // raises too.
    return application ? Numbers::LeadingNumber(application->RevisionNumber()) : 0;
}

// Vertical alignment came with version 25.
void NeedVerticalAlignment(const ModelDoc* doc)
{
    if (VersionOf(doc) < 25)
        throw CadError(kNoSuchMember);
}

} // namespace

double Note::GetHeight() const
{
    if (Failing("Note.GetHeight"))
        return 0;
    return m_height;
}

int Note::GetTextJustification() const
{
    if (Failing("Note.GetTextJustification"))
        return 0;
    return m_justification;
}

bool Note::SetTextJustification(int justification)
{
    if (Failing("Note.SetTextJustification") || justification < 1 || justification > 3)
        return false;
    m_justification = justification;
    return true;
}

bool Note::SetBalloon(int style, int size)
{
    // Zero is accepted for both: style 0 is how a frame is taken away.
    if (Failing("Note.SetBalloon") || style < 0 || size < 0)
        return false;
    m_balloonStyle = style;
    m_balloonSize = size;
    return true;
}

int Note::GetTextVerticalJustification() const
{
    // Checked before Failing, so an older version raises here whatever failure is set for the
    // call.
    NeedVerticalAlignment(m_doc);
    if (Failing("Note.GetTextVerticalJustification"))
        return 0;
    return m_verticalAlignment;
}

bool Note::SetTextVerticalJustification(int alignment)
{
    NeedVerticalAlignment(m_doc);
    if (Failing("Note.SetTextVerticalJustification"))
        return false;
    m_verticalAlignment = alignment;
    return true;
}

} // namespace cadhost
