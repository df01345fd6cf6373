/*
 * Runs the folder search on a real temporary folder and compares the names found, their order and
 * the number of entries looked at. The fixture's tests share one set of entries, eight of them
 * with decodable names, so an entry added in SetUp changes both the expected lists and the counts.
 * The last test needs no fixture and asks only which paths belong to the system's own file
 * systems.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/DirSearch.h"

#include <fcntl.h>
#include <unistd.h>

// root/
//   Деталь.SLDPRT  b.sldprt  .hidden  note.SLDPRT.txt  Sub.SLDPRT/  знак.ſ
//   toFolder -> Sub.SLDPRT   broken -> none   (symbolic links)
//   a name that is not UTF-8
class DirSearchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        for (const char* f : {"Деталь.SLDPRT", "b.sldprt", ".hidden", "note.SLDPRT.txt", "знак.ſ"})
            ASSERT_TRUE(WriteFileBytes(root + "/" + QString::fromUtf8(f), "x"));
        ASSERT_TRUE(QDir(root).mkdir("Sub.SLDPRT"));
        ASSERT_TRUE(QFile::link(root + "/Sub.SLDPRT", root + "/toFolder"));
        // A link to nothing is listed among the files, while the link to a folder counts as a
        // folder.
        ASSERT_TRUE(QFile::link(root + "/none", root + "/broken"));
        // The byte 0xFF never occurs in UTF-8, so no QString leads back to this name; the file is
        // therefore made with the system's open and its raw bytes are kept for unlink.
        undecodable = QFile::encodeName(root) + "/bad\xff.sldprt";
        const int fd = ::open(undecodable.constData(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // The folder's own removal cannot see the name that does not decode.
    void TearDown() override { ::unlink(undecodable.constData()); }
    // Deletes the folder when the fixture is destroyed, which is after TearDown, so the
    // undecodable file is already gone by then.
    QTemporaryDir dir;
    QString root;
    QByteArray undecodable;
};

TEST_F(DirSearchFolder, PatternsAndKindsPickTheirEntriesInNameOrder)
{
    using namespace DirSearch;
    struct Case {
        const char* pattern;
        Kinds kinds;
        QStringList names;
    };
    // Order ignores letter case: note stands before Sub, where a plain comparison would put the
    // capital S ahead of b. The undecodable name is in no list, though its ending fits *.sldprt.
    const QList<Case> cases{
        {"*",
         FilesAndFolders,
         {".hidden", "b.sldprt", "broken", "note.SLDPRT.txt", "Sub.SLDPRT", "toFolder", "Деталь.SLDPRT", "знак.ſ"}},
        {"*", Folders, {"Sub.SLDPRT", "toFolder"}},
        {"*", Files, {".hidden", "b.sldprt", "broken", "note.SLDPRT.txt", "Деталь.SLDPRT", "знак.ſ"}},
        {"*.sldprt", Files, {"b.sldprt", "Деталь.SLDPRT"}},
        {"*.sldprt", FilesAndFolders, {"b.sldprt", "Sub.SLDPRT", "Деталь.SLDPRT"}},
        {"NOTE*", Files, {"note.SLDPRT.txt"}},
        {"деталь.*", Files, {"Деталь.SLDPRT"}},
        {"?.SLDPRT", Files, {"b.sldprt"}},
        {"*.SLDPRT*", Files, {"b.sldprt", "note.SLDPRT.txt", "Деталь.SLDPRT"}},
        {"ДЕТАЛЬ.sldprt", Files, {"Деталь.SLDPRT"}},
        {"ДЕТАЛЬ.sldprt", Folders, {}},
        {"*.ipj", FilesAndFolders, {}},
        // The long s folds to "s" when letter case is ignored.
        {"*.S", Files, {"знак.ſ"}},
        {"ЗНАК.s", Files, {"знак.ſ"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(root, QString::fromUtf8(c.pattern), c.kinds), c.names) << c.pattern << ' ' << c.kinds;
    // A missing folder, or a file given as the folder, yields an empty list.
    EXPECT_TRUE(Find(root + "/none", "*", FilesAndFolders).isEmpty());
    EXPECT_TRUE(Find(root + "/b.sldprt", "*", FilesAndFolders).isEmpty());
}

TEST_F(DirSearchFolder, EntryBoundCountsEveryDecodableEntryLookedAt)
{
    // The bound is counted down for entries that do not match as well: nothing fits *.ipj, yet
    // eight entries take 100 to 92.
    qsizetype nLeft = 100;
    EXPECT_EQ(DirSearch::Find(root, "*.ipj", DirSearch::FilesAndFolders, &nLeft), QStringList());
    EXPECT_EQ(nLeft, 92);
    // Zero means nothing may be looked at, not that there is no bound.
    nLeft = 0;
    EXPECT_TRUE(DirSearch::Find(root, "*", DirSearch::FilesAndFolders, &nLeft).isEmpty());
    EXPECT_EQ(nLeft, 0);
    // The search stops after three of the eight entries. Only their number is checked, not which
    // ones they are.
    nLeft = 3;
    EXPECT_EQ(DirSearch::Find(root, "*", DirSearch::FilesAndFolders, &nLeft).size(), 3);
    EXPECT_EQ(nLeft, 0);
}

TEST(DirSearch, TheSystemsOwnFileSystemsAreKnownByTypeAndPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // /devices and /procedures begin with the letters of /dev and /proc but are ordinary paths, so
    // a bare comparison of the text's beginning would fail here.
    const struct Case {
        QString folder;
        bool pseudo;
    } cases[] = {
        {QStringLiteral("/proc"), true},
        {QStringLiteral("/proc/1"), true},
        {QStringLiteral("/sys"), true},
        {QStringLiteral("/sys/kernel"), true},
        {QStringLiteral("/dev"), true},
        {QStringLiteral("/dev/shm"), true},
        {QStringLiteral("/"), false},
        {QStringLiteral("/devices"), false},
        {QStringLiteral("/procedures"), false},
        {QStringLiteral("/usr"), false},
        {dir.path(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirSearch::OnPseudoFileSystem(c.folder), c.pseudo) << c.folder.toStdString();
}
