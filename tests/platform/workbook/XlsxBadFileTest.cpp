/*
 * Feeds the .xlsx reader files that are damaged, oversized or of another kind and checks that each
 * is refused with a reason naming the file. Most cases start from the good workbook that Good
 * saves, replace one part of its archive through WithPart and hand the result to ExpectRefused,
 * which also checks that the open workbook is untouched. The later tests cover content that is
 * accepted but partly ignored, such as formulas nested too deep and sizes that are no number, and
 * a save that fails.
 */
#include <QDir>
#include <QFile>
#include <cmath>
#include <sys/stat.h>

#include "BoundedChild.h"
#include "TestSupport.h"
#include "XlsxFixture.h"
#include "platform/workbook/XlsxZip.h"

using namespace wb;

namespace {

// Every test starts with a text in A1 and a number in A2. The text doubles as a marker:
// ExpectRefused looks for it to see that the open workbook survived a refusal.
class XlsxBadFileTest : public XlsxTest {
protected:
    void SetUp() override
    {
        // This override replaces the base's set-up, so that has to be called, and before R is
        // used.
        XlsxTest::SetUp();
        R(QStringLiteral("A1")).SetValue(Value(QStringLiteral("текст")));
        R(QStringLiteral("A2")).SetValue(2);
    }

    // Opening fails, naming the file, with a reason that starts as given;
    // the workbook that was open stays open and active.
    void ExpectRefused(const QString& path, const QString& reasonStart)
    {
        // One test calls this for many files, so each failure below carries the path it belongs
        // to.
        SCOPED_TRACE(path.toStdString());
        try {
            app->OpenWorkbook(path);
            ADD_FAILURE() << "opened";
        } catch (const Error& e) {
            // Just the beginning is compared. Some reasons end in details of where the reading
            // stopped, and the cases leave those out.
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Книга «%1» не прочитана: ").arg(path) + reasonStart))
                << e.Description().toStdString();
        }
        // The refused file must not remain as a second workbook. A wrong count ends this helper,
        // since the checks after it rely on the old workbook being there.
        ASSERT_EQ(app->WorkbooksCount(), 1);
        EXPECT_EQ(app->ActiveWorkbook(), book);
        EXPECT_EQ(book->Worksheets(1)->RangeAt(QStringLiteral("A1")).Value(), Value(QStringLiteral("текст")));
    }
};

TEST_F(XlsxBadFileTest, FilesThatAreNoWorkbookAreRefused)
{
    const QByteArray good = ReadFileBytes(Good());
    const QString notZip =
        QStringLiteral("это не книга .xlsx или она повреждена: файл не является полным zip-архивом.");
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("text.xlsx")), "Обозначение;Наименование\n"));
    ExpectRefused(Path(QStringLiteral("text.xlsx")), notZip);
    // A zip archive keeps its directory at the end, so the first half of a good workbook is no
    // complete archive, although it begins like one.
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("cut.xlsx")), good.left(good.size() / 2)));
    ExpectRefused(Path(QStringLiteral("cut.xlsx")), notZip);
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("empty.xlsx")), QByteArray()));
    ExpectRefused(Path(QStringLiteral("empty.xlsx")), notZip);

    // This archive is complete but holds no workbook, which has to give a different reason from a
    // file that is no archive.
    xlsx::ZipWriter other;
    other.Add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
    QString error;
    ASSERT_TRUE(other.Commit(Path(QStringLiteral("other.xlsx")), &error));
    ExpectRefused(Path(QStringLiteral("other.xlsx")),
                  QStringLiteral("это не книга .xlsx или она повреждена: в архиве нет книги."));
}

