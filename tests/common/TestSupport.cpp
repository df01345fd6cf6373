/*
 * Helpers for tests to write and read back files, build paths from the source and build roots
 * compiled in as macros, and swap TMPDIR for a scope.
 */
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    // A folder that can't be made shows up as a failed open below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Empty bytes give 0 == 0, so an empty marker file counts as success.
    return file.write(bytes) == bytes.size();
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    // A file that can't be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString SourcePath(const QString& relative)
{
    return QStringLiteral(TOVRIN_SOURCE_DIR "/") + relative;
}

QString BinaryPath(const QString& relative)
{
    return QStringLiteral(TOVRIN_BINARY_DIR "/") + relative;
}

// qgetenv gives an empty array for both unset and empty, so bHad tells them apart.
TempFolderOverride::TempFolderOverride(const QString& folder)
    : bHad(qEnvironmentVariableIsSet("TMPDIR")), before(qgetenv("TMPDIR"))
{
    qputenv("TMPDIR", folder.toUtf8());
}

TempFolderOverride::~TempFolderOverride()
{
    if (bHad)
        qputenv("TMPDIR", before);
    else
        qunsetenv("TMPDIR");
}

QStringList PdfFilesUnder(const QString& folder)
{
    QStringList files;
    // The iterator promises no order, so sort before comparing lists.
    QDirIterator it(folder, {QStringLiteral("*.pdf"), QStringLiteral("*.PDF")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}
