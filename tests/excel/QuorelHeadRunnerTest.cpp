/*
 * Runs the column-width and head routines of clsQuorel from one table, so the same checks cover
 * them all. Each row of kRoutines pairs an edit code with a lambda that hides the routine's own
 * signature behind the common LayOut form. The tests walk the table and call layOut either on an
 * object without a sheet, to see the failure message, or on the fixture's quorel, to see what is
 * written to the sheet. The fixture's sheet and message list are shared by all rows of a loop, so
 * each pass first puts the state it checks into a known form.
 */
#include "QuorelFixture.h"
#include "SheetLook.h"
#include "app/Commun.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

using LayOut = void (*)(clsQuorel&, const QString& sFontName, bool bEdit);

// Every head routine, by the edit code of its kind, with the start of its
// failure message and whether it clears column A of a filled table.
struct HeadRoutine {
    // Handed to DocumentBlank and DocumentKindByCode, so it must be a code that belongs to a kind:
    // the result of the lookup is dereferenced unchecked.
    qint32 nSod;
    // Held as UTF-8. A line break at its end also selects the caption expected for the message
    // box.
    const char* prefix;
    bool bClearsA;
    // The lambdas in the table capture nothing, which is what lets them convert to this plain
    // function pointer.
    LayOut layOut;
};

// bEdit is true for a table that already exists. The routines of 1, 5 and 6 take the opposite
// flag, hence !e in their rows. Codes 8 and 20 share one routine and differ in its last argument.
// The prefix is the literal text expected, so it need not match the routine called, as in the row
// of 36.
const HeadRoutine kRoutines[] = {
    {1, "ColumnsWidthAndHead_SPA: ", false,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_SPA(f, !e); }},
    {8, "ColumnsWidthAndHead_VSA_VELD: ", true,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_VSA_VELD(f, e, true); }},
    {20, "ColumnsWidthAndHead_VSA_VELD: ", false,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_VSA_VELD(f, e, false); }},
    {10, "ColumnsWidthAndHead_VPA: ", true,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_VPA(f, e); }},
    {12, "ColumnsWidthAndHead_VI: ", true,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_VI(f, e); }},
    {5, "ColumnsWidthAndHead_PE_Zona: \r\n", false,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_PE_Zona(f, !e); }},
    {6, "ColumnsWidthAndHead_PE_NoZona: ", false,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_PE_NoZona(f, !e); }},
    {24, "ColumnsWidthAndHead_TB: ", false,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_TB(f, e); }},
    {22, "ColumnsWidthAndHead_VN: ", true,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_VN(f, e); }},
    {28, "ColumnsWidthAndHead_VF: ", true,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_VF(f, e); }},
    {30, "ColumnsWidthAndHead_VDZ: ", true,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_VDZ(f, e); }},
    {26, "ColumnsWidthAndHead_VE: ", false,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_VE(f, e); }},
    {32, "ColumnsWidthAndHead_UD: ", false,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_UD(f, e); }},
    {34, "ColumnsWidthAndHead_OD: ", true,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_OD(f, e); }},
    {36, "ColumnsWidthAndHead_OD_and_VK: ", true,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_VK(f, e); }},
    {38, "ColumnsWidthAndHead_VD: ", true,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_VD(f, e); }},
    {40, "ColumnsWidthAndHead_CHU: ", false,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_CHU(f, e); }},
    {42, "ColumnsWidthAndHead_CHU1: ", false,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_CHU1(f, e); }},
    {44, "ColumnsWidthAndHead_VM: ", true,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_VM(f, e); }},
    {46, "ColumnsWidthAndHead_D27: ", true,
     [](clsQuorel& q, const QString& f, bool e) { q.ColumnsWidthAndHead_D27(f, e); }},
};

