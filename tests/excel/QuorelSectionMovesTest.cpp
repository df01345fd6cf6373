/*
 * Tests how section captions are carried to the top of a page and how the documents they name get
 * a "См. лист" reference in the note column. CarryOverOnNewPage is checked alone first, then as
 * part of the passes run by MoveSectionsA and Form, where rows inserted for one caption shift
 * everything beneath it. The page grid lies behind the expected rows: pages begin at rows 2, 24,
 * 53 and 82 in the single specification, and at 7, 15 and 32 in the group one.
 */
#include <initializer_list>

#include "FormingFixture.h"
#include "platform/workbook/Constants.h"
#include "platform/workbook/Geometry.h"

using namespace wb;

namespace {

const QString kMoved = QStringLiteral("Перенос");

QString TextAt(Worksheet& ws, const char* at)
{
    return ws.RangeAt(QString::fromLatin1(at)).Value().ToString();
}

// Every page reference in the note column, "G5 См. лист 3".
QStringList PageRefs(Worksheet& ws, int colPrim)
{
    // The comparison minds letter case, so a "см. лист 2" typed into a note is not listed.
    QStringList refs;
    for (int r = 1; r <= ws.UsedArea().bottom; ++r)
        if (const QString text = ws.Cells(r, colPrim).Value().ToString(); text.startsWith(u"См. лист"))
            refs << QStringLiteral("%1%2 %3").arg(ColumnLetters(colPrim)).arg(r).arg(text);
    return refs;
}

} // namespace

using SectionMovesTest = FormingTest;

