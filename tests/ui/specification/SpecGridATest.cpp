/*
 * Feeds FillingGridA with tables written by hand and checks the text, look and extent of grid A.
 * The filling works from form.arrSpA, the settings and, for execution blocks, the global arrVar,
 * so a test sets the last two first and then calls Fill. Table row n lands in grid row n, which is
 * why the expected row numbers can be counted off the lists. The cases cover formatting by kind of
 * row, where the filling stops, the notes and the blocks of the executions.
 */
#include <QFont>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/Globals.h"
#include "ui/specification/SpecGridLook.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/FlexGridParts.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

namespace {

// format, zone, item, designation, name, quantity, note
using Row = std::array<const char*, 7>;
const Row kEmpty = {"", "", "", "", "", "", ""};

// A row with nothing but a name, which serves for section captions, headings and items without a
// number alike.
Row Caption(const char* sName)
{
    return {"", "", "", "", sName, "", ""};
}

// The rows and nSpare empty rows below them.
SpecTable TableA(const std::vector<Row>& rows, qsizetype nSpare = 30)
{
    // The constructor takes columns before rows, while Set takes the row first. Columns from 7 on
    // are left unset here.
    SpecTable t(SpecCol::ColumnsA, qsizetype(rows.size()) + nSpare);
    for (size_t i = 0; i < rows.size(); ++i)
        for (qsizetype c = 0; c < 7; ++c)
            t.Set(qsizetype(i), c, QString::fromUtf8(rows[i][size_t(c)]));
    return t;
}

// Serves both as the look read from a cell and as the expected look in the case table.
struct CellLook {
    QString text;
    QColor fore;
    double size;
    bool bold;
    bool underline;
    Qt::Alignment alignment;
};

} // namespace

class SpecGridA : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to precede SpecGridsSetup, which runs under this variant.
        cfgVariantSpec = QStringLiteral("0");
        form.SpecGridsSetup();
        grid = form.fgSpec[0];
    }
    // The tests change globals such as arrVar and cfgEmptyRowsSect8, which would otherwise carry
    // over into the next test.
    void TearDown() override { ResetGlobals(); }

    // Replaces the whole table and fills again, so a test may call it repeatedly on one window and
    // also see what an earlier filling left behind.
    void Fill(const std::vector<Row>& rows)
    {
        form.arrSpA = TableA(rows);
        form.FillingGridA();
    }

    // The look can be read for the current cell alone, so this moves there first. The fill flag is
    // on during the move, as in a real filling, and then gets its former value back; the current
    // cell stays moved.
    CellLook Look(int r, int c)
    {
        const bool bWas = form.mbGridFilling;
        form.mbGridFilling = true;
        grid->SetRow(r);
        grid->SetCol(c);
        form.mbGridFilling = bWas;
        return {grid->TextMatrix(r, c), grid->CellForeColor(),     grid->CellFontSize(),
                grid->CellFontBold(),   grid->CellFontUnderline(), grid->CellAlignment()};
    }

    // Gives null where the cell has no item or an item of another type, so callers check before
    // use.
    const FlexCell* CellAt(int r, int c) const { return dynamic_cast<const FlexCell*>(grid->item(r, c)); }

    frmSpec form;
    FlexGrid* grid = nullptr;
};

namespace {

const QColor kGrey(192, 192, 192);

} // namespace

