#pragma once
#include <QString>

struct sqlite3;

// What the program's statements expect of the database engine beyond plain
// SQLite, registered on each connection:
// - NOCASE, the collation of every text column, compares by Unicode case
//   folding (Cyrillic as Latin); equality, DISTINCT and ORDER BY on text
//   columns therefore ignore letter case. An expression that is not a plain
//   column compares by code: add COLLATE NOCASE where case must not count.
// - LIKE ignores letter case and reads the patterns of the statements:
//   "%" any run, "_" one character, "#" one digit, "[..]" and "[!..]" one
//   character in or outside a class; it matches the whole value.
// - LEN(x), ISDATE(x) and ISNUMERIC(x) as the statements use them.
//   "ISNULL(x)" cannot be a function here: statements write "x IS NULL".
namespace SqlFunctions {

// False when the engine refused one of them.
bool Register(sqlite3* db);

// The NOCASE order: <0, 0, >0.
int CompareNoCase(const QString& a, const QString& b);
// The LIKE pattern turned into a pattern of Text::Like.
QString LikeToVbPattern(const QString& sqlPattern);
// LIKE of the statements.
bool SqlLike(const QString& text, const QString& sqlPattern);
// ISDATE of a text: a date, or a date and time, in the ISO or the Russian
// form ("2024-03-01", "01.03.2024", "1.3.24 10:15").
bool IsDateText(const QString& s);
// ISNUMERIC of a text: a number with a point or a comma, blanks around.
bool IsNumericText(const QString& s);

} // namespace SqlFunctions
