#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "specification/SpecTable.h"

// Table B holds records whose quantities differ between executions; set by
// every build of table A, read when the specification sheet is filled.
extern bool bVarData;

// Table A of the specification: one list for all executions, the records
// that are the same in every execution first, then, when executions differ,
// "Переменные данные для исполнений" with a block per execution.
namespace SpecTableA {

// Reads table B into the intermediate table (a row per record of every
// execution, else per record and execution; columns in SpecCol), renumbers
// its items when variant A has variable data, and lays out table A. Sets bVarData. A failure is
// reported as "ArraySpAFromSpB: " and its description, and gives a table
// without rows.
SpecTable ArraySpAFromSpB(const SpecTable& arrSpB);

// Lays out table A from the intermediate table: the caption row, the
// constant part, the blocks of the executions (or, when no record differs,
// the list of execution differences), the install heading once, and the
// notes last. bSubstitute has the rows of detachable parts and substitutes
// refer to each other. A failure is reported as "ArraySpA: " and its
// description, and gives a table without rows.
SpecTable ArraySpA(const SpecTable& t, bool bSubstitute);

// The designation of execution e: the base designation, then "-" and the
// execution number unless it is a base one ("00", "000", "00.00"); at most
// 50 characters, trimmed.
QString VarOboz(qsizetype e);

// A litera list split at its commas into at most three parts, the third
// keeping any further commas.
QStringList LiteParts(const QString& sLite);
// Its first, second and third part; empty when it has none.
QString Lite1(const QString& sLite);
QString Lite2(const QString& sLite);
QString Lite3(const QString& sLite);
// Its last non-empty part.
QString LiteLast(const QString& sLite);

} // namespace SpecTableA
