/*
 * Checks that workbooks which differ from what the model's own writer makes still read correctly.
 * One test writes a whole package by hand with ZipWriter, opens it through the application and
 * compares cells, formulas, page setup and a picture. Two others save a good file through the
 * fixture and swap single parts, to see when formulas are recomputed on opening and which format
 * an empty cell shows. A plain test without the application covers the conversion of column
 * widths.
 */
#include <QBuffer>
#include <QImage>

#include "XlsxFixture.h"
#include "platform/workbook/XlsxCellFormats.h"
#include "platform/workbook/XlsxZip.h"

using namespace wb;

namespace {

// A package as other programs write it: absolute targets, prefixed
// elements, a chart sheet, inline strings, shared formulas, cells without
// positions, date cells, parts and elements this model does not hold, and a
// picture in a one-cell anchor.
QString WriteForeignPackage(const QString& path)
{
    // A real PNG is made in memory, so that the picture part holds bytes an image reader accepts.
    // The buffer has to be open for writing before QImage::save can use it.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    xlsx::ZipWriter zip;
    // The types list has one default, for xml, and names neither the sheets nor the PNG, so what
    // each part is has to come from the relationships.
    zip.Add(QStringLiteral("[Content_Types].xml"), R"(<?xml version="1.0"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)");
    // The main part is called xl/book.xml, so a reader that went straight to xl/workbook.xml would
    // find nothing. The leading slash makes the target count from the package root.
    zip.Add(QStringLiteral("_rels/.rels"), R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="R1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/xl/book.xml"/>
</Relationships>)");
    // Both activeTab and localSheetId are zero-based places in this list with the chart sheet
    // counted: Диаграмма is 0, Данные 1, Итог 2. Once the chart sheet is passed over, Итог is the
    // second worksheet, so a reader that applied the 2 to its shortened list would miss it. The
    // sheetId values follow neither the list nor these places.
    zip.Add(QStringLiteral("xl/book.xml"), R"(<?xml version="1.0"?>
<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<x:fileVersion appName="xl"/><x:bookViews><x:workbookView activeTab="2"/></x:bookViews>
<x:sheets>
 <x:sheet name="Диаграмма" sheetId="5" r:id="R9"/>
 <x:sheet name="Данные" sheetId="1" r:id="R1"/>
 <x:sheet name="Итог" sheetId="2" r:id="R2"/>
</x:sheets>
<x:definedNames><x:definedName name="_xlnm.Print_Area" localSheetId="2">Итог!$A$1:$C$3</x:definedName>
 <x:definedName name="Other">Данные!$A$1</x:definedName></x:definedNames>
<x:calcPr calcId="191029"/>
</x:workbook>)");
    // R1 has an absolute target and R2 one relative to xl/, and both must lead into xl/worksheets.
    // R9 is told apart as a chart sheet by its relationship type, since the sheet list itself does
    // not say so.
    zip.Add(QStringLiteral("xl/_rels/book.xml.rels"), R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="R1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/data.xml"/>
<Relationship Id="R2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/total.xml"/>
<Relationship Id="R9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet1.xml"/>
<Relationship Id="R4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>
</Relationships>)");
    // The first two cells of row 1 carry no position and take the next free columns, A1 and B1; D1
    // then states its own and leaves C1 empty. A3 has no formula text, just the shared index 0, so
    // its formula must be worked out from the one in A2, one row down. The three text runs of B4
    // make up H2O, with the middle one lowered.
    zip.Add(QStringLiteral("xl/worksheets/data.xml"), R"(<?xml version="1.0"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheetPr><tabColor rgb="FFFF0000"/></sheetPr>
<sheetViews><sheetView workbookViewId="0"><pane xSplit="1" topLeftCell="C1" activePane="topRight" state="split"/></sheetView></sheetViews>
<cols><col min="1" max="1024" width="11.52" customWidth="false"/></cols>
<sheetData>
 <row r="1" spans="1:4"><c t="inlineStr"><is><t>inline</t></is></c><c><v>1.5</v></c><c r="D1" t="d"><v>2023-03-15T12:00:00</v></c></row>
 <row r="2"><c r="A2"><f t="shared" ref="A2:A4" si="0">b1 * 2</f><v>3</v></c></row>
 <row r="3"><c r="A3"><f t="shared" si="0"/><v>0</v></c></row>
 <row r="4" ht="30" customHeight="1"><c r="A4" t="str"><f>"a"&amp;"b"</f><v>ab</v></c><c r="B4" t="inlineStr"><is><r><t>H</t></r><r><rPr><vertAlign val="subscript"/><sz val="11"/><rFont val="Calibri"/></rPr><t>2</t></r><r><t>O</t></r></is></c></row>
</sheetData>
<conditionalFormatting sqref="A1"><cfRule type="cellIs" priority="1" operator="equal"><formula>1</formula></cfRule></conditionalFormatting>
<pageMargins left="0.5" right="0.5" top="1" bottom="1" header="0.5" footer="0.5"/>
<pageSetup paperSize="5" orientation="landscape" horizontalDpi="-3"/>
<drawing r:id="d1"/>
<extLst><ext uri="{x}"><x14:anything xmlns:x14="urn:x14"/></ext></extLst>
</worksheet>)");
    zip.Add(QStringLiteral("xl/worksheets/_rels/data.xml.rels"), R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="d1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing" Target="../drawings/d.xml"/>
</Relationships>)");
    // Anchors count columns and rows from zero and measure in EMU, 12700 to a point. Column 2 and
    // row 1 therefore mean cell C2, the offset 127000 is 10 points, and the extent 254000 by
    // 127000 is 20 by 10 points. The second anchor holds a shape, which must not turn up among the
    // pictures.
    zip.Add(QStringLiteral("xl/drawings/d.xml"), R"(<?xml version="1.0"?>
<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<xdr:oneCellAnchor><xdr:from><xdr:col>2</xdr:col><xdr:colOff>127000</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>
 <xdr:ext cx="254000" cy="127000"/>
 <xdr:pic><xdr:nvPicPr><xdr:cNvPr id="3" name="Логотип"/><xdr:cNvPicPr/></xdr:nvPicPr>
  <xdr:blipFill><a:blip r:embed="i1"><a:extLst><a:ext uri="{y}"/></a:extLst></a:blip></xdr:blipFill><xdr:spPr/></xdr:pic>
 <xdr:clientData/></xdr:oneCellAnchor>
<xdr:twoCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>0</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>
 <xdr:to><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>
 <xdr:sp><xdr:nvSpPr><xdr:cNvPr id="4" name="Shape"/></xdr:nvSpPr></xdr:sp><xdr:clientData/></xdr:twoCellAnchor>
</xdr:wsDr>)");
    // The target counts from the folder of the drawing, so ../media/logo.png is xl/media/logo.png,
    // the name the bytes are stored under below.
    zip.Add(QStringLiteral("xl/drawings/_rels/d.xml.rels"), R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="i1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="../media/logo.png"/>
</Relationships>)");
    zip.Add(QStringLiteral("xl/media/logo.png"), png);
    // This sheet has no page setup of its own; its print area comes from the defined name in the
    // workbook part.
    zip.Add(QStringLiteral("xl/worksheets/total.xml"), R"(<?xml version="1.0"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="3"><c r="C3" t="b"><v>1</v></c></row></sheetData></worksheet>)");
    zip.Add(QStringLiteral("xl/calcChain.xml"), "<calcChain/>");
    // ASSERT_TRUE needs a function that returns void, so a failed write is recorded with
    // EXPECT_TRUE and the path still goes back to the caller.
    QString error;
    EXPECT_TRUE(zip.Commit(path, &error)) << error.toStdString();
    return path;
}

// Opens the hand-written package once and checks each of its oddities against the model. The
// expected numbers are in the model's units: points for lengths, and rows and columns counted from
// 1.
TEST_F(XlsxTest, WorkbooksOfOtherProgramsAreRead)
{
    const auto read = app->OpenWorkbook(WriteForeignPackage(Path(QStringLiteral("other.xlsx"))));
    // Fatal on a wrong count, because the lines below fetch the worksheets by number.
    ASSERT_EQ(read->Count(), 2) << "the chart sheet is passed over";
    EXPECT_EQ(read->ActiveSheet()->Name(), QStringLiteral("Итог"));
    const auto data = read->Worksheets(1);
    EXPECT_EQ(data->Name(), QStringLiteral("Данные"));
    EXPECT_EQ(data->RangeAt(QStringLiteral("A1")).Value(), Value(QStringLiteral("inline")));
    EXPECT_EQ(data->RangeAt(QStringLiteral("B1")).Value(), Value(1.5));
    // Noon on 15 March 2023 is day 45000 plus half a day. Value2 gives this bare serial number for
    // the ISO date text in the file.
    EXPECT_EQ(data->RangeAt(QStringLiteral("D1")).Value2(), Value(45000.5));
    // The file has b1 in small letters. The reference comes back in capitals and the spaces around
    // the operator are kept.
    EXPECT_EQ(data->RangeAt(QStringLiteral("A2")).Formula(), QStringLiteral("=B1 * 2")) << "read in the A1 form";
    // The copies of a shared formula move its references; results stay as cached.
    EXPECT_EQ(data->RangeAt(QStringLiteral("A3")).Formula(), QStringLiteral("=B2 * 2"));
    EXPECT_EQ(data->RangeAt(QStringLiteral("A3")).Value(), Value(0));
    EXPECT_EQ(data->RangeAt(QStringLiteral("A4")).Formula(), QStringLiteral("=\"a\"&\"b\""));
    EXPECT_EQ(data->RangeAt(QStringLiteral("A4")).Value(), Value(QStringLiteral("ab")));
    EXPECT_EQ(data->RangeAt(QStringLiteral("B4")).Value(), Value(QStringLiteral("H2O")));
    EXPECT_EQ(data->RangeAt(QStringLiteral("B4")).CharactersFont(2, 1).Subscript(), true);
    // The ht of row 4 is already in points and needs no conversion.
    EXPECT_EQ(data->RowHeight(4), 30);
    EXPECT_EQ(data->ColumnInfos().size(), 0) << "default widths are no widths of their own";
    EXPECT_EQ(data->View().FreezePanes(), false) << "a split is no frozen pane";
    EXPECT_EQ(data->GetPageSetup().Orientation(), xlLandscape);
    EXPECT_EQ(data->GetPageSetup().PaperSize(), xlPaperA4) << "a paper the model does not know is passed over";
    // The file gives margins in inches: 0.5 * 72 = 36 points.
    EXPECT_EQ(data->GetPageSetup().LeftMargin(), 36);
    // Must be fatal, since element 0 is read next. The count of 1 also shows that the shape in the
    // second anchor was not taken for a picture.
    ASSERT_EQ(data->Pictures().size(), 1);
    const Picture p = data->Pictures()[0];
    EXPECT_EQ(p.name, QStringLiteral("Логотип"));
    // CellRef is row first: zero-based row 1 and column 2 in the file become row 2, column 3.
    EXPECT_EQ(p.anchor, (CellRef{2, 3}));
    EXPECT_EQ(p.offsetLeft, 10);
    EXPECT_EQ(p.width, 20);
    EXPECT_EQ(p.height, 10);

    const auto total = read->Worksheets(2);
    EXPECT_EQ(total->RangeAt(QStringLiteral("C3")).Value(), Value(true));
    EXPECT_EQ(total->GetPageSetup().PrintArea(), QStringLiteral("$A$1:$C$3"));
}

} // namespace

