/*
 * Helpers for the .xlsx tests: a field-by-field comparison of two workbooks, a save-and-open round
 * trip built on it, and makers of good and deliberately altered files. ExpectSameWorkbook pairs
 * the sheets by position and compares cells, rows, columns, pictures, page setup and view. Formats
 * are compared as descriptions, because a style number has meaning just within its own workbook.
 * RoundTrip, Good and WithParts work on the fixture's current workbook, so what a test put there
 * is what reaches the file.
 */
#include "XlsxFixture.h"

#include <QMap>

#include "platform/workbook/XlsxZip.h"

using namespace wb;

namespace {

// Dates are numbers in the file; the format makes them dates again.
Value Stored(const Value& v)
{
    return v.kind() == Value::Kind::Date ? Value(v.Number()) : v;
}

// Turning a font into one line lets a single check cover all the fields listed, and a failure
// prints both sides in readable form.
QString Describe(const Font& f)
{
    return QStringLiteral("%1 %2 b%3 i%4 u%5 s%6 sub%7 sup%8 colour %9/%10/%11")
        .arg(f.name)
        .arg(f.size)
        .arg(f.bold)
        .arg(f.italic)
        .arg(f.underline)
        .arg(f.strikethrough)
        .arg(f.subscript)
        .arg(f.superscript)
        .arg(int(f.color.kind))
        .arg(f.color.value)
        .arg(f.color.tint);
}

// The borders are joined in their stored order, so the same line on another side of the cell gives
// a different description.
QString Describe(const CellFormat& f)
{
    QString borders;
    for (const auto& b : f.borders)
        borders +=
            QStringLiteral("[%1 %2 %3/%4]").arg(b.lineStyle).arg(b.weight).arg(int(b.color.kind)).arg(b.color.value);
    const Alignment& a = f.alignment;
    return QStringLiteral("fmt '%1' font {%2} interior %3/%4/%5 borders %6 align %7 %8 %9 w%10 s%11 i%12")
        .arg(f.numberFormat, Describe(f.font))
        .arg(int(f.interior.kind))
        .arg(f.interior.value)
        .arg(f.interior.tint)
        .arg(borders)
        .arg(a.horizontal)
        .arg(a.vertical)
        .arg(a.orientation)
        .arg(a.wrapText)
        .arg(a.shrinkToFit)
        .arg(a.indentLevel);
}

// Compares the rows or the columns that carry a size or style of their own. Each style number is
// looked up in the workbook it came from, and a line without one counts as style 0.
void ExpectSameLines(const QMap<int, LineInfo>& e, const QMap<int, LineInfo>& a, const Workbook& eb, const Workbook& ab,
                     const char* what)
{
    EXPECT_EQ(e.keys(), a.keys()) << what;
    for (auto it = e.cbegin(); it != e.cend(); ++it) {
        // A line missing from the second map yields an empty LineInfo, so the loop goes on; the
        // key check above has already reported it.
        const LineInfo other = a.value(it.key());
        EXPECT_EQ(it->size.has_value(), other.size.has_value()) << what << ' ' << it.key();
        if (it->size && other.size) {
            // Sizes may shift slightly when written and read, so 0.005 is allowed. Having a size
            // or not has to match exactly.
            EXPECT_NEAR(*it->size, *other.size, 0.005) << what << ' ' << it.key();
        }
        EXPECT_EQ(Describe(eb.Styles().At(it->style.value_or(0))), Describe(ab.Styles().At(other.style.value_or(0))))
            << what << ' ' << it.key();
    }
}

void ExpectSameSheet(const Worksheet& e, const Worksheet& a)
{
    const Workbook& eb = *e.Parent();
    const Workbook& ab = *a.Parent();
    // The second sheet's cells are indexed by row and column first, so that each cell of the first
    // can be looked up in whatever order they come.
    QMap<std::pair<int, int>, CellSnapshot> cells;
    a.ForEachCell([&](const CellSnapshot& c) { cells.insert({c.at.row, c.at.column}, c); });
    int count = 0;
    e.ForEachCell([&](const CellSnapshot& c) {
        ++count;
        const QString at = AddressText(CellRange::Of(c.at), false);
        const auto it = cells.constFind({c.at.row, c.at.column});
        if (it == cells.cend()) {
            ADD_FAILURE() << "cell " << at.toStdString() << " is missing";
            // Leaves the callback for this cell alone; the cells after it are still compared.
            return;
        }
        // The expected side goes through Stored, since a date set in the model comes back from the
        // file as its serial number.
        EXPECT_TRUE(Stored(c.value) == it->value) << at.toStdString() << ": " << c.value.ToString().toStdString()
                                                  << " became " << it->value.ToString().toStdString();
        EXPECT_EQ(int(Stored(c.value).kind()), int(it->value.kind())) << at.toStdString();
        EXPECT_EQ(c.formula, it->formula) << at.toStdString();
        EXPECT_EQ(Describe(eb.Styles().At(c.style)), Describe(ab.Styles().At(it->style))) << at.toStdString();
        EXPECT_EQ(c.runs.size(), it->runs.size()) << at.toStdString();
        // Stops at the shorter list. A difference in length is already reported, and reading past
        // the end would crash the run.
        for (int i = 0; i < qMin(c.runs.size(), it->runs.size()); ++i) {
            EXPECT_EQ(c.runs[i].start, it->runs[i].start) << at.toStdString();
            EXPECT_EQ(c.runs[i].length, it->runs[i].length) << at.toStdString();
            EXPECT_EQ(Describe(c.runs[i].font), Describe(it->runs[i].font)) << at.toStdString();
        }
    });
    // Every expected cell was looked up above, so equal counts also rule out extra cells in the
    // second sheet.
    EXPECT_EQ(count, cells.size()) << "cells of " << e.Name().toStdString();

    ExpectSameLines(e.RowInfos(), a.RowInfos(), eb, ab, "row");
    ExpectSameLines(e.ColumnInfos(), a.ColumnInfos(), eb, ab, "column");
    EXPECT_NEAR(e.StandardWidth(), a.StandardWidth(), 0.005);
    EXPECT_EQ(e.StandardHeight(), a.StandardHeight());
    EXPECT_EQ(Describe(eb.Styles().At(e.DefaultStyle())), Describe(ab.Styles().At(a.DefaultStyle())))
        << "format of the whole sheet";
    EXPECT_EQ(e.Merges(), a.Merges());
    EXPECT_EQ(e.Hyperlinks(), a.Hyperlinks());

    const auto ep = e.Pictures(), ap = a.Pictures();
    // Differing counts end this function here, as the loop indexes both lists; page setup and view
    // then go uncompared.
    ASSERT_EQ(ep.size(), ap.size());
    for (int i = 0; i < ep.size(); ++i) {
        EXPECT_EQ(ep[i].name, ap[i].name);
        EXPECT_EQ(ep[i].data, ap[i].data);
        EXPECT_EQ(ep[i].anchor, ap[i].anchor);
        EXPECT_NEAR(ep[i].offsetLeft, ap[i].offsetLeft, 0.01);
        EXPECT_NEAR(ep[i].offsetTop, ap[i].offsetTop, 0.01);
        EXPECT_NEAR(ep[i].width, ap[i].width, 0.01);
        EXPECT_NEAR(ep[i].height, ap[i].height, 0.01);
    }

    const PageSetup& es = e.GetPageSetup();
    const PageSetup& as = a.GetPageSetup();
    EXPECT_EQ(es.PrintArea(), as.PrintArea());
    // Margins are held much tighter than picture sizes: a billionth of a point leaves room for
    // floating-point error and nothing else.
    EXPECT_NEAR(es.LeftMargin(), as.LeftMargin(), 1e-9);
    EXPECT_NEAR(es.RightMargin(), as.RightMargin(), 1e-9);
    EXPECT_NEAR(es.TopMargin(), as.TopMargin(), 1e-9);
    EXPECT_NEAR(es.BottomMargin(), as.BottomMargin(), 1e-9);
    EXPECT_NEAR(es.HeaderMargin(), as.HeaderMargin(), 1e-9);
    EXPECT_NEAR(es.FooterMargin(), as.FooterMargin(), 1e-9);
    EXPECT_EQ(es.CenterHorizontally(), as.CenterHorizontally());
    EXPECT_EQ(es.CenterVertically(), as.CenterVertically());
    EXPECT_EQ(es.Orientation(), as.Orientation());
    EXPECT_EQ(es.PaperSize(), as.PaperSize());
    EXPECT_EQ(es.PrintQuality(), as.PrintQuality());
    EXPECT_EQ(es.Zoom(), as.Zoom());
    EXPECT_EQ(e.ManualRowBreaks(), a.ManualRowBreaks());

    const WindowView& ev = e.View();
    const WindowView& av = a.View();
    EXPECT_EQ(ev.DisplayGridlines(), av.DisplayGridlines());
    EXPECT_EQ(ev.DisplayZeros(), av.DisplayZeros());
    EXPECT_EQ(ev.View(), av.View());
    EXPECT_EQ(ev.Zoom(), av.Zoom());
    EXPECT_EQ(ev.FrozenRows(), av.FrozenRows());
    EXPECT_EQ(ev.FrozenColumns(), av.FrozenColumns());
    EXPECT_EQ(ev.ScrollRow(), av.ScrollRow());
    EXPECT_EQ(ev.ScrollColumn(), av.ScrollColumn());
    EXPECT_EQ(ev.Selection(), av.Selection());
}

} // namespace

