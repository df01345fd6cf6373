/*
 * Checks saved workbooks against an independent reader by running LibreOffice headless on them.
 * The tests build a workbook in the model, save it, let the program convert it to xlsx or PDF, and
 * look at what comes back: formula results, formats and row heights through the model's reader,
 * printed lines through page images drawn by pdftoppm. LibreOfficeTest finds the two programs and
 * decides whether a test runs, is skipped or fails. Each test has its own temporary folder, which
 * also holds the program's profile and output.
 */
#include <QDir>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cmath>

#include "TestSupport.h"
#include "XlsxFixture.h"
#include "platform/workbook/NumberFormat.h"

using namespace wb;

namespace {

// Converts a file with a spreadsheet program run headless, in a profile of
// its own inside the test's folder, so that tests may run it side by side.
// Gives the converted file, empty on failure.
QString Convert(const QString& office, const QString& file, const QString& format, const QString& folder,
                const QString& profile)
{
    // The arguments go to the program as a list with no shell between, so spaces and Cyrillic
    // letters in paths need no quoting. The profile has to be given as a URL, not as a plain path.
    QProcess p;
    p.start(office, {QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                     QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                     QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), folder, file});
    // The wait of three minutes also returns false when the program could not be started, so a
    // missing program, a hang, a crash and an error code all end here.
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // Ends a process that is still running and waits for it, so that what it wrote to its
        // error stream so far can go into the message.
        p.kill();
        p.waitForFinished(10000);
        ADD_FAILURE() << "conversion to " << format.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    // The output keeps the name of the input with the last suffix changed: книга.xlsx converted to
    // pdf is книга.pdf in the folder. An xlsx to xlsx conversion therefore needs a folder other
    // than that of the source.
    const QString out = QDir(folder).filePath(QFileInfo(file).completeBaseName() + u'.' + format);
    // A good exit code is not enough, the file must be there too. This case records no failure
    // itself, so callers have to check for an empty result.
    return QFileInfo::exists(out) ? out : QString();
}

// Values as both programs should give them; numbers to a rounding error.
bool SameResult(const Value& a, const Value& b)
{
    // The tolerance grows with the first number but never falls below 1e-9: about 0.001 is allowed
    // at 1000000, and 1e-9 at 0.5. The floor keeps results near zero from needing an exact match.
    if (a.IsNumber() && b.IsNumber())
        return std::abs(a.Number() - b.Number()) <= 1e-9 * std::max(1.0, std::abs(a.Number()));
    return a == b;
}

// Text for failure messages. The kind is added because a number 2 and a text 2 would otherwise
// look the same in the message while comparing as different.
std::string ShowWithKind(const Value& v)
{
    return (v.IsError() ? ErrorText(v.Error()) : v.ToString()).toStdString() + " (kind " + std::to_string(int(v.kind()))
           + ")";
}

// The formula cells of a workbook with their results, by sheet and cell.
QMap<QString, Value> Results(const Workbook& book)
{
    // The key joins sheet name and cell address, so the results of two workbooks can be matched
    // whatever the order of their sheets. Cells without a formula are left out.
    QMap<QString, Value> results;
    for (const auto& sheet : book.AllWorksheets())
        sheet->ForEachCell([&](const CellSnapshot& c) {
            if (!c.formula.isEmpty())
                results.insert(sheet->Name() + u'!' + AddressText(CellRange::Of(c.at), false), c.value);
        });
    return results;
}