// A pipe, or a folder, at a workbook's or a template's name is refused with
// the reading's reason, never waited for (run bounded: a reader that waits
// for a pipe's writer holds the run), and nothing is written into it.
TEST_F(XlsxBadFileTest, WhatIsNoRegularFileIsRefusedWithWhyAndNeverWaitedFor)
{
    if (!InBoundedChild(60000))
        return;
    const QString reason = QStringLiteral("файл не читается: не обычный файл (папка, канал или устройство).");
    const QString pipe = Path(QStringLiteral("Канал.xlsx"));
    // Nothing opens the other end of the pipe, so a plain blocking open for reading would wait
    // here without end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ExpectRefused(pipe, reason);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Папка.xlsx")));
    ExpectRefused(Path(QStringLiteral("Папка.xlsx")), reason);

    // The template's old name finds the pipe at the new one.
    const QString oldName = Path(QStringLiteral("quorel.xlt"));
    // Just the .xltx name exists, as a pipe. TemplateFile turns the .xlt name into it, and the
    // error has to name the file that was tried, not the one asked for.
    ASSERT_EQ(::mkfifo(QFile::encodeName(oldName + u'x').constData(), 0600), 0);
    EXPECT_EQ(TemplateFile(oldName), oldName + u'x');
    try {
        app->AddWorkbook(oldName);
        ADD_FAILURE() << "a workbook made";
    } catch (const Error& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Книга «%1» не прочитана: ").arg(oldName + u'x') + reason);
    }
    EXPECT_EQ(app->WorkbooksCount(), 1);
    struct stat status {};
    for (const QString& name : {pipe, oldName + u'x'}) {
        // Asking for the status does not open the pipe. Both names must still be pipes, so neither
        // was replaced by a regular file.
        ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
    }
}

TEST_F(XlsxBadFileTest, TheOldBinaryFormatIsNamed)
{
    // Eight leading bytes and 600 zeros make a file with no readable workbook behind them, yet the
    // reason names the old format instead of calling the file damaged.
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("old.xls")),
                               QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')));
    ExpectRefused(Path(QStringLiteral("old.xls")),
                  QStringLiteral("он сохранен в двоичном формате Excel 97-2003 (.xls), который здесь не читается"));

    // Saving in it is refused as well, and nothing is written.
    try {
        book->SaveAs(Path(QStringLiteral("new.xls")));
        ADD_FAILURE() << "saved";
    } catch (const Error& e) {
        EXPECT_EQ(e.Description(),
                  QStringLiteral("Книга «%1» не сохранена: двоичный формат Excel 97-2003 (.xls) здесь не "
                                 "записывается; сохраните книгу как .xlsx")
                      .arg(Path(QStringLiteral("new.xls"))));
    }
    // The refusal has to come before the file is created, or an empty one would be left behind.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("new.xls"))));
}

// Each case swaps one part of a good workbook for the given bytes, so the rest of the archive is
// sound and the reason must point at that part. Reasons that end in a colon match any detail after
// it.
TEST_F(XlsxBadFileTest, BrokenPartsAreRefusedByName)
{
    const struct {
        const char* part;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c>",
         "часть «xl/worksheets/sheet1.xml» повреждена: "},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>"
         "</sheetData></worksheet>",
         "часть «xl/worksheets/sheet1.xml» повреждена: ячейка A1 ссылается на общую строку 7, которой нет."},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"1A\"/></row></sheetData></worksheet>",
         "часть «xl/worksheets/sheet1.xml» повреждена: «1A» — не адрес ячейки."},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData><row r=\"1\"><c r=\"B1\"><v>1,5</v></c></row>"
         "</sheetData></worksheet>",
         "часть «xl/worksheets/sheet1.xml» повреждена: в ячейке B1 записано «1,5», это не число."},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData><row r=\"99999999999\"><c><v>1</v></c></row>"
         "</sheetData></worksheet>",
         "часть «xl/worksheets/sheet1.xml» повреждена: строка 99999999999 за пределами листа."},
        {"xl/worksheets/sheet1.xml", QByteArray(), "в архиве нет части «xl/worksheets/sheet1.xml»."},
        {"xl/styles.xml", "<styleSheet><fonts><font></fonts></styleSheet>", "часть «xl/styles.xml» повреждена: "},
        {"xl/sharedStrings.xml", "<sst><si><t>a</si></sst>", "часть «xl/sharedStrings.xml» повреждена: "},
        {"xl/workbook.xml", "<workbook><sheets><sheet name=\"a\"", "часть «xl/workbook.xml» повреждена: "},
        {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship",
         "часть «xl/_rels/workbook.xml.rels» повреждена: "},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The running number gives every case a file of its own.
        const QString path = WithPart(QStringLiteral("broken%1.xlsx").arg(++n), QString::fromLatin1(c.part), c.bytes);
        ExpectRefused(path, QString::fromUtf8(c.reason));
    }
}

