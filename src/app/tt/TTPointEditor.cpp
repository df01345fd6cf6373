/*
 * Applies the text rules of editing a point: whether an edit leaves the tags alone, how blanks at
 * the ends are cut or counted, and how abbreviations and stacked markup are put in.
 * ProtectedTokensKeep compares the tags of two texts split by Sort::NoteTextParts; the other
 * public functions work independently on the text they are given.
 */
#include "app/tt/TTPointEditor.h"

#include "app/QuickSort.h"
#include "app/Table2D.h"
#include "app/tt/TTPointFields.h"

namespace TTPoints {
namespace {

// The tags of a note in order, each as the note holds it.
QString NoteTagSequence(const Table2D& parts)
{
    // A part counts as a tag when its shown form differs from its text.
    QString sTags;
    for (qsizetype k = 0; k < parts.RowCount(); ++k)
        if (parts(Sort::NotePartText, k) != parts(Sort::NotePartShown, k))
            sTags += parts(Sort::NotePartText, k);
    return sTags;
}

QString NotePartKinds(const Table2D& parts)
{
    QString sKinds;
    for (qsizetype k = 0; k < parts.RowCount(); ++k)
        sKinds += parts(Sort::NotePartShown, k);
    return sKinds;
}

} // namespace

TTKeptTokens ProtectedTokensKeep(const QString& sEdited, const QString& sStored)
{
    const Table2D edited = Sort::NoteTextParts(sEdited);
    const Table2D stored = Sort::NoteTextParts(sStored);
    // Removing, adding, altering or reordering tags changes the sequence. The stored text then
    // comes back whole, so the edit's changes to plain text are dropped as well.
    if (NoteTagSequence(edited) != NoteTagSequence(stored))
        return {sStored, NotePartKinds(stored), true};
    return {sEdited, NotePartKinds(edited), false};
}

QString LinkEndTrimmed(const QString& sLink)
{
    qsizetype n = sLink.size();
    while (n > 0 && sLink.at(n - 1) == u' ')
        --n;
    // "ab" with two blanks after it is cut to "ab"; a text of blanks alone reaches n = 0 and is
    // returned unchanged.
    return sLink.size() - n >= 2 && n > 0 ? sLink.left(n) : sLink;
}

int LeadingBlanks(const QString& sText)
{
    int n = 0;
    while (n < sText.size() && sText.at(n) == u' ')
        ++n;
    return n;
}

QString AbbreviationsApplied(const QString& sText, const Table2D& arrDrawWords)
{
    QString text = sText;
    // Each pass works on the previous result, so an abbreviation from a later row can be replaced
    // again by an earlier row. Empty words are skipped because QString::replace would insert the
    // abbreviation around every character.
    for (qsizetype i = arrDrawWords.RowCount() - 1; i >= 0; --i)
        if (!arrDrawWords.Value(HalvinTT::DrawWordFull, i).isEmpty())
            text.replace(arrDrawWords.Value(HalvinTT::DrawWordFull, i), arrDrawWords.Value(HalvinTT::DrawWordAbbr, i),
                         Qt::CaseSensitive);
    return text;
}

QString SuperscriptMarkup(const QString& sSelected)
{
    return QStringLiteral("<STACK size=0.6 divider=no>") + sSelected + QStringLiteral("<OVER></STACK>");
}

QString SubscriptMarkup(const QString& sSelected)
{
    return QStringLiteral("<STACK size=0.6 divider=no valign=bottom><OVER>") + sSelected + QStringLiteral("</STACK>");
}

} // namespace TTPoints
