/*
 * Drives the sections window's buttons for document order and clearing, and compares four places
 * that must agree: the NUMB column of TDOCS, the entry list, the window's arrDoku and the copy
 * held by the specification window. Tests open the window through the fixture, click as a user
 * would, then read all or some of these back. Numbers belong to document types, ticked or not,
 * whereas arrDoku holds records of ticked documents only. The list is read on opening, so database
 * numbers are set before Open.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "RecordingMessageSink.h"
#include "SectWindowFixture.h"
#include "app/Globals.h"
#include "ui/widgets/FieldText.h"

using namespace SectUse;
using namespace SpecLists;

// The order of the sections window's documents and their clearing; the
// fixture's specification holds «СБ» of every execution and «ПЗ» of
// execution "01".
class SectDocumentOrderTest : public SectWindowTest {
protected:
    // "id number" of every type in the database.
    QStringList Numbers() const
    {
        return Rows(QStringLiteral("SELECT TDOC_ID || ' ' || NUMB FROM TDOCS ORDER BY TDOC_ID;"));
    }
    static QStringList Codes(const Table2D& arr)
    {
        QStringList codes;
        for (qsizetype d = 0; d < arr.RowCount(); ++d)
            codes << arr(DokuCode, d);
        return codes;
    }
};

// The UPDATE puts ПЗ first and СБ last among the listed types, so the button has to reverse them.
// It numbers the four listed types from 000; type 6 is not in the list and keeps 005.
TEST_F(SectDocumentOrderTest, EskdOrderRenumbersTheTypesAndSortsTheDocuments)
{
    Table2D reversed(DokuFieldCount, 0);
    reversed.AppendRow(doku.Row(1));
    reversed.AppendRow(doku.Row(0));
    struct EskdCase {
        const char* what;
        Table2D arrDoku;
        QStringList codesAfter;
    };
    // EmptyDoku still has one row, so one blank code is expected rather than an empty list.
    const EskdCase cases[] = {
        {"documents out of order", reversed, {"СБ", "ПЗ"}},
        {"no document", EmptyDoku(), {""}},
    };
    for (const EskdCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Repeated for each case because the button click of the previous one has already
        // renumbered the table.
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE TDOCS SET NUMB = CASE TDOC_ID WHEN 2 THEN '004' WHEN 3 THEN '003' "
                                       "WHEN 4 THEN '002' WHEN 5 THEN '001' ELSE '005' END;")));
        spec->SetArrDoku(c.arrDoku);
        frmSect* sect = Open(QStringLiteral("Документация"));
        ASSERT_NE(sect, nullptr);
        ASSERT_EQ(sect->lstNaim->List(0), QStringLiteral(" ПЗ\tПояснительная записка"));

        QTest::mouseClick(sect->cmdSequByESKD, Qt::LeftButton);
        EXPECT_EQ(Numbers(), QStringList({"2 000", "3 001", "4 002", "5 003", "6 005"}));
        EXPECT_EQ(Codes(sect->arrDoku), c.codesAfter);
        EXPECT_EQ(spec->arrDoku(), sect->arrDoku);
        EXPECT_EQ(sect->lstNaim->List(0), QStringLiteral(" СБ\tСборочный чертеж"));
        CloseByButton(sect);
    }
}

// The same button is clicked in two branches of one open window. Among the kits it must leave the
// documents alone; in a documents branch it empties both copies and unticks the entries, while the
// types themselves stay listed.
TEST_F(SectDocumentOrderTest, ClearingEmptiesTheDocumentsOnlyInTheDocumentsBranch)
{
    frmSect* sect = Open(QStringLiteral("Комплекты"));
    ASSERT_NE(sect, nullptr);
    const Table2D before = sect->arrDoku;
    QTest::mouseClick(sect->cmdClear, Qt::LeftButton);
    EXPECT_EQ(sect->arrDoku, before);
    EXPECT_EQ(spec->arrDoku(), before);

    ClickNode(sect, QStringLiteral("Документация_Чертежи"));
    QTest::mouseClick(sect->cmdClear, Qt::LeftButton);
    EXPECT_EQ(sect->arrDoku, EmptyDoku());
    EXPECT_EQ(spec->arrDoku(), EmptyDoku());
    EXPECT_EQ(Entries(sect),
              QStringList({"[ ] СБ\tСборочный чертеж", "[ ] Э3\tСхема электрическая принципиальная",
                           "[ ] Г3\tСхема гидравлическая принципиальная", "[ ] ПЗ\tПояснительная записка"}));
}

TEST_F(SectDocumentOrderTest, OrderMoveExchangesTheNumbersOfTwoTypes)
{
    // The cases without a move expect these numbers after the loop's UPDATE, so the fixture's
    // numbers must equal the ones it writes: type 2 has 001, up to type 6 with 005.
    const QStringList numbersBefore = Numbers();
    const QString sTicked = QStringLiteral("[x] СБ\tСборочный чертеж");
    const QString sElec = QStringLiteral("[ ] Э3\tСхема электрическая принципиальная");
    const QString sHydr = QStringLiteral("[ ] Г3\tСхема гидравлическая принципиальная");
    const QString sNote = QStringLiteral("[ ] ПЗ\tПояснительная записка");
    struct MoveCase {
        const char* what;
        int selected;
        // Index into cmdArrow: 0 moves the entry down, 1 moves it up.
        int arrow;
        QStringList numbers;
        QStringList entries;
        int selectedAfter;
        // Number in row 0 of arrDoku, which is СБ in every case: passing the unticked Э3 changes
        // its number from 001 to 002 but not its row.
        QString numbOfTicked;
        // The renumbered record goes to the specification window, so that
        // the next opening starts from the new number.
        bool bHandsOver;
    };
    // clang-format off
    const MoveCase cases[] = {
        {"down on the last", 3, 0, numbersBefore, {sTicked, sElec, sHydr, sNote}, 3, "001", false},
        {"up on the first", 0, 1, numbersBefore, {sTicked, sElec, sHydr, sNote}, 0, "001", false},
        {"none selected", -1, 0, numbersBefore, {sTicked, sElec, sHydr, sNote}, -1, "001", false},
        {"ticked past unticked", 0, 0, {"2 002", "3 001", "4 003", "5 004", "6 005"},
         {sElec, sTicked, sHydr, sNote}, 1, "002", true},
    };
    // clang-format on
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the database numbers only; the documents held by the specification window carry
        // over from case to case, and the one case that changes them stands last.
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE TDOCS SET NUMB = '00' || (TDOC_ID - 1);")));
        frmSect* sect = Open(QStringLiteral("Документация"));
        ASSERT_NE(sect, nullptr);
        Activate(sect);
        // Taken after opening, so that a difference below can come only from the arrow click.
        const Table2D handedOver = spec->arrDoku();
        if (c.selected >= 0)
            ClickEntry(sect->lstNaim, c.selected);
        else
            sect->lstNaim->SetListIndex(-1);
        QTest::mouseClick(sect->cmdArrow[c.arrow], Qt::LeftButton);
        EXPECT_EQ(Numbers(), c.numbers);
        EXPECT_EQ(Entries(sect), c.entries);
        EXPECT_EQ(sect->lstNaim->ListIndex(), c.selectedAfter);
        EXPECT_EQ(sect->arrDoku(DokuNumb, 0), c.numbOfTicked);
        EXPECT_EQ(spec->arrDoku(), c.bHandsOver ? sect->arrDoku : handedOver);
        CloseByButton(sect);
    }
}

// With both neighbours ticked, the exchange must also swap their rows in arrDoku, unlike a move
// past an unticked type. СБ goes from 001 to 002 and Э3 from 002 to 001, and the selection follows
// СБ to index 1.
TEST_F(SectDocumentOrderTest, MovingBetweenTwoTickedDocumentsExchangesTheirRecords)
{
    frmSect* sect = Open(QStringLiteral("Документация"));
    ASSERT_NE(sect, nullptr);
    Activate(sect);
    TickEntry(sect->lstNaim, 1);
    ASSERT_EQ(Codes(sect->arrDoku), QStringList({"СБ", "Э3", "ПЗ"}));
    // A layout the window gave the name survives the re-read.
    ClickEntry(sect->lstNaim, 0);
    SetFieldText(sect->txtNaim, QStringLiteral("Сборочный\r\nчертеж"));
    sect->cmdDB_Click(0);

    QTest::mouseClick(sect->cmdArrow[0], Qt::LeftButton);
    EXPECT_EQ(Numbers(), QStringList({"2 002", "3 001", "4 003", "5 004", "6 005"}));
    EXPECT_EQ(Codes(sect->arrDoku), QStringList({"Э3", "СБ", "ПЗ"}));
    EXPECT_EQ(spec->arrDoku(), sect->arrDoku);
    EXPECT_EQ(sect->lstNaim->ListIndex(), 1);
    // ItemData gives the entry's row in arrDocTypes, so the lookup follows СБ to its new place
    // instead of assuming that list and table positions match.
    EXPECT_EQ(arrDocTypes.Value(DokuNaimLines, sect->lstNaim->ItemData(1)), QStringLiteral("Сборочный\r\nчертеж"));
}

// An exchange takes two updates, and a failure of one must undo the other. Otherwise СБ and Э3
// could both be left with 002.
TEST_F(SectDocumentOrderTest, AFailedSecondUpdateLeavesBothNumbers)
{
    // Hides the fixture member of the same name; the message checks below read this local one.
    RecordingMessageSink sink;
    // Refuses a new number for type 3, Э3, only, so the update of СБ can still succeed and the
    // test sees whether it is taken back.
    ASSERT_TRUE(Sql(QStringLiteral("CREATE TRIGGER NoNumbForE3 BEFORE UPDATE OF NUMB ON TDOCS WHEN NEW.TDOC_ID = 3 "
                                   "BEGIN SELECT RAISE(ABORT, 'locked'); END;")));
    const QStringList numbersBefore = Numbers();
    frmSect* sect = Open(QStringLiteral("Документация"));
    ASSERT_NE(sect, nullptr);
    Activate(sect);
    const QStringList entriesBefore = Entries(sect);
    ClickEntry(sect->lstNaim, 0);
    QTest::mouseClick(sect->cmdArrow[0], Qt::LeftButton);
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_EQ(sink.messages.last().prompt,
              QStringLiteral("Не могу изменить порядок следования документов в базе данных"));
    EXPECT_EQ(sink.messages.last().style, vbCritical);
    EXPECT_EQ(Numbers(), numbersBefore);
    EXPECT_EQ(Entries(sect), entriesBefore);
    // The record in memory must keep its old number too, or the window would disagree with the
    // database after the failure.
    EXPECT_EQ(sect->arrDoku(DokuNumb, 0), QStringLiteral("001"));
}