TEST_F(SpecGridA, RowsAreFormattedByTheirKind)
{
    const double gridSize = grid->font().pointSizeF();
    // A large window font: the widths must still be measured in the grid's.
    QFont big = form.font();
    big.setPointSize(60);
    form.setFont(big);
    Fill({kEmpty,
          Caption("Сборочные единицы"),
          kEmpty,
          {"A3", "", "1", "АБВГ.301.001", "Узел", "1", ""},
          kEmpty,
          Caption("Детали"),
          kEmpty,
          {"A4", "", "2", "АБВГ.301.001-01", "Узел", "1", ""},
          {"A4", "", "5", "АБВГ.711.001", "Корпус", "1", "Сталь 45 ГОСТ 1050-2013 по чертежу"},
          {"A4", "", "5 ", "АБВГ.711.001-01", "Корпус", "0", "по указанию"},
          {"A4", "", "5  ", "АБВГ.711.002", "?", "1", ""},
          {"", "", "", "", "Ведомость эксплуатационных", "", ""},
          kEmpty,
          Caption("Стандартные изделия"),
          kEmpty,
          {"A4", "", "", "АБВГ.711.003", "Шайба", "", ""},
          {"A4", "", "", "АБВГ.711.003-01", "Шайба", "", ""},
          kEmpty,
          Caption("Болты"),
          Caption("ГОСТ 7798-70"),
          Caption("М6 ГОСТ 7798-70")});
    EXPECT_EQ(form.font(), big);
    EXPECT_FALSE(form.mbGridFilling);

    struct Case {
        int r, c;
        CellLook look;
    };
    // Rows 8, 9 and 10 carry item 5 with none, one and two trailing blanks: each cell reads "5",
    // in the normal colour, grey and red in turn. Rows 7, 9 and 16 have the designation of an
    // earlier row plus "-01", and their "A4" is not shown.
    const Case cases[] = {
        {5, 4, {"Детали", {}, gridSize, false, true, kCenterBottom}},
        {8, 2, {"5", kWindowText, gridSize, false, false, kCenterBottom}},
        {9, 2, {"5", kGrey, gridSize, false, false, kCenterBottom}},
        {10, 2, {"5", Qt::red, gridSize, false, false, kCenterBottom}},
        {8, 4, {"Корпус", kWindowText, gridSize, false, false, kLeftBottom}},
        {8, 6, {"Сталь 45 ГОСТ 1050-2013 по чертежу", Qt::blue, 9, false, false, kLeftBottom}},
        {9, 5, {"0", Qt::white, gridSize, false, false, kCenterBottom}},
        {9, 6, {"по указанию", Qt::blue, 9, false, false, kLeftBottom}},
        {10, 4, {"?", Qt::red, 15, true, false, kLeftBottom}},
        {11, 4, {"Ведомость эксплуатационных", kWindowText, 9, false, false, kLeftBottom}},
        // The first detail after the caption is whole, its format empty.
        {7, 0, {"", {}, gridSize, false, false, kCenterBottom}},
        {7, 3, {"АБВГ.301.001-01", kWindowText, gridSize, false, false, kLeftBottom}},
        {8, 0, {"A4", {}, gridSize, false, false, kCenterBottom}},
        {9, 0, {"", {}, gridSize, false, false, kCenterBottom}},
        // Under standard items both designations are whole.
        {16, 0, {"", {}, gridSize, false, false, kCenterBottom}},
        {16, 3, {"АБВГ.711.003-01", kWindowText, gridSize, false, false, kLeftBottom}},
        // Two item-less rows of one standard: a three-row heading.
        {18, 4, {"Болты", kWindowText, gridSize, false, false, Qt::AlignCenter}},
        {19, 4, {"ГОСТ 7798-70", kWindowText, gridSize, false, true, kCenterBottom}},
        {20, 4, {"М6 ГОСТ 7798-70", kWindowText, gridSize, false, false, Qt::AlignHCenter | Qt::AlignTop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << ", " << c.c);
        const CellLook look = Look(c.r, c.c);
        EXPECT_EQ(look.text, c.look.text);
        // A colour given as {} is an invalid QColor and means that the case leaves the colour
        // unchecked.
        if (c.look.fore.isValid()) {
            EXPECT_EQ(look.fore, c.look.fore);
        }
        EXPECT_EQ(look.size, c.look.size);
        EXPECT_EQ(look.bold, c.look.bold);
        EXPECT_EQ(look.underline, c.look.underline);
        EXPECT_EQ(look.alignment, c.look.alignment);
    }
    for (int r : {8, 9, 10})
        EXPECT_EQ(grid->TextMatrix(r, 7), "0") << r;
    const FlexCell* border = CellAt(19, 4);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->borderColor, QColor(Qt::white));
    EXPECT_EQ(border->borderBottom, 1);

    // D-01 under D: blanks at least as wide as D in the grid's font, then
    // the execution part.
    const QString shown = grid->TextMatrix(9, 3);
    // Fatal, because the next step cuts off three characters and takes the rest for the blanks.
    ASSERT_TRUE(shown.endsWith("-01")) << shown.toStdString();
    const QString blanks = shown.chopped(3);
    EXPECT_EQ(blanks.trimmed(), "");
    EXPECT_GE(blanks.size(), QString("АБВГ.711.001").size());
    // The designation has 12 characters, but 12 blanks can be narrower than 12 letters in a
    // proportional font, so the width is compared as well as the count.
    EXPECT_GE(Twips::TextWidth(grid->font(), blanks), Twips::TextWidth(grid->font(), "АБВГ.711.001"));
}

