#include "GroupFormingFixture.h"
#include "PrintedPdf.h"

#include <algorithm>
#include <span>

using namespace wb;

namespace {

// Formed specifications as a spreadsheet program prints them: one A4
// page, two and three A4 pages with the change sheet, and a group
// specification of twelve executions with and without it, each a sheet of
// one workbook with a register row of its own.
class PrintedPagesTest : public GroupFormingTest {
protected:
    struct Formed {
        QString name;
        bool bLandscape = false;
        int nSheets = 0; // the printed pages it should take
    };

    void SetUp() override
    {
        GroupFormingTest::SetUp();
        sheet->Cells(1, SpisColumnOf(sheet, "НомЗаглЛиста")).SetValue("НомЗаглЛиста");
        doc->Delete();
    }

    // The register's row for a sheet: row 2's values under another sheet name.
    void RegisterRow(int row, const QString& sName)
    {
        const int nLast = sheet->UsedArea().right;
        for (int c = 1; c <= nLast; ++c)
            sheet->Cells(row, c).SetValue(sheet->Cells(2, c).Value());
        sheet->Cells(row, 2).SetValue(sName);
        sheet->Cells(row, SpisColumnOf(sheet, "НомЗаглЛиста")).SetValue(1);
    }

    clsQuorel::FormingSettings A4Settings() const
    {
        clsQuorel::FormingSettings s = Settings();
        s.bForPrint = true;
        s.bAddLR = true;
        s.iLRSheets = 2;
        return s;
    }

    // nRows numbered content rows formed as a specification. With
    // bLiteraOfTheRecord the register has no litera column while the sheet
    // is formed, so the forming writes the record's litera «О1» itself, its
    // index a subscript; otherwise the litera is a formula on the register.
    void FormA4(const QString& sName, int row, int nRows, const clsQuorel::FormingSettings& s,
                bool bLiteraOfTheRecord = false)
    {
        doc = AddSheet(sName);
        RegisterRow(row, sName);
        oAD = clsAttDoc();
        quorel.DocumentBlank(doc, quorel.SPA_EDIT(), kFont, false, 0);
        for (int k = 1; k <= nRows; ++k) {
            doc->Cells(k + 1, 3).SetValue(k);
            doc->Cells(k + 1, 5).SetValue(QStringLiteral("Деталь %1").arg(k));
        }
        Range liteCaption = sheet->Cells(1, SpisColumnOf(sheet, "Лит"));
        if (bLiteraOfTheRecord) {
            liteCaption.ClearContents();
            oAD.set_aLite(QStringLiteral("О1,,"));
        }
        qint32 nPagesCount = 0;
        QString sError;
        const bool bFormed = quorel.Forming(oAD, doc, s, nPagesCount, bEventsOff, nullptr, sError);
        liteCaption.SetValue("Лит");
        ASSERT_TRUE(bFormed) << sError.toStdString();
    }

    void FormGroup(const QString& sName, int row, int nVars, int nRows, bool bChangeSheet)
    {
        doc = AddSheet(sName);
        RegisterRow(row, sName);
        oAD = clsAttDoc();
        EditingSheet(nVars, nRows);
        clsQuorel::FormingSettings s = A4Settings();
        s.bAddLR = bChangeSheet;
        s.iLRSheets = 1;
        qint32 nPagesCount = 0;
        QString sError;
        ASSERT_TRUE(quorel.Forming(oAD, doc, s, nPagesCount, bEventsOff, nullptr, sError)) << sError.toStdString();
    }

