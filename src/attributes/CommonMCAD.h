#pragma once
#include <QString>
#include <QtGlobal>

class clsAttDoc;

// What text an attribute puts into a drawing's custom properties and
// sheet-format notes, and what a text read from there means for the record.
// Works on texts, the record it is given and the attribute catalogue; the CAD
// layer does the reading and writing of the document.
namespace CommonMCAD {

// Stores a text read for an attribute code as the attribute's first value.
// Codes outside the catalogue are ignored. Reports its own failures.
void AttributeToAD(clsAttDoc& oAD, const QString& sCode, const QString& sText, qint32 nSheets);

// The text to write for an attribute code into sheet nSheet of a drawing of
// nSheets sheets; bWrite says whether to write it. What is written becomes
// the attribute's first value, and the catalogue's last written value is
// updated. bForce is set for the drawing's properties, bAll when a sheet
// format has just been inserted. Unknown codes give "" with bWrite clear.
QString AttributeFromAD(clsAttDoc& oAD, const QString& sCode, bool& bWrite, bool bForce, bool bAll, qint32 nSheets,
                        qint32 nSheet);

// Puts the first non-empty of the three literas into its place of the
// record's comma-separated litera list (the whole list when it is empty).
void LiteToAD(clsAttDoc& oAD, const QString& sLite1, const QString& sLite2, const QString& sLite3);

// L1, L2, L3: that litera of the list, which also replaces its entry of the
// record's litera list; LITE: the list itself; otherwise "".
QString LiteFromAD(clsAttDoc& oAD, const QString& sLiteList, const QString& sCode);

} // namespace CommonMCAD
