/*
 * Checks the column map by putting it and a std::map through the same random steps. Each step
 * picks one kind of change, makes it in both, then compares their whole content in order and looks
 * the column up in both, so a difference shows at the step that caused it.
 */
#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <random>
#include <vector>

#include "platform/workbook/ColumnMap.h"

using namespace wb;

// Random additions, replacements and removals at the ends and in between:
// the values, their order and every look-up match a plain map's, and a
// value survives the moves its neighbours cause.
TEST(ColumnMapTest, HoldsWhatAPlainMapHoldsThroughAdditionsAndRemovals)
{
    // The fixed seed repeats the same steps on every run with the same library.
    std::mt19937 random(16);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    ColumnMap<QString> row;
    std::map<int, QString> plain;
    for (int step = 0; step < 3000; ++step) {
        const int column = pick(1, 40);
        const QString text = QString::number(step);
        switch (pick(0, 4)) {
        case 0: {
            const auto [it, added] = row.try_emplace(column);
            EXPECT_EQ(added, plain.try_emplace(column).second);
            it->second += text;
            plain[column] += text;
            break;
        }
        case 1:
            row.insert_or_assign(column, text);
            plain.insert_or_assign(column, text);
            break;
        case 2:
            // rbegin needs an entry to read. The new column lies one to three past the last, so
            // columns beyond 40 occur too.
            if (!row.empty() && pick(0, 1)) {
                const int last = row.rbegin()->first + pick(1, 3);
                row.insert_or_assign(last, text);
                plain.insert_or_assign(last, text);
            }
            break;
        case 3:
            row.erase(column);
            plain.erase(column);
            break;
        default:
            // emplace_at is given the place found by lower_bound, and only for a column not yet
            // held.
            if (const auto at = row.lower_bound(column); at == row.end() || at->first != column) {
                row.emplace_at(at, column, text);
                plain.emplace(column, text);
            }
        }
        using Entries = std::vector<std::pair<int, QString>>;
        ASSERT_EQ(Entries(row.begin(), row.end()), Entries(plain.begin(), plain.end())) << "step " << step;
        const auto found = row.find(column);
        ASSERT_EQ(found != row.end(), plain.count(column) == 1);
        const auto below = row.lower_bound(column);
        const auto plainBelow = plain.lower_bound(column);
        ASSERT_EQ(below == row.end(), plainBelow == plain.end());
        if (below != row.end()) {
            EXPECT_EQ(below->first, plainBelow->first);
        }
        // About one step in a hundred empties both, so that filling from nothing is tried
        // repeatedly.
        if (pick(0, 99) == 0) {
            row = {};
            plain.clear();
        }
    }
}
