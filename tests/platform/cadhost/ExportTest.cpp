#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <gtest/gtest.h>

#include "ExportFiles.h"
#include "TestSupport.h"
#include "app/Cp1251.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "CadInstanceFixture.h"
#include "platform/cadhost/DrawingPages.h"
#include "platform/cadhost/ExportPdfData.h"
#include "platform/cadhost/ModelDocExtension.h"
#include "platform/cadhost/ModelPicture.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/SheetDrawing.h"

using namespace cadhost;

// A drawing of an A3 landscape sheet with a shaded and a plain view, a
// format note and a two-line note, and an A4 portrait sheet.
class Export : public CadInstanceFixture {
protected:
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        Sheet* a3 = drawing.AddSheet(QStringLiteral("Лист1"));
        a3->SetSize(0.42, 0.297);
        a3->SetTemplateName(QStringLiteral("ESKD_A3h1.SLDDRT"));
        a3->AddFormatNote(QStringLiteral("OBOZ"), QStringLiteral("АБВГ.123456.001"))->SetPosition(0.3, 0.045);
        shaded = a3->AddView(QStringLiteral("Вид1"), ViewNamed, QStringLiteral("AbsoluteView"));
        shaded->SetPosition(0.1, 0.2);
        shaded->SetDisplayMode(3);
        plain = a3->AddView(QStringLiteral("Вид2"), ViewProjected, QStringLiteral("UnfoldedView"));
        plain->SetPosition(0.25, 0.2);
        plain->SetDisplayMode(2);
        a3->SheetView()->AddNote(QStringLiteral("TT1"), QStringLiteral("1. Размеры для справок.\n2. Ø20"))->SetPosition(0.2, 0.1);
        drawing.AddSheet(QStringLiteral("Лист2"))->SetSize(0.21, 0.297);
        drawing.SetPathName(PathOf(QStringLiteral("A.SLDDRW")));
    }

    static int Count(const QByteArray& bytes, const QByteArray& what) { return static_cast<int>(bytes.count(what)); }

    DrawingDoc drawing{QStringLiteral("A.SLDDRW")};
    View* shaded = nullptr;
    View* plain = nullptr;
};

