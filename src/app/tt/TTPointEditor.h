#pragma once
#include <QString>

class Table2D;

// The rules of the TT point editor that need no window: the tags of a
// point that an edit must keep, the link text's trailing blanks, the
// automatic abbreviation and the markups of the symbol bar.
namespace TTPoints {

struct TTKeptTokens {
    QString sLink;         // the link text to keep
    QString sDisplay;      // every tag shown as its marker
    bool bRefused = false; // the edit touched a tag: the stored text holds
};
// An edit (the editor's text without its leading blanks) against the
// stored link text: plain text around the tags may change, a tag may not.
TTKeptTokens ProtectedTokensKeep(const QString& sEdited, const QString& sStored);

// Two or more trailing blanks after some other character are cut; a single
// one stays.
QString LinkEndTrimmed(const QString& sLink);

// The blanks (U+0020) a text begins with.
int LeadingBlanks(const QString& sText);

// Every full word of arrDrawWords (field 0) replaced by its abbreviation
// (field 1), the last pair first.
QString AbbreviationsApplied(const QString& sText, const Table2D& arrDrawWords);

// The note markup that raises or lowers a selected text.
QString SuperscriptMarkup(const QString& sSelected);
QString SubscriptMarkup(const QString& sSelected);

} // namespace TTPoints