// The longest run of dark pixels along one pixel row of a page: a printed
// line runs far longer than any letter.
int LongestDarkRun(const QImage& page)
{
    // One byte per pixel lets the loop compare brightness directly.
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    // Stays 0 for an image that failed to load, as it has no rows to go through.
    int longest = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        // Starts again on each row, so a run cannot carry over from the right edge to the left
        // edge of the next row.
        int run = 0;
        for (int x = 0; x < grey.width(); ++x) {
            // A pixel darker than half grey lengthens the run and a lighter one ends it: dark,
            // dark, light, dark gives 2.
            run = line[x] < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// Tests that run the spreadsheet program; skipped where it is not
// installed, but never in CI.
class LibreOfficeTest : public XlsxTest {
protected:
    // Prepares the application first, then looks for the program under two names. FAIL and
    // GTEST_SKIP both return from here, and GoogleTest then leaves the test body out, so tests can
    // rely on office being set.
    void SetUp() override
    {
        XlsxTest::SetUp();
        office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (office.isEmpty())
            office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
        if (office.isEmpty() && qEnvironmentVariableIsSet("CI"))
            FAIL() << "no spreadsheet program (soffice): scripts/install-deps.sh installs it";
        if (office.isEmpty())
            GTEST_SKIP() << "no spreadsheet program (soffice) on this machine";
    }

    // Skips where no PDF rasterizer (pdftoppm) is installed, but fails in CI.
    void NeedRasterizer()
    {
        // Fills the member that PrintedPages runs, so a test has to call this first.
        rasterizer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (rasterizer.isEmpty() && qEnvironmentVariableIsSet("CI"))
            FAIL() << "no PDF rasterizer (pdftoppm): scripts/install-deps.sh installs it";
        if (rasterizer.isEmpty())
            GTEST_SKIP() << "no PDF rasterizer (pdftoppm) on this machine";
    }

    // The pages the program prints of the saved workbook, drawn at 50 dots
    // an inch.
    QList<QImage> PrintedPages(const QString& path)
    {
        // The PDF and the page images share this folder.
        const QString folder = Path(QStringLiteral("pages"));
        const QString pdf = Convert(office, path, QStringLiteral("pdf"), folder, Path(QStringLiteral("profile")));
        if (pdf.isEmpty())
            return {};
        QProcess p;
        // The last argument is not a file but the start of the image names, to which pdftoppm adds
        // a page number and the suffix.
        p.start(rasterizer, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf,
                             QDir(folder).filePath(QStringLiteral("page"))});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ADD_FAILURE() << "pdftoppm failed: " << p.readAllStandardError().toStdString();
            return {};
        }
        QList<QImage> pages;
        // The filter leaves out the PDF. Sorting by name gives page order, because pdftoppm pads
        // the numbers to equal length.
        for (const QString& name : QDir(folder).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name))
            pages.append(QImage(QDir(folder).filePath(name)));
        return pages;
    }

    // Path of the program, found in SetUp.
    QString office;
    // Empty until NeedRasterizer has run.
    QString rasterizer;
};

