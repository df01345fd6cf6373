#pragma once
#include <QString>
#include <QStringList>

#include "app/Table2D.h"

// The documents, kits and notes of a specification that do not come from
// the model: arrDoku and arrKomt are tables list(field, row), arrNote one
// line per element. Every writer and reader keeps to the layout here.
namespace SpecLists {

// arrDoku: one row per document and execution scope. Fields 0, 9, 10 and
// 11 come from the document type's row.
enum DokuField : qsizetype {
    DokuTypeId = 0, // TDOC_ID of the document type
    DokuIsp,        // execution scope: "" every execution, else its number
    DokuBase,       // base designation
    DokuBaseIsp,    // execution of the designation; "" or zeros the base one
    DokuCode,       // document code ("СБ"; "<code>-ЛУ" its approval sheet)
    DokuNaim,       // name on one line
    DokuNaimLines,  // name, lines joined with CR LF
    DokuFormat,     // format ("A4")
    DokuPrim,       // note, lines joined with CR LF
    DokuGdoc,
    DokuNumb, // order number of the document type
    DokuWdoc,
    DokuFieldCount
};

// arrKomt: one row per kit line and execution.
enum KomtField : qsizetype {
    KomtZero = 0, // "0"
    KomtIsp,      // execution scope, as DokuIsp
    KomtPozi,     // item number as written
    KomtFormat,
    KomtOboz, // designation, whole
    KomtNaim, // name, lines joined with CR LF
    KomtKoli, // quantity as written
    KomtPrim, // note, lines joined with one blank
    KomtSect, // "7"; empty: no kit row
    KomtFieldCount
};

// The emptied lists: one row (element) with every field empty.
Table2D EmptyDoku();
Table2D EmptyKomt();
QStringList EmptyNote();

// The row a writer fills next: row 0 while its field 0 is empty, otherwise
// a new last row.
qsizetype NextRow(Table2D& list);
// The same rule for a note line.
void AppendNote(QStringList& arrNote, const QString& sLine);

// Whether a list holds anything, as the table builder decides it.
bool DokuInUse(const Table2D& arrDoku);
bool KomtInUse(const Table2D& arrKomt);
bool NoteInUse(const QStringList& arrNote);

} // namespace SpecLists
