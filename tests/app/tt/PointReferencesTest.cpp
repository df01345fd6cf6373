#include <gtest/gtest.h>

#include <algorithm>

#include "QtPrinters.h"
#include "TestSupport.h"
#include "app/tt/PointReferences.h"

using namespace CommonMCAD;

namespace {

const QStringList kPointMarks{"п.", "пп."};

QList<int> NumbersFromTo(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.append(n);
    return numbers;
}

} // namespace

TEST(PointReferencesTest, NumbersTheTextRefersTo)
{
    const struct {
        QString text;
        QList<int> numbers;
    } cases[] = {
        {"пп. 1, 3...5, 7-9", {1, 3, 4, 5, 7, 8, 9}},
        {"п. 3", {3}},
        // A single range is no list: its first number alone.
        {"п. 3-5", {3}},
        {"п. 3...5", {3}},
        {"пп. 5, 2-4", {5, 2, 3, 4}},
        {"пп. 2, 9–7, 11—12", {2, 9, 8, 7, 11, 12}},
        // The walk stops before a number already listed.
        {"пп. 3, 1-5", {3, 1, 2}},
        {"см.п. 4", {}},
        {"п. см. 4", {}},
        {"П. 4", {}},
        // "п." is worked through first, and no number comes twice.
        {"пп. 2, 6 и п. 6", {6, 2}},
        {"Размеры по пп. 1, 2 и п. 4", {4, 1, 2}},
        {"пп. 3, 3", {3}},
        {"См." + CRLF + "п. 7 и примечание", {7}},
        // Text before a number ends the list.
        {"пп. 1, к 2, 3", {1}},
        {"пп. 1, 99999999999, 4", {1, 4}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ItemNumbersFromText(c.text, kPointMarks), c.numbers);
    }
    // Without the first mark the second is not tried either.
    EXPECT_EQ(ItemNumbersFromText("пп. 1, 2", {"Поз.", "пп."}), QList<int>{});
}

TEST(PointReferencesTest, ListsStopAtTheirLimit)
{
    EXPECT_EQ(ItemNumbersFromText("пп. 1, 2-9000 и пп. 9001", kPointMarks), NumbersFromTo(1, 5001));
    QList<int> downwards = NumbersFromTo(4000, 9000);
    std::reverse(downwards.begin(), downwards.end());
    EXPECT_EQ(ItemNumbersFromText("пп. 9000, 8999...1", kPointMarks), downwards);
}

TEST(PointReferencesTest, MergeAddsWhatTheTargetLacks)
{
    QList<int> target{2, 6};
    IntArrayMergeUnique(target, {6, 9, 0, 11});
    EXPECT_EQ(target, (QList<int>{2, 6, 9}));

    QList<int> full = NumbersFromTo(1, 5001);
    IntArrayMergeUnique(full, {6, 9000});
    EXPECT_EQ(full, NumbersFromTo(1, 5001));
}
