#pragma once
#include <QString>

#include <initializer_list>

// Character positions in the program's text functions are 1-based; these helpers take and
// give positions that way. Out-of-range arguments are clamped, never thrown.
namespace Text {

// Characters from 1-based position nStart; nLength < 0 means to the end.
QString Mid(const QString& s, qsizetype nStart, qsizetype nLength = -1);
QString Left(const QString& s, qsizetype nLength);
QString Right(const QString& s, qsizetype nLength);
// 1-based position of sFind in s from nStart, 0 when absent. An empty sFind
// is found at nStart (when nStart is inside s or just past it).
qsizetype InStr(const QString& s, const QString& sFind, qsizetype nStart = 1,
                Qt::CaseSensitivity cs = Qt::CaseSensitive);
// Last 1-based position of sFind that starts at or before nStart
// (-1: the whole text), 0 when absent.
qsizetype InStrRev(const QString& s, const QString& sFind, qsizetype nStart = -1,
                   Qt::CaseSensitivity cs = Qt::CaseSensitive);
// Trimming of blanks only (tabs and line breaks stay).
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);

// Case-sensitive pattern match of the whole text: * any run, ? one
// character, # one digit, [list] / [!list] with ranges by code point.
// A malformed pattern matches literally. The time grows with the text's
// length times the pattern's, however many stars.
bool Like(const QString& text, const QString& pattern);
// The same ignoring letter case (file names, keys).
bool LikeNoCase(const QString& text, const QString& pattern);
// True when Like matches any of the patterns.
bool LikeAny(const QString& text, std::initializer_list<const char16_t*> patterns);

} // namespace Text
