/*
 * Covers the corrections made to the note column once rows and item numbers exist: naming the
 * source assembly, moving a quantity into the note, and pointing the two parts of a detachable
 * pair at one another. Tests put executions into arrVar, records into arrOccu and rows into a
 * SpecTable, then call one function and compare columns. In these tables column 2 is the item
 * number and column 5 the first quantity. Rows and records of a pair meet through the item number
 * in CompPozi.
 */
#include <gtest/gtest.h>

#include "OccuTestHelpers.h"
#include "RecordingMessageSink.h"
#include "SpecTableHelpers.h"
#include "app/Globals.h"
#include "specification/SpecRemarks.h"

// Executions "00" and "01"; arrOccu with the records given.
class SpecRemarks : public ::testing::Test {
protected:
    void SetUp() override { SetExecutions({"00", "01"}); }
    void TearDown() override { ResetGlobals(); }

    // Gives arrVar one row per execution; the pair correction looks up a record's VarNumb among
    // these numbers.
    static void SetExecutions(const QStringList& numbers)
    {
        arrVar.Resize(VarFieldCount, numbers.size());
        for (qsizetype e = 0; e < numbers.size(); ++e)
            arrVar(VarIsp, e) = numbers[e];
    }

    // Collects the messages the code under test reports, so tests can assert that there were none
    // or read the text.
    RecordingMessageSink sink;
};

namespace {

// Record 1 a detachable part (item 4), record 2 the substitute for it
// (item 5), both details of execution "00".
void SetPair()
{
    // The link runs both ways by path: SubstitutePath of record 1 equals FullFileName of record 2,
    // and DetachablePath of record 2 equals FullFileName of record 1.
    arrOccu = OccusOf(QStringList{"А.004 Втулка", "А.005 Втулка"});
    for (qsizetype k : {1, 2}) {
        arrOccu[k]->set_Sect("3");
        arrOccu[k]->VarNumb = "00";
    }
    arrOccu[1]->ThisDetachable = true;
    arrOccu[1]->FullFileName = "/p/a4.part";
    arrOccu[1]->CompPozi = "4";
    arrOccu[1]->SubstitutePath = "/p/a5.part";
    arrOccu[2]->ThisSubstitute = true;
    arrOccu[2]->DetachablePath = "/p/a4.part";
    arrOccu[2]->FullFileName = "/p/a5.part";
    arrOccu[2]->CompPozi = "5";
}

} // namespace

TEST_F(SpecRemarks, FromAssemblyPrimNamesTheSourceOccurrence)
{
    arrOccu = OccusOf(QStringList{"А.001 Корпус", "", "А.007 Редуктор", "[Прим] :1"});
    struct Case {
        const char* naim;
        const char* prim;
        const char* result;
        bool adapted;
    };
    // The assembly is found after "из " even with an execution suffix such as "-01". Its arrOccu
    // index goes into the note as "инд. 3", since item numbers are a later matter;
    // BlankQuantityToPrim turns such an index into an item number. A note already there moves to
    // the end.
    const Case cases[] = {
        {"Втулка из А.007 Редуктор", "", "шт.\r\nиз инд. 3", true},
        {"Втулка из А.007 Редуктор-01", "допуск", "шт.\r\nиз инд. 3\r\nдопуск", true},
        {"Втулка из ", "допуск", "допуск", false},
        {"Втулка из Б.001", "", "", false},
        {"Втулка", "", "", false},
    };
    for (const Case& c : cases) {
        // The call marks the source record as a side effect, so the flag is cleared to keep one
        // case from passing on the result of the last.
        arrOccu[3]->ThisAdaptedAsse = 0;
        EXPECT_EQ(Spec::FromAssemblyPrim(c.naim, c.prim), c.result) << c.naim;
        EXPECT_EQ(arrOccu[3]->ThisAdaptedAsse, c.adapted ? 1 : 0) << c.naim;
    }
}

TEST_F(SpecRemarks, IsFromCompositionInAnyCase)
{
    for (const char* s : {"Гайка из состава изд.", "ИЗ КОМПЛЕКТА поставки"})
        EXPECT_TRUE(Spec::IsFromComposition(s)) << s;
    for (const char* s : {"Гайка", "из сост."})
        EXPECT_FALSE(Spec::IsFromComposition(s)) << s;
}

