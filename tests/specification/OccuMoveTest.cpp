/*
 * Checks the moving of a block of equally named records past the neighbouring block of its
 * section. MoveRecords builds the array and numbers the tags, so the final order shows which
 * record went where. MoveBlock takes the index of a record in the block, reorders the array in
 * place and returns the index to select, or 0 when nothing moved.
 */
#include <gtest/gtest.h>

#include "OccuTestHelpers.h"
#include "specification/OccuMove.h"

namespace {

// Records tagged by their lines' first words, each in its section.
OccuArray MoveRecords(const std::vector<std::pair<QString, QString>>& sectAndLine)
{
    std::vector<std::pair<QString, QString>> lines;
    // The number goes into the tag, not the line, so names stay equal while tags differ: the
    // fourth record, "Б", is tagged "Б4".
    for (qsizetype k = 0; k < qsizetype(sectAndLine.size()); ++k)
        lines.emplace_back(sectAndLine[k].second, sectAndLine[k].second + QString::number(k + 1));
    OccuArray arr = OccusOf(lines);
    // Index 0 is the top record, so entry k belongs to record k + 1.
    for (qsizetype k = 0; k < qsizetype(sectAndLine.size()); ++k)
        arr[k + 1]->set_Sect(sectAndLine[k].first);
    return arr;
}

} // namespace

TEST(OccuMove, BlocksExchangeWithTheirNeighbourWithinTheSection)
{
    struct Case {
        const char* why;
        std::vector<std::pair<QString, QString>> records;
        qsizetype i;
        bool bDown;
        qsizetype nSelected;
        QStringList order;
    };
    const QString d = QStringLiteral("3");
    // The returned index is the moved block's leading end: its first record going up, its last
    // going down. Б at 4 to 5 moved over А at 1 to 3 lands at 1 to 2 and gives 1; А moved down
    // under Б lands at 3 to 5 and gives 5.
    const Case cases[] = {
        {"two up over three",
         {{d, "А"}, {d, "А"}, {d, "А"}, {d, "Б"}, {d, "Б"}},
         5,
         false,
         1,
         {"Б4", "Б5", "А1", "А2", "А3"}},
        {"three down under two, chosen by a middle record",
         {{d, "А"}, {d, "А"}, {d, "А"}, {d, "Б"}, {d, "Б"}},
         2,
         true,
         5,
         {"Б4", "Б5", "А1", "А2", "А3"}},
        {"one down under four",
         {{d, "Х"}, {d, "У"}, {d, "У"}, {d, "У"}, {d, "У"}},
         1,
         true,
         5,
         {"У2", "У3", "У4", "У5", "Х1"}},
        {"four up over one",
         {{d, "Х"}, {d, "У"}, {d, "У"}, {d, "У"}, {d, "У"}},
         3,
         false,
         1,
         {"У2", "У3", "У4", "У5", "Х1"}},
        {"the name in another section stays there",
         {{"2", "Б"}, {d, "А"}, {d, "Б"}, {"5", "А"}},
         3,
         false,
         2,
         {"Б1", "Б3", "А2", "А4"}},
        {"down to the section's end only",
         {{"2", "Р"}, {d, "А"}, {d, "Б"}, {"5", "Б"}},
         2,
         true,
         3,
         {"Р1", "Б3", "А2", "Б4"}},
        {"the section's first block up", {{"2", "Р"}, {d, "А"}, {d, "Б"}}, 2, false, 0, {"Р1", "А2", "Б3"}},
        {"the section's last block down", {{d, "А"}, {d, "Б"}, {"5", "В"}}, 2, true, 0, {"А1", "Б2", "В3"}},
        {"no such record", {{d, "А"}, {d, "Б"}}, 3, false, 0, {"А1", "Б2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        OccuArray arr = MoveRecords(c.records);
        EXPECT_EQ(OccuMove::MoveBlock(arr, c.i, c.bDown), c.nSelected);
        EXPECT_EQ(Tags(arr), c.order);
    }
}

TEST(OccuMove, TheNameOfARecordIsItsParsedLine)
{
    // Marks, prefix, note and qualifier aside, the three make one block.
    OccuArray arr = OccusOf(
        {QStringLiteral("Ось"), QStringLiteral("ДЕ Вал [Прим]"), QStringLiteral("—Вал: 2"), QStringLiteral("Вал")});
    for (qsizetype k = 1; k < arr.size(); ++k)
        arr[k]->set_Sect(QStringLiteral("3"));
    // Record 3 is the middle of the block 2 to 4, which passes "Ось" and then starts at 1.
    EXPECT_EQ(OccuMove::MoveBlock(arr, 3, false), 1);
    EXPECT_EQ(Tags(arr), (QStringList{"ДЕ Вал [Прим]", "—Вал: 2", "Вал", "Ось"}));
}
