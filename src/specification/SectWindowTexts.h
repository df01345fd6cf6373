#pragma once
#include <QString>
#include <QStringList>

#include "app/Table2D.h"

// The sections window's rules without the window: which document types a
// node of its section tree lists, the texts of the list's entries, the find
// box's filter, the notes box's text from the notes list and back, the
// designation line of a document row, the counter and the splitter's limits.
namespace SectTexts {

// The start a document type's group code must have to be listed under the
// section-tree node of that key: none ("") for the documents root and for
// a key of no group.
QString GroupFilter(const QString& sKey);
// Whether the key is the documents root's or names a group or kind of it.
bool DokuKey(const QString& sKey);
// Whether a type of group code sGroup is listed under the filter.
bool InGroup(const QString& sGroup, const QString& sFilter);

// " " code, a tab, the name: a document type's entry.
QString DokuEntryText(const QString& sCode, const QString& sNaim);
// The designation, a blank, the one-line name: a kit's entry.
QString KomtEntryText(const QString& sOboz, const QString& sNaim);

// The section of kits: its key in the section tree and the window's title
// while it is chosen.
inline const QString kKomtSection = QStringLiteral("Комплекты");

// The find box's prompt, shown grey while the box holds no find text.
inline const QString kFindPrompt = QStringLiteral("Поиск");
// Whether an entry stays under the find box's text: the prompt and an
// empty box keep every entry, any other text keeps the entries that hold
// it as the pattern "*text*" (letter case counts).
bool MatchesFind(const QString& sEntry, const QString& sFind);

// The notes box's text (CR LF between lines) for the specification's notes,
// without their heading: a single note loses the singular heading wherever
// it stands in it, a first line that is the plural heading is dropped.
// Empty when the first line is.
QString NoteBoxText(const QStringList& arrNote);
// The notes of the box's text, one per line (CR LF or LF between lines);
// an empty box is one empty note.
QStringList NotesFromBox(const QString& sText);

// The designation line of document row i: base designation, "-" and the
// document's execution number unless that is empty or "00", then the code
// and the name, blank between; "" for a row past the end.
QString DocObozLine(const Table2D& arrDoku, qsizetype i);

// "ticked / count"; "0 / 0" for an empty list.
QString SelCountText(int nTicked, int nCount);

// Where the splitter bar goes when dragged to top: no higher than one bar
// height under the variants tree's top, no lower than two bar heights
// above the section tree's bottom (twips).
double SplitterTop(double top, double varTreeTop, double sectTreeBottom, double barHeight);

} // namespace SectTexts