TEST_F(Export, DrawingAsPdfHasAPageASheetAndIsViewedWhenAsked)
{
    ExportPdfData pdfData;
    const QString pdf = PathOf(QStringLiteral("A.pdf"));
    ASSERT_TRUE(ModelDocExtension(drawing).SaveAs(pdf, &pdfData));
    const QList<QSizeF> pages = PdfPageSizes(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(SameSize(pages.at(0), QSizeF(420, 297)));
    EXPECT_TRUE(SameSize(pages.at(1), QSizeF(210, 297)));
    // An export leaves the document's own file as it was.
    EXPECT_EQ(drawing.GetPathName(), PathOf(QStringLiteral("A.SLDDRW")));
    EXPECT_TRUE(Viewed().isEmpty());

    pdfData.SetViewPdfAfterSaving(true);
    ASSERT_TRUE(ModelDocExtension(drawing).SaveAs(pdf, &pdfData));
    EXPECT_EQ(Viewed(), QStringList{pdf});
}

TEST_F(Export, SheetShowsItsFormatNotesAndViewsShadedOnlyInShadedModes)
{
    const SheetDrawing sheet = DrawSheet(*drawing.GetSheet(QStringLiteral("Лист1")));
    QStringList texts;
    for (const DrawnText& text : sheet.texts)
        texts.append(text.text);
    EXPECT_EQ(texts, (QStringList{"АБВГ.123456.001", "1. Размеры для справок.", "2. Ø20", "Вид1", "Вид2"}));
    // Lines of a note go down from the first one.
    EXPECT_LT(sheet.texts.at(2).start.y(), sheet.texts.at(1).start.y());

    // 2 pixels a millimetre: the shaded view is grey at its centre, the
    // other one white; the frame's left line is at 20 mm.
    QImage image(840, 594, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintSheet(painter, sheet, 2);
    }
    const auto at = [&](double x, double y) { return image.pixelColor(int(x * 2), int((297 - y) * 2)); };
    EXPECT_LT(at(100, 200).lightness(), 230);
    EXPECT_EQ(at(250, 200), QColor(Qt::white));
    EXPECT_LT(at(20, 150).lightness(), 230);
    EXPECT_EQ(at(22, 150), QColor(Qt::white));

    plain->SetDisplayMode3(false, 7, false, true);
    EXPECT_EQ(DrawSheet(*drawing.GetSheet(QStringLiteral("Лист1"))).shaded.size(), 2);
}

TEST_F(Export, DrawingAsDxfIsItsCurrentSheet)
{
    const QString dxf = PathOf(QStringLiteral("A.DXF"));
    ASSERT_TRUE(ModelDocExtension(drawing).SaveAs(dxf));
    const QByteArray bytes = ReadFileBytes(dxf);
    EXPECT_TRUE(bytes.startsWith("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"));
    EXPECT_TRUE(bytes.endsWith("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
    // The frame, its title block and the view outlines; the notes and view names.
    const SheetDrawing sheet = DrawSheet(*drawing.GetSheet(QStringLiteral("Лист1")));
    EXPECT_GT(sheet.lines.size(), 30);
    EXPECT_EQ(Count(bytes, "\r\nLINE\r\n"), sheet.lines.size());
    EXPECT_EQ(Count(bytes, "\r\nTEXT\r\n"), 5);
    EXPECT_TRUE(bytes.contains("\r\n  1\r\n" + Cp1251::Encode(QStringLiteral("1. Размеры для справок.")) + "\r\n"));
    // Outside the code page: an escape.
    EXPECT_TRUE(bytes.contains("\r\n  1\r\n2. \\U+00D820\r\n"));

    drawing.ActivateSheet(QStringLiteral("Лист2"));
    ASSERT_TRUE(ModelDocExtension(drawing).SaveAs(dxf));
    EXPECT_EQ(Count(ReadFileBytes(dxf), "\r\nLINE\r\n"), 0);
}

TEST_F(Export, ModelAsStepHasAProductPerModelAndAUsagePerComponent)
{
    AssemblyDoc assembly(QStringLiteral("Узел.SLDASM"));
    assembly.SetPathName(PathOf(QStringLiteral("АБВГ.301318.001 Узел.SLDASM")));
    assembly.AddComponent(QStringLiteral("Ось-1"), PathOf(QStringLiteral("Ось.SLDPRT")), QString());
    assembly.AddComponent(QStringLiteral("Втулка-1"), PathOf(QStringLiteral("Втулка.SLDPRT")), QString());
    assembly.AddComponent(QStringLiteral("Ось-2"), PathOf(QStringLiteral("Ось.SLDPRT")), QString());
    const QString step = PathOf(QStringLiteral("Узел 'A'.STEP"));
    ASSERT_TRUE(ModelDocExtension(assembly).SaveAs(step));

    const QByteArray bytes = ReadFileBytes(step);
    EXPECT_TRUE(bytes.startsWith("ISO-10303-21;\nHEADER;\n"));
    EXPECT_TRUE(bytes.endsWith("ENDSEC;\nEND-ISO-10303-21;\n"));
    EXPECT_TRUE(bytes.contains("FILE_NAME('\\X2\\042304370435043B\\X0\\ ''A''.STEP',"));
    EXPECT_TRUE(bytes.contains("FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));"));
    EXPECT_EQ(Count(bytes, "=PRODUCT("), 3);
    EXPECT_EQ(Count(bytes, "=NEXT_ASSEMBLY_USAGE_OCCURRENCE("), 3);
    // The part used twice is one product.
    EXPECT_EQ(Count(bytes, "=PRODUCT('\\X2\\041E0441044C\\X0\\'"), 1);
}

TEST_F(Export, ModelAsJpgIsAPicture)
{
    PartDoc part(QStringLiteral("Ось.SLDPRT"));
    part.Configurations().Add(QStringLiteral("По умолчанию"));
    const QString jpg = PathOf(QStringLiteral("Ось.JPG"));
    ASSERT_TRUE(ModelDocExtension(part).SaveAs(jpg));
    QImageReader reader(jpg);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.read().size(), QSize(1024, 768));
}

TEST_F(Export, BitmapIsWhatTheWindowShowsAtTheSizeGiven)
{
    PartDoc part(QStringLiteral("Ось.SLDPRT"));
    part.Configurations().Add(QStringLiteral("По умолчанию"));
    const auto darkPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return count;
    };
    for (ModelDoc* doc : {static_cast<ModelDoc*>(&drawing), static_cast<ModelDoc*>(&part)}) {
        SCOPED_TRACE(doc->GetTitle().toStdString());
        const QString bmp = PathOf(doc->GetTitle() + QStringLiteral(".BMP"));
        ASSERT_TRUE(doc->SaveBMP(bmp, 190, 145));
        QImageReader reader(bmp);
        EXPECT_EQ(reader.format(), "bmp");
        const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image, DocumentPicture(*doc, QSize(190, 145)));
        EXPECT_GT(darkPixels(image), 100) << "lines and texts drawn";
    }
    // The drawing's current sheet, not its first.
    const QImage first = DocumentPicture(drawing, QSize(190, 145));
    ASSERT_TRUE(drawing.ActivateSheet(QStringLiteral("Лист2")));
    EXPECT_NE(DocumentPicture(drawing, QSize(190, 145)), first);
    EXPECT_FALSE(part.SaveBMP(PathOf(QStringLiteral("zero.BMP")), 0, 145));
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("zero.BMP"))));
}