// Fills sheets with values, formulas and formats, takes the model's results as the expected ones,
// and saves. The program then recomputes the file and writes its own copy, whose results are
// compared cell by cell. The order matters: results are taken after Calculate and before a wrong
// one is planted.
TEST_F(LibreOfficeTest, OpensASavedWorkbookAndComputesTheSameResults)
{
    sheet->SetName(QStringLiteral("список"));
    R(QStringLiteral("A1")).SetValue(2);
    R(QStringLiteral("A2")).SetValue(3);
    R(QStringLiteral("A3")).SetFormula(QStringLiteral("=SUM(A1:A2)"));
    R(QStringLiteral("B1")).SetValue(Value(QStringLiteral("О1,А,")));
    // Cuts the text before the first comma: the comma is at place 3, so LEFT takes 2 characters,
    // О1.
    R(QStringLiteral("B2")).SetFormula(QStringLiteral("=LEFT(B1,FIND(\",\",B1)-1)"));
    R(QStringLiteral("C1")).SetFormula(QStringLiteral("=A1*10"));
    R(QStringLiteral("A1:B1")).Font().SetBold(true);
    R(QStringLiteral("D1:E2")).Merge();
    R(QStringLiteral("A5")).SetValue(Value(QStringLiteral("Ra 3,2")));
    // Start and length, counted from 1: the letter a of Ra is lowered.
    R(QStringLiteral("A5")).CharactersFont(2, 1).SetSubscript(true);
    sheet->GetPageSetup().SetPrintArea(QStringLiteral("$A$1:$E$10"));
    // Sheets whose names formulas must quote, and one that loses a row.
    const auto dotted = book->AddWorksheet(nullptr, sheet.get());
    dotted->SetName(QStringLiteral("АБВ.3"));
    const auto quoted = book->AddWorksheet(nullptr, dotted.get());
    quoted->SetName(QStringLiteral("Лист 'два' 2"));
    const auto data = book->AddWorksheet(nullptr, quoted.get());
    data->SetName(QStringLiteral("данные"));
    // A5 of this sheet stays empty on purpose. Two formulas below read it, one comparing it with
    // an empty text and one adding 1 to it.
    dotted->RangeAt(QStringLiteral("A1")).SetValue(2);
    dotted->RangeAt(QStringLiteral("A2")).SetValue(3);
    dotted->RangeAt(QStringLiteral("A3")).SetValue(Value(QStringLiteral("О1,А,")));
    dotted->RangeAt(QStringLiteral("A4")).SetValue(Value(QStringLiteral("текст")));
    quoted->RangeAt(QStringLiteral("B2")).SetValue(10);
    for (int r = 1; r <= 3; ++r)
        data->Cells(r, 1).SetValue(r);

    // Every function and operator the model computes.
    const auto total = book->AddWorksheet(nullptr, data.get());
    total->SetName(QStringLiteral("итог"));
    // No results are listed, since the two programs are compared with each other. Some entries
    // cover rules that are easy to get wrong: an IF without its third argument, texts that differ
    // in case, a number compared with a text, and a minus sign after a plus. The arithmetic one is
    // 8 - 1.5 - 1 = 5.5.
    const char* formulas[] = {
        "=SUM('АБВ.3'!A1:A2)",
        "=SUM('АБВ.3'!A1,'Лист ''два'' 2'!B2,4)",
        "=IF('АБВ.3'!A1>1,\"да\",\"нет\")",
        "=IF('АБВ.3'!A5=\"\",1)",
        "=IF(FALSE(),1)",
        "=OR('АБВ.3'!A1=3,TRUE())",
        "=AND('АБВ.3'!A1=2,'АБВ.3'!A2=3)",
        "=CONCATENATE('АБВ.3'!A4,\" \",'АБВ.3'!A1)",
        "=LEFT('АБВ.3'!A3,FIND(\",\",'АБВ.3'!A3)-1)",
        "=MID('АБВ.3'!A3,4,1)",
        "=RIGHT('АБВ.3'!A4,3)",
        "=LEN('АБВ.3'!A4)",
        "=FIND(\"к\",'АБВ.3'!A4)",
        "=UPPER('АБВ.3'!A4)",
        "='АБВ.3'!A1^3-'АБВ.3'!A2*2/4+-1",
        "='АБВ.3'!A4&'АБВ.3'!A1",
        "='АБВ.3'!A5+1",
        "='АБВ.3'!A1<>'АБВ.3'!A2",
        "=\"а\"=\"А\"",
        "=2<\"1\"",
        "='АБВ.3'!A1<=2",
        "='АБВ.3'!A1>=3",
        "=1/0",
        "=TRUE()",
        "=FALSE()",
        "='Лист ''два'' 2'!B2",
        "=данные!A2*2",
        "=SUM(данные!A1:A3)",
        "=список!A3*2",
    };
    // Formula number n lands in row n of column A, and the check of row 27 below depends on that;
    // a formula put in before it would move the row.
    int row = 1;
    for (const char* f : formulas)
        total->Cells(row++, 1).SetFormula(QString::fromUtf8(f));
    // Deleting the row loses a reference and shrinks a range.
    data->Rows(2).Delete();
    // Row 27 pointed at the deleted cell and must now hold a lost reference. The sum in row 28
    // loses its middle row and adds the remaining 1 and 3.
    ASSERT_EQ(total->Cells(27, 1).Formula(), QStringLiteral("=данные!#REF!*2"));
    // Formats with escaped characters and quoted texts.
    const struct {
        const char* format;
        double value;
        const char* shown;
    } formats[] = {
        {"dd\\.mm\\.yy", SerialFromDate(QDate(2024, 3, 5)), "05.03.24"},
        {"\"г. \"yyyy", SerialFromDate(QDate(2024, 3, 5)), "г. 2024"},
        {"0.00\" кг\"", 2.5, "2,50 кг"},
    };
    // The formatted numbers go into column B beside the formulas. They hold no formula, so Results
    // does not pick them up and their texts are compared separately at the end.
    row = 1;
    for (const auto& f : formats) {
        Range cell = total->Cells(row++, 2);
        cell.SetNumberFormat(QString::fromUtf8(f.format));
        cell.SetValue(f.value);
        EXPECT_EQ(cell.Text(), QString::fromUtf8(f.shown)) << f.format;
    }
    // The expected results are copied before 999 is planted in C1, so they still hold the right 20
    // while the file carries the wrong value.
    app->Calculate();
    const QMap<QString, Value> expected = Results(*book);
    // A result cached wrong on purpose shows that the program recomputes.
    sheet->SetCachedValue(1, 3, Value(999));

    const QString path = Path(QStringLiteral("книга.xlsx"));
    QString error;
    ASSERT_TRUE(xlsx::SaveWorkbook(*book, path, &error)) << error.toStdString();
    // The program keeps cached results unless told to recompute on loading.
    const QString profile = Path(QStringLiteral("profile"));
    // The setting has to be in the profile before the program starts for the first time. Both
    // conversions below use this profile one after the other.
    ASSERT_TRUE(WriteFileBytes(profile + QStringLiteral("/user/registrymodifications.xcu"),
                               R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)"));

    // A successful PDF conversion shows that the program can open and print the file; its content
    // is not examined beyond the opening signature.
    const QString pdf = Convert(office, path, QStringLiteral("pdf"), Path(QStringLiteral("pdf")), profile);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(ReadFileBytes(pdf).startsWith("%PDF"));

    // The program's own file of the workbook holds its results; it is read
    // without the formula module, so that they stay the program's.
    const QString own = Convert(office, path, QStringLiteral("xlsx"), Path(QStringLiteral("own")), profile);
    ASSERT_FALSE(own.isEmpty());
    // The formula engine is shared by the whole process, so it must be put back before anything
    // can leave this test. That is why an Error is caught here and turned into a recorded failure,
    // and why the fatal check of reread comes after the engine is restored.
    FormulaEngine* engine = Application::Formulas();
    Application::SetFormulaEngine(nullptr);
    WorkbookPtr reread;
    try {
        reread = app->OpenWorkbook(own);
    } catch (const Error& e) {
        ADD_FAILURE() << e.Description().toStdString();
    }
    Application::SetFormulaEngine(engine);
    ASSERT_TRUE(reread);
    const QMap<QString, Value> computed = Results(*reread);
    // Goes through the model's results, so a formula the program dropped is reported by name. A
    // missing one ends the test, while a wrong result lets the others still be compared.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        ASSERT_TRUE(computed.contains(it.key())) << it.key().toStdString() << " has no formula there";
        EXPECT_TRUE(SameResult(it.value(), computed.value(it.key())))
            << it.key().toStdString() << ": " << ShowWithKind(it.value()) << " here, "
            << ShowWithKind(computed.value(it.key())) << " there";
    }
    const auto s1 = reread->Worksheets(QStringLiteral("список"));
    EXPECT_EQ(s1->RangeAt(QStringLiteral("C1")).Value(), Value(20)) << "the program did not recompute";
    EXPECT_EQ(s1->RangeAt(QStringLiteral("A1")).Font().Bold(), true);
    // Asks from E2, the far corner of the merged D1:E2, so the area must be found from a cell
    // other than its first.
    EXPECT_EQ(s1->MergeAreaOf(2, 5), (CellRange{1, 4, 2, 5}));
    EXPECT_EQ(s1->RangeAt(QStringLiteral("A5")).CharactersFont(2, 1).Subscript(), true);
    EXPECT_EQ(s1->GetPageSetup().PrintArea(), QStringLiteral("$A$1:$E$10"));
    // Formats as the program writes them back show as they did here.
    const auto s2 = reread->Worksheets(QStringLiteral("итог"));
    row = 1;
    // The row moves on once in the comparison, so the message has to step back by one to name the
    // same cell.
    for (const auto& f : formats)
        EXPECT_EQ(s2->Cells(row++, 2).Text(), QString::fromUtf8(f.shown))
            << f.format << " came back as " << s2->Cells(row - 1, 2).NumberFormat().value_or(QString()).toStdString();
}

