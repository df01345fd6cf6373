#pragma once
#include <QString>

// The inventory numbers a designation is on record under: the line of the
// organisation's inventory book and the PDF duplicates of issued documents.
namespace Commun {

// Reads the book file cfgInvBookFile (Windows-1251, lines ending in CR LF or
// LF, four TAB-separated fields each) into arrInvBook, one row a line: the
// first field in the number format "0", all four trimmed. A line of any
// other field count gives an empty row; a missing, unreadable or empty file
// leaves one empty row, as does one that is no regular file (a pipe, a
// device) or is larger than 64 MiB.
void InvBookLoad();
// The inventory number of the first book row whose designation equals
// sOboz (case-sensitive), with that row's columns 1 and 3; "" and empty
// outputs when there is none or sOboz is empty.
QString InvBookFind(const QString& sOboz, QString& sCol1, QString& sCol3);

} // namespace Commun

namespace CommunQuorelKelumTovrin {

// The pick list of the inventory-number field, items separated by "•": the
// book's item («00123_» designation, blank, name, " [Инв. кн.]") first, then
// the PDF files of cfgDuplicatesFolder and its subfolders (each folder's own
// files before its subfolders') whose name holds "_" directly followed by
// the designation, letter case ignored. "" when the folder does not exist,
// one blank when nothing is found. Past 500,000 entries the folder is looked
// through no further, and the user is told.
QString InvNumberFromDuplicates(const QString& sOboz);

} // namespace CommunQuorelKelumTovrin