TEST_F(Export, WhatCannotBeWrittenFailsAndWritesNothing)
{
    PartDoc part(QStringLiteral("Ось.SLDPRT"));
    const struct {
        ModelDoc* doc;
        const char* name;
    } cases[] = {{&drawing, "A.DWG"}, {&drawing, "A.STEP"}, {&drawing, "A.JPG"}, {&part, "P.pdf"},
                 {&part, "P.DXF"},    {&part, "P.DWG"},     {&part, "P.txt"}};
    for (const auto& c : cases) {
        const QString path = PathOf(QString::fromUtf8(c.name));
        EXPECT_FALSE(ModelDocExtension(*c.doc).SaveAs(path)) << c.name;
        EXPECT_FALSE(QFile::exists(path)) << c.name;
    }
    InjectFailure(QStringLiteral("ModelDocExtension.SaveAs"), FailMode::Fail, 1);
    EXPECT_FALSE(ModelDocExtension(drawing).SaveAs(PathOf(QStringLiteral("A.pdf"))));
    EXPECT_TRUE(ModelDocExtension(drawing).SaveAs(PathOf(QStringLiteral("A.pdf"))));
}

TEST_F(Export, FlatPatternIsKeptInThePartAndExportedAsItsOutline)
{
    PartDoc part(QStringLiteral("Лист.SLDPRT"));
    part.Features().Add(QStringLiteral("Развертка2"), QStringLiteral("FlatPattern"));
    const QString dxf = PathOf(QStringLiteral("Лист.DXF"));
    EXPECT_FALSE(part.ExportFlatPattern(dxf));

    part.SetFlatPatternSize(0.25, 0.12);
    const QString path = Save(part, QStringLiteral("Лист.SLDPRT"));
    const auto read = std::dynamic_pointer_cast<PartDoc>(ReadDocumentFile(path, nullptr));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->FlatPatternWidth(), 0.25);
    EXPECT_EQ(read->FlatPatternHeight(), 0.12);

    ASSERT_TRUE(read->ExportFlatPattern(dxf));
    const QByteArray bytes = ReadFileBytes(dxf);
    EXPECT_EQ(Count(bytes, "\r\nLINE\r\n"), 4);
    EXPECT_TRUE(bytes.contains(" 11\r\n250.000000\r\n 21\r\n0.000000\r\n"));
    EXPECT_FALSE(read->ExportFlatPattern(PathOf(QStringLiteral("Лист.DWG"))));
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("Лист.DWG"))));

    // Its features can be selected by name as body features.
    EXPECT_TRUE(read->SelectByID(QStringLiteral("развертка2"), QStringLiteral("BODYFEATURE")));
    EXPECT_EQ(read->GetSelectionManager()->GetSelectedObjectType(1), SelBodyFeatures);
    EXPECT_FALSE(read->SelectByID(QStringLiteral("Развертка16"), QStringLiteral("BODYFEATURE")));
}

TEST_F(Export, PrintOrdersGoToAFileOrToAPrinterTheSystemHas)
{
    FakePrinters printers(dir.path(), {QStringLiteral("Плоттер"), QStringLiteral("Лазерный")},
                          QStringLiteral("Лазерный"));
    ModelDocExtension extension(drawing);
    drawing.GetPageSetup()->SetOrientation(1);
    const QString file = PathOf(QStringLiteral("A_Лист2.pdf"));
    extension.PrintOut({1, 0}, 1, false, QStringLiteral("Плоттер"), file);
    ASSERT_EQ(PdfPageSizes(file).size(), 1);
    EXPECT_TRUE(SameSize(PdfPageSizes(file).at(0), QSizeF(210, 297)));

    drawing.GetPageSetup()->SetOrientation(2);
    extension.PrintOut({0}, 2, true, QString(), QString());
    const QList<QSizeF> printed = PdfPageSizes(printers.OutputOf(QStringLiteral("Лазерный")));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(SameSize(printed.at(0), QSizeF(420, 297)));

    ASSERT_EQ(drawing.PrintOrders().size(), 2);
    const PrintOrder& toFile = drawing.PrintOrders().at(0);
    EXPECT_EQ(toFile.sheets, QList<int>{1});
    EXPECT_EQ(toFile.file, file);
    EXPECT_TRUE(toFile.printer.isEmpty());
    EXPECT_EQ(toFile.orientation, 1);
    const PrintOrder& toPrinter = drawing.PrintOrders().at(1);
    EXPECT_EQ(toPrinter.sheets, (QList<int>{0, 1}));
    EXPECT_EQ(toPrinter.printer, QStringLiteral("Лазерный"));
    EXPECT_EQ(toPrinter.copies, 2);
    EXPECT_TRUE(toPrinter.collate);

    EXPECT_THROW(extension.PrintOut({0}, 1, false, QStringLiteral("Нет такого"), QString()), CadError);
    PartDoc part(QStringLiteral("Ось.SLDPRT"));
    EXPECT_THROW(ModelDocExtension(part).PrintOut({0}, 1, false, QString(), QString()), CadError);
    EXPECT_EQ(drawing.PrintOrders().size(), 2);
}
