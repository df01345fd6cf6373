#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/FileBytes.h"
#include "app/FileReplacement.h"

namespace {

class FileReplacementTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString P(const QString& name) const { return dir.path() + "/" + name; }
    QStringList Files(const QString& folder) const { return QDir(P(folder)).entryList(QDir::Files | QDir::Hidden); }
    // Each file with its name as its content.
    void WriteFiles(const QString& folder, const QStringList& names) const
    {
        for (const QString& name : names)
            ASSERT_TRUE(WriteFileBytes(P(folder + "/" + name), name.toUtf8()));
    }
    QTemporaryDir dir;
};

// Earlier exports set older files aside under these names, and a process
// killed meanwhile left them.
const QStringList kOlderAndSetAside = {"A-01.DXF",      "A.DXF.bak",    "A.DXF.bak3",
                                       "A-01.DXF.bak1", "A-02.dxf.bak", "A [Развертка].DXF"};
// Files of another name, or not named as a copy is.
const QStringList kOthers = {"B.DXF", "B.DXF.bak", "A.DXF.bak.txt", "A.DXF.old", "A.STEP"};

} // namespace

// The older files stay at their names while the new one is written, and
// where it is not made (the writer failed and left the old file as it was)
// they all stay, copies set aside earlier too.
TEST_F(FileReplacementTest, OlderFilesStayWhenTheNewOneIsNotMade)
{
    WriteFiles("DXF", QStringList{"A.DXF"} + kOlderAndSetAside + kOthers);
    const QStringList before = Files("DXF");
    {
        Commun::FileReplacement replacement;
        ASSERT_TRUE(replacement.MakeFolder(P("DXF")));
        replacement.SetNewFile(P("DXF/A.DXF"));
        replacement.SetOlder(P("DXF"), "A*DXF");
        EXPECT_EQ(Files("DXF"), before);
        // Written in place is no new file.
        ASSERT_TRUE(WriteFileBytes(P("DXF/A.DXF"), "A.DXF"));
        EXPECT_FALSE(replacement.Settle());
    }
    EXPECT_EQ(Files("DXF"), before);
    for (const QString& name : before)
        EXPECT_EQ(ReadFileBytes(P("DXF/" + name)), name.toUtf8());
}

// Once the new file has taken the old one's place, the older files of its
// name and kind go, with every copy set aside by an earlier export, also
// of a file no longer there; other files stay.
TEST_F(FileReplacementTest, TheNewFileTakesThePlaceThenTheOlderFilesAndCopiesGo)
{
    for (const bool bOldThere : {true, false}) {
        SCOPED_TRACE(bOldThere ? "replacing" : "new");
        QDir(P("DXF")).removeRecursively();
        WriteFiles("DXF", (bOldThere ? QStringList{"A.DXF"} : QStringList{}) + kOlderAndSetAside + kOthers);
        {
            Commun::FileReplacement replacement;
            replacement.SetNewFile(P("DXF/A.DXF"));
            replacement.SetOlder(P("DXF"), "A*DXF");
            ASSERT_TRUE(FileBytes::WriteAtomically(P("DXF/A.DXF"), "new", nullptr));
            // Left to the end of the scope.
        }
        QStringList expected = QStringList{"A.DXF"} + kOthers;
        expected.sort();
        EXPECT_EQ(Files("DXF"), expected);
        EXPECT_EQ(ReadFileBytes(P("DXF/A.DXF")), "new");
    }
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

// A copy of a file whose name left no room for ".bak" was named cut short:
// it is known by that name and goes once the new file is made, while a
// failed export keeps it.
TEST_F(FileReplacementTest, ACopyOfALongNameCutShortGoesToo)
{
    const QString name = QString(124, QChar(0x0416)) + QStringLiteral(".STEP"); // 253 bytes
    const QString copy = name.chopped(2) + ".bak";
    ASSERT_EQ(FileBytes::SiblingName(P(name), ".bak"), P(copy));
    for (const bool bMade : {false, true}) {
        SCOPED_TRACE(bMade ? "made" : "not made");
        ASSERT_TRUE(WriteFileBytes(P(name), "old"));
        ASSERT_TRUE(WriteFileBytes(P(copy), "set aside"));
        {
            Commun::FileReplacement replacement;
            replacement.SetNewFile(P(name));
            replacement.SetOlder(dir.path(), "Ж*STEP");
            if (bMade) {
                ASSERT_TRUE(FileBytes::WriteAtomically(P(name), "new", nullptr));
            }
        }
        EXPECT_EQ(ReadFileBytes(P(name)), bMade ? "new" : "old");
        EXPECT_EQ(Files(""), bMade ? QStringList{name} : (QStringList{copy, name}));
    }
}