TEST_F(XlsxBadFileTest, PartsThatInflateOrCountPastTheLimitsAreRefused)
{
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    // 40 << 20 is 41943040, the size the reason quotes. Zeros compress to very little, so the
    // limit has to look at the unpacked size and not at the file's.
    ExpectRefused(WithPart(QStringLiteral("zeros.xlsx"), sheet, QByteArray(40 << 20, '\0')),
                  QStringLiteral("часть «%1» распаковывается в 41943040 байт").arg(sheet));

    QByteArray strings = "<sst>";
    // The loop includes its upper bound and so writes 5000001 strings, one more than allowed. The
    // formats below do the same with 65537.
    for (int i = 0; i <= 5'000'000; ++i)
        strings += "<si/>";
    ExpectRefused(WithPart(QStringLiteral("strings.xlsx"), QStringLiteral("xl/sharedStrings.xml"), strings + "</sst>"),
                  QStringLiteral("в части «xl/sharedStrings.xml» больше 5000000 общих строк"));

    QByteArray formats = "<styleSheet><cellXfs>";
    for (int i = 0; i <= 65536; ++i)
        formats += "<xf/>";
    ExpectRefused(
        WithPart(QStringLiteral("formats.xlsx"), QStringLiteral("xl/styles.xml"), formats + "</cellXfs></styleSheet>"),
        QStringLiteral("в части «xl/styles.xml» больше 65536 форматов"));
}

TEST_F(XlsxBadFileTest, AFormulaNestedTooDeepIsKeptAsWrittenWithItsResult)
{
    // Both formulas would compute to 1, the second because 100000 minus signs cancel out. The
    // results written in the file are 7 and -1, so finding those after opening shows that they
    // were read and not computed.
    const QByteArray nested = QByteArray(5000, '(') + "1" + QByteArray(5000, ')');
    const QString path =
        WithPart(QStringLiteral("deep.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml"),
                 "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><f>" + nested + "</f><v>7</v></c><c r=\"B1\"><f>SUM("
                     + QByteArray(100000, '-') + "1)</f><v>-1</v></c></row></sheetData></worksheet>");
    const WorkbookPtr loaded = app->OpenWorkbook(path);
    const WorksheetPtr s = loaded->Worksheets(1);
    EXPECT_EQ(s->RangeAt(QStringLiteral("A1")).Value(), Value(7));
    // The formula comes back in full, with the equals sign that the file leaves out.
    EXPECT_EQ(s->RangeAt(QStringLiteral("A1")).Formula(), u'=' + QString::fromLatin1(nested));
    EXPECT_EQ(s->RangeAt(QStringLiteral("B1")).Value(), Value(-1));
    // Until this call the file's result stands. Recalculating replaces it with #NAME?, because the
    // formula was kept as text alone.
    app->Calculate();
    EXPECT_EQ(s->RangeAt(QStringLiteral("A1")).Value(), Value(CellError::Name))
        << "what the model cannot read it cannot compute";
}

TEST_F(XlsxBadFileTest, SizesThatAreNoNumberAreNotKept)
{
    // Number parsers commonly accept nan and inf, so these sizes can pass as numbers unless they
    // are checked for being finite. The right margin is an ordinary value among them and must
    // survive.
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
    // A margin that is dropped falls back to that of a fresh page setup.
    EXPECT_EQ(s->GetPageSetup().LeftMargin(), PageSetup().LeftMargin());
    EXPECT_EQ(s->GetPageSetup().TopMargin(), PageSetup().TopMargin());
    // The file gives margins in inches and the model in points: 0.5 times 72 is 36.
    EXPECT_EQ(s->GetPageSetup().RightMargin(), 36);
    // Saving once more and reading the raw XML shows that no such size stayed hidden in the model.
    // The text is lowered first, so that any spelling of nan is found.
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
    // A regular file stands where the path needs a folder, so book.xlsx cannot be created below
    // it.
    const QString folderAsFile = Path(QStringLiteral("plain"));
    ASSERT_TRUE(WriteFileBytes(folderAsFile, "x"));
    QString error;
    // SaveWorkbook reports failure by its result and the error text, where opening a workbook
    // throws.
    EXPECT_FALSE(xlsx::SaveWorkbook(*book, folderAsFile + QStringLiteral("/book.xlsx"), &error));
    EXPECT_EQ(error,
              QStringLiteral("Книга «%1/book.xlsx» не сохранена: часть пути не является папкой").arg(folderAsFile));
    EXPECT_EQ(ReadFileBytes(path), before);
    // The unsaved change is still in the model, so the user could save again elsewhere.
    EXPECT_EQ(R(QStringLiteral("A1")).Value(), Value(QStringLiteral("changed")));
}

} // namespace
