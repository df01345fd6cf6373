#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

#include "app/BlockMaker.h"

namespace {

struct Small {
    QString name;
    int number = 0;
};

struct Large : std::enable_shared_from_this<Large> {
    alignas(16) std::array<char, 1500> bytes{};
    QStringList texts{QString()};
    int number = 0;
};

} // namespace

// Objects of several sizes from one maker, past its small blocks into its
// large ones, are objects of their own: each starts as made, is aligned,
// keeps its values, outlives the maker and the objects beside it, and goes
// once its last holder, a weak one included, lets it go.
TEST(BlockMaker, ObjectsAreTheirOwnAndOutliveTheirMaker)
{
    constexpr int kObjects = 4000;
    QList<std::shared_ptr<Small>> smalls;
    QList<std::shared_ptr<Large>> larges;
    std::weak_ptr<Large> watched;
    {
        BlockMaker maker;
        for (int k = 0; k < kObjects; ++k) {
            const auto small = maker.MakeShared<Small>(Small{QString::number(k), k});
            const auto large = maker.MakeShared<Large>();
            ASSERT_TRUE(small && large);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large->bytes.data()) % 16, 0u) << k;
            EXPECT_EQ(large->texts, QStringList{QString()}) << k;
            EXPECT_EQ(large->shared_from_this(), large) << k;
            large->bytes.fill(char(k));
            large->texts = {QString::number(k)};
            large->number = k;
            smalls.append(small);
            larges.append(large);
        }
        watched = larges[kObjects - 1];
    }
    for (int k = kObjects - 2; k >= 0; k -= 2) {
        smalls.removeAt(k);
        larges.removeAt(k);
    }
    ASSERT_EQ(larges.size(), kObjects / 2);
    for (qsizetype i = 0; i < larges.size(); ++i) {
        const int k = static_cast<int>(2 * i + 1);
        EXPECT_EQ(smalls[i]->name, QString::number(k)) << k;
        EXPECT_EQ(smalls[i]->number, k) << k;
        EXPECT_EQ(larges[i]->texts, QStringList{QString::number(k)}) << k;
        EXPECT_EQ(larges[i]->bytes.front(), char(k)) << k;
        EXPECT_EQ(larges[i]->bytes.back(), char(k)) << k;
        EXPECT_EQ(larges[i]->number, k) << k;
    }
    smalls.clear();
    larges.removeLast();
    EXPECT_TRUE(watched.expired());
    larges.clear();
}
