#pragma once
#include <QString>

// The stored line break, spelt out apart from the program's own constant.
inline const QString CRLF = QStringLiteral("\r\n");

// Writes bytes to a file, creating its folder; returns false on failure.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadFileBytes(const QString& path);

// Paths in the source and build trees. Kept out of the compile flags so a
// test file compiles the same in every checkout (and hits the compiler cache).
QString SourcePath(const QString& relative);
QString BinaryPath(const QString& relative);
