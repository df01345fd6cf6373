/*
 * Saves workbooks with editing sheets to xlsx, reads them back and compares what must survive:
 * head rows, merges, hyperlinks, frozen rows and, for one sheet, the zoom. Each fixture lays out
 * its book in SetUp, and a test then either saves, closes and reopens it or hands it to
 * PrintToPdf. Expected values are collected before the book is closed and compared with the reread
 * copy.
 */
#include "PrintedPdf.h"
#include "QuorelFixture.h"
#include "SheetLook.h"
#include "TestSupport.h"
#include "platform/workbook/XlsxWriter.h"

using namespace wb;

namespace {

// A workbook as the specification output leaves it: the register and tree
// sheets, a specification and a group specification.
class SavedSpecificationTest : public QuorelTest {
protected:
    void SetUp() override
    {
        QuorelTest::SetUp();
        sheet->SetName("список");
        AddSheet("дерево");
        spa = AddSheet("АБВГ.301318.002");
        cfgLanguageSpec = "0";
        // The head calls take no sheet argument, so the order matters: each specification is
        // blanked and given its head before the next sheet is added.
        quorel.Blank("Arial", false, spa);
        quorel.ColumnsWidthAndHead_SPA("Arial", true);
        quorel.SplitRowAndFreezPanes(spa, 75, 1);
        spa->RangeAt("D3").SetValue("АБВГ.301318.002 СБ");
        spa->RangeAt("E3").SetValue("Сборочный чертеж");
        spb = AddSheet("АБВГ.301318.001");
        quorel.Blank("Arial", false, spb);
        quorel.ColumnsWidthAndHead_SPB("Arial", true, 3);
        quorel.SplitRowAndFreezPanes(spb, 75, 6);
        const QStringList executions{"-", "01", "02"};
        // The executions go into F2 to H2 (columns 6 to 8), as many as the 3 passed to the head of
        // the group specification.
        for (int i = 0; i < executions.size(); ++i)
            spb->Cells(2, 6 + i).SetValue(executions[i]);
        ASSERT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
    }

    WorksheetPtr spa;
    WorksheetPtr spb;
};

TEST_F(SavedSpecificationTest, HeadsComeBackUnchangedFromTheFile)
{
    const QString path = dir.filePath("спецификация.xlsx");
    book->SaveAs(path);
    // The head is one row in the first sheet and six in the second, the same numbers as the rows
    // frozen in SetUp.
    const auto spaHead = Head(*spa, 1), spbHead = Head(*spb, 6);
    const QList<CellRange> spbMerges = spb->Merges();
    const QList<Hyperlink> spaLinks = spa->Hyperlinks();
    book->Close(false);

    const auto reread = app->OpenWorkbook(path);
    const auto spa2 = reread->Worksheets("АБВГ.301318.002");
    const auto spb2 = reread->Worksheets("АБВГ.301318.001");
    EXPECT_EQ(Head(*spa2, 1), spaHead);
    EXPECT_EQ(Head(*spb2, 6), spbHead);
    EXPECT_EQ(spb2->Merges(), spbMerges);
    EXPECT_EQ(spa2->Hyperlinks(), spaLinks);
    EXPECT_EQ(spb2->View().FrozenRows(), 6);
    EXPECT_EQ(spa2->View().Zoom(), 75);
}

TEST_F(SavedSpecificationTest, ASpreadsheetProgramPrintsTheSavedWorkbook)
{
    PrintToPdf(*book, dir.filePath("спецификация.xlsx"));
}

// The head rows of an editing sheet over the columns its layout uses. (The
// file keeps no format of the sheet as a whole, so cells outside them come
// back in the file's default format.)
std::vector<std::string> HeadOf(Worksheet& ws)
{
    // At least row 1 is compared, even on a sheet without frozen rows.
    return Head(ws, std::max(ws.View().FrozenRows(), 1), ws.UsedArea().right);
}

// A workbook with one empty editing sheet of every kind that has a layout.
class SavedKindsTest : public QuorelTest {
protected:
    void SetUp() override
    {
        QuorelTest::SetUp();
        cfgLanguageSpec = "0";
        sheet->SetName("список");
        // The name joins kind and edit code, so that several codes of one kind do not collide.
        // Kinds without head rows are passed over.
        for (const DocumentKind& k : DocumentKinds())
            for (const qint32 nSod : k.arrEditCodes)
                if (k.nHeadRows > 0)
                    quorel.DocumentBlank(AddSheet(QStringLiteral("%1 %2").arg(k.sKind).arg(nSod)), nSod, "GOST type A",
                                         true, 3);
        ASSERT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
    }
};

TEST_F(SavedKindsTest, EveryHeadComesBackUnchangedFromTheFile)
{
    const QString path = dir.filePath("ведомости.xlsx");
    struct Saved {
        std::vector<std::string> head;
        QList<CellRange> merges;
        QList<Hyperlink> links;
        int frozen;
    };
    QList<Saved> saved;
    for (const WorksheetPtr& ws : book->AllWorksheets())
        saved.append({HeadOf(*ws), ws->Merges(), ws->Hyperlinks(), ws->View().FrozenRows()});
    // The count takes in "список" and the editing sheets, so a loop that made too few cannot pass
    // unnoticed. Another kind or edit code with head rows changes it.
    ASSERT_EQ(saved.size(), 22);
    book->SaveAs(path);
    book->Close(false);

    const auto reread = app->OpenWorkbook(path);
    const QList<WorksheetPtr> sheets = reread->AllWorksheets();
    // Sheets are paired with the saved values by position, so the counts must agree before the
    // loop indexes them.
    ASSERT_EQ(sheets.size(), saved.size());
    for (int i = 0; i < sheets.size(); ++i) {
        SCOPED_TRACE(sheets[i]->Name().toStdString());
        EXPECT_EQ(HeadOf(*sheets[i]), saved[i].head);
        EXPECT_EQ(sheets[i]->Merges(), saved[i].merges);
        EXPECT_EQ(sheets[i]->Hyperlinks(), saved[i].links);
        EXPECT_EQ(sheets[i]->View().FrozenRows(), saved[i].frozen);
    }
}

TEST_F(SavedKindsTest, ASpreadsheetProgramPrintsEveryKind)
{
    PrintToPdf(*book, dir.filePath("ведомости.xlsx"));
}

} // namespace
