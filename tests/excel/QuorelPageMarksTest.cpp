/*
 * Checks the page-end marks that PageSpliterUpdate puts on an editing sheet and PageSpliterDelete
 * takes off, with the other work of the same pass: carrying split records, hiding repeated
 * designations, linking them and setting captions and remarks. A test prepares a sheet, fills it,
 * runs Update and compares the result with a table. Marks and DesignationColours turn formats into
 * short texts, so that a whole sheet or cell is compared at once. The application switches have to
 * be back after a run, whether it succeeds or fails.
 */
#include <functional>
#include <initializer_list>

#include "QuorelFixture.h"
#include "SheetFill.h"
#include "SheetLook.h"
#include "app/VbText.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

const QString kFont = QStringLiteral("Calibri");

// Every mark of the program on the sheet, "H23 Лист 1", with its line
// checked: dash-dot, medium, colour index 10 under A to the mark column.
QStringList Marks(Worksheet& ws)
{
    QStringList marks;
    const CellRange used = ws.UsedArea();
    for (int r = 1; r <= used.bottom; ++r)
        for (int c = 1; c <= used.right; ++c) {
            Range cell = ws.Cells(r, c);
            const QString text = cell.Value().ToString();
            // Both the text and the colour have to match. A user's own Лист 5 in another colour is
            // therefore not counted as a mark.
            if (!Text::Like(text, QStringLiteral("Лист *")) || cell.Font().Color() != 0x8000)
                continue;
            marks << QStringLiteral("%1%2 %3").arg(ColumnLetters(c)).arg(r).arg(text);
            // The line is checked from column A to the mark cell, and the cell to its right must
            // have none, so the line ends exactly at the mark column. A wrong line fails the test,
            // but the mark is still listed.
            BorderRef line = ws.RangeBetween(ws.Cells(r, 1), cell).Borders(xlEdgeBottom);
            EXPECT_EQ(line.LineStyle(), xlDashDot) << r;
            EXPECT_EQ(line.Weight(), xlMedium) << r;
            EXPECT_EQ(line.ColorIndex(), 10) << r;
            EXPECT_EQ(cell.ShrinkToFit(), true) << r;
            EXPECT_EQ(cell.Offset(0, 1).Borders(xlEdgeBottom).LineStyle(), xlNone) << r;
        }
    return marks;
}

// The colour of each character of the designation in D: W white, T theme
// colour 1, L link colour 11, . automatic, ? any other; then the format
// cell A, white or shown.
QString DesignationColours(Worksheet& ws, int row)
{
    Range d = ws.Cells(row, 4);
    QString s;
    for (int k = 1; k <= d.Value().ToString().size(); ++k) {
        const FontRef f = d.CharactersFont(k, 1);
        // The theme colour is asked first: a themed character may also read as plain white, and
        // would then be reported as W.
        if (f.ThemeColor() == xlThemeColorDark1)
            s += u'T';
        else if (f.Color() == 0xFFFFFF)
            s += u'W';
        else if (f.ColorIndex() == 11)
            s += u'L';
        else if (f.ColorIndex() == xlColorIndexAutomatic)
            s += u'.';
        else
            s += u'?';
    }
    // The format cell is hidden and shown together with the base of the designation, so its state
    // is added to the same text.
    return s + (ws.Cells(row, 1).Font().Color() == 0xFFFFFF ? QStringLiteral(" A white") : QStringLiteral(" A shown"));
}

} // namespace