    // The workbook as a file: values in place of the register's formulas,
    // the register gone, so only the formed sheets print; a value the
    // forming wrote keeps its characters' fonts.
    void Freeze()
    {
        for (const WorksheetPtr& ws : book->AllWorksheets()) {
            QList<CellRef> formulas;
            ws->ForEachCellIn(ws->UsedArea(), [&](const CellSnapshot& c) {
                if (!c.formula.isEmpty())
                    formulas.append(c.at);
            });
            for (const CellRef& at : formulas) {
                Range cell = ws->Cells(at.row, at.column);
                cell.SetValue(cell.Value());
            }
        }
        sheet->Delete();
    }
};

// Every page's frame: at least 20 mm from the binding edge and 5 mm from
// the others, the same place on every page of a document; no line nearer
// the other edges than 5 mm (half a millimetre for the printer's rounding).
void ExpectFramesInside(const QList<PdfPage>& pages, bool bLandscape, const char* name)
{
    constexpr double kTolerance = 0.5;
    const QSizeF a4 = bLandscape ? QSizeF(297, 210) : QSizeF(210, 297);
    for (qsizetype k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE(testing::Message() << name << ", page " << k + 1);
        const PdfPage& page = pages[k];
        EXPECT_NEAR(page.size.width(), a4.width(), 0.5);
        EXPECT_NEAR(page.size.height(), a4.height(), 0.5);
        const QRectF frame = page.Frame();
        EXPECT_GE(frame.left(), (bLandscape ? 5 : 20) - kTolerance);
        EXPECT_GE(frame.top(), (bLandscape ? 20 : 5) - kTolerance);
        for (const PdfPage::Line& l : page.lines) {
            for (const QPointF& p : {l.a, l.b}) {
                EXPECT_LE(p.x(), a4.width() - 5 + kTolerance);
                EXPECT_LE(p.y(), a4.height() - 5 + kTolerance);
                EXPECT_GE(bLandscape ? p.x() : p.y(), 5 - kTolerance);
            }
        }
        EXPECT_NEAR(frame.left(), pages[0].Frame().left(), 0.2);
        EXPECT_NEAR(frame.top(), pages[0].Frame().top(), 0.2);
    }
}

// As a standards checker measures a document's pages: the frame's line at
// the binding edge 20 mm from it (the left of a portrait page, the top of
// a landscape one, whose left line is 5 mm in), every frame of the
// document as tall as the others, no letter's ink within 5 mm of the
// paper's edge.
void ExpectOnPaperAsDrawn(const QList<PdfPage>& pages, bool bLandscape, const char* name)
{
    constexpr double kLine = 0.3;
    double dShortest = 1e9, dTallest = 0;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE(testing::Message() << name << ", page " << k + 1);
        const PdfPage& page = pages[k];
        const QRectF frame = page.Frame();
        if (bLandscape) {
            EXPECT_NEAR(frame.top(), 20, kLine);
            EXPECT_NEAR(frame.left(), 5, kLine);
        } else {
            EXPECT_NEAR(frame.left(), 20, kLine);
            EXPECT_NEAR(frame.top(), 5, kLine);
        }
        dShortest = qMin(dShortest, frame.height());
        dTallest = qMax(dTallest, frame.height());
        for (const PdfPage::Word& w : page.words) {
            for (const PdfPage::Glyph& g : page.LettersOf(w)) {
                const double dEdge = qMin(qMin(g.ink.left(), g.ink.top()),
                                          qMin(page.size.width() - g.ink.right(), page.size.height() - g.ink.bottom()));
                EXPECT_GE(dEdge, 5) << w.text.toStdString();
            }
        }
    }
    EXPECT_LE(dTallest - dShortest, 0.5) << name;
}

// The distance from a line across a letter to the nearest line of the
// same direction on the letter's other side that runs past it too: the
// depth of the letter's row.
double RowDepth(const PdfPage& page, const PdfPage::Line& line, const PdfPage::Glyph& g)
{
    const auto at = [](const PdfPage::Line& l) { return l.Horizontal() ? l.a.y() : l.a.x(); };
    const double centre = line.Horizontal() ? g.ink.center().y() : g.ink.center().x();
    const double side = at(line) > centre ? 1 : -1;
    double depth = 1e9;
    for (const PdfPage::Line& l : page.lines) {
        if (l.Horizontal() != line.Horizontal() || l.Vertical() != line.Vertical() || (at(l) - centre) * side >= 0)
            continue;
        const bool bPast = l.Horizontal()
                               ? qMin(l.a.x(), l.b.x()) < g.ink.right() && qMax(l.a.x(), l.b.x()) > g.ink.left()
                               : qMin(l.a.y(), l.b.y()) < g.ink.bottom() && qMax(l.a.y(), l.b.y()) > g.ink.top();
        if (bPast)
            depth = qMin(depth, qAbs(at(line) - at(l)));
    }
    return depth;
}

