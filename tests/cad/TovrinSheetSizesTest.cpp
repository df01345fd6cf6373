/*
 * Checks how sheet dimensions become a format name, an orientation, a sort key and zone counts,
 * and how a whole drawing's formats are put into one list. CurrentSheetSize is tried first on a
 * sheet handed to it and then on the active drawing, where it treats failures differently.
 * SP_DrawingSheetsSizes returns the distinct sizes ordered by area and also fills a table with one
 * row per sheet in drawing order. Test sizes are written in millimetres and converted to the
 * metres that sheets use.
 */
#include <gtest/gtest.h>

#include "cad/TovrinFixture.h"

using namespace cadhost;

namespace {

// A drawing with sheets of these sizes in millimetres, "Лист1", "Лист2", ...
std::shared_ptr<DrawingDoc> DrawingOfSizes(const QList<std::pair<double, double>>& sizes)
{
    // The number in a sheet's name is the count before it is added plus one, so the names run from
    // Лист1 without gaps.
    auto drawing = std::make_shared<DrawingDoc>(QStringLiteral("A.SLDDRW"));
    for (const auto& [width, height] : sizes)
        drawing->AddSheet(QStringLiteral("Лист%1").arg(drawing->GetSheetCount() + 1))
            ->SetSize(width / 1000, height / 1000);
    return drawing;
}

} // namespace

TEST_F(TovrinTest, CurrentSheetSizeOfAGivenSheet)
{
    // The key is the area in square millimetres padded with zeros to twelve digits, so that
    // sorting it as text sorts by area: 420 x 297 gives 000000124740. A width of 298.9 still
    // passes for the 297 of A3, but 299 does not and leaves the size empty. A square sheet counts
    // as v. A4x8 and A1 have the same area, 499554, and so the same key.
    const struct {
        double width;
        double height;
        const char* size;
        const char* orientation;
        const char* key;
        int zonesX;
        int zonesY;
    } cases[] = {
        {420, 297, "A3", "h", "000000124740", 1, 1},    {210, 297, "A4", "v", "000000062370", 1, 1},
        {841, 1189, "A0", "v", "000000999949", 4, 4},   {1189, 841, "A0", "h", "000000999949", 4, 4},
        {298.9, 420, "A3", "v", "000000125538", 1, 1},  {299, 420, "", "v", "000000125580", 1, 1},
        {500, 500, "", "v", "000000250000", 2, 2},      {594, 841, "A1", "v", "000000499554", 3, 3},
        {297, 1682, "A4x8", "v", "000000499554", 1, 6},
    };
    for (const auto& c : cases) {
        DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
        SwSheet sheet = drawing.AddSheet(QStringLiteral("Лист1"));
        sheet->SetSize(c.width / 1000, c.height / 1000);
        // No instance is started here: a sheet given directly is measured without an active
        // document.
        const std::optional<clsTovrin::SheetSize> size = tovrin.CurrentSheetSize(sheet, false);
        ASSERT_TRUE(size) << c.width << " x " << c.height;
        EXPECT_EQ(size->oSheet, sheet) << c.width << " x " << c.height;
        EXPECT_EQ(size->sSize, QString::fromLatin1(c.size)) << c.width << " x " << c.height;
        EXPECT_EQ(size->sOrientation, QString::fromLatin1(c.orientation)) << c.width << " x " << c.height;
        EXPECT_EQ(size->sSheetAreaForSort, QString::fromLatin1(c.key)) << c.width << " x " << c.height;
        EXPECT_EQ(size->nZoneXCount, c.zonesX) << c.width << " x " << c.height;
        EXPECT_EQ(size->nZoneYCount, c.zonesY) << c.width << " x " << c.height;
    }

    // A given sheet's failures reach the caller.
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    SwSheet sheet = drawing.AddSheet(QStringLiteral("Лист1"));
    InjectFailure(QStringLiteral("Sheet.GetSize"), FailMode::Raise);
    EXPECT_THROW(tovrin.CurrentSheetSize(sheet, false), CadError);
}

