#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The stored line break, spelt out apart from the program's own constant.
inline const QString CRLF = QStringLiteral("\r\n");

// Writes bytes to a file, creating its folder; returns false on failure.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadFileBytes(const QString& path);
// The PDF files anywhere below a folder, whatever the case of their extension.
QStringList PdfFilesUnder(const QString& folder);

// Paths in the source and build trees. Kept out of the compile flags so a
// test file compiles the same in every checkout (and hits the compiler cache).
QString SourcePath(const QString& relative);
QString BinaryPath(const QString& relative);

// Points TMPDIR at a folder while it lives and then puts back what was
// there: an unset TMPDIR is unset again, since an empty one leaves later
// tests (and the office suite they start) without a temporary folder.
class TempFolderOverride {
public:
    explicit TempFolderOverride(const QString& folder);
    ~TempFolderOverride();
    TempFolderOverride(const TempFolderOverride&) = delete;
    TempFolderOverride& operator=(const TempFolderOverride&) = delete;

private:
    bool bHad;
    QByteArray before;
};