TEST_F(SectionMovesTest, CarryOverPutsARowOnTheFirstRowOfTheNextPage)
{
    struct Case {
        const char* name;
        bool bVariantB;
        int filledTo; // records from the first content row
        int row;
        int newRow;
        qint32 nPage;
    };
    // In A, page 1 holds the 22 rows 2 to 23 and page 2 the 29 rows 24 to 52. In B, page 1 holds
    // the 8 rows 7 to 14 and page 2 the 17 rows 15 to 31. A row that is already first on its page
    // stays there if a record stands right above it. With nothing but empty rows up to the head,
    // the row goes to one row below the first content row, even upwards: 10 becomes 3.
    const Case cases[] = {
        {"A: last row of page 1", false, 22, 23, 24, 2},
        {"A: first row of page 2", false, 23, 24, 24, 2},
        {"A: first row of page 3", false, 52, 53, 53, 3},
        {"A: empty rows 37 to 39 above", false, 36, 40, 53, 3},
        {"A: only empty rows under the head", false, 0, 10, 3, 1},
        {"B: last row of page 1", true, 13, 14, 15, 2},
        {"B: inside page 2", true, 19, 20, 32, 3},
        {"B: only empty rows under the head", true, 0, 10, 8, 1},
        {"B: right under the head", true, 0, 7, 8, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorksheetPtr ws =
            c.bVariantB ? SheetB(QStringLiteral("B%1").arg(++n)) : SheetA(QStringLiteral("A%1").arg(++n));
        const int rowFirst = c.bVariantB ? 7 : 2;
        ws->Rows(QStringLiteral("%1:%2").arg(rowFirst).arg(c.row)).ClearContents(); // the blank's first records
        Records(*ws, rowFirst, c.filledTo);
        ws->Cells(c.row, 4).SetValue(kMoved);
        // Rows inserted take the height and rotation of content rows, not
        // those of their neighbours.
        ws->Rows(QStringLiteral("%1:%2").arg(rowFirst).arg(c.row)).SetRowHeight(15);
        ws->Rows(QStringLiteral("%1:%2").arg(rowFirst).arg(c.row)).SetOrientation(90);
        const ValueArray head = ws->RangeAt(QStringLiteral("A1:Q%1").arg(rowFirst - 1)).Values();

        // r goes in by reference as the old row and comes out as the new one, while the page
        // number is the return value.
        qint32 r = c.row;
        EXPECT_EQ(
            clsQuorel::CarryOverOnNewPage(ws, r, c.bVariantB ? 8 : 22, c.bVariantB ? 17 : 29, c.bVariantB ? 4 : 1),
            c.nPage);
        EXPECT_EQ(r, c.newRow);
        EXPECT_EQ(ws->Cells(r, 4).Value(), Value(kMoved));
        const Range found = ws->Columns(4).Find(kMoved);
        EXPECT_EQ(found.Row(), r);
        // FindNext wraps round at the end of the column, so it gives the same row again only if
        // there is a single match.
        EXPECT_EQ(ws->Columns(4).FindNext(found).Row(), r) << "moved, not copied";
        EXPECT_EQ(ws->RangeAt(QStringLiteral("A1:Q%1").arg(rowFirst - 1)).Values(), head);
        if (c.filledTo) {
            EXPECT_EQ(ws->Cells(c.filledTo, 4).Value().ToString(),
                      QStringLiteral("АБВГ.%1.001").arg(300000 + c.filledTo));
        }
        // Counts the blank rows between the last record and the moved row: 53 - 37 = 16 with
        // records down to row 36, so the empty rows 37 to 39 are checked as well. qMax covers a
        // filledTo of 0, where filledTo + 1 would point into the head.
        const int inserted = r - qMax(c.filledTo + 1, rowFirst);
        for (int k = r - inserted; k < r; ++k) {
            EXPECT_EQ(ws->Rows(k).Text(), QString()) << k;
            EXPECT_EQ(ws->RowHeight(k), Geometry::RowHeightOnScreen(26)) << k;
            EXPECT_EQ(ws->Cells(k, 4).Orientation(), 0) << k;
        }
        EXPECT_TRUE(app->DisplayAlerts());
    }
}

// Designations are compared literally: read as a pattern, "АБВ#[1]" would also match "АБВ11" in
// the row below. For the caption about electrical installation the nearest "Э3" above counts, with
// or without a blank before it, but "ПЭ3" does not.
TEST_F(SectionMovesTest, CaptionsOpenPagesAndTheirDocumentsReferToThem)
{
    struct Case {
        const char* name;
        bool bPeda;
        std::initializer_list<CellEntry> cells; // over records in rows 2 to 29
        std::initializer_list<CellEntry> after;
        QStringList refs;
        int captionRow; // 0: no installation caption
    };
    // Row 30 lies on page 2, so its caption goes to 53 and the reference names page 3. A filled
    // note in G5 gets a new row 6 for the reference, while an old reference is overwritten in
    // place. With notes in both G5 and G6 the search for a free cell runs into the caption's own
    // row: the caption lands at 24 and the reference in the row added below it, 25.
    const Case cases[] = {
        {"variable data with the flag",
         true,
         {{"D30", u"Переменные данные"}},
         {{"D29", u"АБВГ.300029.001"}, {"D30", u""}, {"D52", u""}, {"D53", u"Переменные данные"}},
         {},
         0},
        {"variable data without the flag",
         false,
         {{"D30", u"Переменные данные"}},
         {{"D30", u"Переменные данные"}, {"D53", u""}},
         {},
         0},
        {"document with an empty note",
         false,
         {{"D5", u"АБВГ.1"}, {"D30", u"Устанавливают по АБВГ.1"}},
         {{"D53", u"Устанавливают по АБВГ.1"}},
         {"G5 См. лист 3"},
         53},
        {"document with a one-line note",
         false,
         {{"D5", u"АБВГ.1"}, {"G5", u"Прим."}, {"D30", u"Устанавливают по АБВГ.1"}},
         {{"G5", u"Прим."},
          {"D6", u""},
          {"D7", u"АБВГ.300006.001"},
          {"D30", u"АБВГ.300029.001"},
          {"D53", u"Устанавливают по АБВГ.1"}},
         {"G6 См. лист 3"},
         53},
        {"a reference already there",
         false,
         {{"D5", u"АБВГ.1"}, {"G5", u"см. лист 2"}, {"D30", u"Устанавливают по АБВГ.1"}},
         {{"D6", u"АБВГ.300006.001"}},
         {"G5 См. лист 3"},
         53},
        {"notes down to the caption's own row",
         false,
         {{"D5", u"АБВГ.1"}, {"G5", u"Прим."}, {"D6", u"Устанавливают по АБВГ.1"}, {"G6", u"Прим."}},
         {{"G24", u"Прим."}, {"D25", u""}, {"D26", u"АБВГ.300007.001"}},
         {"G25 См. лист 2"},
         24},
        {"document not found",
         false,
         {{"D30", u"Устанавливают по АБВГ.9"}},
         {{"D53", u"Устанавливают по АБВГ.9"}},
         {},
         53},
        {"designation with # and [ as written, any case",
         false,
         {{"D5", u"абв#[1]"}, {"D6", u"АБВ11"}, {"D30", u"Устанавливают по АБВ#[1]"}},
         {},
         {"G5 См. лист 3"},
         53},
        {"the last circuit diagram above",
         false,
         {{"D5", u"АБВГ.2 Э3"},
          {"D8", u"АБВГ.3Э3"},
          {"D10", u"АБВГ.4ПЭ3"},
          {"D30", u"Устанавливают при электромонтаже"}},
         {},
         {"G8 См. лист 3"},
         53},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorksheetPtr ws = SheetA(QStringLiteral("M%1").arg(++n));
        Records(*ws, 2, 29);
        Fill(*ws, c.cells);
        MoveSectionsA(ws, c.bPeda);
        for (const CellEntry& e : c.after)
            EXPECT_EQ(TextAt(*ws, e.at), QString::fromUtf16(e.text)) << e.at;
        EXPECT_EQ(PageRefs(*ws, 7), c.refs);
        // A moved installation caption spans D and E, centred and underlined; cases with 0 have
        // none to look at.
        if (c.captionRow) {
            Range caption = ws->Cells(c.captionRow, 4);
            EXPECT_EQ(caption.MergeArea().Address(false), QStringLiteral("D%1:E%1").arg(c.captionRow));
            EXPECT_EQ(caption.Font().Underline(), xlUnderlineStyleSingle);
            EXPECT_EQ(caption.Font().ColorIndex(), xlColorIndexAutomatic);
            EXPECT_EQ(caption.HorizontalAlignment(), xlCenter);
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(SectionMovesTest, ACaptionRefersOnlyToDocumentsBelowTheCaptionBefore)
{
    // The "Э3" in D10 is there in both runs and gets no reference, because it stands above the
    // first caption. The one in D35 lies between the captions: pushed down by 23 rows like the
    // second caption, it ends at 58, and its note names page 4.
    for (const bool bDocBetween : {false, true}) {
        SCOPED_TRACE(bDocBetween ? "a circuit diagram between the captions" : "none between");
        const WorksheetPtr ws = SheetA(bDocBetween ? "between" : "above");
        Records(*ws, 2, 40);
        Fill(*ws, {{"D5", u"АБВГ.1"},
                   {"D10", u"АБВГ.5 Э3"},
                   {"D30", u"Устанавливают по АБВГ.1"},
                   {"D35", bDocBetween ? u"АБВГ.6 Э3" : u"АБВГ.300035.001"},
                   {"D41", u"Устанавливают при электромонтаже"}});
        MoveSectionsA(ws, false);
        // The first caption goes to 53, pushing the second from 41 to 64,
        // which goes on to 82, the first row of page 4.
        EXPECT_EQ(TextAt(*ws, "D82"), QStringLiteral("Устанавливают при электромонтаже"));
        const QStringList refs =
            bDocBetween ? QStringList{"G5 См. лист 3", "G58 См. лист 4"} : QStringList{"G5 См. лист 3"};
        EXPECT_EQ(PageRefs(*ws, 7), refs);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(SectionMovesTest, GroupSpecificationCaptionsFollowItsPageGrid)
{
    const WorksheetPtr ws = SheetB("B");
    Records(*ws, 7, 21);
    // АБВГ.2 starts in row 21 and drops by two with the first move, which is why its reference is
    // expected in P23.
    Fill(*ws, {{"D9", u"АБВГ.1"},
               {"D13", u"Устанавливают по АБВГ.1"},
               {"D20", u"Переменные данные"},
               {"D21", u"АБВГ.2"},
               {"D22", u"Устанавливают по АБВГ.2"}});
    ASSERT_TRUE(Form(ws, true));
    // Two rows take the first caption from 13 to 15 and the rest down by
    // two; eight take the second from 24 to 32. The variable data stays.
    EXPECT_EQ(TextAt(*ws, "D15"), QStringLiteral("Устанавливают по АБВГ.1"));
    EXPECT_EQ(TextAt(*ws, "D22"), QStringLiteral("Переменные данные"));
    EXPECT_EQ(TextAt(*ws, "D32"), QStringLiteral("Устанавливают по АБВГ.2"));
    EXPECT_EQ(PageRefs(*ws, 16), (QStringList{"P9 См. лист 2", "P23 См. лист 3"}));
    // Column 7 takes the notes of the single specification, but the group one has them in column
    // 16, so nothing may land in G.
    EXPECT_TRUE(PageRefs(*ws, 7).isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty());
}