TEST_F(TovrinTest, CurrentSheetSizeOfTheActiveDrawing)
{
    StartInstance();
    const auto drawing = DrawingOfSizes({{210, 297}, {420, 297}});
    drawing->ActivateSheet(QStringLiteral("Лист2"));
    OutsideOpen(Save(*drawing, QStringLiteral("A.SLDDRW")));
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    const auto active = std::dynamic_pointer_cast<DrawingDoc>(tovrin.m_swApp->ActiveDoc());

    // With no sheet given and false, the active drawing's current sheet is measured. That is
    // Лист2, the A3 one, activated before the file was saved.
    const std::optional<clsTovrin::SheetSize> current = tovrin.CurrentSheetSize(nullptr, false);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->sSize, QStringLiteral("A3"));
    EXPECT_EQ(current->oSheet, active->GetSheet(QStringLiteral("Лист2")));
    // With true, the first sheet is measured instead, and it is left active afterwards: the
    // current sheet changes from Лист2 to Лист1.
    const std::optional<clsTovrin::SheetSize> first = tovrin.CurrentSheetSize(nullptr, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->sSize, QStringLiteral("A4"));
    EXPECT_EQ(active->GetCurrentSheet()->Name(), QStringLiteral("Лист1"));

    // Failures are ignored here: no sheet, no size, no message.
    InjectFailure(QStringLiteral("DrawingDoc.GetCurrentSheet"), FailMode::Raise);
    EXPECT_FALSE(tovrin.CurrentSheetSize(nullptr, false));
    ClearFailures();

    OutsideClose(PathOf(QStringLiteral("A.SLDDRW")));
    // The document was closed from outside, and Sync brings the application object up to date with
    // that. With no active drawing the result is empty and still silent.
    tovrin.m_swApp->Sync();
    EXPECT_FALSE(tovrin.CurrentSheetSize(nullptr, true));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TovrinTest, DrawingSheetsSizesByArea)
{
    // Repeated sizes appear once, and the order is by area whatever the sheet order: 420 x 297 =
    // 124740 comes before 630 x 297 = 187110 and 594 x 841 = 499554. The two cases with a 299 mm
    // sheet hold the same sheets and differ just in their order.
    const struct {
        QList<std::pair<double, double>> sheets;
        const char* sizes;
    } cases[] = {
        {{{420, 297}, {630, 297}, {420, 297}}, "A3, A4x3"},
        {{{630, 297}, {420, 297}, {594, 841}}, "A3, A4x3, A1"},
        {{{210, 297}}, "A4"},
        {{{299, 420}, {420, 297}}, "A3"},   // no size while nothing is collected adds nothing
        {{{420, 297}, {299, 420}}, "A3, "}, // but an empty entry afterwards
        {{}, ""},
    };
    for (const auto& c : cases) {
        SwDrawingDoc drawing = DrawingOfSizes(c.sheets);
        Table2D perSheet;
        EXPECT_EQ(tovrin.SP_DrawingSheetsSizes(drawing, perSheet), QString::fromLatin1(c.sizes)) << c.sizes;
        // The table keeps repeated sizes, so three sheets give three rows even when the text names
        // two sizes.
        EXPECT_EQ(perSheet.RowCount(), c.sheets.size()) << c.sizes;
    }

    SwDrawingDoc drawing = DrawingOfSizes({{420, 297}, {297, 630}, {420, 297}});
    Table2D perSheet;
    tovrin.SP_DrawingSheetsSizes(drawing, perSheet);
    // Rows are size and orientation in the order of the sheets. The middle sheet is 630 high and
    // 297 wide, hence A4x3 with v.
    const QStringList expected[] = {{"A3", "h"}, {"A4x3", "v"}, {"A3", "h"}};
    ASSERT_EQ(perSheet.RowCount(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(perSheet.Row(k), expected[k]) << k;

    SwDrawingDoc none;
    // Filled beforehand to show that a null drawing empties the table instead of leaving old rows
    // in it.
    perSheet = Table2D(2, 1);
    EXPECT_EQ(tovrin.SP_DrawingSheetsSizes(none, perSheet), QString());
    EXPECT_EQ(perSheet.RowCount(), 0);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TovrinTest, DrawingSheetsSizesReportsAFailureWithTheVersion)
{
    StartInstance();
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    SwDrawingDoc drawing = DrawingOfSizes({{420, 297}, {630, 297}, {420, 297}});
    InjectFailure(QStringLiteral("DrawingDoc.GetSheet"), FailMode::Raise);
    Table2D perSheet;
    // Unlike CurrentSheetSize with a given sheet, this call catches the failure itself: the caller
    // gets an empty text and a single message.
    EXPECT_EQ(tovrin.SP_DrawingSheetsSizes(drawing, perSheet), QString());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("SP_DrawingSheetsSizes:") + kCrLf2 + QStringLiteral("Automation error")
                                     + tovrin.SWVersion(kCrLf2));
    // The table had its three rows of two columns before the first sheet was fetched, so after a
    // failure the row count is right but the cells are blank.
    EXPECT_EQ(perSheet.RowCount(), 3);
    EXPECT_EQ(perSheet.Row(0), (QStringList{QString(), QString()}));
}