TEST_F(SpecGridA, TheFillingStopsTenEmptyRowsAfterTheLastNamedRow)
{
    struct Case {
        int last; // the last row with a name
        int gridRows;
    };
    // The grid gets last + 11 rows, the rows up to the last named one plus ten empty ones, but no
    // fewer than 34. So 23 gives 34 and 30 gives 41.
    for (const Case& c : {Case{5, 34}, Case{23, 34}, Case{30, 41}, Case{60, 71}}) {
        // Captions take rows 0 to last - 1, which puts the item added next exactly in row last.
        std::vector<Row> rows(size_t(c.last), Caption("Ось"));
        rows.push_back({"", "", "1", "", "Корпус", "1", ""});
        Fill(rows);
        EXPECT_EQ(grid->Rows(), c.gridRows) << c.last;
        EXPECT_EQ(grid->TextMatrix(c.last, 4), "Корпус") << c.last;
    }

    // Ten empty rows inside the table end the grid there.
    std::vector<Row> rows(3, kEmpty);
    rows.push_back(Caption("Детали"));
    rows.insert(rows.end(), 10, kEmpty);
    // Lands in table row 14, after 3 empty rows, the caption in row 3 and the empty rows 4 to 13.
    // The three leading empty rows do not stop the filling.
    rows.push_back(Caption("Материалы"));
    Fill(rows);
    // The case before left 71 rows, so this also shows the grid shrinking.
    EXPECT_EQ(grid->Rows(), 34);
    EXPECT_EQ(grid->TextMatrix(14, 4), "");
}