// Shared ground for the mark tests: it makes variant A sheets, runs the update and checks the
// application switches. The events flag and the two results are members, so a test can set the
// flag before a run and read the results after it.
class PageMarksTest : public QuorelTest {
protected:
    void SetUp() override
    {
        QuorelTest::SetUp();
        cfgLanguageSpec = "0"; // Russian captions, as the setting starts
    }
    // An editing sheet of a specification, variant A, under the name.
    WorksheetPtr SheetA(const QString& name)
    {
        WorksheetPtr ws = AddSheet(name);
        quorel.Blank_SPA(ws, kFont, false);
        return ws;
    }
    bool Update(const WorksheetPtr& ws, bool bCarryRec)
    {
        // Both results are reset to -1, so that a value from an earlier run cannot pass for a new
        // one, and a run that does nothing can be recognised.
        nPages = -1;
        nSod = -1;
        return quorel.PageSpliterUpdate(ws, bEventsOff, bCarryRec, nPages, nSod);
    }
    // The state expected after a finished run, good or failed: events on, automatic calculation,
    // alerts, status bar and screen updating on, no locked window and the default cursor.
    void ExpectSwitchesBack()
    {
        EXPECT_FALSE(bEventsOff);
        EXPECT_EQ(app->Calculation(), xlCalculationAutomatic);
        EXPECT_TRUE(app->DisplayAlerts());
        EXPECT_TRUE(app->DisplayStatusBar());
        EXPECT_TRUE(app->ScreenUpdating());
        EXPECT_EQ(app->LockedWindow(), 0);
        EXPECT_EQ(app->Cursor(), xlDefault);
    }

    // Passed to both the update and the delete. If it is already true on entry, the update leaves
    // the sheet alone.
    bool bEventsOff = false;
    qint32 nPages = -1;
    qint32 nSod = -1;
};