namespace {

// Opens the same sheet twice, once with the workbook part of the saved file and once with a bare
// one, and compares which cached results survive. A2 is 2*3 = 6 and A4 is 6+1 = 7 in both cases,
// because A2 came without a result and A4 depends on it. A5 is recomputed to 2+1 = 3 in the first
// case and keeps its 99 in the second. A3 keeps 42 in both, as there is nothing to compute it
// with.
TEST_F(XlsxTest, FormulasGetTheirResultsOnOpeningWhereTheFileLeavesThemToTheReader)
{
    // A2 has no result, A4 an old one and depends on A2, A5 an old one;
    // A3 calls a function the model does not compute.
    const QByteArray sheetXml =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1"><v>2</v></c></row>
<row r="2"><c r="A2"><f>A1*3</f></c></row>
<row r="3"><c r="A3"><f>VLOOKUP(1,B1:C2,2)</f><v>42</v></c></row>
<row r="4"><c r="A4"><f>A2+1</f><v>0</v></c></row>
<row r="5"><c r="A5"><f>A1+1</f><v>99</v></c></row>
</sheetData></worksheet>)";
    // The relationships part of the good file stays in place, so rId1 here must be the id it gives
    // the sheet. With no calcPr element, this part asks for no recalculation.
    const QByteArray withoutFullCalculation =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Лист1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    // A5 is the one cell whose expected value differs between the cases: its formula has a stale
    // result and depends on nothing that lacks one.
    const struct {
        bool full;
        Value a5;
    } cases[] = {{true, Value(3)}, {false, Value(99)}};
    for (const auto& c : cases) {
        QMap<QString, QByteArray> parts{{QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml}};
        if (!c.full)
            parts.insert(QStringLiteral("xl/workbook.xml"), withoutFullCalculation);
        // Each case has a file name of its own, which also labels the case's failures in the trace
        // below.
        const QString name = c.full ? QStringLiteral("full.xlsx") : QStringLiteral("partial.xlsx");
        const WorksheetPtr s = app->OpenWorkbook(WithParts(name, parts))->Worksheets(1);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(s->RangeAt(QStringLiteral("A2")).Value(), Value(6));
        EXPECT_EQ(s->RangeAt(QStringLiteral("A3")).Value(), Value(42));
        EXPECT_EQ(s->RangeAt(QStringLiteral("A4")).Value(), Value(7));
        EXPECT_EQ(s->RangeAt(QStringLiteral("A5")).Value(), c.a5);
    }
}

