#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "specification/ComponentMenu.h"
#include "specification/SectionAssignment.h"
#include "specification/TypedPieces.h"

// Both prompts for a piece count, the section buttons' and the component
// menu's, take from an answer what the one reading gives.
TEST(TypedPieces, BothPromptsTakeTheSameCountFromAnAnswer)
{
    const struct {
        const char* answer;
        const char* pieces; // "" when refused
    } cases[] = {
        {"7", "7"},  {"007", "7"},   {"040", "40"},   {"шт 040", "40"}, {"12 шт", "12"}, {"  3  ", "3"},
        {"3.", "3"}, {"шт.5", "5"},  {"1-2", "1"},    {"0", ""},        {"000", ""},     {"шт 000", ""},
        {"-3", ""},  {"шт -3", ""},  {"\u22123", ""}, {"2,5", ""},      {"2.5", ""},     {"0,5", ""},
        {",5", ""},  {"2,5 шт", ""}, {"abc", ""},     {"шт", ""},       {"", ""},        {"   ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const QString sAnswer = QString::fromUtf8(c.answer);
        const QString sPieces = QString::fromUtf8(c.pieces);
        EXPECT_EQ(Spec::TypedPieces(sAnswer), sPieces);
        EXPECT_EQ(SectionAssignment::PiecesAnswer(sAnswer).sQuantity, sPieces);
        EXPECT_EQ(ComponentMenu::PiecesReply(sAnswer).sQuantity, sPieces);
    }
}
