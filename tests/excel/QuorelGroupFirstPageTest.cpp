/*
 * Checks the first page of a formed group specification: title block, margin fields, table head
 * and the lines between them. The same frame is formed from three sources: a record linked to a
 * register row, which gives formulas; no record, which leaves captions and lines; and a record
 * with plain values, which gives constants. Each test prepares the editing sheet, calls Form once
 * per sheet and reads the result back by cell address, so a change in the column grid shows up
 * here at once.
 */
#include <QImage>

#include "GroupFormingFixture.h"

using namespace wb;

namespace {

TEST_F(GroupFormingTest, TheFirstPageShowsTheRegisterRowThroughItsReferences)
{
    EditingSheet(10, 12);
    RegisterRowOfSheet();

    Form(5);

    EXPECT_TRUE(messages.messages.isEmpty());
    // An entry holds the cell, its merged area, its R1C1 formula and the value shown; an empty
    // formula stands for a constant. The quantity 708 is row 7 times 100 plus column 8, so Q5
    // shows the editing sheet's H7, the execution "02". Rows 7 to 14 fill rows 5 to 12, which is
    // why "Деталь 14" stands in row 12 and row 13 is empty. Y23 cuts the register's text before
    // its first comma.
    const CellCheck cells[] = {
        {"P18", "P18:AE18", "=список!R2C27", "ИЗ-77"},
        {"J17", "J17:O18", "=список!R2C33", "АБВГ.301318.001-ЛУ"},
        {"R17", "R17:W17", "=список!R2C25", "Реш. 5-24"},
        {"X17", "X17:AE17", "=список!R2C26", "Реш. 6-24"},
        {"J20", "", "=список!R2C18", 2},
        {"K20", "", "=список!R2C19", 3},
        {"L20", "", "=список!R2C20", "АБВГ.45-24"},
        {"J21", "", "", "Изм."},
        {"K21", "", "", "Лист"},
        {"L21", "", "", "№ докум."},
        {"M21", "M21:N21", "", "Подп."},
        {"O21", "", "", "Дата"},
        {"J22", "J22:K22", "", "Разраб."},
        {"L22", "", "=список!R2C7", "Иванов"},
        {"J23", "J23:K23", "", "Пров."},
        {"J24", "J24:K24", "=список!R2C9", "Т. контр."},
        {"L24", "", "=список!R2C10", "Сидоров"},
        {"J25", "J25:K25", "", "Н. контр."},
        {"J26", "J26:K26", "", "Утв."},
        {"T3", "T3:AB3", "=список!R2C3 & \"-\"", "АБВГ.301318.001-"},
        {"P19", "P19:AE21", "=список!R2C3", "АБВГ.301318.001"},
        {"P22", "P22:X26", "=список!R2C4", "Крышка корпуса подшипника"},
        {"Y22", "Y22:AA22", "", "Лит."},
        {"Y23", "", "=LEFT(список!R2C22,FIND(\",\",список!R2C22)-1)", "О1"},
        {"AB22", "AB22:AC22", "", "Лист"},
        {"AB23", "AB23:AC23", "", Value()},
        {"AD22", "AD22:AE22", "", "Листов"},
        {"AD23", "AD23:AE23", "", Value()},
        {"Y24", "Y24:AE26", "=список!R2C23", "ООО «Луч»"},
        {"A27", "A27:O27", "", Value()},
        {"P27", "P27:X27", "", "Копировал"},
        {"Y27", "Y27:AE27", "", "Формат А4"},
        {"A3", "A3:B4", "", "Формат"},
        {"C3", "C3:D4", "", "Зона"},
        {"F3", "F3:H4", "", "Обозначение"},
        {"I3", "I3:N4", "", "Наименование"},
        {"O3", "O3:S3", "", "Кол. на исполн."},
        {"Q4", "Q4:R4", "", "02"},
        {"AC3", "AC3:AE4", "", "Примечание"},
        {"F5", "F5:H5", "", "АБВГ.300007.001"},
        {"I12", "I12:N12", "", "Деталь 14"},
        {"Q5", "Q5:R5", "", 708},
        {"AC12", "AC12:AE12", "", Value()},
        {"Q13", "Q13:R13", "", Value()},
        {"A13", "A13:I26", "", Value()},
        {"J13", "J13:M16", "", Value()},
    };
    ExpectCells(cells);
    // The date's reference is checked by formula alone, and its format separately on O22.
    EXPECT_EQ(D("O20").FormulaR1C1(), "=список!R2C21");
    EXPECT_EQ(D("O22").NumberFormat(), "dd.mm.yy");
    EXPECT_EQ(D("P19").Font().Size(), 18);
    // The expected size comes from the function that chooses it, so the test checks that the frame
    // uses it and not a particular number.
    EXPECT_EQ(D("P22").Font().Size(), clsQuorel::NameFontSizeByLines("Крышка корпуса подшипника", kFont));
    EXPECT_EQ(D("J17").Font().ColorIndex(), xlColorIndexAutomatic);
    EXPECT_EQ(D("P17").Font().Color(), 0);

    // The quantity caption reads as one cell; rows of one kind are divided
    // by inner lines, zones by outer ones.
    const struct {
        const char* cell;
        int border;
        std::pair<int, int> line;
    } lines[] = {
        {"S3", xlEdgeRight, kNone},    {"O3", xlEdgeTop, kOuter},      {"A4", xlEdgeBottom, kOuter},
        {"A5", xlEdgeBottom, kInner},  {"AE11", xlEdgeBottom, kInner}, {"A12", xlEdgeBottom, kOuter},
        {"A1", xlEdgeTop, kOuter},     {"O1", xlEdgeRight, kOuter},    {"N14", xlEdgeLeft, kOuter},
        {"P17", xlEdgeLeft, kOuter},   {"J19", xlEdgeBottom, kInner},  {"J20", xlEdgeBottom, kOuter},
        {"O21", xlEdgeBottom, kOuter}, {"J22", xlEdgeBottom, kInner},  {"O25", xlEdgeBottom, kInner},
        {"J26", xlEdgeBottom, kOuter}, {"P21", xlEdgeBottom, kOuter},  {"A20", xlEdgeLeft, kOuter},
        {"A26", xlEdgeBottom, kOuter},
    };
    for (const auto& l : lines)
        EXPECT_EQ(Line(l.cell, l.border), l.line) << l.cell << " " << l.border;
}

TEST_F(GroupFormingTest, WithoutARecordTheFrameHasItsCaptionsLinesAndLogoOnly)
{
    EditingSheet(10, 12);
    // With no record to supply a designation, the prefix cell T3 must fall back to this text from
    // the sheet's own head.
    doc->RangeAt("J1").SetValue("ИЗ ШАПКИ-");
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    // The logo is read from disk, so it has to be saved before the forming starts. Exactly one
    // picture is expected on the sheet afterwards.
    ASSERT_TRUE(logo.save(dir.filePath("logo.png")));
    clsQuorel::FormingSettings s = Settings();
    s.sLogoPath = dir.filePath("logo.png");
    s.bSorvek = true;

    Form(5, s, false);

    // The fixed captions remain, but J24 is empty: its caption "Т. контр." came from the register
    // in the linked case and has no constant to fall back on.
    const CellCheck cells[] = {
        {"J21", "", "", "Изм."},
        {"O21", "", "", "Дата"},
        {"J22", "J22:K22", "", "Разраб."},
        {"J23", "J23:K23", "", "Пров."},
        {"J24", "J24:K24", "", Value()},
        {"J25", "J25:K25", "", "Н. контр."},
        {"J26", "J26:K26", "", "Утв."},
        {"L22", "", "", Value()},
        {"J20", "", "", Value()},
        {"T3", "T3:AB3", "", "ИЗ ШАПКИ-"},
        {"P19", "P19:AE21", "", Value()},
        {"Y22", "Y22:AA22", "", "Лит."},
        {"AD22", "AD22:AE22", "", "Листов"},
        {"A27", "A27:O27", "", Value()},
        {"P27", "P27:X27", "", "Копировал"},
        {"Y27", "Y27:AE27", "", "Формат А4"},
        {"J17", "J17:O18", "", Value()},
        {"W2", "W2:AE2", "", Value()},
    };
    ExpectCells(cells);
    EXPECT_EQ(Line("A3", xlEdgeTop), kOuter);
    EXPECT_EQ(Line("J22", xlEdgeBottom), kInner);
    ASSERT_EQ(doc->Pictures().size(), 1);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(GroupFormingTest, PlainValuesSurnamesAndTheFlagsOfTheTitleBlock)
{
    // An execution designation loses its number but keeps the dash: "АБВГ.301318.001-01" gives
    // "АБВГ.301318.001-". An empty designation gives the text of J1. The two cases also swap the
    // flags, so each flag is seen both on and off.
    const struct {
        const char* name;
        const char* oboz;
        bool bTitYes;
        bool bCustFields;
        const char* prefix;
    } cases[] = {
        {"execution designation", "АБВГ.301318.001-01", false, true, "АБВГ.301318.001-"},
        {"no designation", "", true, false, "ИЗ ШАПКИ-"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc = AddSheet(QStringLiteral("Лист%1").arg(++n));
        // A new record for each case keeps designation and flags of the previous one out. No
        // register row is linked here, so the frame receives plain values.
        oAD = clsAttDoc();
        oAD.set_aOboz(QString::fromUtf8(c.oboz));
        oAD.set_aDesi("Достоевский");
        oAD.set_aChec("Лебедев-Кумач");
        oAD.set_aAddf("Мамин-Сибиряков");
        oAD.set_aProj("П1");
        oAD.set_TitYes(c.bTitYes ? "Да" : "");
        EditingSheet(10, 4);
        doc->RangeAt("J1").SetValue("ИЗ ШАПКИ-");
        clsQuorel::FormingSettings s = Settings();
        s.bCustFields = c.bCustFields;
        s.bSorvek = true;

        Form(5, s);

        EXPECT_EQ(Text("T3"), c.prefix);
        // Surnames of 11, 13 and 15 characters: smaller, the longest over
        // the signature column too.
        const struct {
            const char* cell;
            double size;
            const char* merge;
        } surnames[] = {{"L22", 10, "L22"}, {"L23", 8, "L23"}, {"L24", 8, "L24:N24"}};
        for (const auto& sn : surnames) {
            EXPECT_EQ(D(sn.cell).Font().Size(), sn.size) << sn.cell;
            EXPECT_EQ(D(sn.cell).MergeArea().Address(false), sn.merge);
        }
        EXPECT_EQ(Text("A27"), "П1");
        EXPECT_EQ(D("A27").HorizontalAlignment(), xlLeft);
        // Checked only with the flag on; the other case says nothing about J17's colour.
        if (c.bTitYes) {
            EXPECT_EQ(D("J17").Font().ThemeColor(), xlThemeColorDark1);
        }
        // With the fields off, the text turns white and the left lines go. The right line of AE17
        // stays in both cases, because it belongs to the outer frame.
        EXPECT_EQ(D("P17").Font().Color(), c.bCustFields ? 0 : 0xFFFFFF);
        EXPECT_EQ(Line("P17", xlEdgeLeft), c.bCustFields ? kOuter : kNone);
        EXPECT_EQ(Line("R17", xlEdgeLeft), c.bCustFields ? kOuter : kNone);
        EXPECT_EQ(Line("AE17", xlEdgeRight), kOuter);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

} // namespace