// Every letter half a millimetre clear of the lines it meets along its
// line of text, and clear of those across it. The line under a text, where
// its descenders reach, lies 0.15 mm clear of them in a row of 5 mm, where
// a text of the least height fills the row, and half a millimetre in a
// deeper row. A line under a text's letters from their first to their last
// is the text's underline.
void ExpectTextClearOfLines(const QList<PdfPage>& pages, const char* name)
{
    constexpr double kClear = 0.5;
    constexpr double kDescentClear = 0.15, kDescentClearInDeepRows = 0.5, kDeepRow = 6;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        const PdfPage& page = pages[k];
        const auto underline = [&](const PdfPage::Line& l) {
            const double left = qMin(l.a.x(), l.b.x()), right = qMax(l.a.x(), l.b.x());
            bool bStarts = false, bEnds = false;
            for (const PdfPage::Glyph& g : page.glyphs) {
                if (g.bTurned || l.a.y() < g.ink.top() || l.a.y() > g.ink.bottom() + 1)
                    continue;
                bStarts = bStarts || qAbs(g.ink.left() - left) < 1;
                bEnds = bEnds || qAbs(g.ink.right() - right) < 1;
            }
            return bStarts && bEnds;
        };
        QStringList faults;
        for (const PdfPage::Line& l : page.lines) {
            if (!l.Horizontal() && !l.Vertical())
                continue;
            if (l.Horizontal() && underline(l))
                continue;
            const double half = l.width / 2;
            for (const PdfPage::Glyph& g : page.glyphs) {
                double gap;
                // The line lies on the side the letter's descent points to.
                bool bBelow;
                if (l.Vertical()) {
                    if (qMin(qMax(l.a.y(), l.b.y()), g.ink.bottom()) <= qMax(qMin(l.a.y(), l.b.y()), g.ink.top()))
                        continue;
                    gap = qMax(l.a.x() - half - g.ink.right(), g.ink.left() - l.a.x() - half);
                    bBelow = g.bUp == (l.a.x() > g.ink.center().x());
                } else {
                    if (qMin(qMax(l.a.x(), l.b.x()), g.ink.right()) <= qMax(qMin(l.a.x(), l.b.x()), g.ink.left()))
                        continue;
                    gap = qMax(l.a.y() - half - g.ink.bottom(), g.ink.top() - l.a.y() - half);
                    bBelow = l.a.y() > g.ink.center().y();
                }
                const bool bAlong = l.Vertical() != g.bTurned;
                double need = bAlong ? kClear : 0.01;
                if (!bAlong && bBelow)
                    need = RowDepth(page, l, g) > kDeepRow ? kDescentClearInDeepRows : kDescentClear;
                if (gap >= need)
                    continue;
                QString word;
                for (const PdfPage::Word& w : page.words)
                    if (w.box.adjusted(-0.2, -0.2, 0.2, 0.2).contains(g.ink.center()))
                        word = w.text;
                faults << QStringLiteral("«%1» %2 mm %3 a line at (%4, %5)")
                              .arg(word)
                              .arg(gap, 0, 'f', 2)
                              .arg(bAlong   ? u"along"
                                   : bBelow ? u"above"
                                            : u"across")
                              .arg(l.a.x(), 0, 'f', 1)
                              .arg(l.a.y(), 0, 'f', 1);
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << name << ", page " << k + 1 << ": " << faults.size() << " letters, "
                                      << faults.mid(0, 10).join(u"; ").toStdString();
    }
}

// The band of fields left of a portrait page's frame keeps its lines to
// itself: where the table's rows run, each of its lines ends on the
// frame's line and the row line at its height is as thin as the table's
// other row lines. (Beside the title block the band's lines go on as the
// block's main lines, as the form has them; the band above a landscape
// page's frame meets only column lines.)
void ExpectBandLinesInTheBand(const QList<PdfPage>& pages, const char* name)
{
    constexpr double kThin = 0.4;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE(testing::Message() << name << ", page " << k + 1);
        const PdfPage& page = pages[k];
        const QRectF frame = page.Frame();
        const QList<PdfPage::Line> joined = page.Joined();
        double half = 0;
        for (const PdfPage::Line& l : joined)
            if (l.Vertical() && qAbs(l.a.x() - frame.left()) < 0.05)
                half = qMax(half, l.width / 2);
        // The table's rows: thin lines across the whole frame.
        double rowsTop = 1e9, rowsBottom = -1e9;
        for (const PdfPage::Line& l : joined)
            if (l.Horizontal() && l.width < kThin && l.a.x() < frame.left() + half + 0.05
                && l.b.x() > frame.right() - half - 0.05) {
                rowsTop = qMin(rowsTop, l.a.y());
                rowsBottom = qMax(rowsBottom, l.a.y());
            }
        // The change sheet, unruled, has none.
        if (rowsTop > rowsBottom)
            continue;
        int nBandLines = 0;
        for (const PdfPage::Line& l : joined) {
            if (!l.Horizontal() || l.a.x() > frame.left() - 1 || l.a.y() < rowsTop - 0.05
                || l.a.y() > rowsBottom + 0.05)
                continue;
            ++nBandLines;
            EXPECT_LE(l.b.x(), frame.left() + half + 0.05) << "the band's line at " << l.a.y() << " mm";
            bool bRowThin = false;
            for (const PdfPage::Line& row : joined)
                bRowThin = bRowThin
                           || (row.Horizontal() && qAbs(row.a.y() - l.a.y()) < 0.05 && row.width < kThin
                               && row.b.x() > frame.right() - half - 0.05);
            EXPECT_TRUE(bRowThin) << "the row line at " << l.a.y() << " mm";
        }
        EXPECT_GE(nBandLines, 3);
    }
}