// Saves a sheet formatted as a whole, lets the program rewrite it, and reads that copy. A format
// or height the program did not understand would be missing from its own file.
TEST_F(LibreOfficeTest, ShowsTheFormatAndRowHeightOfTheWholeSheetOnEmptyCells)
{
    FormatWholeSheet();
    const QString path = Path(QStringLiteral("лист.xlsx"));
    QString error;
    ASSERT_TRUE(xlsx::SaveWorkbook(*book, path, &error)) << error.toStdString();

    // The program's own file of the sheet says what it shows.
    const QString own =
        Convert(office, path, QStringLiteral("xlsx"), Path(QStringLiteral("own")), Path(QStringLiteral("profile")));
    ASSERT_FALSE(own.isEmpty());
    const auto s = app->OpenWorkbook(own)->Worksheets(1);
    // A1 lies in the row with its own height, AD500 far from the cells with content, and C7 in the
    // bold column, so column and row settings are tested apart from the sheet's.
    for (const char* cell : {"A1", "AD500", "C7"}) {
        const Range r = s->RangeAt(QString::fromLatin1(cell));
        EXPECT_EQ(r.Font().Name(), QStringLiteral("Arial")) << cell;
        EXPECT_EQ(r.Font().Size(), 14) << cell;
        EXPECT_EQ(r.HorizontalAlignment(), xlLeft) << cell;
        EXPECT_EQ(r.Borders(xlEdgeBottom).LineStyle(), xlContinuous) << cell;
    }
    EXPECT_EQ(s->RangeAt(QStringLiteral("C7")).Font().Bold(), true);
    // Compared with the source sheet rather than a fixed number: row 500 stands for the height of
    // the whole sheet, row 1 for a height of its own.
    EXPECT_EQ(s->RowHeight(500), sheet->RowHeight(500));
    EXPECT_EQ(s->RowHeight(1), sheet->RowHeight(1));
}