TEST_F(SpecGridA, NotesStartTheSetNumberOfRowsAfterTheLastRow)
{
    const char* const kLong = "2. Очень длинное примечание, которое не помещается в обе графы вместе";
    // The item is in row 5, so the notes heading falls in row 6 + nEmpty and the two notes in the
    // rows after it: 7, 8 and 9 for one empty row.
    const auto rowsWithNotes = [&](int nEmpty) {
        std::vector<Row> rows(5, kEmpty);
        rows.push_back({"", "", "1", "", "Корпус", "1", ""});
        rows.insert(rows.end(), size_t(nEmpty), kEmpty);
        rows.push_back({"", "", "", "   Примечания.", "", "", ""});
        rows.push_back({"", "", "", "1. Размеры для справок.", "", "", ""});
        rows.push_back({"", "", "", kLong, "", "", ""});
        return rows;
    };

    // Kept equal to the number of empty rows in the table, as the filling expects the notes at
    // that distance.
    cfgEmptyRowsSect8 = 1;
    Fill(rowsWithNotes(1));
    EXPECT_EQ(grid->TextMatrix(7, 3), "   Примечания.");
    EXPECT_EQ(grid->TextMatrix(7, 4), "   Примечания.");
    // The rectangle counts columns across and rows down: from column 3, row 7, two columns wide
    // and one row high.
    EXPECT_EQ(grid->MergedRange(7, 3), QRect(3, 7, 2, 1));
    EXPECT_EQ(Look(8, 3).fore, kWindowText);
    EXPECT_EQ(Look(8, 3).alignment, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(Look(9, 3).text, QString::fromUtf8(kLong));
    // Blue marks a note too long for the two merged columns; the short one above keeps the normal
    // colour.
    EXPECT_EQ(Look(9, 3).fore, QColor(Qt::blue));
    EXPECT_EQ(grid->TextMatrix(10, 3), "");

    // Ten empty rows, 6 to 15, already end the filling, so the heading in row 16 is not reached
    // even though the setting agrees.
    cfgEmptyRowsSect8 = 10;
    Fill(rowsWithNotes(10));
    EXPECT_EQ(grid->Rows(), 34);
    // Covers rows 7 to 9 too, where the filling before this one had put its notes.
    for (int r = 6; r < grid->Rows(); ++r)
        EXPECT_EQ(grid->TextMatrix(r, 3), "") << r;

    // A table as the builder makes it ends with its last notes line: the
    // filling stops there, short of ten empty rows.
    for (const int nEmpty : {1, 2, 5}) {
        SCOPED_TRACE(nEmpty);
        cfgEmptyRowsSect8 = nEmpty;
        // No spare rows, so the long note in row 8 + nEmpty is the last row of the table.
        form.arrSpA = TableA(rowsWithNotes(nEmpty), 0);
        form.FillingGridA();
        EXPECT_EQ(grid->TextMatrix(5, 4), "Корпус");
        for (int r = 6; r < 6 + nEmpty; ++r)
            EXPECT_EQ(grid->TextMatrix(r, 3), "") << r;
        EXPECT_EQ(grid->TextMatrix(6 + nEmpty, 3), "   Примечания.");
        EXPECT_EQ(grid->TextMatrix(8 + nEmpty, 3), QString::fromUtf8(kLong));
    }
}

TEST_F(SpecGridA, ExecutionBlocksGetTheirHeadingsLiteraAndMissingMarks)
{
    // Fields come first and executions second, both here and in the element access below.
    arrVar = Table2D(VarFieldCount, 3);
    const char* const lite[] = {"О1", "О1,А", "О1"};
    for (int e = 0; e < 3; ++e) {
        arrVar(VarBase, e) = "АБВГ.301.001";
        // Gives "00", "01" and "02". The heading of the first execution is the bare base, and the
        // others add "-01" and "-02".
        arrVar(VarIsp, e) = QString("0%1").arg(e);
        arrVar(VarLite, e) = QString::fromUtf8(lite[e]);
        arrVar(VarCode, e) = QString("Ц%1").arg(e + 1);
    }
    // The second execution has its three headings, in rows 13, 15 and 17, but no items; the first
    // and the third have one item each.
    Fill({kEmpty, {"A4", "", "1", "АБВГ.711.001", "Корпус", "1", ""},
          kEmpty, {"", "", "", "Переменные данные", "для исполнений", "", ""},
          kEmpty, Caption("АБВГ.301.001"),
          kEmpty, Caption("Лит. \"О1\""),
          kEmpty, Caption("Ц1"),
          kEmpty, {"A4", "", "2", "АБВГ.711.002", "Ось", "1", ""},
          kEmpty, Caption("АБВГ.301.001-01"),
          kEmpty, Caption("Лит. \"А\""),
          kEmpty, Caption("Ц2"),
          kEmpty, Caption("АБВГ.301.001-02"),
          kEmpty, Caption("Лит. \"О1\""),
          kEmpty, Caption("Ц3"),
          kEmpty, {"A4", "", "3", "АБВГ.711.003", "Втулка", "1", ""}});

    // The words stand in columns 3 and 4 of the table and are read back as one text with a blank
    // between them.
    EXPECT_EQ(grid->TextMatrix(3, 3), "Переменные данные для исполнений");
    for (int r : {5, 7, 9, 13, 15, 17, 19, 21, 23}) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(Look(r, 4).underline);
        EXPECT_EQ(Look(r, 4).alignment, kCenterBottom);
    }
    EXPECT_EQ(grid->TextMatrix(13, 4), "АБВГ.301.001-01");
    EXPECT_EQ(grid->TextMatrix(15, 4), "Лит. \"А\"");
    // Row 18 is empty in the table. The filling writes the mark there because the next execution's
    // heading follows with no item in between.
    EXPECT_EQ(grid->TextMatrix(18, 4), "Отсутствуют");
    EXPECT_EQ(grid->TextMatrix(19, 4), "АБВГ.301.001-02");
    EXPECT_EQ(grid->TextMatrix(25, 4), "Втулка");
    // Column 7 holds the number of the execution block: 0 for the common part above the blocks,
    // then 1 for the first and 3 for the third.
    EXPECT_EQ(grid->TextMatrix(1, 7), "0");
    EXPECT_EQ(grid->TextMatrix(11, 7), "1");
    EXPECT_EQ(grid->TextMatrix(25, 7), "3");
}
