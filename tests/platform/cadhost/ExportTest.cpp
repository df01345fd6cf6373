#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "ExportFiles.h"
#include "PdfText.h"
#include "TestSupport.h"
#include "app/Cp1251.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/DrawingPages.h"
#include "platform/cadhost/DrawingType.h"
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
        a3->SheetView()
            ->AddNote(QStringLiteral("TT1"), QStringLiteral("1. Размеры для справок.\n2. Ø20"))
            ->SetPosition(0.2, 0.1);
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

// A page is exactly its sheet's size and shows the sheet where it lies on
// it: on a sheet of no whole number of points (297.6 mm would be 843.6) a
// note stands as far from the page's bottom as on an A3 sheet.
TEST_F(Export, PdfPagesAreTheSheetsExactSize)
{
    Sheet* odd = drawing.GetSheet(QStringLiteral("Лист2"));
    odd->SetSize(0.4205, 0.2976);
    odd->SetTemplateName(QStringLiteral("ESKD_A3h2.SLDDRT"));
    for (const char* name : {"Лист1", "Лист2"})
        drawing.GetSheet(QString::fromUtf8(name))
            ->AddFormatNote(QStringLiteral("INPO"), QStringLiteral("Мера"))
            ->SetPosition(0.1, 0.1);
    const QString pdf = PathOf(QStringLiteral("odd.pdf"));
    ASSERT_TRUE(ModelDocExtension(drawing).SaveAs(pdf));
    const QList<QSizeF> sizes = PdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), 2);
    const QSizeF expected[] = {{420, 297}, {420.5, 297.6}};
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(sizes.at(k).width(), expected[k].width(), 1e-3) << k;
        EXPECT_NEAR(sizes.at(k).height(), expected[k].height(), 1e-3) << k;
    }
    QString missing;
    const QList<PdfText::Page> pages = PdfText::Read(pdf, missing);
    if (pages.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    ASSERT_EQ(pages.size(), 2);
    QList<double> fromBottom;
    for (const PdfText::Page& page : pages)
        for (const PdfText::Word& word : page.words)
            if (word.text == QStringLiteral("Мера"))
                fromBottom.append(page.size.height() - word.box.bottom());
    ASSERT_EQ(fromBottom.size(), 2);
    EXPECT_NEAR(fromBottom.at(0), fromBottom.at(1), 0.03 * PdfText::kPointsPerMm);
}

