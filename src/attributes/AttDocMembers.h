#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

class clsAttDoc;

// Members of the document-attribute record reached by name, as the database,
// the register and the page forming reach them: "a" + stem with "First",
// "Modified", "Ref", "HasRef", the lines and joined forms of the multi-line attributes,
// the title-page members and the fixed codes (A_PROJ ...). Names are matched without regard to letter case.
namespace AttDocMembers {

// Every readable member name, in the record's order.
QStringList Names();

bool Exists(const QString& sName);
// True when the member can be set (modified flags, joined forms, break
// positions and the title-page arrays cannot).
bool CanLet(const QString& sName);

// A text as QString, a modified flag as bool, a title-page array form as a
// six-element QStringList; an invalid QVariant for an unknown name. Some
// readings change the record, as the record's own getters do.
QVariant Get(clsAttDoc& oAD, const QString& sName);

// False when the name is unknown or read-only; the record is then unchanged.
bool Let(clsAttDoc& oAD, const QString& sName, const QString& sValue);

} // namespace AttDocMembers
