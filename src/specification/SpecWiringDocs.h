#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "app/Table2D.h"
#include "specification/OccuArray.h"

// The documents by which components are installed at wiring: which rows of
// the documents list arrDoku (see specification/SpecLists.h) an execution offers,
// the designation text of a row, the choice an execution tab keeps, and the
// marks of the occurrences when another document is chosen.
namespace Spec {

// One document of the wiring list: the heading it puts over its components
// and its designation text.
struct WiringDoc {
    QString sHead;
    QString sOboz;
};

// Base designation, then "-" and the execution suffix when the suffix holds
// a character other than "0" ("00.00" does), then a blank and the code.
QString ObozDocFromArrayDoku(const Table2D& arrDoku, qsizetype d);

// The codes of the "DocsForWiring" text, split at every comma and not
// trimmed (a code after a blank matches nothing); the default codes for an
// empty text.
QStringList WiringDocCodes(const QString& sDocsForWiring);

// The documents the list offers execution sIsp, in list order: rows of that
// execution or of none, in row order, once per code of codes equal to the
// row's code; an "Э3" row goes first (so several come in reverse row
// order), the others after in row order.
QList<WiringDoc> WiringDocsOf(const Table2D& arrDoku, const QStringList& codes, const QString& sIsp);

// An execution tab's Tag: the chosen list index, and after two blanks the
// chosen document's designation text when there is one.
QString WiringTag(int nIndex, const QString& sOboz);
// The number in front of the first two blanks after the first character; 0
// without them.
int WiringTagIndex(const QString& sTag);
// The text after the first two blanks; "" without them.
QString WiringTagOboz(const QString& sTag);

// Another document chosen for execution sIsp: of its records (from 1), an
// excluded one (line beginning "—") loses its wiring designation and one
// installed at wiring takes sOboz; the rest are not touched.
void WiringMarksMove(OccuArray& arr, const QString& sIsp, const QString& sOboz);

} // namespace Spec
