/*
 * Checks, through tables of typed text and expected result, how item texts are tidied before
 * storage and when they count as naming a ГОСТ standard.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "specification/ValueLists.h"

using namespace ValueLists;

TEST(ValueLists, RecordTextsAreTidiedBeforeTheyAreWritten)
{
    // Runs of spaces shrink to one, line edges are trimmed and blank lines vanish, while the
    // remaining \r\n breaks and the quotes stay.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"Шайба  8 \r\n ГОСТ 11371-78 \r\n\r\n", "Шайба 8\r\nГОСТ 11371-78"},
        {"\r\nБолт     М8\r\n\r\n\r\nГОСТ 7798-70", "Болт М8\r\nГОСТ 7798-70"},
        {"Винт  \r\n  \r\n  М4", "Винт\r\nМ4"},
        {" \r\n ", ""},
        {"Болт \"М6\" 'А'", "Болт \"М6\" 'А'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TidyRecordText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;
}

TEST(ValueLists, GostInEitherAlphabetBeforeADigitNamesAStandardItem)
{
    // Lower-case "гост 7798-70" and "ГОСТ" without a number are both refused.
    const struct {
        const char* text;
        bool bGost;
    } cases[] = {
        {"Винт М4 GОСТ 17473", true}, // Latin G
        {"Винт М4 ГOСT 17473", true}, // Latin O and T
        {"Болт М8 GOST 7798", true},  {"Шайба\r\nГОСТ 11371-78", true}, {"Винт DIN 912 M6", false},
        {"Болт ГОСТ", false},         {"Болт гост 7798-70", false},     {"Кабель ПВС 2х0,75", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamesGost(QString::fromUtf8(c.text)), c.bGost) << c.text;
}
