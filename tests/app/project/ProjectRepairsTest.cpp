/*
 * Checks the repair helpers of ProjTree, which fall into two groups. ToolboxCopyPath and MakePath
 * create folders, so their tests work in a temporary directory and look at the disk as well as at
 * the returned path. CorrectionNodes, ToolboxCopyNodes and TickedText only choose from rows built
 * in memory, and there the order and the exact fields of the result are compared.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "app/project/ProjectRepairs.h"
#include "app/project/ProjectTreeRules.h"

TEST(ProjectRepairs, ToolboxPartsGoBelowTheChosenFolderByTheirPathBelowBrowser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString t = dir.filePath(QStringLiteral("t"));
    // The part below "browser" is kept, whatever the case of that name. A path with two such
    // folders, with none, or with ".." climbing out of it gets no place. A ".." that stays inside
    // is resolved first: "GOST/../bolts" becomes "bolts".
    const struct {
        const char* source;
        const char* target; // below t; "" for none
    } cases[] = {
        {"/x/SOLIDWORKS Data/browser/GOST/bolts/Болт.SLDPRT", "/GOST/bolts/Болт.SLDPRT"},
        {"/x/SOLIDWORKS Data/BROWSER/ISO/Гайка.SLDPRT", "/ISO/Гайка.SLDPRT"},
        {"/x/browser/GOST/browser/Болт.SLDPRT", ""},
        {"/x/SOLIDWORKS Data/GOST/Болт.SLDPRT", ""},
        {"/x/browser/../../Болт.SLDPRT", ""},
        {"/x/browser/..", ""},
        {"/x/browser", ""},
        {"/x/browser/GOST/../bolts/Болт.SLDPRT", "/bolts/Болт.SLDPRT"},
    };
    for (const auto& c : cases) {
        const QString sTarget = QString::fromUtf8(c.target);
        // The empty case needs its own branch, because t + "" would be the folder t and not an
        // empty result.
        EXPECT_EQ(ProjTree::ToolboxCopyPath(t, QString::fromUtf8(c.source)),
                  sTarget.isEmpty() ? QString() : t + sTarget)
            << c.source;
    }
    // ToolboxCopyPath has made these folders itself while working out the paths; the parts were
    // not copied.
    EXPECT_TRUE(QDir(t + QStringLiteral("/GOST/bolts")).exists());
    EXPECT_TRUE(QDir(t + QStringLiteral("/ISO")).exists());
    // No folder is made for a part that gets no place.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Болт.SLDPRT"))).exists());
    QStringList made = QDir(t).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // This sort is case-sensitive, so the capitals of "GOST" and "ISO" come before "bolts", which
    // the last case made directly below t.
    made.sort();
    EXPECT_EQ(made, (QStringList{"GOST", "ISO", "bolts"}));
}

TEST(ProjectRepairs, MakePathMakesEveryLevelAndReportsTheOneItCannot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The sink is not passed to any call, yet it receives what MakePath reports, so it has to
    // exist before the first call.
    RecordingMessageSink sink;
    const QString deep = dir.filePath(QStringLiteral("a/б/c"));
    EXPECT_EQ(ProjTree::MakePath(deep), deep + u'/');
    EXPECT_TRUE(QDir(deep).exists());
    // A folder that already exists is a success, and a separator already at the end is not
    // doubled.
    EXPECT_EQ(ProjTree::MakePath(deep + u'/'), deep + u'/');
    EXPECT_TRUE(sink.messages.isEmpty());

    // A file where a folder should go.
    QFile blocker(dir.filePath(QStringLiteral("a/файл")));
    // Opening for writing creates the empty file that blocks the level "a/файл".
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(ProjTree::MakePath(dir.filePath(QStringLiteral("a/файл/d"))), QString());
    // Counted before the next call, which fails on the same file and could add a message of its
    // own.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("MakePath:\r\n\r\n"))) << sink.LastPrompt().toStdString();
    EXPECT_EQ(
        ProjTree::ToolboxCopyPath(dir.filePath(QStringLiteral("a/файл")), QStringLiteral("/x/browser/d/Б.SLDPRT")),
        QString());
}

TEST(ProjectRepairs, CorrectionTakesRedNodesAndToolboxCopyTheOthersOfToolbox)
{
    const auto node = [](const char* key, const char* parent, const char* text, const char* image, qint32 color) {
        TreeRow row{QString::fromUtf8(key), QString::fromUtf8(parent), QString::fromUtf8(text),
                    QString::fromUtf8(image)};
        // Set separately because the initializer above fills only the first four fields of the
        // row.
        row.color = color;
        return row;
    };
    // A key may carry a number and an underscore before the path, which lets one file stand in the
    // tree several times: B.SLDPRT is here under two parents.
    const QList<TreeRow> nodes{
        node("/p/Top.SLDASM", "", "Top.SLDASM", "sldasm", RowColor::Red),
        node("/p/U.SLDASM", "/p/Top.SLDASM", "U.SLDASM", "sldasm", RowColor::Black),
        node("/tb/browser/B.SLDPRT", "/p/U.SLDASM", "B.SLDPRT", "sldprttoolbox", RowColor::Blue),
        node("/a/Missing.SLDPRT", "/p/U.SLDASM", "Missing.SLDPRT", "sldprtother", RowColor::Red),
        node("5_/tb/browser/B.SLDPRT", "/p/Top.SLDASM", "B.SLDPRT", "sldprttoolboxadap", RowColor::Blue),
        node("6_/tb/browser/C.SLDPRT", "3_/p/U.SLDASM", "C.SLDPRT", "sldprttoolbox", RowColor::Red),
    };
    using ProjTree::RepairNode;
    // The red top assembly, which has no parent, is left out. The key keeps its "6_", while the
    // parent and the file come out as bare paths: "3_/p/U.SLDASM" gives "/p/U.SLDASM".
    EXPECT_EQ(ProjTree::CorrectionNodes(nodes),
              (QList<RepairNode>{{"/a/Missing.SLDPRT", "Missing.SLDPRT", "/p/U.SLDASM", "/a/Missing.SLDPRT"},
                                 {"6_/tb/browser/C.SLDPRT", "C.SLDPRT", "/p/U.SLDASM", "/tb/browser/C.SLDPRT"}}));
    // Both places of B.SLDPRT are returned, not one per file. C.SLDPRT has a toolbox icon too, but
    // it is red and so belongs to the correction above.
    EXPECT_EQ(ProjTree::ToolboxCopyNodes(nodes),
              (QList<RepairNode>{{"/tb/browser/B.SLDPRT", "B.SLDPRT", "/p/U.SLDASM", "/tb/browser/B.SLDPRT"},
                                 {"5_/tb/browser/B.SLDPRT", "B.SLDPRT", "/p/Top.SLDASM", "/tb/browser/B.SLDPRT"}}));
}

TEST(ProjectRepairs, TickedItemsGiveTheirNamesOrPathsOneALine)
{
    const QList<ListRow> rows{{"/p/A.SLDPRT", "A.SLDPRT", "sldprt", true},
                              {"/p/B.SLDPRT", "B.SLDPRT", "sldprt", false},
                              {"/q/C.SLDASM", "C.SLDASM", "sldasm", true}};
    // The flag chooses between names (false) and full paths (true). The line break stands between
    // items only, with none after the last.
    EXPECT_EQ(ProjTree::TickedText(rows, false), "A.SLDPRT\r\nC.SLDASM");
    EXPECT_EQ(ProjTree::TickedText(rows, true), "/p/A.SLDPRT\r\n/q/C.SLDASM");
    EXPECT_EQ(ProjTree::TickedText({rows.at(1)}, true), "");
}