void ExpectSameWorkbook(const Workbook& expected, const Workbook& actual)
{
    const auto es = expected.AllWorksheets();
    const auto as = actual.AllWorksheets();
    // The loop indexes both lists, so a differing number of sheets ends the comparison.
    ASSERT_EQ(es.size(), as.size());
    for (int i = 0; i < es.size(); ++i) {
        SCOPED_TRACE(es[i]->Name().toStdString());
        EXPECT_EQ(es[i]->Name(), as[i]->Name());
        ExpectSameSheet(*es[i], *as[i]);
    }
    // Compared by name, because the two workbooks hold separate sheet objects.
    EXPECT_EQ(expected.ActiveSheet()->Name(), actual.ActiveSheet()->Name());
}

// Saves the current workbook, opens the file and compares the two. A test that uses the result has
// to allow for null, which is returned when the file cannot be opened.
WorkbookPtr XlsxTest::RoundTrip(const QString& name)
{
    QString error;
    EXPECT_TRUE(xlsx::SaveWorkbook(*book, Path(name), &error)) << error.toStdString();
    WorkbookPtr loaded;
    try {
        loaded = app->OpenWorkbook(Path(name));
    } catch (const Error& e) {
        ADD_FAILURE() << e.Description().toStdString();
        return nullptr;
    }
    ExpectSameWorkbook(*book, *loaded);
    return loaded;
}