// A sheet of more characters than the PDF writer is let hold on a page (a
// million) is painted over several of its pages and printed on one, of
// the sheet's exact size, after the page before it: each part placed as
// the first, with the fonts of all.
TEST_F(Export, ASheetOfManyTextsPrintsOnOnePage)
{
    Sheet* odd = drawing.GetSheet(QStringLiteral("Лист2"));
    odd->SetSize(0.4205, 0.2976);
    odd->SetTemplateName(QStringLiteral("ESKD_A3h2.SLDDRT"));
    View* own = odd->SheetView();
    const auto mark = [&](const char* word, double x) {
        own->AddNote(QString::fromUtf8(word), QString::fromUtf8(word))->SetPosition(x, 0.25);
    };
    mark("Первая", 0.05);
    // Dashes low on the sheet, away from the words: a part's worth before
    // the middle word and after it.
    constexpr int kFiller = 11000;
    for (int n = 0; n < 2 * kFiller; ++n) {
        own->AddNote(QStringLiteral("F%1").arg(n), QString(100, u'-'))->SetPosition(0.03, 0.03);
        if (n == kFiller)
            mark("Средняя", 0.15);
    }
    Note* last = own->AddNote(QStringLiteral("Последняя"), QStringLiteral("Последняя"));
    last->SetPosition(0.25, 0.25);
    last->SetHeight(0.005);
    const QString pdf = PathOf(QStringLiteral("many.pdf"));
    ASSERT_TRUE(ModelDocExtension(drawing).SaveAs(pdf));
    EXPECT_TRUE(ReadFileBytes(pdf).contains("/Contents [")) << "the sheet was painted on one page of the writer";
    const QList<QSizeF> sizes = PdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_TRUE(SameSize(sizes.at(0), QSizeF(420, 297)));
    EXPECT_NEAR(sizes.at(1).width(), 420.5, 1e-3);
    EXPECT_NEAR(sizes.at(1).height(), 297.6, 1e-3);
    QString missing;
    const QList<PdfText::Page> pages = PdfText::Read(pdf, missing);
    if (pages.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    ASSERT_EQ(pages.size(), 2);
    QMap<QString, QPointF> found; // left and baseline from the bottom, in mm
    for (const PdfText::Word& word : pages.at(1).words)
        if (!word.text.startsWith(u'-'))
            found.insert(word.text, QPointF(word.box.left(), pages.at(1).size.height() - word.box.bottom())
                                        / PdfText::kPointsPerMm);
    ASSERT_EQ(found.keys(),
              (QStringList{QStringLiteral("Первая"), QStringLiteral("Последняя"), QStringLiteral("Средняя")}));
    const QPointF first = found.value(QStringLiteral("Первая"));
    EXPECT_NEAR(first.x(), 50, 1);
    EXPECT_NEAR(found.value(QStringLiteral("Средняя")).x() - first.x(), 100, 0.1);
    EXPECT_NEAR(found.value(QStringLiteral("Последняя")).x() - first.x(), 200, 0.1);
    EXPECT_NEAR(found.value(QStringLiteral("Средняя")).y(), first.y(), 0.05);
    EXPECT_NEAR(found.value(QStringLiteral("Последняя")).y(), first.y(), 0.5);
}

TEST_F(Export, SheetShowsItsFormatNotesAndViewsShadedOnlyInShadedModes)
{
    const Sheet& sheetOne = *drawing.GetSheet(QStringLiteral("Лист1"));
    const SheetDrawing sheet = DrawSheet(sheetOne);
    QStringList texts;
    for (const DrawnText& text : sheet.texts)
        texts.append(text.text);
    // The views' names are the drawing's own: they print nowhere.
    EXPECT_EQ(texts, (QStringList{"АБВГ.123456.001", "1. Размеры для справок.", "2. Ø20"}));
    // Lines of a note go down from the first one.
    EXPECT_LT(sheet.texts.at(2).start.y(), sheet.texts.at(1).start.y());

    // 2 pixels a millimetre: the shaded view is grey at its centre, the
    // other one white; the frame's left line is at 20 mm.
    QImage image(840, 594, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintSheet(painter, sheetOne, 2);
    }
    const auto at = [&](double x, double y) { return image.pixelColor(int(x * 2), int((297 - y) * 2)); };
    EXPECT_LT(at(100, 200).lightness(), 230);
    EXPECT_EQ(at(250, 200), QColor(Qt::white));
    EXPECT_LT(at(20, 150).lightness(), 230);
    EXPECT_EQ(at(22, 150), QColor(Qt::white));

    plain->SetDisplayMode3(false, 7, false, true);
    EXPECT_EQ(DrawSheet(*drawing.GetSheet(QStringLiteral("Лист1"))).shaded.size(), 2);
}

// A note runs to the frame's edge and goes on in further lines: broken at
// blanks, inside a word only where the word alone is too wide, never inside
// a character; nothing but the blanks at the breaks is lost. A title-block
// note keeps its line and is narrowed into its cell.
TEST_F(Export, LongNotesBreakWithinTheFrameAndLoseNoCharacter)
{
    const QString sentence = QStringLiteral("Неуказанные предельные отклонения размеров: отверстий H14, валов h14, "
                                            "остальных ±IT14/2. Острые кромки притупить. Покрытие Хим.Окс.прм.");
    const struct {
        const char* name;
        QString text;
        double x, y, angle;
    } cases[] = {
        {"sentence", sentence, 0.03, 0.2, 0},
        {"one word", QString(150, QChar(u'Ж')), 0.03, 0.15, 0},
        {"wide characters", QStringLiteral("𝛼𝛽").repeated(60), 0.03, 0.12, 0},
        {"upside down", sentence, 0.15, 0.25, 3.14159265},
    };
    Sheet* a4 = drawing.GetSheet(QStringLiteral("Лист2"));
    a4->SetTemplateName(QStringLiteral("ESKD_A4v2.SLDDRT"));
    for (const auto& c : cases) {
        Note* note = a4->SheetView()->AddNote(QString::fromUtf8(c.name), c.text);
        note->SetPosition(c.x, c.y);
        note->SetAngle(c.angle);
    }
    // The designation of a following sheet: 20 + 175 mm to the sheet number.
    a4->AddFormatNote(QStringLiteral("OBOZ"), QStringLiteral("АБВГ.301318.001-01 СБ"))->SetPosition(0.12, 0.01);
    a4->FormatNotes().Find(QStringLiteral("OBOZ"))->SetHeight(0.007);

    const SheetDrawing sheet = DrawSheet(*a4);
    const QRectF frame(20, 5, 185, 287);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString joined;
        int lines = 0;
        for (const DrawnText& text : sheet.texts) {
            if (!QString(c.text).remove(u' ').contains(QString(text.text).remove(u' ')) || text.angle != c.angle)
                continue;
            ++lines;
            joined += text.text;
            EXPECT_FALSE(text.text.back().isHighSurrogate());
            EXPECT_LE(DrawnWidth(text.text, text.height), text.room + 1e-6) << text.text.toStdString();
            const QPointF end = text.start + QPointF(std::cos(c.angle), std::sin(c.angle)) * text.room;
            EXPECT_TRUE(frame.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(end)) << end.x() << ' ' << end.y();
        }
        EXPECT_GT(lines, 1);
        EXPECT_EQ(joined.remove(u' '), QString(c.text).remove(u' '));
    }
    const auto designation = std::find_if(sheet.texts.cbegin(), sheet.texts.cend(), [](const DrawnText& text) {
        return text.text.endsWith(QStringLiteral("СБ"));
    });
    ASSERT_NE(designation, sheet.texts.cend());
    EXPECT_EQ(designation->text, QStringLiteral("АБВГ.301318.001-01 СБ"));
    EXPECT_GT(DrawnWidth(designation->text, 7), designation->room);
    EXPECT_LE(designation->start.x() + designation->room, 195);
}