TEST_F(QuorelTest, EachHeadReportsItsFailureUnderItsOwnName)
{
    for (const HeadRoutine& h : kRoutines) {
        SCOPED_TRACE(h.nSod);
        // The list keeps growing otherwise, and the check for exactly one message would fail from
        // the second row on.
        messages.messages.clear();
        // This object was never given a sheet, which is what makes the routine fail and report.
        clsQuorel noSheet;
        h.layOut(noSheet, "Arial", false);
        ASSERT_EQ(messages.messages.size(), 1);
        const auto& m = messages.messages[0];
        const QString prefix = QString::fromUtf8(h.prefix);
        EXPECT_EQ(m.prompt,
                  prefix + QStringLiteral("Книга или ее лист недоступны: не открыты, удалены или книга закрыта"));
        // Only the prefix of code 5 ends in a line break, and its message carries the program
        // title instead of " Quorel".
        EXPECT_EQ(m.caption, prefix.endsWith('\n') ? Commun::ProgramTitleVersion() : QString(" Quorel"));
        EXPECT_EQ(m.style, vbExclamation + vbOKOnly);
    }
}

TEST_F(QuorelTest, LayingOutAFilledTableAgainSkipsWhatOnlyANewSheetGets)
{
    cfgLanguageSpec = "0";
    sheet->SetName("АБВГ.758701.001 ВН-УД (черн.)");
    for (const HeadRoutine& h : kRoutines) {
        SCOPED_TRACE(h.nSod);
        quorel.DocumentBlank(sheet, h.nSod, "Arial", false, 10);
        const int nHeadRows = DocumentKindByCode(h.nSod)->nHeadRows;
        Range head = sheet->Cells(1, 1).Resize(nHeadRows, 12);
        // The rows between the head and row 20: with two head rows, rows 3 to 20, which is 18 rows
        // of columns A to L. Row 21 lies outside, so it can stand for the user's data.
        Range body = sheet->Cells(nHeadRows + 1, 1).Resize(20 - nHeadRows, 12);
        // Taken before the second layout, as the reference that the head must still match after
        // it.
        const ValueArray captions = head.Values();
        // A filled table: the sample cells gone, one row of the user's.
        body.ClearContents();
        R("A21").SetValue(7);
        R("B21").SetValue("x");
        // An angle to be recognised later: for codes 34 and 36 a layout that set the orientation
        // again would replace the 45.
        R("B1").SetOrientation(45);
        R("E1").SetOrientation(45);

        h.layOut(quorel, "Arial", true);
        EXPECT_EQ(head.Values(), captions);
        // The body was emptied above, so anything found here was written by the second layout.
        EXPECT_EQ(body.Values(), ValueArray(20 - nHeadRows, 12)) << "no sample cell";
        // Column B of the same row must survive in every case; only A depends on the routine.
        EXPECT_EQ(R("A21").Value(), h.bClearsA ? Value() : Value(7));
        EXPECT_EQ(R("B21").Value(), Value("x"));
        if (h.nSod == 34 || h.nSod == 36) {
            EXPECT_EQ(R("B1").Orientation(), 45);
            EXPECT_EQ(R("E1").Orientation(), 45);
        }
    }
    // The list is not cleared inside the loop, so this covers every row of the table.
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

TEST_F(QuorelTest, SomeHeadsAreTheSameForANewAndAnExistingTable)
{
    for (const HeadRoutine& h : kRoutines) {
        if (h.nSod != 12 && h.nSod != 44 && h.nSod != 46)
            continue;
        SCOPED_TRACE(h.nSod);
        std::vector<std::string> looks[2];
        QList<CellRange> merges[2];
        // The flag doubles as the array index: 0 holds the new table, 1 the existing one.
        for (const bool bEdit : {false, true}) {
            // Blanked before each pass, so that the second layout does not start from the result
            // of the first.
            quorel.Blank("GOST type A", true, sheet);
            h.layOut(quorel, "GOST type A", bEdit);
            looks[bEdit] = Head(*sheet, 3);
            merges[bEdit] = sheet->Merges();
        }
        EXPECT_EQ(looks[0], looks[1]);
        EXPECT_EQ(merges[0], merges[1]);
    }
}

} // namespace
