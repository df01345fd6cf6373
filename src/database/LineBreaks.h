#pragma once
#include <QString>

// The stored form of texts laid out on several lines, and the line-break
// masks that lay a text out again. Breaks are CR LF; positions are 1-based
// and refer to the text with its breaks, joined by "," ("8", "12,31").
namespace LineBreaks {

// The width pattern of a text: each digit and letter becomes the
// representative of its width class, every other character stays; the
// length is kept.
QString WidthPattern(const QString& sText);

// The mask of a broken text: its key (the width pattern with the breaks
// taken out: "/" CR LF and "-" CR LF keep no blank, any other break becomes
// one blank) and the positions of its breaks.
void MaskOf(const QString& sText, QString& sKey, QString& sList);

// Puts the breaks of a mask into a text: a blank at a position becomes the
// break, a position right after "-" or "/" gets the break inserted, any
// other position is passed over.
QString ApplyMask(const QString& sText, const QString& sList);

// Multi-line text to its single-line form (each CR LF one blank) and the
// positions of its breaks; both empty for an empty text.
void CrLfSplit(const QString& sText, QString& sSingle, QString& sList);
// The multi-line text back: at each position in turn the blank becomes a
// break and the next line loses its leading blanks; a position past the end
// appends a break. Either argument empty: sSingle unchanged. A position that
// is not a whole number above 0 stops the restore there with *pOk false.
QString CrLfRestore(const QString& sSingle, const QString& sList, bool* pOk = nullptr);
// The title-block form of the restore: blanks on both sides of every break
// are dropped, and a position past the end appends a break.
QString CrLfRestoreTrimmed(const QString& sSingle, const QString& sList, bool* pOk = nullptr);

} // namespace LineBreaks
