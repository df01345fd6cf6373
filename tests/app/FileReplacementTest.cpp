#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/FileReplacement.h"

namespace {

class FileReplacementTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString P(const QString& name) const { return dir.path() + "/" + name; }
    QStringList Files(const QString& folder) const { return QDir(P(folder)).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(FileReplacementTest, OlderFilesComeBackWhenTheNewOneIsNotMade)
{
    ASSERT_TRUE(QDir().mkpath(P("DWG")));
    ASSERT_TRUE(WriteFileBytes(P("DWG/A.DWG"), "old"));
    ASSERT_TRUE(WriteFileBytes(P("DWG/A-01.DWG"), "old 01"));
    ASSERT_TRUE(WriteFileBytes(P("DWG/A.DWG.bak"), "the user's own"));
    {
        Commun::FileReplacement replacement;
        ASSERT_TRUE(replacement.MakeFolder(P("DWG")));
        replacement.SetNewFile(P("DWG/A.DWG"));
        replacement.SetAside({P("DWG/A.DWG"), P("DWG/A-01.DWG")});
        // While the new file is written the old ones are out of its way.
        EXPECT_FALSE(QFile::exists(P("DWG/A.DWG")));
        EXPECT_FALSE(QFile::exists(P("DWG/A-01.DWG")));
        EXPECT_FALSE(replacement.Settle());
    }
    EXPECT_EQ(ReadFileBytes(P("DWG/A.DWG")), "old");
    EXPECT_EQ(ReadFileBytes(P("DWG/A-01.DWG")), "old 01");
    EXPECT_EQ(ReadFileBytes(P("DWG/A.DWG.bak")), "the user's own");
    EXPECT_EQ(Files("DWG"), (QStringList{"A-01.DWG", "A.DWG", "A.DWG.bak"}));
}

TEST_F(FileReplacementTest, TheNewFileDropsTheKeptCopies)
{
    ASSERT_TRUE(QDir().mkpath(P("DXF")));
    ASSERT_TRUE(WriteFileBytes(P("DXF/A.DXF"), "old"));
    ASSERT_TRUE(WriteFileBytes(P("DXF/A-01.DXF"), "old 01"));
    {
        Commun::FileReplacement replacement;
        replacement.SetNewFile(P("DXF/A.DXF"));
        replacement.SetAside({P("DXF/A.DXF"), P("DXF/A-01.DXF")});
        ASSERT_TRUE(WriteFileBytes(P("DXF/A.DXF"), "new"));
        // Left to the end of the scope.
    }
    EXPECT_EQ(Files("DXF"), QStringList{"A.DXF"});
    EXPECT_EQ(ReadFileBytes(P("DXF/A.DXF")), "new");
}

TEST_F(FileReplacementTest, FoldersMadeForAFileThatIsNotMadeGoAgain)
{
    ASSERT_TRUE(QDir().mkpath(P("П")));
    {
        Commun::FileReplacement replacement;
        ASSERT_TRUE(replacement.MakeFolder(P("П/ТЕХФАЙЛЫ/DWG")));
        replacement.SetNewFile(P("П/ТЕХФАЙЛЫ/DWG/A.DWG"));
    }
    EXPECT_EQ(QDir(P("П")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});

    // A folder that holds something by then stays, and so does one made
    // for a file that is made.
    {
        Commun::FileReplacement replacement;
        ASSERT_TRUE(replacement.MakeFolder(P("П/ТЕХФАЙЛЫ/DWG")));
        replacement.SetNewFile(P("П/ТЕХФАЙЛЫ/DWG/A.DWG"));
        ASSERT_TRUE(WriteFileBytes(P("П/ТЕХФАЙЛЫ/other.txt"), "x"));
    }
    EXPECT_EQ(QDir(P("П/ТЕХФАЙЛЫ")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"other.txt"});
    {
        Commun::FileReplacement replacement;
        ASSERT_TRUE(replacement.MakeFolder(P("П/STEP")));
        replacement.SetNewFile(P("П/STEP/A.STEP"));
        ASSERT_TRUE(WriteFileBytes(P("П/STEP/A.STEP"), "new"));
    }
    EXPECT_TRUE(QFile::exists(P("П/STEP/A.STEP")));

    // A file where the folder should be: no folder.
    ASSERT_TRUE(WriteFileBytes(P("П/JPG"), "a file in the way"));
    Commun::FileReplacement replacement;
    EXPECT_FALSE(replacement.MakeFolder(P("П/JPG/sub")));
}

// A file whose name leaves no room for ".bak" is still set aside, and comes
// back when the new one is not made: a copy named past the folder's limit
// left the old file in the way, so that a failed export kept it as if new.
TEST_F(FileReplacementTest, AFileOfALongNameIsSetAsideToo)
{
    const QString name = QString(124, QChar(0x0416)) + QStringLiteral(".STEP"); // 253 bytes
    ASSERT_TRUE(WriteFileBytes(P(name), "old"));
    ASSERT_TRUE(WriteFileBytes(P(name.chopped(2) + ".bak"), "the user's own"));
    {
        Commun::FileReplacement replacement;
        replacement.SetNewFile(P(name));
        replacement.SetAside({P(name)});
        EXPECT_FALSE(QFile::exists(P(name)));
        EXPECT_EQ(Files("").size(), 2);
        EXPECT_FALSE(replacement.Settle());
    }
    EXPECT_EQ(ReadFileBytes(P(name)), "old");
    EXPECT_EQ(ReadFileBytes(P(name.chopped(2) + ".bak")), "the user's own");
    EXPECT_EQ(Files("").size(), 2);
}
