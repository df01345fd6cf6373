/*
 * Reads worksheet and shared string parts by two ways and demands the same outcome. A part as
 * given goes to the streamed scanner; the same part with a document type in front goes to the tree
 * reader, whose result is the expected one. The sheets in kSheets serve two tests: one compares
 * whole workbooks, the other picks entries by index and checks literal values. The remaining tests
 * cover the reason given for a damaged sheet and the shared string list, which is read directly
 * without a workbook.
 */
#include <gtest/gtest.h>

#include "platform/workbook/XlsxSharedStrings.h"

#include "XlsxFixture.h"

using namespace wb;

namespace {

// A document type stops the scanner before the root element, so the same
// part with one is read by the tree reader alone.
QByteArray ForTreeReader(const QByteArray& part)
{
    // The prefix has to be the first thing in the part, so the parts given here start without an
    // XML declaration: a declaration may stand only at the very beginning of a document.
    return "<!DOCTYPE any>" + part;
}

// Leaves the root element open, so each sheet built on it has to append its own closing tag. It
// must stay above kSheets, whose entries are built from it when the program starts, in order of
// definition.
const QByteArray kSheetStart = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";

// Sheets in the forms files take: each read streamed must read as the tree
// reader reads it.
const struct {
    // Shown by SCOPED_TRACE in a failure to tell which sheet it belongs to.
    const char* what;
    QByteArray sheet;
} kSheets[] = {
    {"prefixed names, quotes of both kinds, blanks inside tags",
     "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetViews><x:sheetView "
     "zoomScale='85' topLeftCell=\"B3\"/></x:sheetViews><x:cols><x:col min=\"2\" max=\"3\" width=\"20\" "
     "customWidth=\"1\"/></x:cols><x:sheetData><x:row r = \"2\" ht=\"30\" customHeight=\"1\" ><x:c r=\"B2\" "
     "t='b'><x:v>1</x:v ></x:c ></x:row></x:sheetData><x:mergeCells count=\"1\"><x:mergeCell "
     "ref=\"C4:D5\"/></x:mergeCells></x:worksheet >"},
    {"entities, references to characters and ampersands kept as written",
     kSheetStart
         + "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a &amp; b &lt;&gt; &#x41;&#1055;&#X42; &foo; "
           "x &amp y &#;</t></is></c><c r=\"B1\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c></row></sheetData>"
           "</worksheet>"},
    {"line ends of carriage returns, tabs and breaks in attributes",
     kSheetStart
         + "<sheetData><row r=\"1\" spans=\"1:2\t\r\n\"><c r=\"A1\" t=\"inlineStr\"><is><t>one\r\ntwo\rthree\n"
           "</t></is></c><c r=\"B1\" t=\"str\"><v><![CDATA[x\r\ny]]></v></c></row></sheetData></worksheet>"},
    {"comments, instructions and CDATA among the cells",
     kSheetStart
         + "<sheetData><!-- rows --><row r=\"1\"><?app data?><c r=\"A1\"><v><![CDATA[12]]></v></c><c r=\"B1\">"
           "<v>3<!-- split -->4</v></c><c r=\"C1\" t=\"str\"><v>p<![CDATA[<q>]]>r</v></c></row></sheetData>"
           "</worksheet><!-- after -->tail"},
    {"an attribute given twice, rows and cells without positions",
     kSheetStart
         + "<sheetData><row><c r=\"A1\" r=\"C1\"><v>5</v></c><c><v>6</v></c></row><row><c t=\"e\"><v>#N/A</v></c>"
           "<c t=\"d\"><v>2024-02-29T12:00:00</v></c><c t=\"s\" t=\"n\"><v>7</v></c></row></sheetData></worksheet>"},
    {"a shared formula and formulas without results",
     kSheetStart
         + "<sheetData><row r=\"1\"><c r=\"A1\"><v>2</v></c></row><row r=\"2\"><c r=\"A2\"><f t=\"shared\" "
           "ref=\"A2:A4\" si=\"0\">A1*2</f><v>4</v></c></row><row r=\"3\"><c r=\"A3\"><f t=\"shared\" si=\"0\"/>"
           "</c></row><row r=\"4\"><c r=\"A4\"><f t=\"shared\" si=\"0\"></f><v>16</v></c></row><row r=\"5\" "
           "s=\"1\" customFormat=\"1\"><c r=\"B5\"><f>SUM(A1:A4)</f></c></row></sheetData></worksheet>"},
    {"an empty sheet written as one element", "<worksheet/>"},
    {"a reference to no character in a cell",
     kSheetStart
         + "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>"
           "a&#0;b</t></is></c></row></sheetData></worksheet>"},
    {"a reference to no character after the cells and merged areas were read",
     kSheetStart
         + "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData><mergeCells><mergeCell "
           "ref=\"A5:B6\"/></mergeCells><headerFooter><oddHeader>&#0;</oddHeader></headerFooter></worksheet>"},
};

// The streamed and the tree workbook differ only in the document type of their first sheet's part,
// so a difference between them comes from the way that part was read.
TEST_F(XlsxTest, SheetsReadStreamedAsTheTreeReaderReadsThem)
{
    // A second sheet, so that a sheet read again by the tree reader keeps
    // its place.
    book->Worksheets(1)->SetName(QStringLiteral("Первый"));
    const WorksheetPtr second = book->AddWorksheet(nullptr, book->Worksheets(1).get());
    second->SetName(QStringLiteral("Второй"));
    second->Cells(1, 1).SetValue(Value(QStringLiteral("second")));
    book->Worksheets(1)->Activate();
    const QString part = QStringLiteral("xl/worksheets/sheet1.xml");
    int n = 0;
    for (const auto& c : kSheets) {
        SCOPED_TRACE(c.what);
        // Counted before the try block, so a sheet that fails to open still uses up its number and
        // the next one gets file names of its own.
        ++n;
        WorkbookPtr streamed, tree;
        try {
            streamed = app->OpenWorkbook(WithPart(QStringLiteral("streamed%1.xlsx").arg(n), part, c.sheet));
            tree = app->OpenWorkbook(WithPart(QStringLiteral("tree%1.xlsx").arg(n), part, ForTreeReader(c.sheet)));
        } catch (const Error& e) {
            // ADD_FAILURE does not leave the test. Without the continue the null pointers of this
            // pass would be used below; with it the remaining sheets are still tried.
            ADD_FAILURE() << e.Description().toStdString();
            continue;
        }
        ExpectSameWorkbook(*tree, *streamed);
        EXPECT_EQ(streamed->Worksheets(2)->Cells(1, 1).Value(), Value(QStringLiteral("second")));
        streamed->Close(false);
        tree->Close(false);
    }
}

// Two readers with the same mistake would still agree, so here the values are written out. The
// argument of open is an index into kSheets counted from 0: an entry inserted before the fifth
// shifts the numbers used below.
TEST_F(XlsxTest, StreamedSheetsHoldWhatTheirPartsSay)
{
    const QString part = QStringLiteral("xl/worksheets/sheet1.xml");
    const auto open = [&](int i) {
        return app->OpenWorkbook(WithPart(QStringLiteral("what%1.xlsx").arg(i), part, kSheets[i].sheet))->Worksheets(1);
    };
    const WorksheetPtr entities = open(1);
    // &#x41; is A and &#1055; is П. What stays as written is no reference the reader can resolve:
    // a capital X, the undeclared name foo, an ampersand without its semicolon, and a number
    // without digits.
    EXPECT_EQ(entities->Cells(1, 1).Value(), Value(QStringLiteral("a & b <> AП&#X42; &foo; x &amp y &#;")));
    // The part stores the formula without an equals sign; Formula gives it with one, and &amp; has
    // become a plain ampersand.
    EXPECT_EQ(entities->Cells(1, 2).Formula(), QStringLiteral("=\"a\"&\"b\""));
    const WorksheetPtr lineEnds = open(2);
    // Both \r\n and a lone \r become one \n, and the break at the end of the text is kept.
    EXPECT_EQ(lineEnds->Cells(1, 1).Value(), Value(QStringLiteral("one\ntwo\nthree\n")));
    // Line ends are unified inside CDATA as well.
    EXPECT_EQ(lineEnds->Cells(1, 2).Value(), Value(QStringLiteral("x\ny")));
    const WorksheetPtr markup = open(3);
    // The cell has no type, so its text is taken as a number even when it stands in CDATA.
    EXPECT_EQ(markup->Cells(1, 1).Value(), Value(12.0));
    // The comment in the markup splits the text into 3 and 4, and the result is 3, not 34.
    EXPECT_EQ(markup->Cells(1, 2).Value(), Value(3.0)) << "the first text of <v> is its value";
    // Unlike the comment in B1, a CDATA section does not end the text: p, <q> and r are joined
    // into one value.
    EXPECT_EQ(markup->Cells(1, 3).Value(), Value(QStringLiteral("p<q>r")));
    const WorksheetPtr twice = open(4);
    // The cell says r="A1" and then r="C1", so the 5 lands in C1 and A1 stays empty.
    EXPECT_EQ(twice->Cells(1, 1).Value(), Value()) << "the last position given counts";
    EXPECT_EQ(twice->Cells(1, 3).Value(), Value(5.0));
    // A cell without a position goes to the column after the one before it, here from C to D.
    EXPECT_EQ(twice->Cells(1, 4).Value(), Value(6.0));
    // The second row has no number and follows row 1; its third cell falls into column 3. The
    // later t="n" wins over t="s", so 7 is a number and not an index into the shared strings.
    EXPECT_EQ(twice->Cells(2, 3).Value(), Value(7.0));
}

// The bad cell comes first in the part and the missing end only later. The complaint about the
// string therefore has to give way to damage found after it.
TEST_F(XlsxTest, ADamagedSheetIsRefusedForItsDamageBeforeWhatItsCellsSay)
{
    // The cell names a shared string that does not exist, and the part ends
    // before its root closes: the damage is the reason given.
    const QString path = WithPart(QStringLiteral("damaged.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml"),
                                  kSheetStart + "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>99</v></c></row>");
    try {
        app->OpenWorkbook(path);
        // Reached only when the book opens without an exception, which would otherwise let the
        // test pass.
        ADD_FAILURE() << "opened";
    } catch (const Error& e) {
        // Only the beginning is compared; the detail after the last colon is left open.
        EXPECT_TRUE(
            e.Description().startsWith(QStringLiteral("Книга «%1» не прочитана: часть «xl/worksheets/sheet1.xml» "
                                                      "повреждена: ")
                                           .arg(path)))
            << e.Description().toStdString();
        EXPECT_FALSE(e.Description().contains(QStringLiteral("общую строку"))) << e.Description().toStdString();
    }
}

// The list is compared item by item and in order, since cells refer to shared strings by their
// index. An empty <si/> must therefore keep its place in the list.
TEST(XlsxSharedStringsStreamedTest, ItemsReadAsTheTreeReaderReadsThem)
{
    const QByteArray start = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    // The cases cover phonetic data and empty items, entities with _x0041_ escapes and line ends,
    // prefixed names with formatted runs, and a reference to no character. In the last one both
    // reads must succeed, and an item already read before the reference must not appear twice.
    const QByteArray cases[] = {
        start
            + "<si><t>plain</t><phoneticPr fontId=\"1\"/></si><si><t xml:space=\"preserve\"> a </t><t>b</t></si>"
              "<si/><si><t/></si></sst>",
        start
            + "<si><t>&lt;&amp;&gt; &#x41; &#1055; &nbsp; x & y _x0041_ __x0041_</t></si>"
              "<si><t><![CDATA[<cdata>]]> and\r\nmore\r</t></si></sst>",
        "<x:sst xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:si><x:r><x:t>H</x:t></x:r>"
        "<x:r><x:rPr><x:vertAlign val=\"subscript\"/></x:rPr><x:t>2</x:t></x:r><x:r><x:t>O</x:t></x:r></x:si>"
        "<x:si><x:t>after</x:t></x:si></x:sst>",
        start + "<si><t>kept</t></si><si><t>a&#0;b</t></si></sst>",
    };
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    for (const auto& xml : cases) {
        SCOPED_TRACE(xml.toStdString());
        QList<xlsx::XString> streamed, tree;
        QString error;
        ASSERT_TRUE(xlsx::ReadSharedStrings(part, xml, &streamed, &error)) << error.toStdString();
        ASSERT_TRUE(xlsx::ReadSharedStrings(part, ForTreeReader(xml), &tree, &error)) << error.toStdString();
        EXPECT_EQ(streamed, tree);
    }
}

} // namespace
