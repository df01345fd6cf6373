#include <QFile>
#include <cmath>

#include "TestSupport.h"
#include "XlsxFixture.h"
#include "platform/workbook/XlsxZip.h"

using namespace wb;

namespace {

class XlsxBadFileTest : public XlsxTest {
protected:
    void SetUp() override
    {
        XlsxTest::SetUp();
        R(QStringLiteral("A1")).SetValue(Value(QStringLiteral("текст")));
        R(QStringLiteral("A2")).SetValue(2);
    }

    // Opening fails with a reason that starts as given; the workbook that
    // was open stays open and active.
    void ExpectRefused(const QString& path, const QString& reasonStart)
    {
        SCOPED_TRACE(path.toStdString());
        try {
            app->OpenWorkbook(path);
            ADD_FAILURE() << "opened";
        } catch (const Error& e) {
            EXPECT_TRUE(e.Description().startsWith(reasonStart)) << e.Description().toStdString();
        }
        ASSERT_EQ(app->WorkbooksCount(), 1);
        EXPECT_EQ(app->ActiveWorkbook(), book);
        EXPECT_EQ(book->Worksheets(1)->RangeAt(QStringLiteral("A1")).Value(), Value(QStringLiteral("текст")));
    }
};

TEST_F(XlsxBadFileTest, FilesThatAreNoWorkbookAreRefused)
{
    const QByteArray good = ReadFileBytes(Good());
    const QString notZip = QStringLiteral("'%1' is not a workbook file or is damaged");
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("text.xlsx")), "Обозначение;Наименование\n"));
    ExpectRefused(Path(QStringLiteral("text.xlsx")), notZip.arg(Path(QStringLiteral("text.xlsx"))));
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("cut.xlsx")), good.left(good.size() / 2)));
    ExpectRefused(Path(QStringLiteral("cut.xlsx")), notZip.arg(Path(QStringLiteral("cut.xlsx"))));
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("empty.xlsx")), QByteArray()));
    ExpectRefused(Path(QStringLiteral("empty.xlsx")), notZip.arg(Path(QStringLiteral("empty.xlsx"))));

    xlsx::ZipWriter other;
    other.Add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
    QString error;
    ASSERT_TRUE(other.Commit(Path(QStringLiteral("other.xlsx")), &error));
    ExpectRefused(Path(QStringLiteral("other.xlsx")),
                  QStringLiteral("'%1' is not a workbook file or is damaged: it holds no workbook.")
                      .arg(Path(QStringLiteral("other.xlsx"))));
}

TEST_F(XlsxBadFileTest, TheOldBinaryFormatIsNamed)
{
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("old.xls")),
                               QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')));
    ExpectRefused(Path(QStringLiteral("old.xls")),
                  QStringLiteral("'%1' is in the binary Excel 97-2003 format (.xls), which is not read here")
                      .arg(Path(QStringLiteral("old.xls"))));

    // Saving in it is refused as well, and nothing is written.
    try {
        book->SaveAs(Path(QStringLiteral("new.xls")));
        ADD_FAILURE() << "saved";
    } catch (const Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("binary Excel 97-2003 format (.xls)")));
    }
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("new.xls"))));
}

TEST_F(XlsxBadFileTest, BrokenPartsAreRefusedByName)
{
    const struct {
        const char* part;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c>",
         "The part 'xl/worksheets/sheet1.xml' is damaged: "},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>"
         "</sheetData></worksheet>",
         "The part 'xl/worksheets/sheet1.xml' is damaged: cell A1 names shared string '7', which does not exist."},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"1A\"/></row></sheetData></worksheet>",
         "The part 'xl/worksheets/sheet1.xml' is damaged: '1A' is no cell."},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData><row r=\"1\"><c r=\"B1\"><v>1,5</v></c></row>"
         "</sheetData></worksheet>",
         "The part 'xl/worksheets/sheet1.xml' is damaged: cell B1 holds '1,5', which is no number."},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData><row r=\"99999999999\"><c><v>1</v></c></row>"
         "</sheetData></worksheet>",
         "The part 'xl/worksheets/sheet1.xml' is damaged: row 99999999999 is outside the sheet."},
        {"xl/worksheets/sheet1.xml", QByteArray(), "The part 'xl/worksheets/sheet1.xml' is missing."},
        {"xl/styles.xml", "<styleSheet><fonts><font></fonts></styleSheet>", "The part 'xl/styles.xml' is damaged: "},
        {"xl/sharedStrings.xml", "<sst><si><t>a</si></sst>", "The part 'xl/sharedStrings.xml' is damaged: "},
        {"xl/workbook.xml", "<workbook><sheets><sheet name=\"a\"", "The part 'xl/workbook.xml' is damaged: "},
        {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship",
         "The part 'xl/_rels/workbook.xml.rels' is damaged: "},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString path = WithPart(QStringLiteral("broken%1.xlsx").arg(++n), QString::fromLatin1(c.part), c.bytes);
        ExpectRefused(path, QString::fromUtf8(c.reason));
    }
}