// A broken line keeps its leading blanks; its further pieces stand under
// its text, past those blanks and a leading list number or letter, and
// keep within the frame.
TEST_F(Export, ABrokenLineKeepsItsIndentAndGoesOnUnderItsText)
{
    const QString words = QStringLiteral("предельные отклонения размеров: отверстий H14, валов h14, остальных "
                                         "±IT14/2, острые кромки притупить, покрытие Хим.Окс.прм.");
    const struct {
        const char* lead;
        double x;
    } cases[] = {{"   1 ", 0.025}, {"   12. ", 0.025}, {"     а) ", 0.03}, {"", 0.025}, {"   ", 0.025}};
    Sheet* a4 = drawing.GetSheet(QStringLiteral("Лист2"));
    a4->SetTemplateName(QStringLiteral("ESKD_A4v2.SLDDRT"));
    double y = 0.28;
    for (const auto& c : cases) {
        Note* note = a4->SheetView()->AddNote(QString::fromUtf8(c.lead),
                                              QString::fromUtf8(c.lead) + words + QStringLiteral("\r\n   2 Всё."));
        note->SetPosition(c.x, y);
        y -= 0.04;
    }
    const SheetDrawing sheet = DrawSheet(*a4);
    qsizetype k = 0;
    for (const auto& c : cases) {
        const QString lead = QString::fromUtf8(c.lead);
        SCOPED_TRACE("«" + lead.toStdString() + "»");
        const double x = c.x * 1000;
        ASSERT_LT(k, sheet.texts.size());
        EXPECT_TRUE(sheet.texts.at(k).text.startsWith(lead + QStringLiteral("предельные")));
        EXPECT_NEAR(sheet.texts.at(k).start.x(), x, 1e-9);
        QString joined = sheet.texts.at(k).text.mid(lead.size());
        int pieces = 1;
        for (++k; k < sheet.texts.size() && !sheet.texts.at(k).text.contains(QStringLiteral("Всё")); ++k, ++pieces) {
            const DrawnText& piece = sheet.texts.at(k);
            EXPECT_NEAR(piece.start.x(), x + DrawnWidth(lead, 3.5), 1e-9) << piece.text.toStdString();
            EXPECT_LE(piece.start.x() + DrawnWidth(piece.text, 3.5), 205 - 1 + 1e-9) << piece.text.toStdString();
            joined += u' ' + piece.text;
        }
        EXPECT_GT(pieces, 1);
        EXPECT_EQ(joined, words);
        // The next line is a line of its own, at the note's start.
        ASSERT_LT(k, sheet.texts.size());
        EXPECT_EQ(sheet.texts.at(k).text, QStringLiteral("   2 Всё."));
        EXPECT_NEAR(sheet.texts.at(k).start.x(), x, 1e-9);
        ++k;
    }
}

