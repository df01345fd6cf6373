/*
 * Checks LineMap against a std::map edited the slow way, so that a fault in shifting or look-up
 * shows as a difference between the two. One test drives both containers through the same seeded
 * run of random edits and compares them after each step; the other works small shifts by hand and
 * then very large ones. ShiftPlain is the reference for LineMap::Shift, and the two Entries
 * overloads turn either container into a vector of pairs that can be compared.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "platform/workbook/LineMap.h"

using namespace wb;

namespace {

// What a plain map holds after the same edits, lines moved one by one.
void ShiftPlain(std::map<int, int>& plain, int first, int count, int last)
{
    std::map<int, int> moved;
    for (const auto& [line, value] : plain) {
        int to = line;
        if (line >= first)
            to = count > 0 ? line + count : (line < first - count ? 0 : line + count);
        if (to != 0 && to <= last)
            moved[to] = value;
    }
    plain = std::move(moved);
}

std::vector<std::pair<int, int>> Entries(const LineMap<int>& lines, int from = 0)
{
    std::vector<std::pair<int, int>> out;
    for (auto it = lines.lower_bound(from); it != lines.end(); ++it)
        out.emplace_back(it->first, it->second);
    return out;
}

std::vector<std::pair<int, int>> Entries(const std::map<int, int>& plain, int from = 0)
{
    return {plain.lower_bound(from), plain.end()};
}

} // namespace

// Random edits at places above, at and below the previous one: the lines,
// their order and every look-up match a plain map's.
TEST(LineMapTest, HoldsWhatAPlainMapHoldsThroughInsertsDeletesAndEdits)
{
    constexpr int kLast = 400;
    std::mt19937 random(149);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    LineMap<int> lines;
    std::map<int, int> plain;
    for (int step = 0; step < 4000; ++step) {
        const int line = pick(1, kLast);
        switch (pick(0, 5)) {
        case 0:
        case 1: {
            // About one shift in three is a deletion.
            const int count = pick(1, 30) * (pick(0, 2) == 0 ? -1 : 1);
            lines.Shift(line, count, kLast);
            ShiftPlain(plain, line, count, kLast);
            break;
        }
        case 2:
            lines[line] = step;
            plain[line] = step;
            break;
        case 3: EXPECT_EQ(lines.try_emplace(line, step).second, plain.try_emplace(line, step).second); break;
        case 4: EXPECT_EQ(lines.erase(line), plain.erase(line)); break;
        default: {
            auto it = lines.lower_bound(line);
            auto stop = lines.upper_bound(line + 20);
            lines.erase(it, stop);
            plain.erase(plain.lower_bound(line), plain.upper_bound(line + 20));
        }
        }
        const auto found = lines.find(line);
        ASSERT_EQ(found != lines.end(), plain.count(line) == 1) << "step " << step;
        if (found != lines.end()) {
            EXPECT_EQ(found->second, plain[line]);
        }
        // Starting at the edited line tests lower_bound as well as the entries; the whole map is
        // compared once, after the loop.
        ASSERT_EQ(Entries(lines, line), Entries(plain, line)) << "step " << step;
        ASSERT_EQ(lines.empty(), plain.empty());
    }
    EXPECT_EQ(Entries(lines), Entries(plain));
}

TEST(LineMapTest, LinesPushedPastTheLastAreDroppedAndFarShiftsKeepTheirIndexes)
{
    LineMap<int> lines;
    for (int line : {1, 5, 9, 10})
        lines.Last(line) = line;
    lines.Shift(6, 2, 11); // 9 -> 11 stays, 10 -> 12 goes
    EXPECT_EQ(Entries(lines), (std::vector<std::pair<int, int>>{{1, 1}, {5, 5}, {11, 9}}));
    lines.Last(11) += 100;
    lines.Last(20) = 20;
    EXPECT_EQ(Entries(lines, 6), (std::vector<std::pair<int, int>>{{11, 109}, {20, 20}}));

    // Offsets far past any sheet's lines are folded back into the indexes.
    constexpr int kFar = 1 << 27;
    for (int k = 0; k < 4; ++k)
        lines.Shift(2, kFar, 1 << 30);
    EXPECT_EQ(Entries(lines),
              (std::vector<std::pair<int, int>>{{1, 1}, {5 + 4 * kFar, 5}, {11 + 4 * kFar, 109}, {20 + 4 * kFar, 20}}));
    lines.Shift(3, -4 * kFar, 1 << 30);
    EXPECT_EQ(Entries(lines), (std::vector<std::pair<int, int>>{{1, 1}, {5, 5}, {11, 109}, {20, 20}}));
}
