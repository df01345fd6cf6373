#pragma once
#include <QString>

// Designation and name texts: a designation is a base plus an optional
// execution suffix ("-01", "-101", "-01.02", also with an em dash in front),
// a document code follows the last blank, a designation-and-name text is
// split at its first blank. Pure functions; they report nothing.
namespace Commun {

// "00", "000" or "00.00": the number of the base execution.
bool IsBaseIsp(const QString& sIsp);
// Base, "-" and execution; the base alone for an empty execution or one of
// "00", "000", "00.00"; "" for an empty base.
QString ObozWithIsp(const QString& sOboz, const QString& sIsp);
// The text ends in an execution suffix.
bool IsObozWithIsp(const QString& s);
// An execution suffix is followed by a blank and any further text.
bool IsObozIspWithTail(const QString& s);
// The text is an execution number ("01", "101", "01.02").
bool IsIspNumber(const QString& s);
// 1-based position of the dash in front of the execution suffix the text
// ends in; 0 when it ends in none.
qsizetype ObozIspDash(const QString& s);

// Splits a designation text into base, execution and document code (all
// three cleared first); returns the base.
QString ObozSplit(const QString& sText, QString& sOboz, QString& sIsp, QString& sDocCode);
QString ObozSplit(const QString& sText);
// Base designation of the text up to its first blank; the execution goes to
// sIsp only when there is one, the rest after the first blank to sNaim.
QString ObozIspSplit(const QString& sText, QString& sIsp, QString& sNaim);
// Designation, name and both in one text, from a designation-and-name text
// (a tail from the last "[" is dropped).
void ObozNaimSplit(const QString& sText, QString& sOboz, QString& sNaim, QString& sObozNaim);
// The same from a file path: folder and extension dropped first.
void ObozNaimFromFileName(const QString& sPath, QString& sOboz, QString& sNaim, QString& sObozNaim);
// Base designation and name of a model from its path: the file name without
// extension split at its first blank, a "-01" or "-01.02" execution cut from
// the designation; sFolder receives the folder. "" for a path without a
// folder.
QString BaseObozNaimFromPath(const QString& sPath, QString& sFolder);
// Apostrophes written for quotes in file names become double quotes again.
void QuotesNormalize(QString& sOboz, QString& sNaim);
// The bare name of a specification line; the tails go to the out-texts.
QString SpecNameParse(const QString& sLine, QString& sBraces, QString& sPrim, QString& sZagot, QString& sColon);
// The designation after "Утвержден" (or "Approved"), or "".
QString ApprovedOboz(const QString& sText);
// The number in parentheses after a name («Корпус (3)» -> 3), else 0; the
// part before the first "(" goes to sNaim.
int NumberInParentheses(const QString& sText, QString& sNaim);
// True when the name parts of two numbered names match, case ignored, one
// beginning with the other counting as a match.
bool NamesCompareNumbered(const QString& s1, const QString& s2, int& n1, int& n2);

} // namespace Commun
