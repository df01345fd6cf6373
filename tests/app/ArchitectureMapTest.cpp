#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "TestSupport.h"

namespace {

// The file and folder paths a line of the map names in backticks. A path
// with a folder is taken from the source tree's root, else from src/ (the
// map writes `app/Globals.h` for `src/app/Globals.h`); a bare source file
// name lies in one of the folders the same line names. Commands, patterns
// and placeholders (`Quorel*.cpp`, `build/bench/bench_<name>`) are no paths.
struct MapPath {
    QString text;
    bool bare = false;
};

const QRegularExpression& BareSourceName()
{
    static const QRegularExpression re(QStringLiteral(R"(^[\w.+-]+\.(h|cpp|md|sql|py|sh|cmake)$)"));
    return re;
}

QList<MapPath> PathsOfLine(const QString& line)
{
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    static const QRegularExpression notPath(QStringLiteral(R"(::|[()<>$|*=",;:]|^-|^build)"));
    QList<MapPath> paths;
    for (auto it = span.globalMatch(line); it.hasNext();) {
        const QString text = it.next().captured(1).trimmed();
        if (text.contains(notPath))
            continue;
        if (text.contains(u'/'))
            paths.append({text, false});
        else if (BareSourceName().match(text).hasMatch())
            paths.append({text, true});
    }
    return paths;
}

// The existing path of a folder-qualified map path, empty when none.
QString Resolved(const QString& text)
{
    for (const QString& root : {QString(), QStringLiteral("src/")}) {
        const QString path = SourcePath(root + text);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString FolderOf(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

// Checks the paths each line of a map document names and returns how many
// it checked. A bare source file name lies in one of the folders the same
// line names or in homeFolder (a folder README's own folder).
int CheckPathsOfDocument(const QString& document, const QString& homeFolder = QString())
{
    const QString text = QString::fromUtf8(ReadFileBytes(SourcePath(document)));
    EXPECT_FALSE(text.isEmpty()) << document.toStdString() << " could not be read";
    int nChecked = 0;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QList<MapPath> paths = PathsOfLine(lines[i]);
        QStringList folders;
        if (!homeFolder.isEmpty())
            folders.append(SourcePath(homeFolder));
        for (const MapPath& p : paths) {
            if (p.bare)
                continue;
            const QString path = Resolved(p.text);
            EXPECT_FALSE(path.isEmpty()) << document.toStdString() << " line " << i + 1 << ": " << p.text.toStdString();
            if (!path.isEmpty())
                folders.append(FolderOf(path));
            ++nChecked;
        }
        for (const MapPath& p : paths) {
            if (!p.bare)
                continue;
            const bool found = std::any_of(folders.begin(), folders.end(), [&](const QString& folder) {
                return QFileInfo::exists(folder + u'/' + p.text);
            });
            EXPECT_TRUE(found) << document.toStdString() << " line " << i + 1 << ": " << p.text.toStdString()
                               << " in none of " << folders.join(u' ').toStdString();
            ++nChecked;
        }
    }
    return nChecked;
}

// The source files (.h, .cpp) a folder holds itself, not its subfolders'.
QStringList SourceFilesOf(const QString& folder)
{
    return QDir(SourcePath(folder))
        .entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDir::Name);
}

// Every folder under src/ (src/ too) that holds source files, as "src/...".
QStringList SourceFolders()
{
    QStringList folders{QStringLiteral("src")};
    const QString root = SourcePath(QString());
    QDirIterator it(SourcePath(QStringLiteral("src")), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders.append(QDir(root).relativeFilePath(it.next()));
    folders.removeIf([](const QString& folder) { return SourceFilesOf(folder).isEmpty(); });
    folders.sort();
    return folders;
}

} // namespace

TEST(ArchitectureMap, EveryPathItNamesExists)
{
    // The map names some eighty paths (the folders' READMEs name the files);
    // a reading that finds few has lost its way.
    EXPECT_GT(CheckPathsOfDocument(QStringLiteral("docs/ARCHITECTURE.md")), 50);
}

// Each source folder's README.md lists every file the folder holds, and
// every path it names exists: a file added, moved or removed without its
// line fails here.
TEST(ArchitectureMap, EveryFolderReadmeListsItsFilesAndOnlyFilesThatExist)
{
    const QStringList folders = SourceFolders();
    ASSERT_GT(folders.size(), 20) << "the source folders were not found";
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    int nChecked = 0;
    for (const QString& folder : folders) {
        const QString readme = folder + QStringLiteral("/README.md");
        const QString text = QString::fromUtf8(ReadFileBytes(SourcePath(readme)));
        ASSERT_FALSE(text.isEmpty()) << readme.toStdString() << " is missing";
        QStringList spans;
        for (auto it = span.globalMatch(text); it.hasNext();)
            spans.append(it.next().captured(1).trimmed());
        const QString relative = folder.mid(4); // "app/tt" of "src/app/tt"
        for (const QString& file : SourceFilesOf(folder)) {
            const bool listed =
                spans.contains(file) || spans.contains(relative + u'/' + file) || spans.contains(folder + u'/' + file);
            EXPECT_TRUE(listed) << readme.toStdString() << " does not list " << file.toStdString();
        }
        nChecked += CheckPathsOfDocument(readme, folder);
    }
    // The READMEs name over a thousand paths together.
    EXPECT_GT(nChecked, 1000);
}
