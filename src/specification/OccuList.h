#pragma once
#include <QList>
#include <QString>

#include <functional>

#include "app/ListRow.h"
#include "specification/OccuArray.h"

// The rows of the specification window's component list, made without the
// window: the icon of a record, the name a row shows, the rows of one
// execution and the merge of the compact view.
namespace OccuList {

// What stands for the file name of a virtual component, which has no file
// of its own.
inline const QString kVirtualCompMarker = QStringLiteral("[ В и р т у а л ь н ы й   к о м п о н е н т ]");

// The icon key of a record without its lock mark: "vc", "ln" or "nocomp"
// before the section word for a virtual component, a leader note or a
// record without a file; else the section word, with "_adop" for a file
// outside the project folder sDirPj (whole folder names, case ignored; an
// empty folder holds every path). Sections other than "2" to "7" and "9"
// have an empty word.
QString IconKey(const QString& sSect, const QString& sFilename, const QString& sFullFileName, const QString& sDirPj);

// The icon key of a record's row: IconKey, with "_lock" for a blank or a
// substitute that is not a virtual component.
QString RowIconKey(const clsOccu& occu, const QString& sDirPj);

// The key shown for sKey when the images lack it: the key without its
// underscores, else the section word of sSect alone, else "othe".
QString KeyInImages(const QString& sKey, const QString& sSect, const std::function<bool(const QString&)>& bHas);

// The name a row shows: the line without its leading "—" marks, one "СБ "
// or "ДЕ " mark at its head and its last part in square brackets (what
// follows the "]" kept), the part from its last ":" put back directly after
// the text, trimmed. sOut receives the same text as 512 characters, padded
// with blanks. An empty line gives "" and leaves sOut alone. Lines are cut
// to 512 characters; a colon part that no longer fits is cut.
QString NaimFromLine(const QString& sLine, QString& sOut);

// The rows of one execution, numbered as the list shows them.
struct ExecutionRows {
    QList<ListRow> rows;
    // 0-based row of the name asked for; 0 when no row has it.
    qsizetype nSelected = 0;
    // Rows with a check mark.
    qsizetype nTicked = 0;
    // A row is installed at wiring.
    bool bWiring = false;
};

// One row for every record 1.. of arr whose VarNumb is sVarNumb, in array
// order; each record's OccuNumber becomes its row number. A row: text "Э"
// for a record installed at wiring; the small icon keyIn gives; tag the
// item number; tool tip the record's index; sub-items item number (in
// parentheses when taken over from the previous record), name, instance or
// file name, pieces, quantity, density, length, area, volume (a blank for
// an empty size) and material. The check mark: the line does not begin
// with "—", the section is not "9" and, with bForWiringFilter, the record
// is installed at wiring.
ExecutionRows RowsOfExecution(OccuArray& arr, const QString& sVarNumb, bool bForWiringFilter,
                              const QString& sNaimForSel, const std::function<QString(const clsOccu&)>& keyIn);

// The compact view, on rows as RowsOfExecution makes them: a row merges
// into the neighbour above it when icon, item number, name (reduced again
// by Spec::NaimFromLine), file, quantity, sizes, material and check mark
// are equal, and a merged row can merge again. The upper row keeps its own
// texts and takes the pieces: the other row's when its own are empty, the
// sum when both are whole numbers whose sum fits 32 bits; other pieces keep
// the rows apart. Returns for each row given the index of the row it ended
// in.
QList<qsizetype> MergeNeighbours(QList<ListRow>& rows);

// The caption of the name column: "Наименование из " and where component
// names come from by the setting "OccuNameSpecFrom" ("0", "1" or "2").
QString NameColumnCaption(const QString& sOccuNameSpecFrom);
// The words of name source nIndex (1 to 3) as the settings offer it; "" for
// another index.
QString NameSourceCaption(int nIndex);

} // namespace OccuList
