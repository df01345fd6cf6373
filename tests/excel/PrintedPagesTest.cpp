#include "GroupFormingFixture.h"
#include "PrintedPdf.h"

using namespace wb;

namespace {

// Formed specifications as a spreadsheet program prints them: one A4
// page, three A4 pages with the change and title sheets, and a group
// specification of twelve executions, each a sheet of one workbook with a
// register row of its own.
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

    // nRows numbered content rows formed as a specification.
    void FormA4(const QString& sName, int row, int nRows, const clsQuorel::FormingSettings& s)
    {
        doc = AddSheet(sName);
        RegisterRow(row, sName);
        oAD = clsAttDoc();
        quorel.DocumentBlank(doc, quorel.SPA_EDIT(), kFont, false, 0);
        for (int k = 1; k <= nRows; ++k) {
            doc->Cells(k + 1, 3).SetValue(k);
            doc->Cells(k + 1, 5).SetValue(QStringLiteral("Деталь %1").arg(k));
        }
        qint32 nPagesCount = 0;
        QString sError;
        ASSERT_TRUE(quorel.Forming(oAD, doc, s, nPagesCount, bEventsOff, nullptr, sError)) << sError.toStdString();
    }

    void FormGroup(const QString& sName, int row, int nVars, int nRows)
    {
        doc = AddSheet(sName);
        RegisterRow(row, sName);
        oAD = clsAttDoc();
        EditingSheet(nVars, nRows);
        clsQuorel::FormingSettings s = A4Settings();
        s.iLRSheets = 1;
        qint32 nPagesCount = 0;
        QString sError;
        ASSERT_TRUE(quorel.Forming(oAD, doc, s, nPagesCount, bEventsOff, nullptr, sError)) << sError.toStdString();
    }

    // The workbook as a file: values in place of the register's formulas,
    // the register gone, so only the formed sheets print.
    void Freeze()
    {
        for (const WorksheetPtr& ws : book->AllWorksheets()) {
            Range used = ws->UsedRange();
            used.SetValues(used.Values());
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

// No empty field prints the zero or the day zero that a reference to an
// empty register cell gives.
void ExpectNoEmptyFieldShown(const QList<PdfPage>& pages)
{
    for (qsizetype k = 0; k < pages.size(); ++k)
        for (const PdfPage::Word& w : pages[k].words)
            EXPECT_TRUE(w.text != u"0" && w.text != u"30.12.99" && w.text != u"30.12.1899")
                << "page " << k + 1 << ": " << w.text.toStdString();
}

TEST_F(PrintedPagesTest, EveryFormedPagePrintsOnItsA4SheetInsideTheFrameMargins)
{
    if (!CanMeasurePdf())
        GTEST_SKIP() << "no PDF renderer (poppler-utils) on this machine";
    FormA4("одна", 2, 10, A4Settings());
    FormA4("три", 3, 22 + 29 * 2, A4Settings());
    // The first ten executions on pages 1 to 3, the further two, under
    // their marker row, on pages 4 and 5.
    const int nGroupPages = 5;
    FormGroup("группа", 4, 12, 30);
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
    // One page; three and the change sheet; the group's pages and its
    // change sheet.
    ASSERT_EQ(pages.size(), 1 + 4 + nGroupPages + 1);
    ExpectFramesInside(pages.mid(0, 1), false, "one page");
    ExpectFramesInside(pages.mid(1, 4), false, "three pages");
    ExpectFramesInside(pages.mid(5), true, "group");
    ExpectNoEmptyFieldShown(pages);

    // Every record of the group with all its quantities, the further
    // group's first one too.
    QStringList words;
    for (const PdfPage& page : pages.mid(5))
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

} // namespace
