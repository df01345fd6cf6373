/*
 * Checks a whole FillingSpecAndOccu run: it orders the records, builds the tables for both grids,
 * and refills the grids and the list. The fixture listens to each move of a grid's current cell,
 * which lets a test see the window's state in the middle of a filling and break it off at a chosen
 * move. The tests cover a normal run, a run with nothing to show, a failure in either grid and
 * repeated runs with notes.
 */
#include <QFont>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "specification/OccuTestHelpers.h"
#include "ui/specification/SpecWindowFixture.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TabStrip.h"

// The build's defaults with three details, the second and the first out
// of order; a window with its grids set up for variant A and the tab of
// the one execution.
class SpecFilling : public SpecWindowFixture {
protected:
    void SetUp() override
    {
        SpecWindowFixture::SetUp();
        Add({{"3", "АБВГ.711.002 Ось"}, {"3", "АБВГ.711.001 Корпус"}, {"3", "АБВГ.711.003 Втулка"}});
        SetUpWindow(form);
        // Connected after SetUpWindow, so the moves made while the grids are being set up are not
        // recorded.
        for (int g = 0; g < 2; ++g)
            QObject::connect(form.fgSpec[size_t(g)], &FlexGrid::RowColChange, [this, g] { OnMove(g); });
    }

    // Each move of a grid's current cell: the grid, whether the fill flag
    // (or the list's choice, which puts the grids on its record) and the
    // window's update lock were on; the move failAt throws.
    void OnMove(int nGrid)
    {
        // Recorded before the throw, so after a failure the size of moves equals failAt unless the
        // filling went on moving cells.
        moves.push_back({form.mbGridFilling || form.mbItemClick, form.updatesEnabled(), nGrid});
        if (int(moves.size()) == failAt)
            throw std::runtime_error("сбой");
    }

    // Finds the first row of grid A whose name matches exactly, leading blanks included, or gives
    // -1.
    int RowOf(const QString& sName) const
    {
        for (int r = 0; r < form.fgSpec[0]->Rows(); ++r)
            if (form.fgSpec[0]->TextMatrix(r, 4) == sName)
                return r;
        return -1;
    }

    struct Move {
        bool bFilling;
        bool bUpdates;
        int nGrid;
    };
    std::vector<Move> moves;
    // Counted from 1. At 0 no move throws, because the list already holds one entry when the two
    // are compared.
    int failAt = 0;
    // Declared last and so destroyed first: moves and failAt still exist if a grid signals while
    // the window goes down.
    frmSpec form;
};

TEST_F(SpecFilling, RecordsAreOrderedAndBothGridsRefilledUnderTheLock)
{
    // More rows than the filling needs, so the 36 expected below shows that the grid is also cut
    // back.
    form.fgSpec[1]->SetRows(50);
    form.FillingSpecAndOccu(true, QString(), false, true, 0);

    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(Tags(arrOccu), QStringList({"АБВГ.711.001 Корпус", "АБВГ.711.002 Ось", "АБВГ.711.003 Втулка"}));
    ASSERT_GT(form.arrSpA.RowCount(), 1);
    EXPECT_GT(form.arrSpB.RowCount(), 6);
    const int caption = RowOf("Детали");
    // RowOf gives -1 for a missing name. With the caption known to be above 0, each comparison
    // below also fails if its later name is missing.
    ASSERT_GT(caption, 0);
    EXPECT_LT(caption, RowOf("Корпус"));
    EXPECT_LT(RowOf("Корпус"), RowOf("Ось"));
    EXPECT_LT(RowOf("Ось"), RowOf("Втулка"));
    for (int r = 0; r < form.fgSpec[0]->Rows(); ++r)
        EXPECT_EQ(form.fgSpec[0]->TextMatrix(r, 4), form.arrSpA(r, 4)) << r;
    EXPECT_EQ(form.fgSpec[1]->Rows(), 36);
    // Rows without a name in the table are passed over, so grid B is compared just where the table
    // has text.
    for (int r = 0; r < form.fgSpec[1]->Rows(); ++r)
        if (!form.arrSpB(r, 4).isEmpty()) {
            EXPECT_EQ(form.fgSpec[1]->TextMatrix(r, 4), form.arrSpB(r, 4)) << r;
        }

    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(moves.empty());
    for (const Move& m : moves) {
        EXPECT_TRUE(m.bFilling);
        EXPECT_FALSE(m.bUpdates);
    }
    EXPECT_FALSE(form.mbGridFilling);
    EXPECT_TRUE(form.updatesEnabled());
    EXPECT_EQ(form.lvOccu->ItemCount(), 3);
}

