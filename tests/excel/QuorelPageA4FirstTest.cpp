/*
 * Checks the first A4 page that PageA4First lays into an editing sheet: row heights, merged title
 * block and margin cells, formulas, fonts and the logo. A test fills oAD, lays out the content
 * with EditingSheetInA4Grid, calls PageA4First and reads the result back from doc. Attributes and
 * settings have to be set before that call, because the page is built from them. Variants that
 * differ by a flag or an attribute are rows of kFrameCases, run by one parameterised test.
 * Failures inside the call arrive in messages, so the normal runs also expect that list to be
 * empty.
 */
#include <QImage>

#include <functional>

#include "A4PageFixture.h"

using namespace wb;

namespace {

TEST_F(A4PageTest, TheFirstPageShowsTheRegisterRowThroughItsReferences)
{
    // Points the attributes at register row 2, which is why the formulas expected below read
    // список!R2C followed by a column number.
    ReferToRegister();
    EditingSheetInA4Grid(30);
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    // The file has to exist before the page is built, since PageA4First gets just its path;
    // without it the picture checks at the end would mean nothing.
    ASSERT_TRUE(logo.save(dir.filePath("logo.png")));

    quorel.PageA4First(oAD, true, kFont, dir.filePath("logo.png"), false);

    EXPECT_TRUE(messages.messages.isEmpty());
    // Nominal heights of the thirteen frame rows 24 to 36, indexed by row - 24, so row 27 is 24.5.
    // The sheet is compared with the height that RowHeightOnScreen makes of them.
    const double heights[] = {40, 14, 30, 24.5, 15, 15, 15, 15, 15, 15, 15, 15, 15};
    for (int row = 24; row <= 36; ++row)
        EXPECT_EQ(doc->RowHeight(row), Geometry::RowHeightOnScreen(heights[row - 24])) << row;
    // Item 22 stays on row 23 and item 23 lands on row 37: the thirteen frame rows are put between
    // them and no item is lost.
    EXPECT_EQ(ItemAt(23), 22);
    EXPECT_EQ(ItemAt(37), 23);

    // Columns are the cell, its merged area, its R1C1 formula and the value it shows. E30 lies
    // inside D30:E30, so it has the area but no value of its own. S32 takes the register text up
    // to the first comma, here О1.
    const CellCheck cells[] = {
        {"C25", "C25:L27", "=список!R2C33", "АБВГ.301318.001-ЛУ"},
        {"M24", "M24:Z24", "=список!R2C66", "Над графами"},
        {"O25", "O25:R26", "=список!R2C25", "Реш. 5-24"},
        {"S25", "S25:Z26", "=список!R2C26", "Реш. 6-24"},
        {"M27", "M27:Z27", "=список!R2C27", "ИЗ-77"},
        {"M28", "M28:Z30", "=список!R2C3", "АБВГ.301318.001"},
        {"M31", "M31:R34", "=список!R2C4", "Крышка корпуса подшипника"},
        {"C29", "", "=список!R2C18", 2},
        {"D29", "D29:E29", "=список!R2C19", 3},
        {"F29", "F29:H29", "=список!R2C20", "АБВГ.45-24"},
        {"C30", "", "", "Изм."},
        {"D30", "D30:E30", "", "Лист"},
        {"E30", "D30:E30", "", Value()},
        {"F30", "F30:H30", "", "№ докум."},
        {"I30", "I30:J30", "", "Подп."},
        {"K30", "K30:L30", "", "Дата"},
        {"C31", "C31:E31", "", "Разраб."},
        {"F31", "F31:H31", "=список!R2C7", "Иванов"},
        {"C32", "C32:E32", "", "Пров."},
        {"C33", "C33:E33", "=список!R2C9", "Т. контр."},
        {"F33", "F33:H33", "=список!R2C10", "Сидоров"},
        {"C34", "C34:E34", "", "Н. контр."},
        {"C35", "C35:E35", "", "Утв."},
        {"S31", "S31:U31", "", "Лит."},
        {"V31", "V31:X31", "", "Лист"},
        {"Y31", "Y31:Z31", "", "Листов"},
        {"S32", "", "=LEFT(список!R2C22,FIND(\",\",список!R2C22)-1)", "О1"},
        {"S33", "S33:Z35", "=список!R2C23", "ООО «Луч»"},
        {"M36", "M36:R36", "", "Копировал"},
        {"S36", "S36:Z36", "", "Формат А4"},
        {"A36", "A36:L36", "", Value()},
        {"A1", "A1:A6", "", "Перв. примен."},
        {"B1", "B1:B6", "=CONCATENATE(список!R2C6,\"     \",список!R2C5)", "АБВГ.301000.000     П1"},
        {"A7", "A7:A13", "", "Справ. №"},
        {"B7", "B7:B13", "=список!R2C24", "АБВГ.301000.001"},
        {"A14", "A14:B15", "", Value()},
        {"A16", "A16:A19", "", "Подп. и дата"},
        {"A20", "A20:A22", "", "Инв. № дубл."},
        {"B20", "B20:B22", "=список!R2C31", 1300},
        {"A23", "A23:A25", "", "Взам. инв. №"},
        {"B23", "B23:B25", "=список!R2C30", 1200},
        {"A26", "A26:A30", "", "Подп. и дата"},
        {"A31", "A31:A35", "", "Инв. № подл."},
        {"B31", "B31:B35", "=список!R2C28", 1234},
    };
    ExpectCells(cells);
    // The name is sized by the three words it shows, not by the one-word
    // reference text.
    EXPECT_EQ(D("M31").Font().Size(), clsQuorel::NameFontSizeByLines("Крышка корпуса подшипника", kFont));
    // Proves that the two texts give different sizes; if they were equal, the check above could
    // not tell which of them was measured.
    EXPECT_NE(D("M31").Font().Size(), clsQuorel::NameFontSizeByLines("=список!R2C4", kFont));
    EXPECT_EQ(D("M28").Font().Size(), 18);
    EXPECT_EQ(D("K29").NumberFormat(), "dd.mm.yy");
    EXPECT_EQ(D("K31").NumberFormat(), "dd.mm.yy");
    EXPECT_EQ(D("C25").Font().ColorIndex(), xlColorIndexAutomatic);
    EXPECT_EQ(D("A24").Font().Color(), 0);
    // Stops the test here if there is no picture, as the first element is read below.
    ASSERT_EQ(doc->Pictures().size(), 1);
    const Range firm = D("S33:Z35");
    // The logo starts one hundredth of the firm block's width to the right of the block's left
    // edge.
    EXPECT_NEAR(doc->PictureLeft(doc->Pictures()[0]), firm.Left() + firm.Width() * 0.01, 0.01);
}

TEST_F(A4PageTest, ALongSurnameIsSetSmallerAndPastFourteenCharactersSpansTheSignature)
{
    // Expected sizes for each font by surname length. GOST type A goes from 13 to 10 and then to
    // 8, while Times New Roman keeps 12 at any of the tested lengths.
    const struct {
        const char* font;
        double base;
        double ten;   // 11 or 12 characters
        double eight; // 13 and more
    } fonts[] = {
        {"Calibri", 11, 10, 8}, {"Arial", 10, 10, 8}, {"GOST type A", 13, 10, 8}, {"Times New Roman", 12, 12, 12}};
    int n = 0;
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.font);
        // A new sheet for each font, numbered Лист1 to Лист4, so that no page is built over the
        // previous one.
        doc = AddSheet(QStringLiteral("Лист%1").arg(++n));
        oAD.set_aDesi("Мамин-Сибиряков");
        oAD.set_aChec("Лебедев-Кумач");
        oAD.set_aAddf("Римский-Корсак");
        oAD.set_aNcon("Достоевский");
        oAD.set_aAppr("Мусоргский");
        EditingSheetInA4Grid(22, f.font);
        quorel.PageA4First(oAD, true, f.font, "", false);