// The top edge of row 21 is also the lower edge of row 20, and the page break runs between them.
// The test prints the sheet, draws both pages and measures the longest dark run on each, so the
// line must show at the top of page 2 and not at the foot of page 1.
TEST_F(LibreOfficeTest, APagesTopLineDoesNotPrintUnderThePageBefore)
{
    NeedRasterizer();
    // A skip or failure inside NeedRasterizer returns from that method alone, so the test has to
    // stop itself here.
    if (IsSkipped() || HasFatalFailure())
        return;
    for (int row = 1; row <= 40; ++row)
        sheet->Cells(row, 1).SetValue(QStringLiteral("строка %1").arg(row));
    sheet->GetPageSetup().SetPrintArea(QStringLiteral("$A$1:$E$40"));
    sheet->AddHPageBreak(21);
    // The line is set from below the break, as the upper edge of the second page's first row.
    Range top = R(QStringLiteral("A21:E21"));
    top.Borders(xlEdgeTop).SetLineStyle(xlContinuous);
    top.Borders(xlEdgeTop).SetWeight(xlMedium);
    const QString path = Path(QStringLiteral("страницы.xlsx"));
    QString error;
    ASSERT_TRUE(xlsx::SaveWorkbook(*book, path, &error)) << error.toStdString();

    const QList<QImage> pages = PrintedPages(path);
    // Guards the two page lookups below and also catches the empty list that follows a failed
    // conversion or drawing.
    ASSERT_EQ(pages.size(), 2);
    // 240 points are 3.33 inches, or about 167 pixels at 50 dots an inch. Nine tenths of that,
    // about 150, leaves room for rounding at the ends of the line.
    const int lineLength = int(5 * 48.0 / 72 * 50 * 0.9); // columns A:E, 48 points each
    // A quarter of the length, about 37 pixels, lets the letters of the row texts pass but not a
    // piece of a line.
    EXPECT_LT(LongestDarkRun(pages[0]), lineLength / 4) << "a line under the last row of page 1";
    EXPECT_GT(LongestDarkRun(pages[1]), lineLength);
}

} // namespace