// Checks the conversion between widths in a file, which include cell padding, and widths in
// characters. With digits 7 pixels wide and 5 pixels of padding, 13 characters take 96 pixels;
// 96/7 cut down to a 256th is 13.7109375. In the same way 64 pixels give 9.140625, which reads as
// 59/7, or 8.43 to two places.
TEST(XlsxColumnWidthTest, WidthsOfOtherProgramsReadAsTheCharactersTheyShow)
{
    // Widths as the common programs write them, padding included.
    EXPECT_EQ(xlsx::ModelColumnWidth(9.140625), 8.43);
    // Widths below one character follow another scale: 0.85546875 is 6 pixels, which counts as
    // half a character.
    EXPECT_EQ(xlsx::ModelColumnWidth(13.7109375), 13);
    EXPECT_EQ(xlsx::ModelColumnWidth(0.85546875), 0.5);
    // Writing a width and reading it back must give exactly the same number, or widths would drift
    // with each save. The values include zero, a part of a character and 255.
    for (const double characters : {0.0, 0.5, 1.0, 8.43, 10.71, 255.0})
        EXPECT_EQ(xlsx::ModelColumnWidth(xlsx::FileColumnWidth(characters)), characters) << characters;
}

} // namespace

namespace {

// Swaps the style table for one with a single font and a single cell format, then looks at C3.
// Format 0 is Arial 10, and the table has no other that the cell could take its font from.
TEST_F(XlsxTest, EmptyCellsShowTheFirstFormatOfTheFile)
{
    const QString path =
        WithPart(QStringLiteral("arial.xlsx"), QStringLiteral("xl/styles.xml"), R"(<?xml version="1.0"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<fonts count="1"><font><sz val="10"/><name val="Arial"/></font></fonts>
<fills count="1"><fill><patternFill patternType="none"/></fill></fills>
<borders count="1"><border/></borders>
<cellXfs count="1"><xf fontId="0" fillId="0" borderId="0"/></cellXfs>
</styleSheet>)");
    const auto s = app->OpenWorkbook(path)->Worksheets(1);
    EXPECT_EQ(s->RangeAt(QStringLiteral("C3")).Font().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(s->RangeAt(QStringLiteral("C3")).Font().Size(), 10);
}

} // namespace