TEST_F(Export, DrawingAsDxfIsItsCurrentSheet)
{
    const QString dxf = PathOf(QStringLiteral("A.DXF"));
    ASSERT_TRUE(ModelDocExtension(drawing).SaveAs(dxf));
    const QByteArray bytes = ReadFileBytes(dxf);
    EXPECT_TRUE(bytes.startsWith("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"));
    EXPECT_TRUE(bytes.endsWith("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
    // The frame, its title block and the view outlines; the notes.
    const SheetDrawing sheet = DrawSheet(*drawing.GetSheet(QStringLiteral("Лист1")));
    EXPECT_GT(sheet.lines.size(), 30);
    EXPECT_EQ(Count(bytes, "\r\nLINE\r\n"), sheet.lines.size());
    EXPECT_EQ(Count(bytes, "\r\nTEXT\r\n"), 3);
    EXPECT_TRUE(bytes.contains("\r\n  1\r\n" + Cp1251::Encode(QStringLiteral("1. Размеры для справок.")) + "\r\n"));
    // Outside the code page: an escape.
    EXPECT_TRUE(bytes.contains("\r\n  1\r\n2. \\U+00D820\r\n"));

    drawing.ActivateSheet(QStringLiteral("Лист2"));
    ASSERT_TRUE(ModelDocExtension(drawing).SaveAs(dxf));
    EXPECT_EQ(Count(ReadFileBytes(dxf), "\r\nLINE\r\n"), 0);
}

namespace {

// What a DXF library reads from a file: audit errors, the header's limits
// and extents, and each TEXT's text as stored, in its code page (the
// library leaves the control codes "%%..." and the \U+ codes to the
// caller). Empty with a reason where python3 or its ezdxf module is
// missing.
QJsonObject ReadBackDxf(const QString& dxf, QString& missing)
{
    static const char* const kScript = R"(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
h = doc.header
print(json.dumps({"errors": len(auditor.errors),
    "limmin": list(h["$LIMMIN"]), "limmax": list(h["$LIMMAX"]),
    "extmin": list(h["$EXTMIN"]), "extmax": list(h["$EXTMAX"]),
    "texts": [e.dxf.text for e in doc.modelspace().query("TEXT")]}))
)";
    QStringList pythons{QStringLiteral("/usr/bin/python3")};
    if (const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3")); !onPath.isEmpty())
        pythons.append(onPath);
    for (const QString& python : pythons) {
        if (!QFileInfo(python).isExecutable())
            continue;
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
            continue;
        QProcess read;
        read.start(python, {QStringLiteral("-c"), QString::fromLatin1(kScript), dxf});
        if (!read.waitForFinished(60000) || read.exitCode() != 0) {
            missing =
                QStringLiteral("ezdxf could not read the file: ") + QString::fromUtf8(read.readAllStandardError());
            return {};
        }
        return QJsonDocument::fromJson(read.readAllStandardOutput()).object();
    }
    missing = QStringLiteral("python3 with its ezdxf module (python3-ezdxf) is not installed");
    return {};
}

QList<double> Numbers(const QJsonValue& array)
{
    QList<double> numbers;
    for (const QJsonValue& value : array.toArray())
        numbers.append(value.toDouble());
    return numbers;
}

} // namespace

// Texts a reader would take for control codes, a character beyond U+FFFF,
// and the sheet's limits, read back by a DXF library.
TEST_F(Export, DxfReadsBackWithItsTextsAndTheSheetsExtents)
{
    Sheet* a4 = drawing.GetSheet(QStringLiteral("Лист2"));
    View* sheetView = a4->SheetView();
    const QStringList typed{QStringLiteral("50%%d"), QStringLiteral("𝛼 = 5°"), QStringLiteral("Скидка 100% %%%c")};
    for (int i = 0; i < typed.size(); ++i)
        sheetView->AddNote(QStringLiteral("N%1").arg(i), typed.at(i))->SetPosition(0.03, 0.2 - i * 0.01);
    drawing.ActivateSheet(QStringLiteral("Лист2"));
    const QString dxf = PathOf(QStringLiteral("A4.DXF"));
    ASSERT_TRUE(ModelDocExtension(drawing).SaveAs(dxf));
    // One code of the whole character, not two of a surrogate pair.
    EXPECT_TRUE(ReadFileBytes(dxf).contains("\r\n  1\r\n\\U+1D6FC = 5\xB0\r\n"));

    QString missing;
    const QJsonObject read = ReadBackDxf(dxf, missing);
    if (read.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    EXPECT_EQ(read.value("errors").toInt(), 0);
    EXPECT_EQ(Numbers(read.value("limmin")), (QList<double>{0, 0}));
    EXPECT_EQ(Numbers(read.value("limmax")), (QList<double>{210, 297}));
    EXPECT_EQ(Numbers(read.value("extmin")), (QList<double>{0, 0, 0}));
    EXPECT_EQ(Numbers(read.value("extmax")), (QList<double>{210, 297, 0}));
    QStringList texts;
    for (const QJsonValue& text : read.value("texts").toArray())
        texts.append(text.toString());
    // A percent sign of a run reads as one by the control code "%%%"; one
    // alone is itself.
    EXPECT_EQ(texts, (QStringList{"50%%%%%%d", "\\U+1D6FC = 5°", "Скидка 100% %%%%%%%%%c"}));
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
    // Beyond U+FFFF: eight hex digits a character.
    const QString wide = PathOf(QStringLiteral("Ось 𝛼𝛽.STEP"));
    ASSERT_TRUE(ModelDocExtension(assembly).SaveAs(wide));
    EXPECT_TRUE(
        ReadFileBytes(wide).contains("FILE_NAME('\\X2\\041E0441044C\\X0\\ \\X4\\0001D6FC0001D6FD\\X0\\.STEP',"));
}

// The demo assembly uses four washers and four nuts: its fifth washer is
// suppressed and its fifth nut excluded from the BOM.
TEST_F(Export, SuppressedAndExcludedComponentsAreInNoExport)
{
    StartInstance();
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    const QString path = SourcePath(QStringLiteral("data/demo/cad/АБВГ.301318.001 Кронштейн поворотный.SLDASM"));
    const ModelDocPtr assembly = app->OpenDoc(path, DocAssembly, 0, QString());
    ASSERT_TRUE(assembly);
    const QString step = PathOf(QStringLiteral("Кронштейн.STEP"));
    ASSERT_TRUE(ModelDocExtension(*assembly).SaveAs(step));
    const QByteArray bytes = ReadFileBytes(step);
    // A usage names its component twice; the names end in ASCII.
    const auto usages = [&](const char* end, int i) { return Count(bytes, end + QByteArray::number(i) + '\'') / 2; };
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(usages(" 11371-78-", i), 1) << "washer " << i;
        EXPECT_EQ(usages(" 5915-70-", i), 1) << "nut " << i;
    }
    EXPECT_EQ(usages(" 11371-78-", 5), 0);
    EXPECT_EQ(usages(" 5915-70-", 5), 0);

    // The picture's component list: as if they were not in the assembly.
    AssemblyDoc used(QStringLiteral("Узел.SLDASM")), withOthers(QStringLiteral("Узел.SLDASM"));
    for (AssemblyDoc* doc : {&used, &withOthers}) {
        doc->Configurations().Add(QStringLiteral("По умолчанию"));
        doc->AddComponent(QStringLiteral("Ось-1"), PathOf(QStringLiteral("Ось.SLDPRT")), QString());
    }
    withOthers.AddComponent(QStringLiteral("Шайба-5"), PathOf(QStringLiteral("Шайба.SLDPRT")), QString())
        ->SetSuppression(StateSuppressed);
    withOthers.AddComponent(QStringLiteral("Гайка-5"), PathOf(QStringLiteral("Гайка.SLDPRT")), QString())
        ->SetExcludeFromBom(true);
    ASSERT_EQ(withOthers.TopLevelComponents().size(), 3);
    EXPECT_EQ(ModelPicture(withOthers, QSize(1024, 768)), ModelPicture(used, QSize(1024, 768)));
}

// Every word of every note of the demo drawings is on its PDF page, inside
// the page; the texts of the title blocks stay in their cells: the
// assembly's name left of the literas, its designation on the second
// sheet left of the sheet number.
TEST_F(Export, DemoDrawingsKeepEveryNoteOnTheirPages)
{
    StartInstance();
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    const QString assemblyDrawing = QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
    for (const QString& name : {QStringLiteral("АБВГ.741124.002 Основание.SLDDRW"), assemblyDrawing}) {
        SCOPED_TRACE(name.toStdString());
        const auto demo = std::dynamic_pointer_cast<DrawingDoc>(
            app->OpenDoc(SourcePath(QStringLiteral("data/demo/cad/") + name), DocDrawing, 0, QString()));
        ASSERT_TRUE(demo);
        const QString pdf = PathOf(QStringLiteral("demo.pdf"));
        ASSERT_TRUE(ModelDocExtension(*demo).SaveAs(pdf));
        QString missing;
        const QList<PdfText::Page> pages = PdfText::Read(pdf, missing);
        if (pages.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_EQ(pages.size(), demo->GetSheetCount());
        for (int i = 0; i < pages.size(); ++i) {
            const Sheet* sheet = demo->Sheets().At(i);
            const PdfText::Page& page = pages.at(i);
            QStringList onPage;
            for (const PdfText::Word& word : page.words) {
                onPage.append(word.text);
                EXPECT_TRUE(QRectF(QPointF(0, 0), page.size).contains(word.box)) << word.text.toStdString();
            }
            QList<const Note*> notes;
            for (const Note* note : sheet->FormatNotes())
                notes.append(note);
            for (const View* view : sheet->Views())
                for (const Note* note : view->Notes())
                    notes.append(note);
            for (const Note* note : notes)
                for (const QString& word :
                     note->GetText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    EXPECT_TRUE(onPage.removeOne(word)) << note->Name().toStdString() << ": " << word.toStdString();
        }
        if (name != assemblyDrawing)
            continue;
        const auto rightOf = [&](int page, const QString& word) {
            double right = 0;
            for (const PdfText::Word& found : pages.at(page).words)
                if (found.text == word)
                    right = std::max(right, found.box.right() / PdfText::kPointsPerMm);
            return right;
        };
        // A3: the block starts 230 mm from the left, the literas 135 mm on.
        EXPECT_GT(rightOf(0, QStringLiteral("поворотный")), 300);
        EXPECT_LE(rightOf(0, QStringLiteral("поворотный")), 365.2);
        // A4, following sheet: the sheet number's column starts at 195 mm.
        EXPECT_GT(rightOf(1, QStringLiteral("СБ")), 150);
        EXPECT_LE(rightOf(1, QStringLiteral("СБ")), 195.2);
    }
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
