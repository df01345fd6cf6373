/*
 * Runs the count and the find and replace engine over the axle drawing of the demo project, where
 * the texts are as varied as in real work. Set-up opens the drawing, and Run turns a short list of
 * arguments into a full request to the engine. Tear-down checks after each test that no command
 * flag or redraw lock was left behind.
 */
#include <gtest/gtest.h>

#include "app/find/FindKinds.h"
#include "cad/DemoProjectFixture.h"

using namespace cadhost;

// The search over the demo axle drawing, which has annotations of every kind.
class FindDemoTest : public DemoProjectTest {
protected:
    void SetUp() override
    {
        DemoProjectTest::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the drawing would be opened in a project that was not prepared.
        if (HasFatalFailure())
            return;
        axle = std::dynamic_pointer_cast<DrawingDoc>(Open(kAxleDrawing));
        // The cast also gives null when the document is not a drawing.
        ASSERT_TRUE(axle);
    }
    void TearDown() override
    {
        // Checked before the base class tears down its part, while the application is still there
        // to be asked.
        EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
        EXPECT_EQ(RedrawLocks(), 0);
        DemoProjectTest::TearDown();
    }

    FindReplaceCounts Run(bool bReplace, const QString& sFind, const QString& sReplace, bool bSelect,
                          const QList<FindKind>& kinds)
    {
        // The flags start cleared, so only the listed kinds are searched and an empty list
        // searches none. Sheets are chosen by number, with index 0, the current sheet, switched
        // off. Letter case is ignored.
        FindKindFlags flags{};
        for (const FindKind kind : kinds)
            flags[KindIndex(kind)] = true;
        FindReplaceCounts counts{};
        QList<int> points;
        tovrin.FT_FindReplaceText({.bReplace = bReplace,
                                   .sFind = sFind,
                                   .sReplace = sReplace,
                                   .nCompareMetod = 1,
                                   .bArrSheets = {false, true, true},
                                   .bArrFindIn = flags,
                                   .bSelectFounded = bSelect,
                                   .sArrDelim = {QString()}},
                                  counts, points, &panel, nullptr);
        return counts;
    }
    QString ChamferPrefix() const
    {
        // The third dimension of the view, by position; adding one before it in the demo drawing
        // would shift the index.
        return axle->FindView(QStringLiteral("Чертежный вид1"))->GetDisplayDimensions().at(2)->GetText(DimTextPrefix);
    }

    static inline const QString kAxleDrawing = QStringLiteral("АБВГ.715432.003 Ось.SLDDRW");
    SwDrawingDoc axle;
};

TEST_F(FindDemoTest, CountsTheAxleDrawingsObjects)
{
    QString ffn;
    QList<FindKindNumbers> counts;
    int nSheets = 0;
    int nActive = 0;
    bool bSkip = false;
    ASSERT_TRUE(tovrin.FT_FindCount(ffn, counts, nSheets, nActive, &panel, bSkip));
    EXPECT_EQ(nSheets, 2);
    EXPECT_EQ(nActive, 1);
    // 18 properties; the stamp; the formats' notes (fields and captions);
    // the TT; the view labels and surface letters; four dimensions; the
    // general roughness symbol, a tolerance frame, a weld and the gear table.
    const QList<FindKindNumbers> expected{
        {18, 1, 81, 1, 6, 4, 0, 1, 1, 1, 1},
        {18, 1, 56, 1, 5, 4, 0, 1, 1, 1, 1},
        {0, 0, 25, 0, 1, 0, 0, 0, 0, 0, 0},
    };
    // Format notes add up over the sheets, 56 + 25 = 81, and view notes, 5 + 1 = 6. Properties and
    // the stamp belong to the document, so their numbers in row 1 repeat row 0.
    EXPECT_EQ(counts, expected);
}

TEST_F(FindDemoTest, ReplacingTheSteelChangesThePropertyAndTheNotesShowingIt)
{
    const FindReplaceCounts counts =
        Run(true, QStringLiteral("Сталь 20"), QStringLiteral("Сталь 45"), false,
            {FindKind::Property, FindKind::FormatNote, FindKind::SheetNote, FindKind::ViewNote});
    // Index 1 holds the replacements and index 0 the finds. Only the matching part is replaced, so
    // the standard's number after the steel grade stays.
    EXPECT_EQ(counts[1][KindIndex(FindKind::Property)], 1);
    EXPECT_EQ(Property(axle, QStringLiteral("Материал")), QStringLiteral("Сталь 45 ГОСТ 1050-2013"));
    const Sheet* sheet = axle->GetSheet(QStringLiteral("Лист1"));
    EXPECT_EQ(sheet->FormatNotes().Find(QStringLiteral("MATE"))->GetText(), QStringLiteral("Сталь 45 ГОСТ 1050-2013"));
    EXPECT_TRUE(sheet->SheetView()
                    ->Notes()
                    .Find(QStringLiteral("TT1"))
                    ->GetText()
                    .endsWith(QStringLiteral("Материал: Сталь 45 ГОСТ 1050-2013")));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(FindDemoTest, AHighlightMarksThePointReferenceAndARunWithoutItTakesTheMarksAway)
{
    const FindReplaceCounts marked = Run(false, QStringLiteral("п. 2"), QString(), true, {FindKind::DispDim});
    EXPECT_EQ(marked[0][KindIndex(FindKind::DispDim)], 1);
    EXPECT_EQ(ChamferPrefix(), QStringLiteral("<FONT color=0x000000ff>п. 2<FONT color=D>"));
    // The old marks must not hinder the search: the text is found once again, and its prefix comes
    // back without the tags.
    const FindReplaceCounts found = Run(false, QStringLiteral("п. 2"), QString(), false, {FindKind::DispDim});
    EXPECT_EQ(found[0][KindIndex(FindKind::DispDim)], 1);
    EXPECT_EQ(ChamferPrefix(), QStringLiteral("п. 2"));
}
