/*
 * Checks what happens to a specification record given another section: its rewritten line, the
 * quantity asked for, the follow-up step and the row selected next. Small functions run through
 * tables of cases, while AssignSection works on a record list built in the test and counted from
 * 1. It edits that list in place and also returns an Assignment, so a second call in the same test
 * starts from the lines the first one left.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "specification/OccuListRecords.h"
#include "specification/SectionAssignment.h"

using namespace SectionAssignment;

TEST(SectionAssignment, RecordLinesFollowTheirNewSection)
{
    // A leading mark or dash gives way to the mark of the new section, while a line with neither
    // gains none, as "А.1 Ось СБ 5" in section 2. Moving to 2 also turns a later ДЕ into СБ, but
    // moving to 3 keeps the later "СБ 2". Section 9 adds one dash and leaves the marks.
    const struct {
        const char* sect;
        const char* line;
        const char* expected;
    } cases[] = {
        {"2", "ДЕ А.1 Ось ДЕ 5", "СБ А.1 Ось СБ 5"},
        {"2", "—Рама", "СБ Рама"},
        {"2", "— —СБ Рама", "СБ Рама"},
        {"2", "А.1 Ось СБ 5", "А.1 Ось СБ 5"},
        {"3", "СБ А.1 Рама", "ДЕ А.1 Рама"},
        {"3", "СБ А.1 Рама СБ 2", "ДЕ А.1 Рама СБ 2"},
        {"3", "—Ось", "ДЕ Ось"},
        {"3", "А.1 ДЕ Ось", "А.1 ДЕ Ось"},
        {"5", "СБ ДЕ Х", "Х"},
        {"4", "—ДЕ Болт", "Болт"},
        {"6", "Лента СБ 5", "Лента СБ 5"},
        {"9", "Болт", "—Болт"},
        {"9", "—Болт", "—Болт"},
        {"9", "СБ Рама", "—СБ Рама"},
        {"7", "—Комплект", "—Комплект"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordLine(QString::fromUtf8(c.line), QString::fromUtf8(c.sect)), QString::fromUtf8(c.expected))
            << c.sect << " " << c.line;
}

TEST(SectionAssignment, QuantityAnswersGiveTheQuantityOrTheMessageAndTheNextDefault)
{
    const QString sWhole = QStringLiteral("Пожалйста, задайте колчество натуральным числом");
    const QString sReal = QStringLiteral("Пожалуйста, задайте количество вещественным числом");
    const QString sUnit = QStringLiteral("Пожалуйста, укажите единицу измерения материала");
    // An accepted answer leaves message and next default empty; a refused one leaves the quantity
    // empty and offers the answer again. "007" pieces give "7", but 0 is refused. Material needs a
    // unit, so "2.50" is refused, though it comes back tidied as "2,5".
    const struct {
        bool bMaterial;
        const char* answer;
        QString quantity;
        QString message;
        const char* nextDefault;
    } cases[] = {
        {false, "12 шт", "12", {}, ""},       {false, "2,5", {}, sWhole, "2,5"},     {false, "007", "7", {}, ""},
        {false, "0", {}, sWhole, "0"},        {false, "шт", {}, sWhole, "шт"},       {true, "2.5 М", "2,5 м", {}, ""},
        {true, "1200 мм", "1200 мм", {}, ""}, {true, ",50 кг", "0,5 кг", {}, ""},    {true, "2,5", {}, sUnit, "2,5"},
        {true, "2.50", {}, sUnit, "2,5"},     {true, "2,5 шт", {}, sUnit, "2,5 шт"}, {true, "abc", {}, sReal, "abc"},
    };
    for (const auto& c : cases) {
        const QString sAnswer = QString::fromUtf8(c.answer);
        SCOPED_TRACE(c.answer);
        const QuantityAnswer a = c.bMaterial ? MaterialAnswer(sAnswer) : PiecesAnswer(sAnswer);
        EXPECT_EQ(a.sQuantity, c.quantity);
        EXPECT_EQ(a.sMessage, c.message);
        EXPECT_EQ(a.sNextDefault, QString::fromUtf8(c.nextDefault));
    }
}

TEST(SectionAssignment, EveryRecordOfTheNameInEveryExecutionMoves)
{
    OccuArray arr = OccuListOf({
        {"00", "—Ролик натяжной", "9"},
        {"00", "Ролик натяжной [к поз. 3]", "9"},
        {"01", "СБ Ролик натяжной", "2"},
        {"01", "Ролик", "6"},
    });
    // The line break in the name matches a blank, and the bracketed tail is ignored in the
    // comparison but kept in the new line. Names match whole, so "Ролик" in record 4 stays in
    // section 6.
    const Assignment a = AssignSection(arr, KeyName(QStringLiteral("Ролик\r\nнатяжной")), QStringLiteral("5"), 1, false,
                                       arr[1]->FullFileName);
    EXPECT_EQ(a.changed, (QList<qsizetype>{1, 2, 3}));
    EXPECT_EQ(a.iOccu, 1);
    EXPECT_EQ(a.sNaimForSpec, "Ролик натяжной");
    const QStringList lines{arr[1]->LineNew, arr[2]->LineNew, arr[3]->LineNew, arr[4]->LineNew};
    EXPECT_EQ(lines, (QStringList{"Ролик натяжной", "Ролик натяжной [к поз. 3]", "Ролик натяжной", "Ролик"}));
    for (qsizetype k = 1; k <= 3; ++k)
        EXPECT_EQ(arr[k]->Sect(), "5") << k;
    EXPECT_EQ(arr[4]->Sect(), "6");

    // Case and blanks of the name matter as they stand after the parse.
    const Assignment none = AssignSection(arr, QStringLiteral("ролик натяжной"), QStringLiteral("6"), 4, false, {});
    EXPECT_TRUE(none.changed.isEmpty());
    EXPECT_EQ(none.sNaimForSpec, "Ролик");
}

TEST(SectionAssignment, AMovedVariantHandsOnToTheComponentItIsTheVariantOf)
{
    OccuArray arr = OccuListOf({
        {"00", "ДЕ А.1 Вал", "3", "", "1", "", "Вал.SLDPRT"},
        {"00", "ДЕ А.1-01 Вал", "3", "", "1", "", "Вал-01.SLDPRT"},
        {"01", "ДЕ А.1 Вал", "3", "", "1", "", "Вал.SLDPRT"},
    });
    // Records 1 and 3 both link to record 2, so the move has two candidates to hand on to.
    arr[1]->SubstitutePath = arr[2]->FullFileName;
    arr[3]->SubstitutePath = arr[2]->FullFileName;
    arr[2]->ThisSubstitute = true;
    const Assignment a =
        AssignSection(arr, KeyName(arr[2]->LineNew), QStringLiteral("9"), 2, true, arr[2]->FullFileName);
    EXPECT_EQ(a.changed, (QList<qsizetype>{2}));
    // The first linking record, once.
    EXPECT_EQ(a.iOccu, 1);
    EXPECT_EQ(a.sNaimForSpec, "А.1 Вал");
    EXPECT_EQ(arr[2]->LineNew, "—ДЕ А.1-01 Вал");

    // Not a variant: the links are not followed.
    const Assignment plain =
        AssignSection(arr, KeyName(arr[2]->LineNew), QStringLiteral("3"), 2, false, arr[2]->FullFileName);
    // With false passed, the result stays on the record given in the call. Neither the dash from
    // the first move nor the ДЕ mark gets into the name.
    EXPECT_EQ(plain.iOccu, 2);
    EXPECT_EQ(plain.sNaimForSpec, "А.1-01 Вал");
}

TEST(SectionAssignment, OutOfAllSectionsByTheKindOfRecord)
{
    // Recognition turns the step of "sbor" from RecordsOnly into Nothing, whereas "prch" keeps its
    // own step even with it.
    const struct {
        const char* key;
        bool bRecognition;
        OtherStep step;
    } cases[] = {
        {"sbor", false, OtherStep::RecordsOnly}, {"vcdeta_lock", false, OtherStep::RecordsOnly},
        {"sbor", true, OtherStep::Nothing},      {"deta", true, OtherStep::Nothing},
        {"prch", true, OtherStep::Prch},         {"lnprch", false, OtherStep::Prch},
        {"mate", false, OtherStep::Mate},        {"stan", false, OtherStep::Nothing},
        {"othe", false, OtherStep::Nothing},     {"komt", false, OtherStep::Nothing},
        {"nocomp", false, OtherStep::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OtherStepOf(QString::fromUtf8(c.key), c.bRecognition), c.step) << c.key << " " << c.bRecognition;
}

TEST(SectionAssignment, AnExcludedRowHandsTheSelectionToItsNeighbour)
{
    // Rows count from 1. An "othe" row gives way to the next, 2 of 4 to 3, or, when last, to the
    // one above, 4 of 4 to 3; a single row keeps 1, and "prch" stays put.
    const struct {
        const char* key;
        int nRow;
        int nRows;
        int expected;
    } cases[] = {
        {"othe", 2, 4, 3}, {"othe", 4, 4, 3}, {"othe", 1, 1, 1}, {"othe_lock", 1, 2, 2}, {"prch", 4, 4, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowToSelectAgain(QString::fromUtf8(c.key), c.nRow, c.nRows), c.expected)
            << c.key << " " << c.nRow << "/" << c.nRows;
}