// The whole sheet is formatted first and the exceptions follow: the other way round, row 1 would
// lose its height of 43 to the general 26. B2 is the one cell given a value.
void XlsxTest::FormatWholeSheet()
{
    Range all = sheet->AllCells();
    all.SetRowHeight(26);
    all.SetHorizontalAlignment(xlLeft);
    all.Font().SetName(QStringLiteral("Arial"));
    all.Font().SetSize(14);
    all.Borders().SetLineStyle(xlContinuous);
    sheet->Rows(1).SetRowHeight(43);
    sheet->Columns(QStringLiteral("C")).Font().SetBold(true);
    R(QStringLiteral("B2")).SetValue(Value(QStringLiteral("Обозначение")));
}

// Writes the workbook as it stands at the call, under the same name each time, so a later call
// replaces the earlier file.
QString XlsxTest::Good()
{
    QString error;
    EXPECT_TRUE(xlsx::SaveWorkbook(*book, Path(QStringLiteral("good.xlsx")), &error));
    return Path(QStringLiteral("good.xlsx"));
}

// Copies the good workbook entry by entry and swaps the parts given. Null bytes leave an entry
// out, while empty but non-null bytes write an empty one. The loop follows the good file's
// entries, so a name it does not contain is not added.
QString XlsxTest::WithParts(const QString& name, const QMap<QString, QByteArray>& parts)
{
    xlsx::ZipReader in;
    QString error;
    EXPECT_TRUE(in.Open(Good(), &error));
    xlsx::ZipWriter out;
    for (const auto& entry : in.Names()) {
        QByteArray data;
        EXPECT_TRUE(in.Read(entry, &data, &error));
        if (!parts.contains(entry))
            out.Add(entry, data);
        else if (!parts.value(entry).isNull())
            out.Add(entry, parts.value(entry));
    }
    EXPECT_TRUE(out.Commit(Path(name), &error));
    return Path(name);
}