TEST_F(SpecRemarks, BlankQuantityToPrimMovesTheQuantityIntoTheNote)
{
    // Seven records are needed so that "инд. 7" in the table below points at a real one, whose
    // item number is 12.
    arrOccu = OccusOf(QStringList{"a", "b", "c", "d", "e", "f", "g"});
    arrOccu[7]->CompPozi = "12";
    SpecTable t(16, 1);
    // Row 6 has a dash for its item, so its 2 moves to the note as "X — 2 шт." and the cell
    // becomes X. Row 8 has two quantities, 1 and 3: the note takes the 3 and both cells become X.
    // Row 9 has a real item number and row 10 a note other than exactly "шт.", so both stay as
    // they are.
    Fill(t, {
                {6, 2, "- "},
                {6, 5, "2"},
                {6, 15, "шт."},
                {7, 15, "из инд. 7"},
                {8, 2, "-"},
                {8, 5, "1"},
                {8, 6, "3"},
                {8, 15, "шт."},
                {9, 2, "3"},
                {9, 5, "4"},
                {9, 15, "шт."},
                {10, 2, "-"},
                {10, 5, "5"},
                {10, 15, "шт.,"},
            });
    Spec::BlankQuantityToPrim(t, 10);
    EXPECT_EQ(Col(t, 15, 6), QStringList({"X — 2 шт.", "из поз. 12", "X — 3 шт.", "шт.", "шт.,"}));
    EXPECT_EQ(Col(t, 5, 6), QStringList({"X", "", "X", "4", "5"}));
    EXPECT_EQ(t(8, 6), "X");
}

TEST_F(SpecRemarks, EachRowOfADetachablePairGetsTheOtherItem)
{
    struct Case {
        qsizetype columns;
        QStringList executions;
        const char* x; // quantity of both rows afterwards
    };
    // The X appears only in the 16-column table with two executions; with one execution, or with 8
    // columns, the quantity stays empty.
    for (const Case& c : {Case{16, {"00", "01"}, "X"}, Case{16, {"00"}, ""}, Case{8, {"00", "01"}, ""}}) {
        SetExecutions(c.executions);
        SetPair();
        SpecTable t(c.columns, 1);
        const qsizetype prim = t.NoteColumn();
        // The item "4 " is matched despite its trailing blank. Its note spans rows 6 to 9, so the
        // unfinished "на поз. " in row 9 belongs to the item three rows higher. Item 6 has no
        // record in arrOccu and keeps its note unfinished.
        Fill(t, {{6, 2, "4 "}, {12, 2, "5"}, {13, 2, "6"}});
        t.Set(6, prim, " шт.,");
        t.Set(7, prim, "допуск.");
        t.Set(8, prim, "замена");
        t.Set(9, prim, "на поз. ");
        t.Set(12, prim, "на поз. ");
        t.Set(13, prim, "на поз. ");
        Spec::DetachableSubstitutePrimCorrection(t, 13);
        EXPECT_EQ(Col(t, prim, 6),
                  QStringList({" шт.,", "допуск.", "замена", "на поз. 5", "", "", "на поз. 4", "на поз. "}))
            << c.columns;
        EXPECT_EQ(t(6, 5), c.x) << c.columns;
        EXPECT_EQ(t(12, 5), c.x) << c.columns;
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(SpecRemarks, DetachablePairsSkipRowsWithAQuantityAndOtherExecutions)
{
    SetPair();
    SpecTable t(16, 1);
    // Both rows carry item 5, but row 6 already has a quantity and is passed over; row 7 is
    // completed with the partner's item 4.
    Fill(t, {{6, 2, "5"}, {6, 5, "1"}, {6, 15, "на поз. "}, {7, 2, "5"}, {7, 15, "на поз. "}});
    Spec::DetachableSubstitutePrimCorrection(t, 7);
    EXPECT_EQ(Col(t, 15, 6), QStringList({"на поз. ", "на поз. 4"}));

    // The substitute of another execution is no partner.
    SetPair();
    arrOccu[2]->VarNumb = "01";
    SpecTable u(16, 1);
    Fill(u, {{6, 2, "5"}, {6, 15, "на поз. "}});
    Spec::DetachableSubstitutePrimCorrection(u, 6);
    EXPECT_EQ(u(6, 15), "на поз. ");
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(SpecRemarks, DetachablePairOfAnUnknownExecutionIsReported)
{
    SetPair();
    // "07" is not in arrVar, so the pair has no execution to place an X under: one message is
    // reported and the note stays unfinished.
    arrOccu[1]->VarNumb = arrOccu[2]->VarNumb = "07";
    SpecTable t(16, 1);
    Fill(t, {{6, 2, "5"}, {6, 15, "на поз. "}});
    Spec::DetachableSubstitutePrimCorrection(t, 6);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith("DetachableSubstitutePrimCorrection: "))
        << sink.LastPrompt().toStdString();
    EXPECT_EQ(t(6, 15), "на поз. ");
}
