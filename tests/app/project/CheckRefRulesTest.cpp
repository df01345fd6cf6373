/*
 * Checks the CheckRef rules on literal paths and names: finding a path's target folder, cutting
 * and classifying paths, and marking folders by a typed rule. Tables of cases drive most of the
 * checks, and each failure prints its own input. Cyrillic samples show that case is ignored beyond
 * Latin letters too.
 */
#include <gtest/gtest.h>

#include "app/project/CheckRefRules.h"

namespace {

QString U8(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(CheckRefRules, TargetFolderIsAWholeFolderOfThePathAnyCase)
{
    // The result is an index into this list, or -1 for no folder. "/pr/A" itself gives -1, since
    // only a path that goes on below the folder counts.
    const QStringList targets{U8("/pr/A"), U8("/pr/КР-12")};
    // "/pr/AB" is a sibling whose name begins with the target's.
    const struct {
        const char* path;
        qsizetype folder;
    } cases[] = {
        {"/pr/A/x.SLDPRT", 0},
        {"/pr/a/sub/x.SLDPRT", 0},
        {"/pr/AB/x.SLDPRT", -1},
        {"/pr/A", -1},
        {"/pr/кр-12/Ось.SLDPRT", 1},
        {"/other/A/x.SLDPRT", -1},
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckRef::TargetFolderOf(U8(c.path), targets), c.folder) << c.path;
}

TEST(CheckRefRules, PathsBelowTheProjectsFolder)
{
    EXPECT_EQ(CheckRef::ProjectsPrefix(U8("/pr")), U8("/pr/"));
    EXPECT_EQ(CheckRef::ProjectsPrefix(U8("/pr//")), U8("/pr/"));
    // An empty folder stays empty; a lone "/" would be a prefix of every absolute path.
    EXPECT_EQ(CheckRef::ProjectsPrefix(QString()), QString());
    EXPECT_EQ(CheckRef::RelativePath(U8("/PR/КР-12/Ось.SLDPRT"), U8("/pr/")), U8("КР-12/Ось.SLDPRT"));
    EXPECT_EQ(CheckRef::RelativePath(U8("/x/Ось.SLDPRT"), U8("/pr/")), U8("/x/Ось.SLDPRT"));
    EXPECT_EQ(CheckRef::FolderWithSeparator(U8("/pr/КР-12/Ось.SLDPRT")), U8("/pr/КР-12/"));
    EXPECT_EQ(CheckRef::FolderWithSeparator(U8("Ось.SLDPRT")), QString());
    // In "/a.b/c" the dot belongs to the folder, so the file has no extension and gets "nosw".
    const struct {
        const char* path;
        const char* key;
    } icons[] = {{"/a/b.sldprt", "SLDPRT"}, {"/a/b.SLDASM", "SLDASM"}, {"/a/b.SlDdRw", "SLDDRW"},
                 {"/a/b.DWG", "nosw"},      {"/a/b.SLDLFP", "nosw"},   {"/a.b/c", "nosw"}};
    for (const auto& c : icons)
        EXPECT_EQ(CheckRef::IconKey(U8(c.path)), U8(c.key)) << c.path;
}

TEST(CheckRefRules, MarkingRules)
{
    // Text other than the three signs unmarks the names that contain it and marks the rest,
    // whatever the mark was before: "кр" clears "КР-15" and sets "АРХИВ".
    const struct {
        const char* rule;
        bool marked;
        const char* name;
        bool result;
    } cases[] = {
        {"+", false, "КР-12", true},   {"+", true, "КР-12", true},   {"-", true, "КР-12", false},
        {"-", false, "КР-12", false},  {"±", true, "АРХИВ", false},  {"±", false, "АРХИВ", true},
        {"кр", false, "КР-12", false}, {"кр", true, "КР-15", false}, {"кр", false, "АРХИВ", true},
        {"—", false, "КР-12", true}, // the prompt's dash is no rule
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckRef::MarkByRule(U8(c.rule), c.marked, U8(c.name)), c.result) << c.rule << " " << c.name;
    EXPECT_EQ(CheckRef::DirsHeader(U8("/pr"), 3, 12), U8("/pr (3 из 12)"));
    EXPECT_EQ(CheckRef::DirsHeader(QString(), 0, 0), U8(" (0 из 0)"));
    const QStringList lines = CheckRef::MarkingPrompt().split(QStringLiteral("\r\n"));
    // Stops the test here if lines are lacking, because the checks below index up to lines[6].
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], U8("Установить все метки:\t'+'"));
    EXPECT_EQ(lines[4], U8("инвертировать выбор:\t'±'  (Alt+0177)"));
    EXPECT_EQ(lines[6], U8("отметить все папки, кроме содержащих текст:"));
}
