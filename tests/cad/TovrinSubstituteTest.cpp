/*
 * Checks how SP_SubstituteAdd adds a chosen part file as one more record beside the components it
 * can replace, and what stays behind when the reading is cancelled. Each test starts from the two
 * records that SetUp puts in the global arrOccu, calls Add, then looks at arrOccu again, along
 * with the progress bar and the message sink where they matter.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "cad/ComponentDocsFixture.h"

// The bushing twice in execution "00"; a bronze bushing as its production
// variant, chosen from the component menu.
class SubstituteAddTest : public ComponentDocsTest {
protected:
    void SetUp() override
    {
        ComponentDocsTest::SetUp();
        cfgObozNaimFrom = QStringLiteral("1");
        bush = Part(QStringLiteral("АБВГ.713161.004 Втулка.SLDPRT"),
                    {{"Обозначение", "АБВГ.713161.004"}, {"Наименование", "Втулка"}}, 9e-6, 8800);
        bronze = Part(QStringLiteral("АБВГ.713161.014 Втулка бронзовая.SLDPRT"),
                      {{"Обозначение", "АБВГ.713161.014"}, {"Наименование", "Втулка бронзовая"}}, 9e-6, 7600);
        // Slot 0 is not used by the records, so two components make an array of size 3 and the
        // variant that Add appends lands at index 3.
        OccuSlots(2);
        for (const qsizetype k : {1, 2}) {
            arrOccu[k]->FullFileName = bush;
            arrOccu[k]->VarNumb = QStringLiteral("00");
            arrOccu[k]->LineNew = QStringLiteral("АБВГ.713161.004 Втулка");
        }
    }
    void Add()
    {
        tovrin.SP_SubstituteAdd(bronze, bush, QStringLiteral("-"), QStringLiteral("00"), QStringLiteral("О1"), false,
                                &bar, true);
    }

    QString bush;
    QString bronze;
};

TEST_F(SubstituteAddTest, TheChosenFileIsReadAsTheVariantOfTheComponentsRecords)
{
    Add();
    ASSERT_EQ(arrOccu.size(), 4);
    const clsOccu& variant = *arrOccu[3];
    EXPECT_EQ(variant.FullFileName, bronze);
    EXPECT_EQ(variant.ObozNew, QStringLiteral("АБВГ.713161.014"));
    EXPECT_EQ(variant.Material, QStringLiteral("Д16"));
    EXPECT_EQ(variant.VarLite, QStringLiteral("О1"));
    EXPECT_EQ(variant.LineNew, QStringLiteral("АБВГ.713161.014 Втулка бронзовая"));
    EXPECT_EQ(variant.Pieces, QStringLiteral("2"));
    EXPECT_TRUE(variant.ThisSubstitute);
    EXPECT_EQ(variant.DetachablePath, bush);
    // Both records of the bushing must point to the bronze file, while the variant points back
    // through DetachablePath. Its Pieces of 2 matches these two records.
    for (const qsizetype k : {1, 2}) {
        EXPECT_TRUE(arrOccu[k]->ThisDetachable) << k;
        EXPECT_EQ(arrOccu[k]->SubstitutePath, bronze) << k;
    }
    EXPECT_EQ(bar.Text("rec"), QStringLiteral("3 / 3"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(SubstituteAddTest, AStopDuringTheReadingTakesTheRecordAwayAndMarksNothing)
{
    // The global flag is raised before the call, so the stop is already pending when the reading
    // begins. It is lowered straight after, or it would stay set for whatever runs next.
    bCancel = true;
    Add();
    bCancel = false;
    EXPECT_EQ(arrOccu.size(), 3);
    EXPECT_FALSE(arrOccu[1]->ThisDetachable);
    EXPECT_TRUE(arrOccu[1]->SubstitutePath.isEmpty());
}