        // Lengths sit on both sides of the limits: 10 characters keep the base size, 11 take the
        // next, 13 the smallest. With 14 the name still ends at column H, with 15 it runs on to J.
        const struct {
            int row;
            int length;
            const char* merge;
            double size;
        } rows[] = {
            {31, 15, "F31:J31", f.eight}, {32, 13, "F32:H32", f.eight}, {33, 14, "F33:H33", f.eight},
            {34, 11, "F34:H34", f.ten},   {35, 10, "F35:H35", f.base},
        };
        for (const auto& r : rows) {
            const Range surname = doc->Cells(r.row, 6);
            // Checks the table itself: if a surname above were replaced by one of another length,
            // the sizes below would be tested at the wrong limit.
            EXPECT_EQ(surname.Value().ToString().size(), r.length) << r.row;
            EXPECT_EQ(surname.MergeArea().Address(false), r.merge);
            EXPECT_EQ(surname.Font().Size(), r.size) << r.row;
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

// What a case sets before the first page is built and checks afterwards.
struct FrameCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // The two flags come in as true and false; a case changes them through the references, and the
    // test passes the result to PageA4First.
    std::function<void(clsAttDoc&, clsQuorel&, bool& bAccoFields, bool& bSorvek)> setUp;
    std::function<void(Worksheet&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FrameCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.name;
}

// The page fixture already brings the test base class, so the parameter is added through
// WithParamInterface and not through TestWithParam, which would bring that base a second time.
class FirstPageFlagsTest : public A4PageTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FirstPageFlagsTest, FieldsFollowTheFlagsAndTheKindOfValue)
{
    bool bAccoFields = true;
    bool bSorvek = false;
    // Runs before the sheet is laid out and the page is built, so that attributes, flags, customer
    // index settings and the caption language all take effect.
    GetParam().setUp(oAD, quorel, bAccoFields, bSorvek);
    EditingSheetInA4Grid(22);
    quorel.PageA4First(oAD, bAccoFields, kFont, "", bSorvek);
    EXPECT_TRUE(messages.messages.isEmpty());
    GetParam().check(*doc);
}

Value Shown(Worksheet& ws, const char* cell)
{
    // Gives the calculated value, not the formula: a cell with =список!R2C6 reads as
    // АБВГ.301000.000.
    return ws.RangeAt(cell).Value();
}

QString R1C1(Worksheet& ws, const char* cell)
{
    // Gives an empty string for a cell without a formula, which is how the cases prove that a
    // value was stored as plain text. HasFormula may hold no answer, and that counts as no
    // formula.
    return ws.RangeAt(cell).HasFormula().value_or(false) ? ws.RangeAt(cell).FormulaR1C1() : QString();
}

// The register references of the fixture for the first use and the project.
void ReferFirstUseAndProject(clsAttDoc& oAD)
{
    // The first use carries its equals sign and the project does not. A project standing alone
    // still becomes =список!R2C5, so the sign is added while the page is built.
    oAD.set_aPervRef("=список!R2C6");
    oAD.set_aProjRef("список!R2C5");
}

const FrameCase kFrameCases[] = {
    {"AccountFieldsOff",
     [](clsAttDoc& oAD, clsQuorel&, bool& bAcco, bool&) {
         oAD.set_aInpoRef("=список!R2C28");
         bAcco = false;
     },
     [](Worksheet& ws) {
         // With the account fields off, the margin keeps its captions and values but is written in
         // white; row 36 below it stays black. B31 therefore still reads 1234.
         EXPECT_EQ(ws.RangeAt("A24:B35").Font().Color(), 0xFFFFFF);
         EXPECT_EQ(ws.RangeAt("A36:B36").Font().Color(), 0);
         EXPECT_EQ(Shown(ws, "A31"), Value("Инв. № подл."));
         EXPECT_EQ(Shown(ws, "B31"), Value(1234));
     }},
    {"TitlePageWanted", [](clsAttDoc& oAD, clsQuorel&, bool&, bool&) { oAD.set_TitYes("Да"); },
     [](Worksheet& ws) { EXPECT_EQ(ws.RangeAt("C25").Font().ThemeColor(), xlThemeColorDark1); }},
    {"SorvekMarker",
     [](clsAttDoc& oAD, clsQuorel&, bool&, bool& bSorvek) {
         ReferFirstUseAndProject(oAD);
         bSorvek = true;
     },
     [](Worksheet& ws) {
         // With the marker on, the project leaves the first-use cell: B1 has the first use alone,
         // and the project goes to A36, level and aligned left.
         EXPECT_EQ(R1C1(ws, "B1"), "=список!R2C6");
         EXPECT_EQ(Shown(ws, "B1"), Value("АБВГ.301000.000"));
         EXPECT_EQ(R1C1(ws, "A36"), "=список!R2C5");
         EXPECT_EQ(Shown(ws, "A36"), Value("П1"));
         EXPECT_EQ(ws.RangeAt("A36:L36").Orientation(), 0);
         EXPECT_EQ(ws.RangeAt("A36:L36").HorizontalAlignment(), xlLeft);
     }},
    {"SorvekMarkerPlainProject",
     [](clsAttDoc& oAD, clsQuorel&, bool&, bool& bSorvek) {
         oAD.set_aProj("П1");
         bSorvek = true;
     },
     [](Worksheet& ws) {
         EXPECT_EQ(R1C1(ws, "A36"), "");
         EXPECT_EQ(Shown(ws, "A36"), Value("П1"));
         // No first use was set, and the project does not fill B1 in its place.
         EXPECT_EQ(Shown(ws, "B1"), Value());
     }},
    {"BothReferences", [](clsAttDoc& oAD, clsQuorel&, bool&, bool&) { ReferFirstUseAndProject(oAD); },
     [](Worksheet& ws) {
         // Two references are joined by a formula with five spaces between them. When both are
         // plain, as in the next case, the joined text is stored and there is no formula.
         EXPECT_EQ(R1C1(ws, "B1"), "=CONCATENATE(список!R2C6,\"     \",список!R2C5)");
         EXPECT_EQ(Shown(ws, "A36"), Value());
     }},
    {"NoReferences",
     [](clsAttDoc& oAD, clsQuorel&, bool&, bool&) {
         oAD.set_aPerv("АБВГ.100000.000");
         oAD.set_aProj("П1");
     },
     [](Worksheet& ws) {
         EXPECT_EQ(R1C1(ws, "B1"), "");
         EXPECT_EQ(Shown(ws, "B1"), Value("АБВГ.100000.000     П1"));
     }},
    {"PlainFirstUseReferencedProject",
     [](clsAttDoc& oAD, clsQuorel&, bool&, bool&) {
         // An equals sign in the plain attribute is part of the text. It survives the joining with
         // the project's value П1 and is not taken for a reference.
         oAD.set_aPerv("=АБВГ.100000.000");
         oAD.set_aProjRef("список!R2C5");
     },
     [](Worksheet& ws) { EXPECT_EQ(Shown(ws, "B1"), Value("=АБВГ.100000.000     П1")); }},
    {"ReferencedProjectAlone", [](clsAttDoc& oAD, clsQuorel&, bool&, bool&) { oAD.set_aProjRef("список!R2C5"); },
     [](Worksheet& ws) {
         EXPECT_EQ(R1C1(ws, "B1"), "=список!R2C5");
         EXPECT_EQ(Shown(ws, "B1"), Value("П1"));
     }},
    {"DesignationTypedAsAFormula", [](clsAttDoc& oAD, clsQuorel&, bool&, bool&) { oAD.set_aOboz("=1+1"); },
     [](Worksheet& ws) {
         EXPECT_EQ(R1C1(ws, "M28"), "");
         // A typed =1+1 has to show as typed; as a formula it would show 2.
         EXPECT_EQ(Shown(ws, "M28"), Value("=1+1"));
     }},
    {"CustomerIndexLeft", [](clsAttDoc&, clsQuorel& q, bool&, bool&) { q.IcusAlign("0"); },
     [](Worksheet& ws) {
         EXPECT_EQ(ws.RangeAt("M27").HorizontalAlignment(), xlLeft);
         // No size was set in this case, so 12 is the size that applies by default.
         EXPECT_EQ(ws.RangeAt("M27").Font().Size(), 12);
     }},
    {"CustomerIndexRight", [](clsAttDoc&, clsQuorel& q, bool&, bool&) { q.IcusAlign("1"); },
     [](Worksheet& ws) { EXPECT_EQ(ws.RangeAt("M27").HorizontalAlignment(), xlRight); }},
    {"CustomerIndexCentreAtItsSize",
     [](clsAttDoc&, clsQuorel& q, bool&, bool&) {
         q.IcusAlign("2");
         // The size is typed with a decimal comma and has to be read as 14.5.
         q.IcusFontSize("14,5");
     },
     [](Worksheet& ws) {
         EXPECT_EQ(ws.RangeAt("M27").HorizontalAlignment(), xlCenter);
         EXPECT_EQ(ws.RangeAt("M27").Font().Size(), 14.5);
     }},
    {"CustomerIndexOutsideTheCodesWithoutSize",
     [](clsAttDoc&, clsQuorel& q, bool&, bool&) {
         q.IcusAlign("5");
         q.IcusFontSize("");
     },
     [](Worksheet& ws) {
         // An alignment code other than the three tested above falls back to right. An empty size
         // gives 10, unlike a size that was not set at all, which gives 12.
         EXPECT_EQ(ws.RangeAt("M27").HorizontalAlignment(), xlRight);
         EXPECT_EQ(ws.RangeAt("M27").Font().Size(), 10);
     }},
    {"EnglishCaptions", [](clsAttDoc&, clsQuorel&, bool&, bool&) { cfgLanguageSpec = "1"; },
     [](Worksheet& ws) {
         EXPECT_EQ(Shown(ws, "C30"), Value("Rev."));
         EXPECT_EQ(Shown(ws, "D30"), Value("Page"));
         EXPECT_EQ(Shown(ws, "M36"), Value("Copied"));
         EXPECT_EQ(Shown(ws, "S36"), Value("Size A4"));
         EXPECT_EQ(Shown(ws, "A31"), Value("Inv. № orig."));
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, FirstPageFlagsTest, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(A4PageTest, AFailureIsReportedAndTheFrameKeepsWhatWasWritten)
{
    ReferToRegister();
    EditingSheetInA4Grid(22);
    // Armed right before the call, so that no earlier step can use up the failure.
    FailureInjector::Arm("Range.Merge", 1, 3);

    quorel.PageA4First(oAD, true, kFont, "", false);

    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].prompt, "PageA4First:\r\n\r\nInjected failure: Range.Merge");
    EXPECT_EQ(messages.messages[0].style, vbExclamation + vbOKOnly);
    // Nothing is rolled back: the heights and M24, written before the failing merge, stay, while
    // O25, which comes later, is still empty.
    EXPECT_EQ(doc->RowHeight(24), Geometry::RowHeightOnScreen(40));
    EXPECT_EQ(D("M24").Value(), Value("Над графами"));
    EXPECT_EQ(D("O25").Value(), Value());
}

} // namespace
