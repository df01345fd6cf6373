#pragma once
#include <QString>

#include <functional>

#include "specification/OccuArray.h"

// The record editor applied to a component record, without the window: the
// record's new line from the name and note boxes, what it carries to the
// other records of the same component, and the name copied into the Part
// Number.
namespace OccuApply {

// The part of str from "(Заготовка для" to the next ")" inclusive; "" when
// either is missing. sOboz gets the text inside it, trimmed; sWithOut gets
// str without every copy of the part, runs of blanks made one.
QString ZagotForOboz(const QString& str, QString& sOboz, QString& sWithOut);

// What the editor holds when it is applied.
struct EditorTexts {
    QString sNaimBox;    // the name box, lines separated by CR LF
    QString sPrimBox;    // the note box
    QString sOldLine;    // the record's line as the component list shows it (OccuList::NaimFromLine)
    bool bZagot = false; // the record is a blank
    bool bSbor = false;  // the section button of assembly units is down
    bool bDeta = false;  // the section button of details is down
};

// The record's new texts.
struct AppliedLine {
    QString sNaim;     // the name's lines, tidied, without the designation
    QString sPrim;     // the note's lines, tidied; "" for a blank note
    QString sOboz;     // the designation split off the name (sections "2", "3")
    QString sObozSect; // its section, "" without a designation
    QString sOldOboz;  // a detail's former designation (the old line's first word)
    QString sLineName; // the name on one line, "- ОСТ 1" written "-OCT 1"
    QString sZagot;    // a blank's "(Заготовка для ...)" part kept from the old line
    QString sText;     // designation, name and blank part: what the line and Part Number carry
    QString sPrimText; // " [note]", or ""
    QString sSect;     // the record's section
    QString sLine;     // the new line without its exclusion mark
};

// The new line: the name and note tidied, the designation split off when
// an assembly-unit or detail button is down (by recognition from the first
// word, else by the button), the blank part and the old line's qualifier
// kept, "СБ "/"ДЕ " in front without recognition. sectByNaim gives the
// section of a line (Spec::SectByNaim with the window's lists).
AppliedLine NewLine(const EditorTexts& editor, bool bRecognition,
                    const std::function<QString(const QString&)>& sectByNaim);

// The new line into record i: its exclusion mark by bInclude, the reference
// designators, a production variant's note and the section.
void ApplyToRecord(clsOccu& occu, const AppliedLine& applied, bool bInclude, const QString& sRefDes);

// Scope of an apply: the record (and records already carrying its text),
// the component in its execution, the component in every execution.
enum class Scope { Record = 0, Assembly = 1, Executions = 2 };

// The applied record i carried to the other included records of the same
// component (same instance name, else same file, case ignored), each
// keeping its qualifier and exclusion mark; a virtual blank made from
// record i's file names the new designation in its list. With
// bNaimToPartNumber the component's records inside sDirPj and virtual ones
// get the text as Part Number. Nothing for a record without file name.
void ApplyToOthers(OccuArray& arr, qsizetype i, Scope scope, const AppliedLine& applied, bool bNaimToPartNumber,
                   const QString& sDirPj);

// The applied designation's other included records of the applied
// section (record i aside) take the applied designation and name in place
// of their own, each keeping the rest of its line: the parts list gives a
// designation one row, whose name is its first record's. Nothing without a
// designation.
void DesignationNamed(OccuArray& arr, qsizetype i, const AppliedLine& applied);

// The blank record iZagot (none for 0) of an applied record: its
// "(Заготовка для ...)" part, wherever it stands in its line, names the
// applied designation, or the applied name when there is none.
void BlankNamesApplied(OccuArray& arr, qsizetype iZagot, const AppliedLine& applied);

// The name of record i (all records from 1 for i = -1) as its Part Number,
// for records inside sDirPj (whole folders, case ignored; an empty folder
// holds every path) and virtual components.
void NaimsToPartsNumbers(OccuArray& arr, qsizetype i, const QString& sDirPj);

} // namespace OccuApply