TEST_F(SpecFilling, OnlyTheTopAssemblyChangesNothing)
{
    arrOccu = OccusOf(QStringList{});
    // Marks placed by hand in the table and in the grid; a filling that ran after all would
    // replace them.
    form.arrSpA = SpecTable(SpecCol::ColumnsA, 2);
    form.arrSpA.Set(1, 4, "Корпус");
    form.fgSpec[0]->SetTextMatrix(3, 4, "Ось");
    form.FillingSpecAndOccu(true, QString(), false, true, 0);

    EXPECT_EQ(form.arrSpA(1, 4), "Корпус");
    EXPECT_EQ(form.arrSpB.RowCount(), 0);
    EXPECT_EQ(form.fgSpec[0]->TextMatrix(3, 4), "Ось");
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(SpecFilling, AFailureMidFillIsReportedOnceAndGivesBackTheFlagFontAndDrawing)
{
    // A first filling tells how many moves grid A makes before grid B's.
    form.FillingSpecAndOccu(true, QString(), false, false, 0);
    const int nGridA = int(std::count_if(moves.begin(), moves.end(), [](const Move& m) { return m.nGrid == 0; }));
    // Makes sure that the second failure point, the third move of grid B, lies inside a full run.
    // If grid A made 100 moves, that point would be move 103.
    ASSERT_GT(int(moves.size()), nGridA + 3);

    QFont own = form.font();
    // A size unlike the default tells a restored font from one that was merely reset.
    own.setPointSize(own.pointSize() + 5);
    form.setFont(own);
    for (const int at : {12, nGridA + 3}) {
        SCOPED_TRACE(at);
        // failAt is compared with the total number of recorded moves, so each round has to start
        // from an empty list.
        moves.clear();
        sink.messages.clear();
        failAt = at;
        form.FillingSpecAndOccu(true, QString(), false, true, 0);

        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.LastPrompt(),
                  QStringLiteral("FillingSpecAndOccu:\r\n\r\nНепредвиденная ошибка программы: «сбой»"));
        EXPECT_EQ(int(moves.size()), failAt);
        EXPECT_EQ(moves.back().nGrid, at == 12 ? 0 : 1);
        EXPECT_FALSE(form.mbGridFilling);
        EXPECT_EQ(form.font(), own);
        EXPECT_TRUE(form.updatesEnabled());
        // The flag, font and drawing come back after a failure, but the list of records stays
        // empty.
        EXPECT_EQ(form.lvOccu->ItemCount(), 0);
    }
}

TEST_F(SpecFilling, NumberedNotesAreIndentedInTheGridAndKeptAsWritten)
{
    form.SetArrNote({"1 Первое", "2 Второе"});
    // The second pass would show blanks written back into the notes: three would have grown to six
    // in the grid.
    for (int n = 0; n < 2; ++n)
        form.FillingSpecAndOccu(true, QString(), false, false, 0);
    EXPECT_EQ(form.arrNote(), QStringList({"1 Первое", "2 Второе"}));
    // The heading is looked up in column 4, while the notes below it are read from column 3.
    const int head = RowOf("   Примечания.");
    ASSERT_GT(head, 0);
    EXPECT_EQ(form.fgSpec[0]->TextMatrix(head + 1, 3), "   1 Первое");
    EXPECT_EQ(form.fgSpec[0]->TextMatrix(head + 2, 3), "   2 Второе");
}
