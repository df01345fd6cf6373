#include <gtest/gtest.h>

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

} // namespace

TEST(ArchitectureMap, EveryPathItNamesExists)
{
    const QString text = QString::fromUtf8(ReadFileBytes(SourcePath(QStringLiteral("docs/ARCHITECTURE.md"))));
    ASSERT_FALSE(text.isEmpty()) << "docs/ARCHITECTURE.md could not be read";
    int nChecked = 0;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QList<MapPath> paths = PathsOfLine(lines[i]);
        QStringList folders;
        for (const MapPath& p : paths) {
            if (p.bare)
                continue;
            const QString path = Resolved(p.text);
            EXPECT_FALSE(path.isEmpty()) << "line " << i + 1 << ": " << p.text.toStdString();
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
            EXPECT_TRUE(found) << "line " << i + 1 << ": " << p.text.toStdString() << " in none of "
                               << folders.join(u' ').toStdString();
            ++nChecked;
        }
    }
    // The map names a few hundred paths; a reading that finds few has lost its way.
    EXPECT_GT(nChecked, 200);
}
