/*
 * Tests the document types kept in TDOCS: reading them as a table or a filtered list, translating
 * between names and codes, and renumbering them by weight. The fixture adds types to the one
 * DbFixture provides, and the expected results are traced by their ids. In a Table2D the first
 * index is the field and the second the row; field 0 holds the id and field 11 the weight by which
 * DocTypeShift sorts. The last test works without a database and checks what the calls return
 * then.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"

namespace {

// Beside the fixture's "Сборочный чертеж" (id 2, "1,1"): a name carried by
// two types, an SPDS type, a type without a name and one of neither class.
class HalvinDocTypesTest : public DbFixture {
protected:
    void SetUp() override
    {
        // Must come first: the insert needs the TDOCS table and leaves id 2 to the row already
        // there.
        DbFixture::SetUp();
        Sql(S("INSERT INTO TDOCS (TDOC_ID, TDOC, SP, CDOC, SDOC, GDOC, NUMB, WDOC, SPDS) VALUES"
              " (1, 'Чертеж детали', '', '', 'A3', '2', '000', '1,1', 0),"
              " (3, 'Спецификация', '', '', 'A4', '0', '002', '3,1', 0),"
              " (4, 'Пояснительная записка', '', 'ПЗ', 'A4', '2,0', '003', '2,10', 0),"
              " (5, 'Ведомость', '', 'ВД', 'A4', '', '004', '4', 1),"
              " (6, 'Ведомость', '', 'ВП', 'A4', '', '005', '2,2', 0),"
              " (7, NULL, '', 'XX', '', '', '006', '1,2', 0),"
              " (8, 'Схема', '', 'Э3', 'A3', '', '007', '2', 0);"));
    }
};

TEST_F(HalvinDocTypesTest, TableFormHoldsTheNamedEskdTypes)
{
    // Gives one type an SP value, so that the check below that fields 1, 2, 3 and 8 are empty
    // would notice it being copied.
    Sql("UPDATE TDOCS SET SP = '10' WHERE TDOC_ID = 2;");
    const Table2D t = halvin.DocTypeFromDB();
    ASSERT_EQ(t.FieldCount(), 12);
    // Type 5 is left out as SPDS and type 7 for having no name.
    EXPECT_EQ(Column(t, 0), QStringList({"1", "2", "3", "4", "6", "8"}));
    EXPECT_EQ(Column(t, 4), QStringList({"", S("СБ"), "", S("ПЗ"), S("ВП"), S("Э3")}));
    EXPECT_EQ(t(5, 3), S("Пояснительная записка"));
    EXPECT_EQ(t(7, 0), "A3");
    EXPECT_EQ(t(9, 3), "2,0");
    EXPECT_EQ(t(10, 5), "007");
    EXPECT_EQ(t(11, 2), "3,1");
    // Field 6 repeats the name from field 5, except that this one is broken into two lines;
    // "Чертеж детали" in row 0 stays whole.
    EXPECT_EQ(t(6, 1), S("Сборочный\r\nчертеж"));
    for (qsizetype r = 0; r < t.RowCount(); ++r) {
        if (r != 1) {
            EXPECT_EQ(t(6, r), t(5, r));
        }
        for (int f : {1, 2, 3, 8})
            EXPECT_TRUE(t(f, r).isEmpty());
    }
}

TEST_F(HalvinDocTypesTest, ListFormByFlags)
{
    // Two types share this name, so the code is appended after three spaces, even when the list
    // holds only one of them.
    const QString twice = S("Ведомость   ВП");
    EXPECT_EQ(halvin.DocTypeFromDB("TDOC", true, false, false, false),
              QStringList({S("Чертеж детали"), S("Сборочный чертеж"), twice}));
    const QStringList spec{S("Спецификация"), S("Пояснительная записка"), S("Ведомость   ВД")};
    EXPECT_EQ(halvin.DocTypeFromDB("TDOC", false, true, false, false), spec);
    EXPECT_EQ(halvin.DocTypeFromDB("TDOC", false, false, true, false), spec);
    EXPECT_EQ(halvin.DocTypeFromDB("TDOC", false, false, false, true), QStringList({S("Ведомость   ВД")}));
    // With no flag set, the eight types less the nameless one give 7. Схема appears only here, as
    // none of the flags selects it.
    EXPECT_EQ(halvin.DocTypeFromDB("TDOC", false, false, false, false).size(), 7);
    EXPECT_EQ(halvin.DocTypeFromDB("CDOC", false, false, false, true), QStringList({S("ВД")}));
    EXPECT_TRUE(sink.messages.isEmpty());

    // Only names from the table's columns.
    EXPECT_EQ(halvin.DocTypeFromDB("TDOC; DROP TABLE TDOCS", true, false, false, false), QStringList());
    EXPECT_EQ(sink.messages.size(), 1);
}

TEST_F(HalvinDocTypesTest, CodesAndNames)
{
    // A code at the end of the name outweighs the second argument, so ВП wins over СБ. For the
    // bare shared name the second argument decides. An unknown name gives an empty string,
    // whatever code is passed with it.
    EXPECT_EQ(halvin.DocumCodeByDocumType(S("Ведомость   ВП"), S("СБ")), S("ВП"));
    EXPECT_EQ(halvin.DocumCodeByDocumType(S("Ведомость"), S("ВП")), S("ВП"));
    EXPECT_EQ(halvin.DocumCodeByDocumType(S("сборочный чертеж"), ""), S("СБ"));
    EXPECT_EQ(halvin.DocumCodeByDocumType(S("Габаритный чертеж"), S("ГЧ")), "");

    // With true only SPDS types are searched, so СБ is found only with false. The name comes back
    // without the code that the list form appends.
    EXPECT_EQ(halvin.DocumTypeByDocumCode(S("ВД"), true), S("Ведомость"));
    EXPECT_EQ(halvin.DocumTypeByDocumCode(S("СБ"), true), "");
    EXPECT_EQ(halvin.DocumTypeByDocumCode(S("СБ"), false), S("Сборочный чертеж"));
    EXPECT_EQ(halvin.DocumTypeByDocumCode(S("ГЧ"), false), "");
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDocTypesTest, RenumberingFollowsTheWeightOrder)
{
    Table2D none;
    // Given an id and a number, the call renumbers that one type and needs no table rows.
    EXPECT_EQ(halvin.DocTypeShift("8", "010", none), 1);
    EXPECT_EQ(Rows("SELECT NUMB FROM TDOCS WHERE TDOC_ID = 8;"), QStringList({"010"}));

    Table2D t = halvin.DocTypeFromDB();
    // With both strings empty, the rows of t are sorted by weight and numbered from 000; the
    // result is the number of types written.
    EXPECT_EQ(halvin.DocTypeShift("", "", t), 6);
    // By character code: 2 before 2,10 before 2,2 before 3,1.
    EXPECT_EQ(Rows("SELECT TDOC_ID FROM TDOCS WHERE TDOC_ID IN (3, 4, 6, 8) ORDER BY NUMB;"),
              QStringList({"8", "4", "6", "3"}));
    // Types 1 and 2 have equal weights, so only the numbers they share are checked, not which of
    // them got 000.
    EXPECT_EQ(Rows("SELECT NUMB FROM TDOCS WHERE TDOC_ID IN (1, 2, 3) ORDER BY NUMB;"),
              QStringList({"000", "001", "005"}));
    EXPECT_EQ(Column(t, 11), QStringList({"1,1", "1,1", "2", "2,10", "2,2", "3,1"}));
}

TEST_F(HalvinDocTypesTest, EqualWeightsEndInTheQuicksortOrder)
{
    Table2D t(12, 3);
    const char* ids[] = {"1", "2", "3"};
    const char* weights[] = {"2,1", "1,1", "2,1"};
    for (int r = 0; r < 3; ++r) {
        t(0, r) = ids[r];
        t(11, r) = weights[r];
    }
    EXPECT_EQ(halvin.DocTypeShift("", "", t), 3);
    // The sort is not stable: ids 1 and 3 both weigh "2,1" and end up reversed, where a stable
    // sort would give 2, 1, 3. The numbers written follow this order, so another algorithm would
    // change them.
    EXPECT_EQ(Column(t, 0), QStringList({"2", "3", "1"}));
    EXPECT_EQ(Rows("SELECT NUMB FROM TDOCS WHERE TDOC_ID IN (1, 2, 3) ORDER BY TDOC_ID;"),
              QStringList({"002", "000", "001"}));
}

TEST(HalvinDocTypesNoDatabase, EmptyForms)
{
    RecordingMessageSink sink;
    QTemporaryDir dir;
    clsHalvin halvin;
    halvin.ThisAppPath(dir.path());
    // Without a database the table form is one blank row and the list form one empty string,
    // unlike the empty list returned for a bad column name. No message is sent.
    EXPECT_EQ(halvin.DocTypeFromDB(), Table2D(12, 1));
    EXPECT_EQ(halvin.DocTypeFromDB("TDOC", true, false, false, false), QStringList({""}));
    Table2D t(12, 2);
    EXPECT_EQ(halvin.DocTypeShift("", "", t), 0);
    EXPECT_EQ(halvin.DocumTypeByDocumCode("X", false), "");
    EXPECT_TRUE(sink.messages.isEmpty());
}

} // namespace
