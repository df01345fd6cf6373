// The members of a note as an annotation and as a BOM balloon.
#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/Note.h"
#include "platform/cadhost/Sheet.h"

namespace cadhost {
namespace {

// The three kinds a balloon half can hold. SetBomBalloonText refuses a call with another kind,
// MakeBomBalloon puts a default in its place.
bool IsTextKind(int kind)
{
    return kind == BalloonCustom || kind == BalloonItemNumber || kind == BalloonQuantity;
}

} // namespace

Annotation* Note::GetAnnotation()
{
    if (Failing("Note.GetAnnotation"))
        return nullptr;
    return &m_annotation;
}

bool Note::IsBomBalloon() const
{
    if (Failing("Note.IsBomBalloon"))
        return false;
    return m_balloon != nullptr;
}

int Note::GetBomBalloonTextKind(bool upper) const
{
    if (Failing("Note.GetBomBalloonTextKind") || !m_balloon)
        return 0;
    return upper ? m_balloon->upperKind : m_balloon->lowerKind;
}

QString Note::GetBomBalloonText(bool upper) const
{
    if (Failing("Note.GetBomBalloonText") || !m_balloon)
        return {};
    // GetBomBalloonTextOfKind has a Failing check of its own; with failures suspended, the check
    // above stands for the whole call.
    const SuspendFailures suspended;
    return GetBomBalloonTextOfKind(upper ? m_balloon->upperKind : m_balloon->lowerKind, upper);
}

bool Note::SetBomBalloonText(int upperKind, const QString& upperText, int lowerKind, const QString& lowerText)
{
    // Both kinds are checked before anything is written, so a refused call leaves both halves as
    // they were.
    if (Failing("Note.SetBomBalloonText") || !m_balloon || !IsTextKind(upperKind) || !IsTextKind(lowerKind))
        return false;
    m_balloon->upperKind = upperKind;
    // The upper custom text is the note's own text, the lower one lives with the balloon. For
    // another kind the text passed in is ignored and the stored one stays.
    if (upperKind == BalloonCustom)
        m_text = upperText;
    m_balloon->lowerKind = lowerKind;
    if (lowerKind == BalloonCustom)
        m_balloon->lowerText = lowerText;
    AnnotationChanged();
    return true;
}

QString Note::GetBomBalloonTextOfKind(int kind, bool upper) const
{
    if (Failing("Note.GetBomBalloonTextOfKind") || !m_balloon)
        return {};
    // Custom text needs no table, so it is answered before the view and sheet are asked for.
    if (kind == BalloonCustom)
        return upper ? ResolvedText() : m_balloon->lowerText;
    const View* view = m_annotation.OnView();
    if (!IsTextKind(kind) || !view || !view->GetSheet())
        return {};
    const QList<BomTableAnnotation*> tables = TablesOnSheet(*view->GetSheet());
    if (tables.isEmpty())
        return {};
    const BomTableAnnotation* table = tables.first();
    // Only the sheet's first table is asked, and the first attachment it lists decides. With two
    // attachments, the first unlisted and the second in row 3, the text comes from row 3. Row 0 is
    // the header, hence the test for more than 0.
    for (const Annotation::Attachment& attachment : m_annotation.Attachments())
        if (const int row = table->RowListing(attachment.component); row > 0)
            return kind == BalloonItemNumber ? table->ItemNumberOf(row) : table->QuantityOf(row);
    return {};
}

bool Note::BalloonKinds(int& upperKind, int& lowerKind, QString& lowerText) const
{
    // Without a balloon the three outputs keep what the caller had in them.
    if (!m_balloon)
        return false;
    upperKind = m_balloon->upperKind;
    lowerKind = m_balloon->lowerKind;
    lowerText = m_balloon->lowerText;
    return true;
}

void Note::MakeBomBalloon(int upperKind, int lowerKind, const QString& lowerText)
{
    // Replaces an earlier balloon whole; the note's own text is not touched.
    m_balloon =
        std::make_unique<BalloonTexts>(BalloonTexts{IsTextKind(upperKind) ? upperKind : BalloonItemNumber,
                                                    IsTextKind(lowerKind) ? lowerKind : BalloonCustom, lowerText});
    AnnotationChanged();
}

} // namespace cadhost
