/*
 * Keeps a drawing note's name, text, height and angle, and works out the text it shows. Typed text
 * goes through ResolvedText to ShownNoteText, while a balloon with a non-custom upper kind takes
 * its text from the BOM instead. Changes of name, height and angle are reported to the document
 * through AnnotationChanged; the position is handed to the annotation.
 */
#include "platform/cadhost/Note.h"

#include <QRegularExpression>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/CustomProperty.h"
#include "platform/cadhost/ModelDoc.h"
#include "platform/cadhost/View.h"
#include "platform/cadhost/ViewMark.h"

namespace cadhost {

QString Note::GetName() const
{
    if (Failing("Note.GetName"))
        return {};
    return m_name;
}

bool Note::SetName(const QString& name)
{
    if (Failing("Note.SetName") || name.isEmpty())
        return false;
    if (m_owner) {
        // Finding the note itself is no clash, so setting the name it already has succeeds.
        const Note* holder = m_owner->Find(name);
        if (holder && holder != this)
            return false;
    }
    // The collection needs the old name to move its entry, and is told only once the new name is
    // in place.
    const QString oldName = m_name;
    m_name = name;
    if (m_owner)
        m_owner->Reindex(this, oldName);
    AnnotationChanged();
    return true;
}

void Note::AnnotationChanged()
{
    if (m_doc)
        m_doc->NoteChange();
}

QString Note::GetTextRaw() const
{
    if (Failing("Note.GetTextRaw"))
        return {};
    return m_text;
}

QString Note::GetText() const
{
    if (Failing("Note.GetText"))
        return {};
    // A custom upper text is the note's own text, so that kind falls through to ResolvedText.
    if (m_balloon && m_balloon->upperKind != BalloonCustom) {
        const SuspendFailures suspended;
        return GetBomBalloonTextOfKind(m_balloon->upperKind, true);
    }
    return ResolvedText();
}

QString ShownNoteText(const QString& typed, const ModelDoc* doc, const Sheet* shownOn)
{
    // The word boundary keeps longer tag names from matching. "<FONT size=2>A<OBJECT 5>" becomes
    // "A<OBJECT >". Tags go before links are resolved, so those inside a property's value are not
    // removed here.
    static const QRegularExpression tags(QStringLiteral("<(PARA|FONT)\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression objects(QStringLiteral("<OBJECT\\b[^>]*>"));
    const QString shown = QString(typed).remove(tags).replace(objects, QStringLiteral("<OBJECT >"));
    return doc ? ResolvePropertyLinks(shown, *doc, nullptr, shownOn) : shown;
}

QString Note::ResolvedText() const
{
    // Works on a copy, so that m_text keeps the label tag and a later call picks up the mark's
    // label of that time.
    QString typed = m_text;
    if (IsLabelNote())
        typed.replace(kLabelNoteTag, MarkLabelOfView(m_annotation.OnView()), Qt::CaseInsensitive);
    return ShownNoteText(typed, m_doc, ShownOn());
}

const Sheet* Note::ShownOn() const
{
    if (m_formatOf)
        return m_formatOf;
    const View* view = m_annotation.OnView();
    return view ? view->GetSheet() : nullptr;
}

SelectionKey Note::KeyForSelection() const
{
    // Notes of a sheet format are not selected by name of a view.
    const View* view = m_annotation.OnView();
    // A note "N1" on view "V1" gets the key "N1@V1".
    return view ? SelectionKey{m_name + QLatin1Char('@') + view->Name(), QStringLiteral("NOTE")} : SelectionKey();
}

bool Note::SetPosition(double x, double y)
{
    if (Failing("Note.SetPosition"))
        return false;
    m_annotation.Place(x, y);
    return true;
}

bool Note::SetHeight(double height)
{
    if (Failing("Note.SetHeight") || height <= 0)
        return false;
    m_height = height;
    AnnotationChanged();
    return true;
}

bool Note::SetAngle(double angle)
{
    if (Failing("Note.SetAngle"))
        return false;
    m_angle = angle;
    AnnotationChanged();
    return true;
}

} // namespace cadhost
