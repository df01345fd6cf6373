/*
 * Checks how frmSpec fills its second specification grid, fgSpec[1], from a table of rows. A test
 * sizes the global arrVar with Executions, changes settings or fields where it needs to, and calls
 * Fill, which builds a SpecTable from short row records, stores it in form.arrSpB and runs
 * FillingGridB. Texts, cell looks, row heights and code boxes are then read back through the grid
 * and the form. Executions has to come before Fill, because Fill takes the number of quantity
 * columns from arrVar. arrVar and the cfg settings are globals shared between the tests, so they
 * are reset after each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Globals.h"
#include "ui/specification/PictureInk.h"
#include "ui/specification/SpecGridLook.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/FlexGridParts.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

namespace {

// format, item, designation, name, quantity of every execution, note
struct RowB {
    // The defaults are empty strings and not null pointers, since Fill dereferences koli and
    // converts the others; a plain {} therefore stands for an empty table row.
    const char* format = "";
    const char* pozi = "";
    const char* oboz = "";
    const char* naim = "";
    const char* koli = "";
    const char* prim = "";
};

// Puts text in the name column alone, which is how the tests write section captions such as
// "Детали" and filler rows.
RowB CaptionB(const char* sName)
{
    return {"", "", "", sName, "", ""};
}

const QColor kHeadColour(240, 246, 248);

} // namespace

class SpecGridB : public ::testing::Test {
protected:
    void SetUp() override
    {
        // form is a member and is constructed before SetUp runs, so this setting reaches
        // SpecGridsSetup and the fills but not the form's constructor.
        cfgVariantSpec = QStringLiteral("1");
        form.SpecGridsSetup();
        grid = form.fgSpec[1];
    }
    // The globals outlive the fixture: without the reset, cfgViewCodes or an execution count from
    // one test would carry into the next.
    void TearDown() override { ResetGlobals(); }

    // Executions "00", "01", ... of base "АБВГ.301318.001" with code "Ц<k>"
    // and litera "О1".
    static void Executions(int nCount)
    {
        // The first index is the field and the second the execution, so RowCount() of arrVar is
        // the number of executions.
        arrVar = Table2D(VarFieldCount, nCount);
        for (int k = 0; k < nCount; ++k) {
            arrVar(VarBase, k) = QStringLiteral("АБВГ.301318.001");
            // Pads to two digits in base ten: 3 gives "03" and 11 gives "11".
            arrVar(VarIsp, k) = QStringLiteral("%1").arg(k, 2, 10, QChar(u'0'));
            arrVar(VarLite, k) = QStringLiteral("О1");
            arrVar(VarCode, k) = QStringLiteral("Ц%1").arg(k);
        }
    }

    // Table B for arrVar: the caption row, then the rows from table row 6
    // (a quantity "*" becomes the execution's number plus one), 30 empty
    // rows after them.
    void Fill(const std::vector<RowB>& rows)
    {
        const qsizetype n = arrVar.RowCount();
        // SpecTable takes columns before rows, while Set takes the row first. Sixteen columns are
        // enough for ten executions, and each one beyond ten adds a column at the right: 12
        // executions make 18 columns, with execution 10 in column 16. qMax keeps the width at 16
        // for ten or fewer.
        SpecTable t(16 + qMax<qsizetype>(n - 10, 0), 6 + qsizetype(rows.size()) + 30);
        const std::pair<qsizetype, const char16_t*> captions[] = {
            {SpecCol::Format, u"Формат"},     {SpecCol::Pozi, u"Поз."}, {SpecCol::Oboz, u"Обозначение"},
            {SpecCol::Naim, u"Наименование"}, {5, u"Кол. на исполн."},  {SpecCol::PrimB, u"Примечание"}};
        for (const auto& [c, sCaption] : captions)
            t.Set(0, c, QString::fromUtf16(sCaption));
        // Columns 6 to 8 and 10 to 14 get no caption here. The heads test expects the captions of
        // columns 5 and 9 in them, so the filling has to spread these two.
        t.Set(0, 9, QStringLiteral("АБВГ.301318.001-"));
        for (size_t i = 0; i < rows.size(); ++i) {
            const qsizetype r = 6 + qsizetype(i);
            const RowB& row = rows[i];
            t.Set(r, SpecCol::Format, QString::fromUtf8(row.format));
            t.Set(r, SpecCol::Pozi, QString::fromUtf8(row.pozi));
            t.Set(r, SpecCol::Oboz, QString::fromUtf8(row.oboz));
            t.Set(r, SpecCol::Naim, QString::fromUtf8(row.naim));
            t.Set(r, SpecCol::PrimB, QString::fromUtf8(row.prim));
            // An empty quantity writes nothing into the execution columns. Otherwise each gets the
            // same text, except for "*", which tells the columns apart: execution 0 gets "1" and
            // execution 10 gets "11".
            for (qsizetype k = 0; k < n && *row.koli; ++k)
                t.Set(r, SpecCol::KoliB(k),
                      QLatin1String(row.koli) == "*" ? QString::number(k + 1) : QString::fromUtf8(row.koli));
        }
        form.arrSpB = t;
        form.FillingGridB();
    }

    // Returns a copy of the cell's formatting. A position without a FlexCell item gives a default
    // FlexCell, so a missing cell shows as a failed comparison and not as a null dereference.
    FlexCell Look(int r, int c) const
    {
        const auto* cell = dynamic_cast<const FlexCell*>(grid->item(r, c));
        return cell ? *cell : FlexCell();
    }

    // Searches the whole grid, row 0 included, for an exact match and returns the rows in
    // ascending order; an empty list means that the column does not hold the text.
    QList<int> RowsHolding(int c, const QString& s) const
    {
        QList<int> rows;
        for (int r = 0; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, c) == s)
                rows << r;
        return rows;
    }

    frmSpec form;
    FlexGrid* grid = nullptr;
};

// Each later block repeats the head and the body for up to ten more executions, so the number of
// later blocks is (n - 1) / 10 in whole numbers: 10 gives 0, 11 and 20 give 1, 21 gives 2. The
// cases sit on both sides of these steps.
TEST_F(SpecGridB, ExecutionsGoInBlocksOfTenUnderHeadsOfTheirOwn)
{
    struct Case {
        int nExecutions;
        int nLaterBlocks;
    };
    for (const Case& c : {Case{10, 0}, Case{11, 1}, Case{20, 1}, Case{21, 2}}) {
        SCOPED_TRACE(c.nExecutions);
        Executions(c.nExecutions);
        // Table rows 7 and 9 named, the body ends at table row 19.
        Fill({{}, CaptionB("Детали"), {}, {"A4", "1", "АБВГ.711.001", "Корпус", "*", ""}});
        EXPECT_FALSE(form.mbGridFilling);
        // This caption in column 4 marks the first row of each later head. The head at the top of
        // the grid must not match, as the case of ten executions shows.
        const QList<int> heads = RowsHolding(4, QStringLiteral("Обозн. исполн."));
        ASSERT_EQ(heads.size(), c.nLaterBlocks);
        if (heads.isEmpty())
            continue;
        // Three empty rows after the last named row (9), then five head rows.
        const int h1 = heads[0];
        EXPECT_EQ(h1, 13);
        // One height for each of the five head rows, from the number row down to the code row.
        const double heights[] = {380, 230, 230, 230, 900};
        for (int h = 0; h < 5; ++h) {
            EXPECT_EQ(grid->RowHeight(h1 + h), heights[h]) << h;
            for (int col : {0, 1, 2, 3, 4, 15})
                EXPECT_EQ(Look(h1 + h, col).backColor, kHeadColour) << h << ", " << col;
            EXPECT_FALSE(Look(h1 + h, 5).backColor.isValid());
        }
        EXPECT_EQ(Look(h1, 4).foreColor, form.fgSpec[0]->ForeColorFixed());
        EXPECT_EQ(grid->TextMatrix(h1, 5), "10");
        EXPECT_EQ(grid->TextMatrix(h1 + 4, 5), " ");
        // The table from row 4: row 9 lands 14 rows lower, execution 10
        // (table column 16) in grid column 5.
        EXPECT_EQ(grid->TextMatrix(9 + 14, 4), "Корпус");
        EXPECT_EQ(grid->TextMatrix(9 + 14, 5), "11");
        EXPECT_EQ(grid->TextMatrix(7 + 14, 4), "Детали");
        // With 11 executions the later block uses column 5 alone, so column 6 is the first blank
        // one. With 20 the formula would give column 15, the note column, and with 21 the first
        // later block is full, so both are left out.
        if (c.nExecutions < 20) {
            EXPECT_EQ(grid->TextMatrix(h1, 5 + c.nExecutions - 10), " ");
        }
        // Execution 9 stands in the last of the first block's ten columns, 5 to 14, and "*" gives
        // it "10".
        EXPECT_EQ(grid->TextMatrix(9, 14), "10");
    }

    // A first-block row at grid row 34 or beyond is inserted.
    Executions(2);
    // Thirty captions fill table rows 6 to 35, which puts the bushing in row 36, just past the 36
    // rows that the grid has for an empty table.
    std::vector<RowB> rows(30, CaptionB("Ось"));
    rows.push_back({"A4", "7", "АБВГ.711.009", "Втулка", "1", ""});
    Fill(rows);
    EXPECT_EQ(grid->TextMatrix(36, 4), "Втулка");
    EXPECT_EQ(grid->TextMatrix(36, 0), "A4");
    EXPECT_EQ(grid->Rows(), 36 + 3 + 10);
}

TEST_F(SpecGridB, HeadsShowNumbersLiteraAndCodes)
{
    // Twelve executions also make a later block, which the refill with three at the end has to
    // take away again.
    Executions(12);
    // Three literas fill the three litera rows from the bottom up: the first, "О1", lands in row 4
    // and the last, "Б", in row 2.
    arrVar(VarLite, 1) = QStringLiteral("О1,А,Б");
    arrVar(VarIsp, 3).clear();
    cfgViewCodes = true;
    Fill({CaptionB("Детали")});
    // Execution "00" is shown as a dash and not by its number.
    EXPECT_EQ(grid->TextMatrix(1, 5), "-");
    EXPECT_EQ(grid->TextMatrix(1, 6), "01");
    EXPECT_EQ(grid->TextMatrix(2, 6), "Б");
    EXPECT_EQ(grid->TextMatrix(3, 6), "А");
    EXPECT_EQ(grid->TextMatrix(4, 6), "О1");
    EXPECT_EQ(grid->TextMatrix(5, 6), "Ц1");
    EXPECT_GT(InkOf(form.picCode[1]).box.height(), 0);
    // An execution without a number has a blank head column and no code.
    for (int h = 1; h <= 5; ++h)
        EXPECT_EQ(grid->TextMatrix(h, 8), " ") << h;
    // picCode is indexed by execution, and execution k of the first block stands in grid column 5
    // + k, so box 3 belongs to column 8.
    EXPECT_TRUE(InkOf(form.picCode[3]).box.isEmpty());
    for (int q = 5; q <= 8; ++q) {
        EXPECT_EQ(grid->TextMatrix(0, q), "Кол. на исполн.") << q;
        EXPECT_EQ(Look(0, q).alignment, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int q = 9; q <= 14; ++q)
        EXPECT_EQ(grid->TextMatrix(0, q), "АБВГ.301318.001-") << q;
    EXPECT_EQ(grid->TextMatrix(0, 15), "Примечание");
    EXPECT_EQ(Look(0, 15).alignment, kLeftBottom);
    EXPECT_EQ(grid->TextMatrix(0, 0), "Формат");
    EXPECT_EQ(grid->TextMatrix(0, 4), "Наименование");

    // Codes off, then fewer executions: blanks and empty boxes.
    cfgViewCodes = false;
    Fill({CaptionB("Детали")});
    EXPECT_EQ(grid->TextMatrix(5, 6), " ");
    EXPECT_TRUE(InkOf(form.picCode[1]).box.isEmpty());
    cfgViewCodes = true;
    // Columns 8 to 14 and boxes 3 to 9 had executions behind them in the first fill and have none
    // now, so they must come out blank even with codes on.
    Executions(3);
    Fill({CaptionB("Детали")});
    EXPECT_EQ(grid->TextMatrix(5, 7), "Ц2");
    for (int q = 8; q <= 14; ++q) {
        for (int h = 1; h <= 5; ++h)
            EXPECT_EQ(grid->TextMatrix(h, q), " ") << h << ", " << q;
        EXPECT_TRUE(InkOf(form.picCode[q - 5]).box.isEmpty()) << q;
    }
    EXPECT_TRUE(RowsHolding(4, QStringLiteral("Обозн. исполн.")).isEmpty());
}

TEST_F(SpecGridB, ACodeIsDrawnTurnedAndCentredInItsBox)
{
    Executions(2);
    arrVar(VarCode, 1) = QStringLiteral("АБВГ.301318.001-01");
    cfgViewCodes = true;
    Fill({CaptionB("Детали")});
    const Ink ink = InkOf(form.picCode[1]);
    ASSERT_FALSE(ink.box.isEmpty());
    // Eighteen characters written on one level line are wider than tall, so ink that is taller
    // than wide shows the turn.
    EXPECT_GT(ink.box.height(), ink.box.width());
    const QPointF centre = QRectF(ink.box).center();
    EXPECT_NEAR(centre.x(), ink.size.width() / 2.0, 2.0);
    EXPECT_NEAR(centre.y(), ink.size.height() / 2.0, 2.0);
    // Here TOVRIN_GRAB is taken as the name of the picture file itself, and nothing is saved when
    // it is unset or empty.
    if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty())
        form.picCode[1]->grab().save(sShot);
}

TEST_F(SpecGridB, BodyRowsAreFormattedByTheirKind)
{
    Executions(2);
    // The number of rows left before the notes; it is the 3 in the sums 25 + 1 + 3 and 25 + 2 + 3
    // at the end of the test.
    cfgEmptyRowsSect8 = 3;
    cfgMarkSymbols = true;
    cfgMarkSymbolsType = QStringLiteral("0");
    // Equal to the note of row 10, which is expected at the right of its cell, while "Сталь" in
    // row 15 stays at the left.
    cfgSymbolOriginal = QStringLiteral("*");
    const double gridSize = grid->font().pointSizeF();
    // Trailing spaces in the position are part of the input: "5 ", "6  " and "7 " must lose them
    // in the grid and come out white, red and grey. The numbers at the right are table rows, which
    // in this single block are also the grid rows.
    Fill({CaptionB("Документация"),                                                                 // 6
          {"A3", "", "АБВГ.301318.001", "Сборочный чертеж", "", ""},                                // 7
          {"A4", "", "АБВГ.301318.001-01", "Схема", "", ""},                                        // 8
          CaptionB("Детали"),                                                                       // 9
          {"A4", "5", "АБВГ.711.001", "Корпус", "1", "*"},                                          // 10
          {"A4", "5 ", "АБВГ.711.001-01", "Корпус", "0", ""},                                       // 11
          {"A4", "6  ", "АБВГ.711.002", "Очень длинное наименование детали для проверки", "1", ""}, // 12
          {"A4", "7 ", "АБВГ.711.003", "?", "1", ""},                                               // 13
          {"", "", "Устанавливают по АБВГ.301318.001 СБ", "", "", ""},                              // 14
          {"A4", "8", "АБВГ.711.004", "Ось", "1", "Сталь"},                                         // 15
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},                              // 16-24: nine empty
          {"", "9", "", "Шайба", "2", ""}, // 25
          {},
          {},
          {},                                                // 26-28
          {"", "", "   Примечания.", "", "", ""},            // 29
          {"", "", "1. Размеры для справок.", "", "", ""}}); // 30

    struct Case {
        int r, c;
        const char* text;
        // An invalid colour means that the case leaves the text colour unchecked.
        QColor fore;
        double size;
        bool bold;
        bool underline;
        Qt::Alignment alignment;
    };
    // The formats of rows 8 and 11 are expected blank: each row repeats the base designation of
    // the row above it. In row 8 this holds although its own format is A4 and the one above is A3.
    const Case cases[] = {
        {9, 4, "Детали", {}, gridSize, false, true, kCenterBottom},
        {10, 2, "5", kWindowText, gridSize, false, false, kCenterBottom},
        {11, 2, "5", Qt::white, gridSize, false, false, kCenterBottom},
        {12, 2, "6", Qt::red, gridSize, false, false, kCenterBottom},
        {13, 2, "7", QColor(192, 192, 192), gridSize, false, false, kCenterBottom},
        {11, 5, "0", Qt::white, gridSize, false, false, kCenterBottom},
        {10, 6, "1", {}, gridSize, false, false, kCenterBottom},
        {12, 4, "Очень длинное наименование детали для проверки", Qt::blue, 9, false, false, kLeftBottom},
        {13, 4, "?", Qt::red, 15, true, false, kLeftBottom},
        {10, 15, "*", kWindowText, gridSize, false, false, Qt::AlignRight | Qt::AlignBottom},
        {15, 15, "Сталь", kWindowText, gridSize, false, false, kLeftBottom},
        {14, 3, "Устанавливают по АБВГ.301318.001 СБ", {}, gridSize, false, true, kCenterBottom},
        // Under "Документация" a repeated base keeps its designation whole.
        {8, 0, "", {}, gridSize, false, false, kCenterBottom},
        {8, 3, "АБВГ.301318.001-01", kWindowText, gridSize, false, false, kLeftBottom},
        {10, 0, "A4", {}, gridSize, false, false, kCenterBottom},
        {11, 0, "", {}, gridSize, false, false, kCenterBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << ", " << c.c);
        const FlexCell cell = Look(c.r, c.c);
        EXPECT_EQ(grid->TextMatrix(c.r, c.c), QString::fromUtf8(c.text));
        if (c.fore.isValid()) {
            EXPECT_EQ(cell.foreColor, c.fore);
        }
        // Unset font values count as the grid's size and plain text. An unset alignment becomes no
        // flags at all, which equals none of the expected values, so each listed cell must have an
        // alignment of its own.
        EXPECT_EQ(cell.fontSize.value_or(gridSize), c.size);
        EXPECT_EQ(cell.bold.value_or(false), c.bold);
        EXPECT_EQ(cell.underline.value_or(false), c.underline);
        EXPECT_EQ(cell.alignment.value_or(Qt::Alignment()), c.alignment);
    }
    // The rectangle is column, row, width and height: the line in row 14 covers columns 3 and 4.
    EXPECT_EQ(grid->MergedRange(14, 3), QRect(3, 14, 2, 1));

    // D-01 under D in "Детали": only "-01" shows, where it stands under D.
    const QString shown = grid->TextMatrix(11, 3);
    ASSERT_TRUE(shown.endsWith("-01")) << shown.toStdString();
    // What precedes "-01" is blank padding, at least as wide in the grid's font as the base
    // designation, which puts the suffix at or past the end of the base above it.
    EXPECT_EQ(shown.chopped(3).trimmed(), "");
    EXPECT_GE(Twips::TextWidth(grid->font(), shown.chopped(3)), Twips::TextWidth(grid->font(), "АБВГ.711.001"));

    // Nine empty rows went on; the tenth after "Шайба" ended the block, and
    // the notes start the set number of rows after it.
    EXPECT_EQ(grid->TextMatrix(25, 4), "Шайба");
    EXPECT_EQ(grid->TextMatrix(25, 2), "9");
    EXPECT_EQ(grid->TextMatrix(25 + 1 + 3, 3), "   Примечания.");
    EXPECT_EQ(grid->TextMatrix(25 + 2 + 3, 3), "1. Размеры для справок.");
    EXPECT_FALSE(form.mbGridFilling);
}

TEST_F(SpecGridB, ATableOfFewerThanTwoColumnsLeavesTheGridEmpty)
{
    // A normal fill comes first, so the later checks prove that old content was removed and not
    // that the grid was empty from the start.
    Executions(2);
    Fill({CaptionB("Детали"), {"A4", "1", "АБВГ.711.001", "Корпус", "1", ""}});
    ASSERT_EQ(grid->TextMatrix(7, 4), "Корпус");
    // One column and 40 rows. The 40 rows must not count: the grid goes back to 36 rows, and those
    // from row 6 on are blank.
    form.arrSpB = SpecTable(1, 40);
    form.FillingGridB();
    EXPECT_EQ(grid->Rows(), 36);
    for (int r = 6; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
            EXPECT_EQ(grid->TextMatrix(r, c), "") << r << ", " << c;
    EXPECT_FALSE(form.mbGridFilling);
}