// A text that may print smaller than the standard's least height, and why.
struct SmallText {
    const char* pattern; // the whole word, a regular expression
    double dLeast;       // what it reaches, mm
    const char* reason;
};

// Every word's capitals (PdfPage::CapitalHeight) at least 2.5 mm high, the
// least height of the standard's sizes, but for the exceptions named.
void ExpectTextAtLeastTheStandardsHeight(const QList<PdfPage>& pages, std::span<const SmallText> exceptions,
                                         const char* name)
{
    constexpr double kLeast = 2.5;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        QStringList faults;
        for (const PdfPage::Word& w : pages[k].words) {
            const double height = pages[k].CapitalHeight(w);
            if (height == 0 || height >= kLeast - 0.01)
                continue;
            const auto exception = std::ranges::find_if(exceptions, [&](const SmallText& e) {
                return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(e.pattern)))
                    .match(w.text)
                    .hasMatch();
            });
            if (exception == exceptions.end() || height < exception->dLeast - 0.01)
                faults << QStringLiteral("«%1» %2 mm").arg(w.text).arg(height, 0, 'f', 2);
        }
        EXPECT_TRUE(faults.isEmpty()) << name << ", page " << k + 1 << ": " << faults.join(u"; ").toStdString();
    }
}

// No empty field prints the zero or the day zero that a reference to an
// empty register cell gives.
void ExpectNoEmptyFieldShown(const QList<PdfPage>& pages)
{
    for (qsizetype k = 0; k < pages.size(); ++k)
        for (const PdfPage::Word& w : pages[k].words)
            EXPECT_TRUE(w.text != u"0" && w.text != u"30.12.99" && w.text != u"30.12.1899")
                << "page " << k + 1 << ": " << w.text.toStdString();
}

// What cannot print at the standard's least height in its cell, in the
// narrow face of the document's font (Liberation Sans Narrow for Arial) and
// clear of the cell's lines by half a millimetre: what it reaches, and why.
constexpr SmallText kSmallTexts[] = {
    {R"(\d\d\.\d\d\.\d\d)", 1.65,
     "a date in the 10-mm date column: «dd.mm.yy» takes 11.6 mm at 2.5 mm, the column leaves 8.0"},
    {"Изм\\.", 1.7, "the 7-mm change column: «Изм.» takes 6.4 mm at 2.5 mm, the column leaves 4.5"},
    {"О1", 1.8,
     "a litera in its 5-mm cell: «О1» takes 4.0 mm at 2.5 mm, the cell leaves 3.0; its index, lowered, as high as "
     "the text's flat capitals"},
    {"Индекс|проекта", 2.4, "the project index's caption turned in its 10-mm cell: two lines at 2.5 mm reach its line"},
};

