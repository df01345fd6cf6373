#pragma once
#include <QString>

// The rules of moving a record into the title-block window and back that
// need no window: proposals for blank fields and the normal forms of what
// the window hands back.
namespace Commun {

// A value blank but for spaces gives the catalogue row's last written value
// (field 2), possibly empty; any other value is kept untrimmed.
QString AttribOrLastValue(const QString& sValue, int nRow);

// Designation and name proposed from a document's file name: the text before
// the first blank and the rest without its extension; a first word of two or
// more Cyrillic capitals is a document code and joins the designation, which
// loses a "(" tail.
void ObozNaimFromFileTitle(const QString& sFile, QString& sOboz, QString& sNaim);

// The first-use designation: the base of sPerv; else, for a designation
// without a blank, the where-used text up to its first blank; else the base
// of the designation.
QString PervByRule(const QString& sPerv, const QString& sOboz, const QString& sWhereUsed);

// A mass or scale the user fixed: typed by hand (kept with a blank at each
// end) or a reference such as «см. черт.». Any other value is replaced by
// the document's own.
bool IsFixedMassScal(const QString& sValue);

// A litera as three comma-separated cells: missing cells added, extra ones
// dropped.
QString LiteThreeCells(const QString& sLite);

// The change-notice number without the organisation's code and its point,
// unless the settings keep the code in the number.
QString NdocWithoutFirmCode(const QString& sNdoc);

// The file name in a window caption's "[...]"; "" without a bracketed part.
QString FileFromCaption(const QString& sCaption);

// The sheet format («A4») in a sheet format name («ESKD_A4v1»); "" without
// a Latin "A".
QString FormFromFormatName(const QString& sFormatName);

} // namespace Commun
