#pragma once
#include <QString>

// The parts of a specification line (clsOccu::LineNew): leading "—" marks,
// an optional "СБ "/"ДЕ " mark, designation and name, then optionally a
// code in braces, a blank text "(Заготовка для ...)", a note in square
// brackets and a qualifier after the last ":".
namespace Spec {

// The name of the line with its blank text appended directly; the code
// (without braces), the note and the blank text go to the out-texts, which
// start empty. An empty line, or one whose only ":" is its first character,
// gives an empty name.
QString NaimFromLine(const QString& sLine, QString& sCode, QString& sPrim, QString& sZagot);
// The name alone: the key records of one specification row share.
QString NaimFromLine(const QString& sLine);

} // namespace Spec