TEST_F(PrintedPagesTest, EveryFormedPagePrintsOnItsA4SheetInsideTheFrameMargins)
{
    if (!CanMeasurePdf())
        GTEST_SKIP() << "no PDF renderer (poppler-utils) on this machine";
    FormA4("одна", 2, 10, A4Settings(), true);
    clsQuorel::FormingSettings two = A4Settings();
    two.iLRSheets = 1;
    FormA4("две", 3, 22 + 29, two);
    FormA4("три", 4, 22 + 29 * 2, A4Settings());
    // The first ten executions on pages 1 to 3, the further two, under
    // their marker row, on pages 4 and 5.
    const int nGroupPages = 5;
    FormGroup("группа", 5, 12, 30, true);
    FormGroup("группа без листа", 6, 12, 30, false);
    Freeze();
    QStringList pdfs;
    PrintAllToPdf({{book.get(), dir.filePath("листы.xlsx")}}, &pdfs);
    if (pdfs.isEmpty())
        return;
    if (const QString sCopy = qEnvironmentVariable("TOVRIN_PDF"); !sCopy.isEmpty()) {
        QFile::remove(sCopy);
        QFile::copy(pdfs[0], sCopy);
    }
    const QList<PdfPage> pages = ReadPdfPages(pdfs[0]);
    // One page; two and three with the change sheet; the group's pages
    // with its change sheet, and without.
    const struct {
        const char* name;
        qsizetype first, count;
        bool bLandscape;
    } documents[] = {
        {"one page", 0, 1, false},
        {"two pages", 1, 3, false},
        {"three pages", 4, 4, false},
        {"group", 8, nGroupPages + 1, true},
        {"group without the change sheet", 8 + nGroupPages + 1, nGroupPages, true},
    };
    ASSERT_EQ(pages.size(), 8 + 2 * nGroupPages + 1);
    for (const auto& d : documents) {
        const QList<PdfPage> own = pages.mid(d.first, d.count);
        ExpectFramesInside(own, d.bLandscape, d.name);
        ExpectOnPaperAsDrawn(own, d.bLandscape, d.name);
        ExpectTextClearOfLines(own, d.name);
        if (!d.bLandscape)
            ExpectBandLinesInTheBand(own, d.name);
        ExpectTextAtLeastTheStandardsHeight(own, kSmallTexts, d.name);
    }
    ExpectNoEmptyFieldShown(pages);
    // The one-page document's litera as the forming writes it: its index
    // lowered (and, above, as high as the litera's least).
    const auto litera = std::ranges::find_if(pages[0].words, [](const PdfPage::Word& w) { return w.text == u"О1"; });
    ASSERT_NE(litera, pages[0].words.end());
    const QList<PdfPage::Glyph> letters = pages[0].LettersOf(*litera);
    ASSERT_EQ(letters.size(), 2);
    EXPECT_GT(letters[1].ink.bottom() - letters[0].ink.bottom(), 0.15);

    // Every record of each group with all its quantities, the further
    // group's first one too.
    for (const qsizetype first : {documents[3].first, documents[4].first}) {
        QStringList words;
        for (const PdfPage& page : pages.mid(first, nGroupPages + 1))
            for (const PdfPage::Word& w : page.words)
                words << w.text;
        for (int r = 7; r < 37; ++r) {
            SCOPED_TRACE(r);
            EXPECT_TRUE(words.contains(QStringLiteral("АБВГ.%1.001").arg(300000 + r)));
            for (int c : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18})
                EXPECT_TRUE(words.contains(QString::number(r * 100 + c))) << c;
        }
        EXPECT_EQ(words.count(QStringLiteral("Деталь")), 2 * 30);
    }
}

} // namespace