TEST_F(PageMarksTest, MarksEndEveryPageInTheMarkColumnAndComeOffAgain)
{
    struct Case {
        const char* name;
        std::function<WorksheetPtr()> make;
        qint32 nSod;
        QStringList marks;
        qint32 nPages;
        qint32 cSpis; // -1: no column captioned "список"
        int colMark;
    };
    // On variant A page 1 ends at row 23 and page 2 at row 52. Sixty records on rows 2 to 61 thus
    // split into 22, 29 and 9, which makes three pages and two marks. The last page gets no mark.
    const Case cases[] = {
        {"variant A, 60 rows",
         [&] {
             WorksheetPtr ws = SheetA("A60");
             Records(*ws, 2, 61);
             return ws;
         },
         1,
         {"H23 Лист 1", "H52 Лист 2"},
         3,
         8,
         8},
        {"variant B, to row 20",
         [&] {
             WorksheetPtr ws = AddSheet("B20");
             quorel.Blank_SPB(ws, kFont, false, 3);
             Records(*ws, 7, 20);
             return ws;
         },
         3,
         {"Q14 Лист 1"},
         2,
         17,
         17},
        {"variant A, no caption \"список\"",
         [&] {
             WorksheetPtr ws = SheetA("A60n");
             // Without its caption the list column is not found: the marks move from H to I, and
             // the delete reports -1.
             ws->RangeAt("H1:I1").ClearContents();
             Records(*ws, 2, 61);
             return ws;
         },
         1,
         {"I23 Лист 1", "I52 Лист 2"},
         3,
         -1,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorksheetPtr ws = c.make();
        ASSERT_TRUE(Update(ws, false));
        EXPECT_EQ(nSod, c.nSod);
        EXPECT_EQ(nPages, c.nPages);
        EXPECT_EQ(Marks(*ws), c.marks);

        // The user's own text in the mark column stays through all.
        const int colMark = c.colMark;
        // Written after the first run, on a row that ends no page. It looks like a mark by its
        // text, so it has to survive both the second run and the delete.
        ws->Cells(30, colMark).SetValue(QStringLiteral("Лист 5"));
        ASSERT_TRUE(Update(ws, false));
        // The old marks are replaced, not doubled or shifted.
        EXPECT_EQ(Marks(*ws), c.marks) << "a second run";
        EXPECT_EQ(nPages, c.nPages);

        qint32 cSpis = -1;
        ASSERT_TRUE(quorel.PageSpliterDelete(ws, bEventsOff, cSpis));
        EXPECT_EQ(cSpis, c.cSpis);
        EXPECT_TRUE(Marks(*ws).isEmpty());
        EXPECT_EQ(ws->Cells(30, colMark).Value(), Value(QStringLiteral("Лист 5")));
        // The lines go with the marks; no border is left from A to the mark column.
        EXPECT_EQ(ws->RangeBetween(ws->Cells(1, 1), ws->Cells(61, colMark)).Borders().LineStyle(), xlNone);
        ExpectSwitchesBack();
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(PageMarksTest, NothingChangesWhileEventsAreOff)
{
    const WorksheetPtr ws = SheetA("A");
    Records(*ws, 2, 61);
    // In lower case a caption is rewritten by a normal run, so finding it unchanged shows that the
    // captions were not touched either.
    Fill(*ws, {{"E30", u"детали"}});
    bEventsOff = true;
    // Doing nothing counts as success. The flag stays true, since this call did not set it.
    EXPECT_TRUE(Update(ws, true));
    EXPECT_TRUE(bEventsOff);
    EXPECT_EQ(nPages, -1);
    EXPECT_EQ(nSod, -1);
    EXPECT_TRUE(Marks(*ws).isEmpty());
    EXPECT_EQ(ws->RangeAt("E30").Value(), Value(QStringLiteral("детали")));
}

TEST_F(PageMarksTest, RecordsSplitByAPageEndAreCarriedToTheNextPage)
{
    struct Case {
        const char* name;
        int fillTo; // records of a designation alone from row 2
        std::initializer_list<CellEntry> before;
        std::initializer_list<CellEntry> after; // u"" for an empty cell
        QStringList marks;
        qint32 nPages;
        int laterFrom; // and records of a designation alone after the block
        int laterTo;
    };
    // Page 1 ends at row 23, so a record on 22 and 23 moves to 24 and 25. A caption moves with the
    // record under it: from 23 to 25, its record from 24 to 26. A record of four rows stays split,
    // and a one-row record with a note stays put. In the last case two rows go in, so the records
    // up to row 51 now reach 53, past the end of page 2, and a third page begins.
    const Case cases[] = {
        {"a two-line name on 22 and 23",
         21,
         {{"D22", u"АБВГ.1"}, {"E22", u"Корпус"}, {"E23", u"сварной"}},
         {{"D22", u""}, {"E23", u""}, {"D24", u"АБВГ.1"}, {"E24", u"Корпус"}, {"E25", u"сварной"}},
         {"H23 Лист 1"},
         2,
         0,
         0},
        {"a caption on 23 under an empty 22",
         21,
         {{"E23", u"Детали"}, {"D24", u"АБВГ.2"}},
         {{"E23", u""}, {"E25", u"Детали"}, {"D26", u"АБВГ.2"}},
         {"H23 Лист 1"},
         2,
         0,
         0},
        {"empty, caption, empty above a record on 22 and 23",
         18,
         {{"E20", u"Детали"}, {"D22", u"АБВГ.1"}, {"E22", u"Корпус"}, {"E23", u"сварной"}},
         {{"E20", u""}, {"D22", u""}, {"E24", u"Детали"}, {"D26", u"АБВГ.1"}, {"E27", u"сварной"}},
         {"H23 Лист 1"},
         2,
         0,
         0},
        {"a four-row record stays split",
         19,
         {{"D20", u"АБВГ.1"}, {"E20", u"Корпус"}, {"E21", u"сварной"}, {"E22", u"с крышкой"}, {"E23", u"в сборе"}},
         {{"D20", u"АБВГ.1"}, {"E23", u"в сборе"}, {"E24", u""}},
         {"H23 Лист 1"},
         2,
         0,
         0},
        {"a named record before another record",
         22,
         {{"D23", u"АБВГ.1"}, {"E23", u"Корпус"}, {"D24", u"АБВГ.2"}},
         {{"D23", u""}, {"D24", u"АБВГ.1"}, {"D25", u"АБВГ.2"}},
         {"H23 Лист 1"},
         2,
         0,
         0},
        {"a named record with a note",
         22,
         {{"D23", u"АБВГ.1"}, {"E23", u"Корпус"}, {"G23", u"Прим."}, {"D24", u"АБВГ.2"}},
         {{"D23", u"АБВГ.1"}, {"D24", u"АБВГ.2"}},
         {"H23 Лист 1"},
         2,
         0,
         0},
        {"rows pushed past the end of the pass",
         21,
         {{"D22", u"АБВГ.1"}, {"E22", u"Корпус"}, {"E23", u"сварной"}},
         {{"D24", u"АБВГ.1"}, {"D52", u"АБВГ.300050.001"}, {"D53", u"АБВГ.300051.001"}},
         {"H23 Лист 1", "H52 Лист 2"},
         3,
         24,
         51},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorksheetPtr ws = SheetA(QStringLiteral("C%1").arg(++n));
        // Fills the rows above the block under test, so that the page end falls inside or right
        // beside it.
        Records(*ws, 2, c.fillTo);
        Fill(*ws, c.before);
        // Zero means that nothing follows the block.
        if (c.laterTo)
            Records(*ws, c.laterFrom, c.laterTo);
        ASSERT_TRUE(Update(ws, true));
        for (const CellEntry& e : c.after)
            EXPECT_EQ(ws->RangeAt(QString::fromLatin1(e.at)).Value().ToString(), QString::fromUtf16(e.text)) << e.at;
        EXPECT_EQ(Marks(*ws), c.marks);
        EXPECT_EQ(nPages, c.nPages);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(PageMarksTest, RepeatedBasesOfDesignationsAreHidden)
{
    // The base has 15 characters and the full designation 18, which is why the expected texts have
    // 15 letters for the base and three for the ending.
    const char16_t* kBase = u"АБВГ.301261.001";
    const char16_t* kIsp = u"АБВГ.301261.001-01";
    struct Case {
        const char* name;
        std::initializer_list<CellEntry> cells;
        std::function<void(Worksheet&)> edit;
        int row;
        QString colours;
        bool bCarryRec = false;
    };
    // A base is hidden when the row above has the same base with another ending. Identical
    // designations, an empty row or an underlined name in between, and the first row of a page
    // keep it shown. On row 23, the page end, it is hidden with the theme colour instead of white.
    // Colour index 3 is set back to automatic, while link colour 11 stays on the ending. A record
    // carried from 22 to 24 becomes the first of its page and is shown in full.
    const Case cases[] = {
        {"same base on the next row",
         {{"D2", kBase}, {"A3", u"А4"}, {"D3", kIsp}},
         nullptr,
         3,
         "WWWWWWWWWWWWWWW... A white"},
        {"identical designations",
         {{"D2", kIsp}, {"A3", u"А4"}, {"D3", kIsp}},
         nullptr,
         3,
         ".................. A shown"},
        {"after an empty row", {{"D2", kBase}, {"D4", kIsp}}, nullptr, 4, ".................. A shown"},
        {"after an underlined name",
         {{"D2", kBase}, {"E3", u"Сборочные единицы"}, {"D4", kIsp}},
         [](Worksheet& ws) { ws.RangeAt("E3").Font().SetUnderline(xlUnderlineStyleSingle); },
         4,
         ".................. A shown"},
        {"on a page end", {{"D22", kBase}, {"A23", u"А4"}, {"D23", kIsp}}, nullptr, 23, "TTTTTTTTTTTTTTT... A white"},
        {"first on a page", {{"D23", kBase}, {"D24", kIsp}}, nullptr, 24, ".................. A shown"},
        {"a coloured designation",
         {{"D2", kIsp}},
         [](Worksheet& ws) { ws.RangeAt("D2").Font().SetColorIndex(3); },
         2,
         ".................. A shown"},
        {"a designation in the link colour",
         {{"D2", kBase}, {"D3", kIsp}},
         [](Worksheet& ws) { ws.RangeAt("D3").Font().SetColorIndex(11); },
         3,
         "WWWWWWWWWWWWWWWLLL A white"},
        {"carried to the next page",
         {{"D21", kBase}, {"A22", u"А4"}, {"D22", kIsp}, {"E22", u"Корпус"}, {"E23", u"сварной"}},
         nullptr,
         24,
         ".................. A shown",
         true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorksheetPtr ws = SheetA(QStringLiteral("D%1").arg(++n));
        Fill(*ws, c.cells);
        // Runs after the cells are filled and before the update; most cases have no edit, and
        // calling an empty function would throw.
        if (c.edit)
            c.edit(*ws);
        ASSERT_TRUE(Update(ws, c.bCarryRec));
        EXPECT_EQ(DesignationColours(*ws, c.row), c.colours);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(PageMarksTest, DesignationsThatNameASheetAreLinksInTheirColour)
{
    const WorksheetPtr ws = SheetA("E");
    // The sheet has to exist before the update, which links a designation to the sheet it names.
    AddSheet("АБВГ.301261.001");
    Fill(*ws, {{"D2", u"АБВГ.301261.001"}, {"D3", u"АБВГ.301261.001-01"}});
    ASSERT_TRUE(Update(ws, false));
    // The designation ending in -01 has no sheet of that full name, yet it is linked too. Its
    // hidden base stays white and the ending takes the link colour.
    EXPECT_EQ(ws->Hyperlinks().size(), 4) << "список, дерево and the two designations";
    EXPECT_EQ(DesignationColours(*ws, 2), "LLLLLLLLLLLLLLL A shown");
    EXPECT_EQ(DesignationColours(*ws, 3), "WWWWWWWWWWWWWWWLLL A white");
}

TEST_F(PageMarksTest, SameBaseDashPositions)
{
    struct Case {
        const char16_t* oboz1;
        const char16_t* oboz2;
        qint32 pos;
    };
    // The position counts from 1 in the second text, leading spaces included: 15 characters before
    // the dash give 16, two spaces more give 18. With several dashes the last one counts, 6 in
    // А1-12—02, and a long dash equals a hyphen. Equal texts, different bases or a second text
    // without an ending give 0.
    const Case cases[] = {
        {u"АБВГ.301261.001", u"АБВГ.301261.001-01", 16},
        {u"АБВГ.301261.001-01", u"АБВГ.301261.001—102", 16},
        {u"А1-12—01", u"А1-12—02", 6},
        {u"АБВГ.301261.001-01 СБ", u"  АБВГ.301261.001-02 СБ", 18},
        {u"АБВГ.301261.001-01", u"АБВГ.301261.001-01", 0},
        {u"АБВГ.301261.001-01", u"АБВГ.301261.002-01", 0},
        {u"АБВГ.301261.001-01", u"АБВГ.301261.001", 0},
        {u"", u"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsQuorel::IspDashPos(QString::fromUtf16(c.oboz1), QString::fromUtf16(c.oboz2)), c.pos)
            << QString::fromUtf16(c.oboz2).toStdString();
}

TEST_F(PageMarksTest, SectionCaptionsAndRemarksOfApprovalSheets)
{
    const WorksheetPtr ws = SheetA("F");
    // The input sits near the limits of each rule: captions in lower case or in Latin letters, one
    // with a trailing space, an approval ending in lower case, and designations with a note beside
    // them or one row below.
    Fill(*ws, {{"E2", u"детали"},
               {"E4", u"LTNFKB"},
               {"E6", u"c,jhjxyst tlbybws"},
               {"E8", u"Детали "},
               {"D10", u"АБВГ.301261.001-ЛУ"},
               {"D13", u"АБВГ.301261.002-УД"},
               {"G14", u"Прим."},
               {"D16", u"АБВГ.301261.003-лу"},
               {"D18", u"АБВГ.301261.004-ЛД"},
               {"G18", u"Размножать 2 экз."}});
    ASSERT_TRUE(Update(ws, false));

    struct Expected {
        const char* at;
        const char16_t* text;
        bool bCaption; // centred, at the bottom, underlined
    };
    // A remark takes two cells, and one that is filled is kept: G13 gets its first word although
    // G14 already has a note. With a note in G18 nothing is written. The lower-case ending gets no
    // remark, and the caption with a trailing space is not formatted.
    const Expected expected[] = {
        {"E2", u"Детали", true},
        {"E4", u"Детали", true},
        {"E6", u"Сборочные единицы", true},
        {"E8", u"Детали ", false},
        {"G10", u"Размножать", false},
        {"G11", u"по указанию", false},
        {"G13", u"Размножать", false},
        {"G14", u"Прим.", false},
        {"G16", u"", false},
        {"G17", u"", false},
        {"G18", u"Размножать 2 экз.", false},
        {"G19", u"", false},
    };
    for (const Expected& e : expected) {
        Range cell = ws->RangeAt(QString::fromLatin1(e.at));
        SCOPED_TRACE(e.at);
        EXPECT_EQ(cell.Value().ToString(), QString::fromUtf16(e.text));
        // Compared with the flag in both directions, so a plain text that gets underlined fails as
        // well as a caption that does not.
        EXPECT_EQ(cell.Font().Underline() == xlUnderlineStyleSingle, e.bCaption);
        EXPECT_EQ(cell.HorizontalAlignment() == xlCenter && cell.VerticalAlignment() == xlBottom, e.bCaption);
    }

    // Taken after the first pass: the texts it wrote must not be treated as new input by the
    // second.
    const auto first = Head(*ws, 20, 9);
    ASSERT_TRUE(Update(ws, false));
    EXPECT_EQ(Head(*ws, 20, 9), first) << "a second pass changes nothing";
    EXPECT_FALSE(bEventsOff);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(PageMarksTest, ScreenRefreshRepaintsOnceAndKeepsTheSwitchesOff)
{
    const WorksheetPtr ws = SheetA("G");
    bool bCalculation = false, bAlerts = false, bStatusBar = false;
    // Switches calculation to manual, so the change of B1 below does not reach A1 before the
    // refresh; a result of 10 proves that the refresh calculated.
    quorel.ExcelOptimizeON(*app, bCalculation, bAlerts, bStatusBar);
    ws->RangeAt("B1").SetValue(2.0);
    ws->RangeAt("A1").SetFormula("=B1*2");
    ws->RangeAt("B1").SetValue(5.0);

    quorel.ScreenRefresh();
    EXPECT_EQ(ws->View().Repaints(), 1);
    EXPECT_EQ(ws->RangeAt("A1").Value(), Value(10.0)) << "calculated";
    // The refresh is meant for use in the middle of a long run, so updating stays off, the window
    // stays locked and calculation stays manual.
    EXPECT_FALSE(app->ScreenUpdating());
    EXPECT_EQ(app->LockedWindow(), app->Hwnd());
    EXPECT_EQ(app->Calculation(), xlCalculationManual);
}

TEST_F(PageMarksTest, AFailureIsReportedAndGivesEverythingBack)
{
    struct Case {
        const char* operation;
        bool bDelete; // PageSpliterDelete itself, else PageSpliterUpdate
        const char* prefix;
    };
    // A failure in the delete is reported under the delete's own name even when the update called
    // it, and there is one message, not one for each level.
    const Case cases[] = {
        {"Range.Insert", false, "PageSpliterUpdate:\r\n\r\n"},
        {"Range.ClearContents", false, "PageSpliterDelete:\r\n"},
        {"Range.ClearContents", true, "PageSpliterDelete:\r\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        const WorksheetPtr ws = SheetA(QStringLiteral("H%1").arg(++n));
        Records(*ws, 2, 21);
        // A record split by the end of page 1 makes the update insert rows, which the first case
        // needs for its failure.
        Fill(*ws, {{"D22", u"АБВГ.1"}, {"E22", u"Корпус"}, {"E23", u"сварной"}});
        if (QString(c.operation) == u"Range.ClearContents") {
            // ClearContents is reached when there are old marks to remove, so a good run has to
            // put them there first.
            ASSERT_TRUE(Update(ws, false)) << "marks to take off";
        }
        // Leaves just the message of the failing call to be counted.
        messages.messages.clear();
        FailureInjector::Arm(c.operation, 1);
        qint32 cSpis = 0;
        EXPECT_FALSE(c.bDelete ? quorel.PageSpliterDelete(ws, bEventsOff, cSpis) : Update(ws, true));
        // Disarmed before the checks, so that nothing is left to fail in the next case.
        FailureInjector::Clear();
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_TRUE(messages.LastPrompt().startsWith(QString::fromLatin1(c.prefix)))
            << messages.LastPrompt().toStdString();
        ExpectSwitchesBack();
    }
}
