#pragma once
#include <QString>

// Tidying of blanks and line breaks (CR LF inside the program) in texts typed
// by users or read from documents.
namespace Commun {

// Runs of blanks become one blank.
QString SpacesCollapse(const QString& sText);
// Runs of blanks become one, blanks next to line breaks go, the text is
// trimmed; the argument itself is changed and also returned.
QString OneSpace(QString& sText);
// Line breaks become blanks, then OneSpace.
QString SingleLine(const QString& sText);
// The same result as SingleLine.
QString OneLineText(const QString& sText);
// Blanks on one side of the line breaks are replaced by sReplace (blank
// before a break if any, else blank after one), empty lines and the breaks
// at both ends are dropped.
QString LineBreaksTidy(const QString& sText, const QString& sReplace);
// The head of a line of a list that its further lines stand past: its
// leading blanks, and a number or a letter of the list ("1", "12.", "а)")
// with the blank after it when a word follows ("   1 ", "     а) ").
QString ListLead(const QString& sLine);
// Every "кг", case ignored, removed.
QString WithoutKg(const QString& sText);
// "(лист: <sheet> файл: <file>)", the log's context of a document.
QString SheetFileContext(const QString& sShee, const QString& sFile);
// sOut becomes 512 characters: the texts one after another up to the first
// empty one, then blanks; what goes past 512 is cut.
void StrConcat10(QString& sOut, const QString& t1, const QString& t2 = {}, const QString& t3 = {},
                 const QString& t4 = {}, const QString& t5 = {}, const QString& t6 = {}, const QString& t7 = {},
                 const QString& t8 = {}, const QString& t9 = {}, const QString& t10 = {});

} // namespace Commun