TEST_F(XlsxBadFileTest, PartsThatInflateOrCountPastTheLimitsAreRefused)
{
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    ExpectRefused(WithPart(QStringLiteral("zeros.xlsx"), sheet, QByteArray(40 << 20, '\0')),
                  QStringLiteral("'%1' cannot be opened: the part '%2' would inflate to 41943040 bytes")
                      .arg(Path(QStringLiteral("zeros.xlsx")), sheet));

    QByteArray strings = "<sst>";
    for (int i = 0; i <= 5'000'000; ++i)
        strings += "<si/>";
    ExpectRefused(WithPart(QStringLiteral("strings.xlsx"), QStringLiteral("xl/sharedStrings.xml"), strings + "</sst>"),
                  QStringLiteral("The part 'xl/sharedStrings.xml' holds more than 5000000 shared strings"));

    QByteArray formats = "<styleSheet><cellXfs>";
    for (int i = 0; i <= 65536; ++i)
        formats += "<xf/>";
    ExpectRefused(
        WithPart(QStringLiteral("formats.xlsx"), QStringLiteral("xl/styles.xml"), formats + "</cellXfs></styleSheet>"),
        QStringLiteral("The part 'xl/styles.xml' holds more than 65536 formats"));
}

TEST_F(XlsxBadFileTest, AFormulaNestedTooDeepIsKeptAsWrittenWithItsResult)
{
    const QByteArray nested = QByteArray(5000, '(') + "1" + QByteArray(5000, ')');
    const QString path =
        WithPart(QStringLiteral("deep.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml"),
                 "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><f>" + nested + "</f><v>7</v></c><c r=\"B1\"><f>SUM("
                     + QByteArray(100000, '-') + "1)</f><v>-1</v></c></row></sheetData></worksheet>");
    const WorkbookPtr loaded = app->OpenWorkbook(path);
    const WorksheetPtr s = loaded->Worksheets(1);
    EXPECT_EQ(s->RangeAt(QStringLiteral("A1")).Value(), Value(7));
    EXPECT_EQ(s->RangeAt(QStringLiteral("A1")).Formula(), u'=' + QString::fromLatin1(nested));
    EXPECT_EQ(s->RangeAt(QStringLiteral("B1")).Value(), Value(-1));
    app->Calculate();
    EXPECT_EQ(s->RangeAt(QStringLiteral("A1")).Value(), Value(CellError::Name))
        << "what the model cannot read it cannot compute";
}

TEST_F(XlsxBadFileTest, SizesThatAreNoNumberAreNotKept)
{
    const QString path = WithPart(QStringLiteral("nan.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml"), R"(<worksheet>
<cols><col min="2" max="2" width="nan" customWidth="1"/></cols>
<sheetData><row r="1" ht="NaN" customHeight="1"><c r="A1"><v>1</v></c></row><row r="2" ht="INF"/></sheetData>
<pageMargins left="nan" right="0.5" top="inf" bottom="1" header="0.3" footer="0.3"/>
</worksheet>)");
    const WorkbookPtr loaded = app->OpenWorkbook(path);
    const WorksheetPtr s = loaded->Worksheets(1);
    EXPECT_EQ(s->RowHeight(1), s->StandardHeight());
    EXPECT_EQ(s->RowHeight(2), s->StandardHeight());
    EXPECT_EQ(s->ColumnWidth(2), s->StandardWidth());
    EXPECT_EQ(s->GetPageSetup().LeftMargin(), PageSetup().LeftMargin());
    EXPECT_EQ(s->GetPageSetup().TopMargin(), PageSetup().TopMargin());
    EXPECT_EQ(s->GetPageSetup().RightMargin(), 36);
    loaded->SaveAs(Path(QStringLiteral("again.xlsx")));
    xlsx::ZipReader again;
    QByteArray xml;
    QString error;
    ASSERT_TRUE(again.Open(Path(QStringLiteral("again.xlsx")), &error));
    ASSERT_TRUE(again.Read(QStringLiteral("xl/worksheets/sheet1.xml"), &xml, &error));
    EXPECT_FALSE(xml.toLower().contains("nan")) << xml.constData();

    // The model refuses such sizes with the spreadsheet's message.
    const double nan = std::nan("");
    EXPECT_THROW(sheet->SetRowHeight(1, nan), Error);
    EXPECT_THROW(sheet->SetColumnWidth(1, nan), Error);
    EXPECT_THROW(R(QStringLiteral("A1")).SetRowHeight(nan), Error);
    EXPECT_THROW(R(QStringLiteral("A1")).Font().SetSize(nan), Error);
    EXPECT_THROW(sheet->GetPageSetup().SetLeftMargin(nan), Error);
}

TEST_F(XlsxBadFileTest, AFailedSaveKeepsTheFileAndTheWorkbook)
{
    const QString path = Good();
    const QByteArray before = ReadFileBytes(path);
    R(QStringLiteral("A1")).SetValue(Value(QStringLiteral("changed")));
    const QString folderAsFile = Path(QStringLiteral("plain"));
    ASSERT_TRUE(WriteFileBytes(folderAsFile, "x"));
    QString error;
    EXPECT_FALSE(xlsx::SaveWorkbook(*book, folderAsFile + QStringLiteral("/book.xlsx"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("'%1/book.xlsx' cannot be saved: ").arg(folderAsFile)))
        << error.toStdString();
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(R(QStringLiteral("A1")).Value(), Value(QStringLiteral("changed")));
}

} // namespace
