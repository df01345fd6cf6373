/*
 * Checks the path helpers on plain strings, mostly through tables of input and expected result.
 * The paths use forward slashes and need not exist on disk. Input that gives no usable answer
 * yields an empty string in PathJoin and ProjectFolderFromPath, while ParentFolder hands a path
 * without a parent back as it came.
 */
#include <gtest/gtest.h>

#include "app/PathHelpers.h"

TEST(PathHelpers, PathJoin)
{
    // Slashes at the joint shrink to one. A side with nothing left after that empties the whole
    // result: "///" and "a.txt" give "", not "/a.txt".
    const struct {
        const char* folder;
        const char* name;
        const char* result;
    } cases[] = {
        {"/work/", "/a.txt", "/work/a.txt"},
        {"/work//", "a.txt", "/work/a.txt"},
        {"/work", "sub/a.txt", "/work/sub/a.txt"},
        {"///", "a.txt", ""},
        {"/work", "//", ""},
        {"", "a.txt", ""},
        {"/work", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Commun::PathJoin(c.folder, c.name), QString::fromUtf8(c.result)) << c.folder << " + " << c.name;
}

TEST(PathHelpers, ParentFolder)
{
    // Outer spaces and a closing slash are dropped before the last part is cut, and spaces at the
    // end of the result go too: "/A /B" gives "/A".
    const struct {
        const char* path;
        const char* result;
    } cases[] = {
        {"/A/B/", "/A"}, {"/A/B/c.txt", "/A/B"}, {" /A/B ", "/A"}, {"/A /B", "/A"},
        {"/", "/"},      {"B/", "B/"},           {"B", "B"},       {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Commun::ParentFolder(c.path), QString::fromUtf8(c.result)) << c.path;
}

TEST(PathHelpers, FileNames)
{
    EXPECT_EQ(Commun::FileNameOfPath("a.txt"), "a.txt");
    EXPECT_EQ(Commun::FileNameOfPath("/A/b.sldprt"), "b.sldprt");
    EXPECT_EQ(Commun::FileNameOfPath("/A/"), "");
    EXPECT_EQ(Commun::FileNameOfPath(""), "");
    // Only the last dot of the file name starts the extension; dots in folder names do not count.
    EXPECT_EQ(Commun::FileBaseName("/A/b.part.sldprt"), "b.part");
    EXPECT_EQ(Commun::FileBaseName("/A.d/README"), "README");
    EXPECT_EQ(Commun::FileBaseName(""), "");
}

TEST(PathHelpers, ProjectFolderFromPath)
{
    // Starts non-empty so that a failed call can be seen to clear it.
    QString project = "old";
    // The marker folder is matched in either letter case but returned in capitals.
    EXPECT_EQ(Commun::ProjectFolderFromPath("/srv/Разработка/Насос/Сборка/a.SLDASM", project), "/srv/РАЗРАБОТКА/Насос");
    EXPECT_EQ(project, "Насос");
    EXPECT_EQ(Commun::ProjectFolderFromPath("/srv/РАЗРАБОТКА/Насос", project), "/srv/РАЗРАБОТКА/Насос");
    EXPECT_EQ(Commun::ProjectFolderFromPath("/srv/Проекты/Насос/a.SLDASM", project), "");
    EXPECT_EQ(project, "");
    EXPECT_EQ(Commun::ProjectFolderFromPath("/srv/РАЗРАБОТКА/", project), "");
    EXPECT_EQ(project, "");
    project = "old";
    // A second marker folder further down makes the path ambiguous, so nothing is returned.
    EXPECT_EQ(Commun::ProjectFolderFromPath("/srv/РАЗРАБОТКА/Насос/разработка/a.SLDASM", project), "");
    EXPECT_EQ(project, "");
}

TEST(PathHelpers, FileNameCleanKeepsANameInsideItsFolder)
{
    EXPECT_EQ(Commun::FileNameClean("АБВГ.123456.001(2) Корпус.SLDDRW"), "АБВГ.123456.001(2) Корпус.SLDDRW");
    // Each separator, reserved character or tab becomes one underscore; dots stay.
    EXPECT_EQ(Commun::FileNameClean("../a\\b:c*d?e\"f<g>h|i\tj"), ".._a_b_c_d_e_f_g_h_i_j");
}

TEST(PathHelpers, PathIsInFolderComparesWholeFolderNames)
{
    const struct {
        const char* path;
        const char* folder;
        bool in;
    } cases[] = {
        {"/x/LIB/a.SLDPRT", "/x/LIB", true},
        {"/x/lib/sub/a.SLDPRT", "/X/LIB/", true},
        {"/x/LIB", "/x/LIB", true},
        {"/x/LIBRARY/a.SLDPRT", "/x/LIB", false},
        {"/y/x/LIB/a.SLDPRT", "/x/LIB", false},
        {"/x/a.SLDPRT", "/", true},
        {"a.SLDPRT", "/", false},
        {"/x/a.SLDPRT", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Commun::PathIsInFolder(QString::fromUtf8(c.path), QString::fromUtf8(c.folder)), c.in)
            << c.path << " in " << c.folder;
}

TEST(PathHelpers, APathInTheFolderShowsItAsDots)
{
    // Each pair is the folder, then the path; the call takes them the other way round.
    const std::pair<const char*, const char*> cases[] = {{"/p/Проекты/", "/p/Проекты/А/"},
                                                         {"/p/ПРОЕКТЫ", "/p/проекты/А/"},
                                                         {"/p/Про", "/p/Проекты/А/"},
                                                         {"", "/p/Проекты/А/"}};
    const char* shown[] = {".../А/", ".../А/", "/p/Проекты/А/", "/p/Проекты/А/"};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Commun::PathShortenedInFolder(QString::fromUtf8(cases[i].second), QString::fromUtf8(cases[i].first)),
                  QString::fromUtf8(shown[i]))
            << cases[i].first;
}
