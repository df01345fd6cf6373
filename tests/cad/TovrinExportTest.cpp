/*
 * Runs the PDF, STEP, DXF, DWG, JPG and print methods of `tovrin` on small documents and checks
 * the files on disk, the messages shown and the state left in the CAD instance. A test writes a
 * part, an assembly or a drawing under its own folder with the fixture's helpers, opens it so that
 * it becomes the active document, calls the export, then compares folder listings, file contents
 * and prompts. Messages pile up in the recording sink, so a test that compares them exactly after
 * an earlier call clears the sink first. Redraw locks, display modes and the active document are
 * also compared, since an export changes them on its way and has to give them back.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

#include "AccessLists.h"
#include "BoundedChild.h"
#include "DesktopLauncherOnPath.h"
#include "KilledWriting.h"
#include "TestSupport.h"
#include "app/FileReplacement.h"
#include "app/Globals.h"
#include "cad/ExportCommands.h"
#include "cad/TovrinFixture.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/ExportFiles.h"
#include "platform/cadhost/ReadChecks.h"

using namespace cadhost;

namespace {

// The positions matter to `CreatePDF`: the tests below get a STEP file from index 1 and a JPG from
// index 4.
const std::array<bool, 5> kNoExtras{};
// Index 0 stays false even here; the four flags after it stand for the STEP, DWG, DXF and JPG
// files.
const std::array<bool, 5> kAllExtras{false, true, true, true, true};

} // namespace

// Documents written into folders under the test's one, opened in the
// running CAD instance as a user would.
class TovrinExport : public TovrinTest {
protected:
    // The base fixture comes first because it sets up what the rest uses. The connection is
    // asserted last: `Open` and `Active` go straight through `tovrin.m_swApp`, and a fatal failure
    // in `SetUp` keeps the test body from running at all.
    void SetUp() override
    {
        TovrinTest::SetUp();
        ResetGlobals();
        StartInstance();
        ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    }
    void TearDown() override
    {
        // Tests change globals such as `cfgLibrFolder` and `bClientSorvek` and point `oTovrin` at
        // the fixture's own `tovrin`, so the reset runs while the fixture still exists and before
        // the base class takes its part down.
        ResetGlobals();
        TovrinTest::TearDown();
    }

    QString Path(const QString& relative) const { return PathOf(relative); }
    // `mkpath` also makes missing parents and succeeds for a folder that exists. A failed
    // assertion here returns from this helper, not from the test that called it, so the test goes
    // on with the failure recorded.
    void MakeFolders(const QStringList& folders) const
    {
        for (const QString& folder : folders)
            ASSERT_TRUE(QDir().mkpath(Path(folder)));
    }
    // A part; a sheet-metal one with its flat pattern's sizes.
    QString WritePart(const QString& relative, const QStringList& configurations = {QStringLiteral("По умолчанию")},
                      const QStringList& features = {}, bool flatPattern = false)
    {
        PartDoc part(QFileInfo(relative).fileName());
        for (const QString& name : configurations)
            part.Configurations().Add(name);
        // The feature's type is the same whatever name is given, which lets a test vary the name
        // alone and see whether the export recognises it as a flat pattern.
        for (const QString& name : features)
            part.Features().Add(name, QStringLiteral("FlatPattern"));
        // The size is set apart from the features and configurations, so a part can carry flat
        // pattern sizes without a name that marks it as having a flat pattern.
        if (flatPattern)
            part.SetFlatPatternSize(0.2, 0.1);
        return WriteDoc(part, relative);
    }
    // The result holds one component that refers to `part` by its full path, so the part has to be
    // written first. Exported to STEP it gives two products, the assembly and its part.
    QString WriteAssembly(const QString& relative, const QString& part)
    {
        AssemblyDoc assembly(QFileInfo(relative).fileName());
        assembly.Configurations().Add(QStringLiteral("По умолчанию"));
        assembly.AddComponent(QStringLiteral("Деталь-1"), part, QString());
        return WriteDoc(assembly, relative);
    }
    // A drawing of a model: sheets of these sizes (mm), a shaded view of
    // the model on the first.
    QString WriteDrawing(const QString& relative, const QString& model,
                         const QList<std::pair<double, double>>& sizes = {{420, 297}})
    {
        DrawingDoc drawing(QFileInfo(relative).fileName());
        // The name is built before the sheet is added, so the count is still one short: 0 sheets
        // gives "Лист1", the next "Лист2". Sizes come in millimetres and are stored in metres, so
        // 420 by 297 becomes 0.42 by 0.297.
        for (const auto& [width, height] : sizes)
            drawing.AddSheet(QStringLiteral("Лист%1").arg(drawing.GetSheetCount() + 1))
                ->SetSize(width / 1000, height / 1000);
        // The view goes on "Лист1", so `sizes` must hold at least one entry; a drawing without
        // sheets has to be built directly and passed to `WriteDoc`.
        View* view = drawing.GetSheet(QStringLiteral("Лист1"))
                         ->AddView(QStringLiteral("Чертежный вид1"), ViewNamed, QStringLiteral("AbsoluteView"));
        // Just the path is recorded, and the model does not have to exist. The mode set next, 3,
        // is the value the PDF tests expect to find again after the export has switched the view
        // to 2.
        view->SetReferencedModel(model, QString());
        view->SetDisplayMode(3);
        return WriteDoc(drawing, relative);
    }
    // The checks are non-fatal because `ASSERT_` macros need a function returning void. The path
    // is therefore returned even when the writing failed, and the caller notices when it asserts
    // on `Open`.
    QString WriteDoc(const ModelDoc& doc, const QString& relative)
    {
        const QString path = Path(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        EXPECT_TRUE(WriteDocumentFile(doc, path, nullptr));
        return path;
    }
    // The document type is taken from the file's extension, so the names given to the helpers must
    // end in the right one. The result is empty when the document did not open, hence the
    // `ASSERT_TRUE(Open(...))` in the tests.
    SwModelDoc Open(const QString& path)
    {
        return tovrin.m_swApp->OpenDoc(path, clsTovrin::DocTypeByExtension(path), 1, QString());
    }
    SwModelDoc Active() const { return tovrin.m_swApp->ActiveDoc(); }

    // CreatePDF as the PDF command runs it, with these folder settings.
    bool Pdf(QString& ffnPDF, const std::array<bool, 5>& extras = kNoExtras, const QString& userFolder = {},
             bool defaultFolder = false, bool sizes = false)
    {
        // `ffnPDF` is an output: it receives the PDF's full name, and it is filled in even when
        // the user cancels the save. `panel` and `button` are two separate recorders, so progress
        // texts and button captions can be checked apart.
        return tovrin.CreatePDF(userFolder, defaultFolder, ffnPDF, false, extras, &panel, &button, sizes);
    }

    // Gives the texts in the order shown, without style or caption, so a comparison with a whole
    // list also proves that no further message appeared.
    QStringList Prompts() const
    {
        QStringList prompts;
        for (const auto& message : sink.messages)
            prompts.append(message.prompt);
        return prompts;
    }

    // Receives the captions that `CreatePDF` puts on its button, such as "P D F" and then "S T E
    // P"; the progress texts go to `panel`.
    RecordingPanel button;
};

namespace {

// The equals sign and the bracket are part of the pattern so that longer entity names, such as
// `PRODUCT_DEFINITION(`, are not counted as products.
int StepProducts(const QByteArray& step)
{
    return static_cast<int>(step.count("=PRODUCT("));
}

// The ending that the export layer adds to its messages. Prompts are compared whole, so it has to
// match the version the test instance reports. The message about a PDF that no viewer opened comes
// without it.
QString Tail()
{
    return QStringLiteral("\r\n\r\n   Версия SOLIDWORKS: SOLIDWORKS 2023 SP2.0");
}

} // namespace

TEST_F(TovrinExport, PdfGoesToTheDuplicatesOfItsProjectOrBesideTheDrawing)
{
    // Each case has its own numbered top folder, so duplicates folders made for one cannot catch
    // the PDF of another. By the layout the PDF goes to "Конструкторы" or "Разработчики" below
    // "ДУБЛИКАТЫ" if present, else to "ДУБЛИКАТЫ" itself, else beside the drawing. Case 7 shows
    // the development folder matched in lower case; case 8 shows that without that folder in the
    // path the duplicates are ignored. The bracketed "[изм]" is dropped from the name except in a
    // user folder, where case 4 keeps it.
    const struct {
        const char* drawing;
        QStringList folders;
        const char* userFolder;
        bool defaultFolder;
        const char* pdf;
    } cases[] = {
        {"1/РАЗРАБОТКА/П1/Чертежи/Узел/А [изм].SLDDRW",
         {"1/РАЗРАБОТКА/П1/ДУБЛИКАТЫ/Конструкторы"},
         "",
         false,
         "1/РАЗРАБОТКА/П1/ДУБЛИКАТЫ/Конструкторы/А.pdf"},
        {"2/РАЗРАБОТКА/П1/Чертежи/Узел/А [изм].SLDDRW",
         {"2/РАЗРАБОТКА/П1/ДУБЛИКАТЫ"},
         "",
         false,
         "2/РАЗРАБОТКА/П1/ДУБЛИКАТЫ/А.pdf"},
        {"3/РАЗРАБОТКА/П1/Чертежи/Узел/А [изм].SLDDRW", {}, "", false, "3/РАЗРАБОТКА/П1/Чертежи/Узел/А.pdf"},
        {"4/РАЗРАБОТКА/П1/Чертежи/Узел/А [изм].SLDDRW",
         {"4/Мои PDF", "4/РАЗРАБОТКА/П1/ДУБЛИКАТЫ"},
         "4/Мои PDF",
         false,
         "4/Мои PDF/А [изм].pdf"},
        // A user folder that is not there, or the default-folder flag: the layout.
        {"5/РАЗРАБОТКА/П1/Чертежи/А.SLDDRW",
         {"5/РАЗРАБОТКА/П1/ДУБЛИКАТЫ"},
         "5/Нет",
         false,
         "5/РАЗРАБОТКА/П1/ДУБЛИКАТЫ/А.pdf"},
        {"6/РАЗРАБОТКА/П1/Чертежи/А.SLDDRW",
         {"6/Мои PDF", "6/РАЗРАБОТКА/П1/ДУБЛИКАТЫ"},
         "6/Мои PDF",
         true,
         "6/РАЗРАБОТКА/П1/ДУБЛИКАТЫ/А.pdf"},
        {"7/разработка/П1/Схемы/С.SLDDRW",
         {"7/разработка/П1/ДУБЛИКАТЫ/Разработчики"},
         "",
         false,
         "7/разработка/П1/ДУБЛИКАТЫ/Разработчики/С.pdf"},
        {"8/Проекты/П1/Чертежи/А.SLDDRW",
         {"8/Проекты/П1/ДУБЛИКАТЫ/Конструкторы"},
         "",
         false,
         "8/Проекты/П1/Чертежи/А.pdf"},
    };
    const QString part = WritePart(QStringLiteral("Деталь.SLDPRT"));
    for (const auto& c : cases) {
        const QString drawing = QString::fromUtf8(c.drawing);
        MakeFolders(c.folders);
        ASSERT_TRUE(Open(WriteDrawing(drawing, part)));
        QString ffnPDF;
        // An empty entry has to stay an empty string: `Path` of an empty name is the test's own
        // folder, which exists and would be taken as the user's choice.
        const QString user = *c.userFolder ? Path(QString::fromUtf8(c.userFolder)) : QString();
        EXPECT_TRUE(Pdf(ffnPDF, kNoExtras, user, c.defaultFolder)) << c.drawing;
        EXPECT_EQ(ffnPDF, Path(QString::fromUtf8(c.pdf))) << c.drawing;
        EXPECT_EQ(PdfPageSizes(ffnPDF).size(), 1) << c.drawing;
    }
    // The sink is not cleared between cases, so this one check covers them all, including case 5,
    // where the missing user folder is passed over without a word.
    EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();
    EXPECT_EQ(button.texts.value(0), QStringLiteral("P D F"));
}

TEST_F(TovrinExport, SheetSizesNameThePdfAndTheStepGoesToTheTechnicalFiles)
{
    MakeFolders(
        {QStringLiteral("РАЗРАБОТКА/П1/ДУБЛИКАТЫ/Конструкторы"), QStringLiteral("РАЗРАБОТКА/П1/ТЕХФАЙЛЫ/STEP")});
    const QString stepFolder = Path(QStringLiteral("РАЗРАБОТКА/П1/ТЕХФАЙЛЫ/STEP/"));
    // Three earlier exports to tell apart: the same base name, the same with "-01" added, and a
    // different number. The export is to replace the first, remove the second and leave the third,
    // whose name merely looks similar.
    for (const char* name : {"АБВГ.123456.001.STEP", "АБВГ.123456.001-01.STEP", "АБВГ.123456.002.STEP"})
        ASSERT_TRUE(WriteFileBytes(stepFolder + QString::fromUtf8(name), "old"));
    const QString part = WritePart(QStringLiteral("РАЗРАБОТКА/П1/Чертежи/АБВГ.123456.001.SLDPRT"));
    // The second sheet is three A4 widths side by side, 3 x 210 = 630 by 297, which is why the
    // PDF's name lists it as "A4x3" after "A3".
    ASSERT_TRUE(Open(
        WriteDrawing(QStringLiteral("РАЗРАБОТКА/П1/Чертежи/АБВГ.123456.001.SLDDRW"), part, {{420, 297}, {630, 297}})));

    QString ffnPDF;
    // Index 1 asks for the STEP file and the last argument puts the sheet sizes into the PDF's
    // name.
    ASSERT_TRUE(Pdf(ffnPDF, {false, true, false, false, false}, QString(), false, true));
    EXPECT_EQ(ffnPDF, Path(QStringLiteral("РАЗРАБОТКА/П1/ДУБЛИКАТЫ/Конструкторы/АБВГ.123456.001 [A3, A4x3].pdf")));
    const QList<QSizeF> pages = PdfPageSizes(ffnPDF);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(SameSize(pages.at(0), QSizeF(420, 297)));
    EXPECT_TRUE(SameSize(pages.at(1), QSizeF(630, 297)));

    // Named without the sizes; the older exports of the base name are gone.
    EXPECT_EQ(QDir(stepFolder).entryList(QDir::Files), (QStringList{"АБВГ.123456.001.STEP", "АБВГ.123456.002.STEP"}));
    // The opening and the closing mark are both checked: the first shows that the old content is
    // gone, the second that the file was written to its end.
    const QByteArray step = ReadFileBytes(stepFolder + QStringLiteral("АБВГ.123456.001.STEP"));
    EXPECT_TRUE(step.startsWith("ISO-10303-21;"));
    EXPECT_TRUE(step.trimmed().endsWith("END-ISO-10303-21;"));
    // The empty text at the end is the panel being cleared once the STEP file is done. The button
    // gets no such clearing and keeps its last caption, as the next check shows.
    EXPECT_EQ(panel.texts, (QStringList{"Создание STEP-файла...", ""}));
    EXPECT_EQ(button.texts, (QStringList{"P D F", "S T E P"}));

    // The technical-files folder and its kind folder are made when missing.
    QDir(Path(QStringLiteral("РАЗРАБОТКА/П1/ТЕХФАЙЛЫ"))).removeRecursively();
    ASSERT_TRUE(Pdf(ffnPDF, {false, true, false, false, false}));
    EXPECT_TRUE(QFile::exists(stepFolder + QStringLiteral("АБВГ.123456.001.STEP")));
}

TEST_F(TovrinExport, ExtraFilesByTheDrawingAndItsPlace)
{
    const QString part = WritePart(QStringLiteral("Детали/Деталь.SLDPRT"));
    const QString assembly = WriteAssembly(QStringLiteral("Детали/Узел.SLDASM"), part);
    // The first two drawings differ in nothing but the number in their names, and yet the second
    // gets a JPG alone. The third is a drawing of the assembly, which also gives a JPG alone. The
    // fourth lies below the library folder, matched although its case differs ("_LIBR" and
    // "_libr"), and gets no extra file.
    const struct {
        const char* drawing;
        bool ofAssembly;
        const char* library;
        QStringList made; // beside the PDF, in their kind folders
    } cases[] = {
        {"1/АБВГ.123456.001.SLDDRW",
         false,
         "",
         {"DXF/АБВГ.123456.001.DXF", "JPG/АБВГ.123456.001.JPG", "STEP/АБВГ.123456.001.STEP"}},
        {"2/АБВГ.758701.001.SLDDRW", false, "", {"JPG/АБВГ.758701.001.JPG"}},
        {"3/АБВГ.301318.001 СБ.SLDDRW", true, "", {"JPG/АБВГ.301318.001 СБ.JPG"}},
        {"4/_LIBR/АБВГ.123456.001.SLDDRW", false, "_libr", {}},
    };
    for (const auto& c : cases) {
        sink.messages.clear();
        // Set for every case, to an empty string too, because the global would otherwise carry
        // over from one drawing to the next.
        cfgLibrFolder = QString::fromUtf8(c.library);
        const QString drawing = WriteDrawing(QString::fromUtf8(c.drawing), c.ofAssembly ? assembly : part);
        ASSERT_TRUE(Open(drawing));
        QString ffnPDF;
        EXPECT_TRUE(Pdf(ffnPDF, kAllExtras)) << c.drawing;
        const QString folder = QFileInfo(drawing).absolutePath();
        QStringList made;
        // A kind folder that was not made lists as empty, so nothing needs to be checked for
        // existence. The kinds are visited in another order than the table's alphabetical one,
        // which is why the list is sorted before it is compared.
        for (const char* kind : {"DWG", "DXF", "STEP", "JPG"})
            for (const QString& file : QDir(folder + u'/' + QString::fromLatin1(kind)).entryList(QDir::Files))
                made.append(QString::fromLatin1(kind) + u'/' + file);
        made.sort();
        EXPECT_EQ(made, c.made) << c.drawing;
        // Only a part drawing's DWG is asked for, and it cannot be written.
        const QStringList expected = c.made.size() == 3
                                         ? QStringList{QStringLiteral("Не удалось создать/обновить DWG-файл") + Tail()}
                                         : QStringList{};
        EXPECT_EQ(Prompts(), expected) << c.drawing;
        // The drawing is active again, the models opened for the JPG are closed.
        EXPECT_EQ(Active()->GetPathName(), drawing) << c.drawing;
        // A drawing of the assembly needs the assembly loaded for its JPG, so this would find it
        // still open if the export did not close what it had opened.
        EXPECT_FALSE(tovrin.m_swApp->GetOpenDocumentByName(assembly)) << c.drawing;
    }
}

TEST_F(TovrinExport, FlatPatternOfASheetMetalPartElseItsDrawing)
{
    // A flat pattern is recognised by name: the configuration ending in "-SM-FLAT-PATTERN" or the
    // feature "Развертка2" gives the "[Развертка]" file. In the third case neither
    // "sm-flat-pattern" nor "Развертка16" counts, and the drawing is exported under the plain
    // name. The outline has four lines either way, so it is the file's name that tells the two
    // sources apart. The DWG cases fail whichever source is chosen.
    const struct {
        const char* kind;
        QStringList configurations;
        QStringList features;
        const char* file;
        int lines; // of the file made (the flat pattern's or the drawing view's outline); -1 none
        bool failureMessage;
    } cases[] = {
        {"DXF", {"По умолчанию", "По умолчанию-SM-FLAT-PATTERN"}, {}, "Д [Развертка].DXF", 4, false},
        {"DXF", {"По умолчанию"}, {"Развертка2"}, "Д [Развертка].DXF", 4, false},
        {"DXF", {"По умолчанию", "sm-flat-pattern"}, {"Развертка16"}, "Д.DXF", 4, false},
        {"DWG", {"По умолчанию"}, {"Развертка2"}, "Д [Развертка].DWG", -1, true},
        {"DWG", {"По умолчанию"}, {}, "Д.DWG", -1, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        sink.messages.clear();
        // The files have the same names in each case, so every case works in a folder of its own
        // and cannot find the output of the one before.
        const QString folder = QStringLiteral("%1/").arg(++n);
        // The sizes are set in all cases, the last two of them included, so having sizes cannot be
        // what makes the export choose the flat pattern.
        const QString part = WritePart(folder + QStringLiteral("Д.SLDPRT"), c.configurations, c.features, true);
        const QString drawing = WriteDrawing(folder + QStringLiteral("Д.SLDDRW"), part, {{210, 297}});
        ASSERT_TRUE(Open(drawing));
        // Passed in empty and filled by the export with the drawing it worked on; it is compared
        // with the active document further down.
        SwDrawingDoc oDrawDoc;
        const bool made = c.lines >= 0;
        EXPECT_EQ(tovrin.ExportToDwgDxfJpg(QString::fromLatin1(c.kind), oDrawDoc, QString(), false, QString(), true),
                  made)
            << c.file;
        const QString file = Path(folder + QString::fromLatin1(c.kind) + u'/' + QString::fromUtf8(c.file));
        EXPECT_EQ(QFile::exists(file), made) << c.file;
        if (made) {
            // Counts entity records that fill a whole line, so names that merely contain the word,
            // such as `POLYLINE`, do not add to the number.
            EXPECT_EQ(ReadFileBytes(file).count("\r\nLINE\r\n"), c.lines) << c.file;
        }
        EXPECT_EQ(Prompts(), c.failureMessage
                                 ? QStringList{QStringLiteral("Не удалось создать/обновить ")
                                               + QString::fromLatin1(c.kind) + QStringLiteral("-файл") + Tail()}
                                 : QStringList{})
            << c.file;

        // The part stays open with its updates on again; the drawing is active.
        EXPECT_EQ(oDrawDoc, Active());
        // The cast of an empty pointer gives an empty pointer, so one assertion covers both a part
        // that was closed and a document of another type.
        const auto opened = std::dynamic_pointer_cast<PartDoc>(tovrin.m_swApp->GetOpenDocumentByName(part));
        ASSERT_TRUE(opened);
        EXPECT_TRUE(opened->GetFeatureManager()->EnableFeatureTree());
        EXPECT_TRUE(opened->GetFeatureManager()->EnableFeatureTreeWindow());
        EXPECT_TRUE(opened->GetActiveView()->EnableGraphicsUpdate());
        // Locks are counted, so zero means that each one taken during the export was released,
        // also on the paths where the DWG failed.
        EXPECT_EQ(RedrawLocks(), 0);
    }

    // The part alone, without a flat pattern: a drawing is needed, and the
    // DXF made earlier from its drawing is left as it was.
    sink.messages.clear();
    // `WriteFileBytes` also makes the missing folders on the way, so no `MakeFolders` is needed
    // before it.
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("9/DXF/П.DXF")), "from the drawing"));
    ASSERT_TRUE(Open(WritePart(QStringLiteral("9/П.SLDPRT"))));
    for (const char* kind : {"DXF", "DWG"}) {
        SwDrawingDoc none;
        EXPECT_FALSE(tovrin.ExportToDwgDxfJpg(QString::fromLatin1(kind), none, QString(), false, QString(), true));
    }
    EXPECT_EQ(Prompts(), QStringList(2, QStringLiteral("Должен быть активным чертеж") + Tail()));
    // Neither a "DWG" folder nor anything else was added beside the part, so the refusal comes
    // before a folder is made.
    EXPECT_EQ(QDir(Path(QStringLiteral("9"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"DXF", "П.SLDPRT"}));
    EXPECT_EQ(QDir(Path(QStringLiteral("9/DXF"))).entryList(QDir::Files | QDir::Hidden), QStringList{"П.DXF"});
    EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("9/DXF/П.DXF"))), "from the drawing");
}

TEST_F(TovrinExport, FailedExportsKeepTheFilesTheyWouldReplace)
{
    const QString part = WritePart(QStringLiteral("Д.SLDPRT"));
    const QString drawing = WriteDrawing(QStringLiteral("Д.SLDDRW"), part, {{210, 297}});
    ASSERT_TRUE(Open(drawing));
    const QString dwg = Path(QStringLiteral("DWG/"));
    ASSERT_TRUE(WriteFileBytes(dwg + QStringLiteral("Д.DWG"), "user's"));
    // An older export of the same name, which a successful export would clear away. It has to
    // survive a failed one just as the main file does.
    ASSERT_TRUE(WriteFileBytes(dwg + QStringLiteral("Д-01.DWG"), "user's 01"));

    // No DWG can be written: the files it would replace stay as they were.
    SwDrawingDoc oDrawDoc;
    EXPECT_FALSE(tovrin.ExportToDwgDxfJpg(QStringLiteral("DWG"), oDrawDoc, QString(), false, QString(), true));
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Не удалось создать/обновить DWG-файл") + Tail()});
    // Hidden files are listed too, so a temporary or set-aside copy left by the failed export
    // would show up here.
    EXPECT_EQ(QDir(dwg).entryList(QDir::Files | QDir::Hidden), (QStringList{"Д-01.DWG", "Д.DWG"}));
    EXPECT_EQ(ReadFileBytes(dwg + QStringLiteral("Д.DWG")), "user's");
    EXPECT_EQ(ReadFileBytes(dwg + QStringLiteral("Д-01.DWG")), "user's 01");

    // Without a DWG folder none is left behind.
    ASSERT_TRUE(QDir(dwg).removeRecursively());
    // The sink still holds the first message at this point; this second failure is judged by its
    // result and by the missing folder, and the sink is cleared before the STEP part.
    EXPECT_FALSE(tovrin.ExportToDwgDxfJpg(QStringLiteral("DWG"), oDrawDoc, QString(), false, QString(), true));
    EXPECT_FALSE(QFileInfo::exists(dwg));

    // A STEP whose save fails: the earlier one is back.
    const QString step = Path(QStringLiteral("STEP/Д.STEP"));
    ASSERT_TRUE(WriteFileBytes(step, "earlier"));
    sink.messages.clear();
    // The failure applies to one call of `SaveAs`. It is used up by the export that follows, so
    // the later export succeeds without anything being reset.
    InjectFailure(QStringLiteral("ModelDocExtension.SaveAs"), FailMode::Fail, 1);
    EXPECT_FALSE(tovrin.ExportToSTEP(oDrawDoc, QString(), false, QString(), true));
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Не удалось создать/обновить STEP-файл") + Tail()});
    EXPECT_EQ(QDir(Path(QStringLiteral("STEP"))).entryList(QDir::Files | QDir::Hidden), QStringList{"Д.STEP"});
    EXPECT_EQ(ReadFileBytes(step), "earlier");
    // And replaced by the next one that is made.
    EXPECT_TRUE(tovrin.ExportToSTEP(oDrawDoc, QString(), false, QString(), true));
    EXPECT_TRUE(ReadFileBytes(step).startsWith("ISO-10303-21;"));
    EXPECT_EQ(QDir(Path(QStringLiteral("STEP"))).entryList(QDir::Files | QDir::Hidden), QStringList{"Д.STEP"});
}

// A disk that fills up while a STEP or a JPG is written: the earlier file
// stays and the message names the file and the system's reason, where it
// said neither.
TEST_F(TovrinExport, AnExportCutShortKeepsTheEarlierFileAndSaysWhy)
{
    // The rest runs just where this returns true. The size limit set below is not lifted again, so
    // it must not reach the tests that follow.
    if (!InBoundedChild(120000))
        return;
    const QString part = WritePart(QStringLiteral("Д.SLDPRT"));
    ASSERT_TRUE(Open(part));
    const QString step = Path(QStringLiteral("STEP/Д.STEP"));
    const QString jpg = Path(QStringLiteral("JPG/Д.JPG"));
    ASSERT_TRUE(WriteFileBytes(step, "earlier"));
    ASSERT_TRUE(WriteFileBytes(jpg, "earlier"));
    // The part and the earlier files are written before the limit, and the seven bytes of
    // "earlier" would fit under it anyway. A new STEP or JPG is longer than 64 bytes, so its
    // writing stops part way.
    LimitFileSizes(64);
    SwDrawingDoc oDrawDoc;
    EXPECT_FALSE(tovrin.ExportToSTEP(oDrawDoc, QString(), false, QString(), true));
    EXPECT_FALSE(tovrin.ExportToDwgDxfJpg(QStringLiteral("JPG"), oDrawDoc, QString(), false, QString(), true));
    // The path in each message is the final name, not that of a temporary file, and it stands with
    // the reason between the usual text and the usual ending.
    EXPECT_EQ(Prompts(), (QStringList{QStringLiteral("Не удалось создать/обновить STEP-файл\r\n\r\n") + step
                                          + QStringLiteral("\r\nфайл слишком велик") + Tail(),
                                      QStringLiteral("Не удалось создать/обновить JPG-файл\r\n\r\n") + jpg
                                          + QStringLiteral("\r\nфайл слишком велик") + Tail()}));
    EXPECT_EQ(ReadFileBytes(step), "earlier");
    EXPECT_EQ(ReadFileBytes(jpg), "earlier");
    EXPECT_EQ(QDir(Path(QStringLiteral("STEP"))).entryList(QDir::Files | QDir::Hidden), QStringList{"Д.STEP"});
    EXPECT_EQ(QDir(Path(QStringLiteral("JPG"))).entryList(QDir::Files | QDir::Hidden), QStringList{"Д.JPG"});
}

// A STEP export killed at any step of its writing leaves the STEP file
// whole at its name, the earlier one or the new one, where setting the
// earlier one aside first left none. The next export leaves the new file
// alone: the older exports of the name, the copies earlier exports set
// aside and a killed writing's temporary file all go.
TEST_F(TovrinExport, AStepExportKilledAtAnyStepLeavesItsFileWholeAndTheNextTidiesUp)
{
    const QString part = WritePart(QStringLiteral("Д.SLDPRT"));
    ASSERT_TRUE(Open(part));
    const QString folder = Path(QStringLiteral("STEP/"));
    const QString step = folder + QStringLiteral("Д.STEP");
    // Accepts either of the two complete states. A STEP file with its opening mark but without the
    // closing one, or an empty file, is neither and fails.
    const auto whole = [](const QByteArray& bytes) {
        return bytes == "earlier"
               || (bytes.startsWith("ISO-10303-21;") && bytes.trimmed().endsWith("END-ISO-10303-21;"));
    };
    SwDrawingDoc oDrawDoc;
    for (const FileBytes::WriteStep at : {FileBytes::WriteStep::Opened, FileBytes::WriteStep::Written,
                                          FileBytes::WriteStep::Named, FileBytes::WriteStep::Replaced}) {
        SCOPED_TRACE(int(at));
        // Laid out afresh in each round because the tidy export at the end of a round removes
        // them. They cover the file itself, an older export with "-01", and set-aside copies with
        // and without a number, for both names.
        for (const char* name : {"Д.STEP", "Д-01.STEP", "Д.STEP.bak", "Д.STEP.bak1", "Д-01.STEP.bak"})
            ASSERT_TRUE(WriteFileBytes(folder + QString::fromUtf8(name), "earlier"));
        // The export dies at the given step while the test carries on and looks at what was left
        // on disk.
        ASSERT_TRUE(KilledWhileWriting(at, QStringLiteral(".STEP"),
                                       [&] { tovrin.ExportToSTEP(oDrawDoc, QString(), false, QString(), true); }));
        EXPECT_TRUE(whole(ReadFileBytes(step)));
        // The new file appears at its name in one move, the last step. Killed at `Opened`,
        // `Written` or `Named`, the export leaves "earlier" there; killed at `Replaced`, it leaves
        // the new STEP.
        EXPECT_EQ(ReadFileBytes(step) == "earlier", at != FileBytes::WriteStep::Replaced);

        EXPECT_TRUE(tovrin.ExportToSTEP(oDrawDoc, QString(), false, QString(), true));
        // Hidden and system entries are included so that a temporary file of the killed export
        // counts as a leftover, whatever its name.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Д.STEP")});
        EXPECT_TRUE(whole(ReadFileBytes(step)));
        // `whole` accepts the old content as well, so this check is what proves that the second
        // export really wrote.
        EXPECT_NE(ReadFileBytes(step), "earlier");
    }
    EXPECT_EQ(Prompts(), QStringList{});
}

// A STEP folder that is a link to another disk, holding the STEP file as a
// link relative to its own real folder ("../Д.STEP"), gets the STEP file
// written there through both links: the temporary file made by the text of
// the path lay on the other disk, and every export failed («Invalid
// cross-device link»).
TEST_F(TovrinExport, AStepFolderLinkedToAnotherDiskIsWrittenThroughItsLinks)
{
    const QString part = WritePart(QStringLiteral("КР-12/Д.SLDPRT"));
    ASSERT_TRUE(Open(part));
    // The real path is used, with links resolved, so that the links made below are the only ones
    // involved in the export.
    const QString disk = QFileInfo(Path(QString())).canonicalFilePath() + QStringLiteral("/disk");
    // Assertions inside this function leave only the function. `ran` tells a system that allows no
    // mounts, where the test is skipped, from one where the checks were made.
    const bool ran = InMountsOfItsOwn([&] {
        ASSERT_TRUE(MountSmallDisk(disk, "size=1m"));
        const QString real = disk + QStringLiteral("/real");
        const QString sub = real + QStringLiteral("/sub");
        ASSERT_TRUE(QDir().mkpath(sub));
        const QString step = real + QStringLiteral("/Д.STEP");
        ASSERT_TRUE(WriteFileBytes(step, "earlier"));
        ASSERT_EQ(::symlink(QFile::encodeName(sub).constData(),
                            QFile::encodeName(Path(QStringLiteral("КР-12/STEP"))).constData()),
                  0);
        // A relative link is resolved from the folder that really holds it: from "disk/real/sub"
        // the text "../Д.STEP" leads to "disk/real/Д.STEP". Worked out on the path's text alone,
        // "КР-12/STEP/../Д.STEP" would give "КР-12/Д.STEP", a wrong place on another disk.
        ASSERT_EQ(::symlink("../Д.STEP", QFile::encodeName(sub + QStringLiteral("/Д.STEP")).constData()), 0);
        SwDrawingDoc oDrawDoc;
        EXPECT_TRUE(tovrin.ExportToSTEP(oDrawDoc, QString(), false, QString(), true));
        EXPECT_EQ(Prompts(), QStringList{});
        EXPECT_TRUE(ReadFileBytes(step).startsWith("ISO-10303-21;"));
        // The link must still be a link: replacing it with a regular file would leave the real one
        // with its old content.
        EXPECT_TRUE(QFileInfo(sub + QStringLiteral("/Д.STEP")).isSymLink());
        EXPECT_EQ(QDir(real).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("sub"), QStringLiteral("Д.STEP")}));
        // Nothing landed beside the part, which is where a path worked out by its text would have
        // put the file or its temporary copy.
        EXPECT_EQ(QDir(Path(QStringLiteral("КР-12")))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("STEP"), QStringLiteral("Д.SLDPRT")}));
    });
    if (!ran)
        GTEST_SKIP() << "the system lets this process mount no disk";
}

// A STEP export keeps who may use its file, as getfacl shows it (the named
// user and group of its access list, the group bits), whether the
// administrator or the file's owner exports; and a STEP file with another
// name, linked into an exchange folder, has the new file under both names.
TEST_F(TovrinExport, AStepExportKeepsWhoMayUseItsFileAndItsOtherNames)
{
    const QString part = WritePart(QStringLiteral("Д.SLDPRT"));
    ASSERT_TRUE(Open(part));
    const QString folder = Path(QStringLiteral("STEP"));
    const QString step = folder + QStringLiteral("/Д.STEP");
    ASSERT_TRUE(WriteFileBytes(step, "earlier"));
    // This sets the named user and group and also finds out whether access lists work here at all;
    // without them the comparisons below would prove nothing.
    if (!SetFacl({QStringLiteral("-m"), QStringLiteral("u:4321:rw,g:4322:r"), step}))
        GTEST_SKIP() << "no access lists here (setfacl from the package acl, a file system that keeps them)";
    SwDrawingDoc oDrawDoc;
    const auto exported = [&] { return tovrin.ExportToSTEP(oDrawDoc, QString(), false, QString(), true); };
    const auto isStep = [](const QString& path) { return ReadFileBytes(path).startsWith("ISO-10303-21;"); };
    // The owner's round comes second because it gives the file and its folder other rights and
    // another owner.
    for (const bool bAsOwner : {false, true}) {
        SCOPED_TRACE(bAsOwner ? "exported by its owner" : "exported by the administrator");
        ASSERT_TRUE(WriteFileBytes(step, "earlier"));
        // On a file with an access list the group bits are its mask, so 0600 keeps the named
        // entries in the list but takes away their effect. An export that rebuilt the list from
        // the entries alone would open the file to them again.
        ASSERT_EQ(::chmod(QFile::encodeName(step).constData(), 0600), 0);
        if (bAsOwner) {
            // The other user has to pass through the test's folder and to create and rename files
            // in the STEP folder, as the new file is written beside the old one. The file's owner
            // is changed last.
            ASSERT_EQ(::chmod(QFile::encodeName(Path(QString())).constData(), 0755), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
            ASSERT_EQ(::chown(QFile::encodeName(step).constData(), kAnotherUser, kAnotherGroup), 0);
        }
        // Both are taken after the rights and the owner are set and right before the export, so
        // that any difference comes from the export alone.
        const QString acl = Facl(step);
        const FileFacts before = FactsOf(step);
        if (!bAsOwner)
            EXPECT_TRUE(exported());
        else if (!AsAnotherUser([&] { EXPECT_TRUE(exported()); }))
            continue;
        EXPECT_TRUE(isStep(step));
        EXPECT_EQ(Facl(step), acl);
        FileFacts after = FactsOf(step);
        // A different inode shows that a new file took the place of the old one, which was not
        // overwritten in place. The number is then made equal so that one comparison covers the
        // remaining facts.
        EXPECT_NE(after.inode, before.inode);
        after.inode = before.inode;
        EXPECT_EQ(after, before);
    }
    const QString exchange = Path(QStringLiteral("Обмен/Д.STEP"));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Обмен"))));
    ASSERT_EQ(::link(QFile::encodeName(step).constData(), QFile::encodeName(exchange).constData()), 0);
    // With the old content put back, finding a STEP file under the exchange folder's name shows
    // that this export reached it too.
    ASSERT_TRUE(WriteFileBytes(step, "earlier"));
    EXPECT_TRUE(exported());
    EXPECT_TRUE(isStep(exchange));
    // Here the inode is compared as well, so the two names must lead to one file and not to two
    // equal copies; the count of names below confirms it.
    EXPECT_EQ(FactsOf(exchange), FactsOf(step));
    EXPECT_EQ(FactsOf(step).names, 2u);
    EXPECT_EQ(Prompts(), QStringList{});
}

// A model below a folder named as the kind in other letter case gets its
// file in the folder matched, not in a new one beside it.
TEST_F(TovrinExport, AKindFolderMatchedInAnyCaseIsTheOneWritten)
{
    // The matching folder is two levels above the part, so it has to be found by going up the
    // path. The file goes straight into "step", not into "Детали".
    const QString part = WritePart(QStringLiteral("Изделие/step/Детали/Д.SLDPRT"));
    ASSERT_TRUE(Open(part));
    SwDrawingDoc oDrawDoc;
    EXPECT_TRUE(tovrin.ExportToSTEP(oDrawDoc, QString(), false, QString(), false));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("Изделие/step/Д.STEP"))).isFile());
    // Where the file system tells letter case apart, a new "STEP" folder would be a second entry
    // in this list.
    EXPECT_EQ(QDir(Path(QStringLiteral("Изделие"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("step")});
}

TEST_F(TovrinExport, PartDrawingWhosePartIsHeldUnseen)
{
    const QString part = WritePart(QStringLiteral("Д.SLDPRT"));
    const QString drawing = WriteDrawing(QStringLiteral("Д.SLDDRW"), part, {{210, 297}});
    const auto oDrawDoc = std::dynamic_pointer_cast<DrawingDoc>(Open(drawing));
    // The steps below need the drawing's own type, and the same pointer serves at the end to check
    // that this drawing is active again.
    ASSERT_TRUE(oDrawDoc);
    // Reading the drawing's view loads the part without showing it.
    const SwModelDoc model = oDrawDoc->FindView(QStringLiteral("Чертежный вид1"))->ReferencedDocument();
    ASSERT_TRUE(model);
    // This state is what the test is about: the part is already loaded but has no window, so the
    // export finds it among the open documents and still has to show it.
    ASSERT_FALSE(model->Visible());

    SwDrawingDoc none;
    EXPECT_TRUE(tovrin.ExportToDwgDxfJpg(QStringLiteral("DXF"), none, QString(), false, QString(), true));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("DXF/Д.DXF"))));
    EXPECT_EQ(Prompts(), QStringList{});
    EXPECT_EQ(Active(), oDrawDoc);
}

TEST_F(TovrinExport, PdfThatCannotBeSavedAsksToRetry)
{
    const QString part = WritePart(QStringLiteral("Д.SLDPRT"));
    const QString drawing = WriteDrawing(QStringLiteral("Д.SLDDRW"), part);
    ASSERT_TRUE(Open(drawing));
    const QString pdf = Path(QStringLiteral("Д.pdf"));
    const QString prompt =
        QStringLiteral("CreatePDF:\r\n\r\nНе могу записать файл\r\n") + pdf
        + QStringLiteral("\r\n\r\nЕсли файл открыт Вами или другим пользователем,\r\nсначала закройте "
                         "его\r\n\r\nИли снимите выделение в окне ОстрелДок")
        + Tail();

    // While the question is shown the shaded view is drawn with lines and
    // the redraw is free again.
    QList<int> modesAsked;
    int locksAsked = -1;
    // Looks the view up in the active drawing on each call, so it reads the current state and
    // holds no pointer across an export. Index 1 is the view that `WriteDrawing` added.
    const auto view = [&] {
        return std::dynamic_pointer_cast<DrawingDoc>(Active())->GetSheet(QStringLiteral("Лист1"))->Views().At(1);
    };
    // Nothing installs this sink: the checks below find the messages in it, so being constructed
    // is enough for it to take over from the fixture's `sink` while it lives.
    class AskingSink : public RecordingMessageSink {
    public:
        std::function<void()> asked;
        int Show(const QString& p, int style, const QString& caption) override
        {
            // Called before the answer is returned, so the state is read while the question is
            // still open. `asked` has to be set before the first message, because calling an empty
            // `std::function` throws.
            asked();
            return RecordingMessageSink::Show(p, style, caption);
        }
    } asking;
    asking.asked = [&] {
        modesAsked.append(view()->GetDisplayMode());
        locksAsked = RedrawLocks();
    };

    // One failure and one "retry": the first save fails, the second goes through, and `CreatePDF`
    // returns true after a single question.
    InjectFailure(QStringLiteral("ModelDocExtension.SaveAs"), FailMode::Fail, 1);
    asking.answers = {vbRetry};
    QString ffnPDF;
    EXPECT_TRUE(Pdf(ffnPDF));
    ASSERT_EQ(asking.messages.size(), 1);
    EXPECT_EQ(asking.messages.at(0).prompt, prompt);
    EXPECT_EQ(asking.messages.at(0).style, vbRetryCancel + vbExclamation);
    EXPECT_EQ(PdfPageSizes(pdf).size(), 1);
    // A single entry shows that the question came once. The value is 2, not the 3 the drawing was
    // written with, so the mode stays changed between the two attempts.
    EXPECT_EQ(modesAsked, QList<int>{2});
    EXPECT_EQ(locksAsked, 0);

    // Cancel: no PDF, the extra files all the same; every state given back.
    QFile::remove(pdf);
    InjectFailure(QStringLiteral("ModelDocExtension.SaveAs"), FailMode::Fail, 1);
    asking.messages.clear();
    asking.answers = {vbCancel};
    // Index 4 asks for the JPG. The result is false because of the PDF, although the JPG is made.
    EXPECT_FALSE(Pdf(ffnPDF, {false, false, false, false, true}));
    EXPECT_EQ(ffnPDF, pdf);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("JPG/Д.JPG"))));
    // The view's mode is 3 again, as written, and the checks after it cover the other settings,
    // the command flag and the redraw lock, which a cancel could leave behind just as well.
    EXPECT_EQ(view()->GetDisplayMode(), 3);
    EXPECT_TRUE(view()->Faceted());
    EXPECT_TRUE(view()->DisplayEdges());
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
    EXPECT_EQ(RedrawLocks(), 0);

    // An error on the way: its report, and the same states given back.
    InjectFailure(QStringLiteral("ModelDocExtension.SaveAs"), FailMode::Raise, 1, QStringLiteral("Сбой"));
    asking.messages.clear();
    EXPECT_FALSE(Pdf(ffnPDF));
    ASSERT_EQ(asking.messages.size(), 1);
    EXPECT_EQ(asking.messages.at(0).prompt, QStringLiteral("CreatePDF\r\n\r\nСбой") + Tail());
    EXPECT_EQ(view()->GetDisplayMode(), 3);
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
    EXPECT_EQ(RedrawLocks(), 0);
}

// A PDF that a disk with no byte left refuses: the question to retry names
// the cause and gives no advice to close a file no one holds.
TEST_F(TovrinExport, APdfOnADiskWithNoByteLeftIsToldWithItsCause)
{
    if (!InBoundedChild(120000))
        return;
    const NoRoomLeft disk(Path(QStringLiteral("disk")));
    const QString part = WritePart(QStringLiteral("disk/Д.SLDPRT"));
    ASSERT_TRUE(Open(WriteDrawing(QStringLiteral("disk/Д.SLDDRW"), part)));
    // The disk is filled only after the part and the drawing are on it and the drawing is open, so
    // the PDF is the first thing to find no room.
    disk.Fill();
    sink.answers = {vbCancel};
    QString ffnPDF;
    EXPECT_FALSE(Pdf(ffnPDF));
    // `ffnPDF` is set although the call failed, so the expected text can use the name the export
    // chose.
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("CreatePDF:\r\n\r\nНе могу записать файл\r\n") + ffnPDF
                                     + QStringLiteral("\r\n") + disk.Reason() + Tail()});
    EXPECT_FALSE(QFileInfo::exists(ffnPDF));
}

// A PDF of that name from before stays as it was when the new one cannot
// be saved.
TEST_F(TovrinExport, PdfThatCannotBeSavedKeepsTheEarlierOne)
{
    const QString part = WritePart(QStringLiteral("Д.SLDPRT"));
    ASSERT_TRUE(Open(WriteDrawing(QStringLiteral("Д.SLDDRW"), part)));
    // With sheet sizes asked for, the name gets "[A3]" for the 420 by 297 sheet, so the earlier
    // file has to carry it to be the one in the way.
    const QString pdf = Path(QStringLiteral("Д [A3].pdf"));
    ASSERT_TRUE(WriteFileBytes(pdf, "earlier"));
    InjectFailure(QStringLiteral("ModelDocExtension.SaveAs"), FailMode::Fail, 1);
    sink.answers = {vbCancel};
    QString ffnPDF;
    EXPECT_FALSE(Pdf(ffnPDF, kNoExtras, QString(), false, true));
    EXPECT_EQ(ffnPDF, pdf);
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(ReadFileBytes(pdf), "earlier");
    // The pattern ends in a star and hidden files are listed, so a copy such as "Д [A3].pdf.bak"
    // would be seen too.
    EXPECT_EQ(QDir(Path(QString())).entryList({QStringLiteral("*.pdf*")}, QDir::Files | QDir::Hidden),
              QStringList{"Д [A3].pdf"});
}

TEST_F(TovrinExport, PdfNeedsASavedDrawing)
{
    QString ffnPDF;
    // Nothing is open for this first call; the second is made with a part active. Both give the
    // same message, hence the list of two.
    EXPECT_FALSE(Pdf(ffnPDF));
    ASSERT_TRUE(Open(WritePart(QStringLiteral("Д.SLDPRT"))));
    EXPECT_FALSE(Pdf(ffnPDF));
    EXPECT_EQ(Prompts(), QStringList(2, QStringLiteral("Должен быть активным чертеж") + Tail()));

    sink.messages.clear();
    // The new drawing has no file yet, so there is no folder or name to derive the PDF's from. The
    // call ends without a message and leaves the name empty.
    ASSERT_TRUE(tovrin.m_swApp->NewDocument(DocDrawing));
    EXPECT_FALSE(Pdf(ffnPDF));
    EXPECT_TRUE(ffnPDF.isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TovrinExport, MenuExportsOfTheActiveModelOrItsDrawing)
{
    const QString part = WritePart(QStringLiteral("Детали/Д.SLDPRT"));
    const QString assembly = WriteAssembly(QStringLiteral("Узлы/У.SLDASM"), part);
    const QString drawing = WriteDrawing(QStringLiteral("Чертежи/У.SLDDRW"), assembly);

    // STEP of an assembly drawing exports the assembly into its folder.
    ASSERT_TRUE(Open(drawing));
    SwDrawingDoc oDrawDoc;
    // Takes the assembly from the active drawing and writes to "STEP" beside the assembly, not
    // beside the drawing, which lies in another folder.
    EXPECT_TRUE(tovrin.ExportToSTEP(oDrawDoc, QString(), false, QString(), true));
    EXPECT_EQ(oDrawDoc, Active());
    EXPECT_EQ(StepProducts(ReadFileBytes(Path(QStringLiteral("Узлы/STEP/У.STEP")))), 2);
    // DWG and DXF take no assembly; its JPG shows it.
    EXPECT_FALSE(tovrin.ExportToDwgDxfJpg(QStringLiteral("DXF"), oDrawDoc, QString(), false, QString(), true));
    const QString user = Path(QStringLiteral("Картинки"));
    MakeFolders({QStringLiteral("Картинки")});
    // A user folder takes the file directly, with no "JPG" folder below it.
    EXPECT_TRUE(tovrin.ExportToDwgDxfJpg(QStringLiteral("JPG"), oDrawDoc, QString(), false, user, false));
    EXPECT_TRUE(QFile::exists(user + QStringLiteral("/У.JPG")));
    EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();

    // The active part itself; a model under a folder of its kind keeps it.
    const QString inStep = WritePart(QStringLiteral("Проект/STEP/Детали/Д2.SLDPRT"));
    ASSERT_TRUE(Open(inStep));
    SwDrawingDoc none;
    // "STEP" is already in the part's path, so the file goes there and no second "STEP" is made
    // beside the part. `none` stays empty because the active document is a part.
    EXPECT_TRUE(tovrin.ExportToSTEP(none, QString(), false, QString(), false));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("Проект/STEP/Д2.STEP"))));
    EXPECT_FALSE(none);
}

TEST_F(TovrinExport, ExportFolderRules)
{
    const QString pdf = Path(QStringLiteral("Д/А.pdf"));
    const QString model = Path(QStringLiteral("М/Б.SLDPRT"));
    const QString user = Path(QStringLiteral("Свои"));
    // The name comes from the PDF if there is one, else from the model, and so does the folder: a
    // kind folder "DXF" beside it. A user folder replaces that and takes the file directly, unless
    // the default-folder flag is set, as in the last row.
    const struct {
        bool withPdf;
        const char* user;
        bool defaultFolder;
        bool sorvek;
        const char* result;
    } cases[] = {
        {true, "", true, false, "Д/DXF/А.DXF"},    {true, "Свои", false, false, "Свои/А.DXF"},
        {false, "", true, false, "М/DXF/Б.DXF"},   {false, "Свои", false, false, "Свои/Б.DXF"},
        {true, "", false, false, "Д/DXF/А.DXF"},   {false, "", false, false, "М/DXF/Б.DXF"},
        {true, "Свои", true, true, "Д/DXF/А.DXF"},
    };
    for (const auto& c : cases) {
        bClientSorvek = c.sorvek;
        // A fresh object for each case, so nothing noted for one target carries over to the next.
        Commun::FileReplacement replacement;
        const QString result = tovrin.ExportFolder(c.withPdf ? pdf : QString(), model, QStringLiteral("DXF"),
                                                   *c.user ? user : QString(), c.defaultFolder, replacement);
        EXPECT_EQ(result, Path(QString::fromUtf8(c.result))) << c.result;
        // The test makes none of these folders itself, so the call must have made them, the user's
        // folder included. `CreatePDF` differs here: it falls back to the layout when the user's
        // folder is missing.
        EXPECT_TRUE(QFileInfo(QFileInfo(result).absolutePath()).isDir()) << c.result;
    }

    // The technical-files folder cannot be made: reported, no name.
    bClientSorvek = false;
    // A plain file with the folder's name makes `mkdir` fail whoever runs the test, which taking
    // away rights would not do for an administrator.
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("П/ТЕХФАЙЛЫ")), "a file in the way"));
    Commun::FileReplacement replacement;
    EXPECT_EQ(tovrin.ExportFolder(Path(QStringLiteral("П/ДУБЛИКАТЫ/А.pdf")), model, QStringLiteral("STEP"), QString(),
                                  false, replacement),
              QString());
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Не могу создать папку \r\n\r\n")
                                     + Path(QStringLiteral("П/ТЕХФАЙЛЫ")) + Tail()});
}

TEST_F(TovrinExport, PrintingBySheetSize)
{
    FakePrinters printers(dir.path(), {QStringLiteral("A3-принтер"), QStringLiteral("A4-принтер")},
                          QStringLiteral("A4-принтер"));
    // The position is the sheet's format: index 3 holds the printer for A3. The empty entry at 4
    // leaves A4 without a printer of its own.
    const std::array<QString, 5> arrPrinter{QString(), QString(), QString(), QStringLiteral("A3-принтер"), QString()};
    const QString part = WritePart(QStringLiteral("Д.SLDPRT"));
    // Two A3 sheets make one order for the whole drawing, sent to the A3 printer. Sheets of
    // different formats make one order each, printed to a PDF per sheet. A4x3 has no place among
    // the formats, so the drawing is refused whole, its A3 sheet included.
    const struct {
        const char* drawing;
        QList<std::pair<double, double>> sizes;
        bool result;
        QStringList printersUsed; // "" for the default printer ... of the orders made
        QStringList files;
    } cases[] = {
        {"A3.SLDDRW", {{420, 297}, {420, 297}}, true, {"A3-принтер"}, {""}},
        {"A3A4.SLDDRW", {{420, 297}, {210, 297}}, true, {"", ""}, {"A3A4.SLDDRW_Лист1.pdf", "A3A4.SLDDRW_Лист2.pdf"}},
        {"A4x3.SLDDRW", {{630, 297}, {420, 297}}, false, {}, {}},
    };
    for (const auto& c : cases) {
        const QString drawing = WriteDrawing(QString::fromUtf8(c.drawing), part, c.sizes);
        ASSERT_TRUE(Open(drawing));
        EXPECT_EQ(tovrin.ToPrintActiveDraw(arrPrinter), c.result) << c.drawing;
        const auto doc = std::dynamic_pointer_cast<DrawingDoc>(Active());
        QStringList printersUsed, files;
        for (const PrintOrder& order : doc->PrintOrders()) {
            // An order that goes to a file is recorded with an empty printer name, so the table's
            // empty strings stand for file orders here.
            printersUsed.append(order.file.isEmpty() ? order.printer : QString());
            files.append(QFileInfo(order.file).fileName());
        }
        EXPECT_EQ(printersUsed, c.printersUsed) << c.drawing;
        EXPECT_EQ(files, c.files) << c.drawing;
        for (const QString& file : c.files)
            if (!file.isEmpty()) {
                EXPECT_EQ(PdfPageSizes(Path(file)).size(), 1) << c.drawing;
            }
    }
    // The first order is the whole drawing, in landscape.
    EXPECT_EQ(
        std::dynamic_pointer_cast<DrawingDoc>(tovrin.m_swApp->GetOpenDocumentByName(Path(QStringLiteral("A3.SLDDRW"))))
            ->PrintOrders()
            .at(0)
            .orientation,
        2);
    // Two pages, one for each sheet of the first drawing, came out of a single order.
    EXPECT_EQ(PdfPageSizes(printers.OutputOf(QStringLiteral("A3-принтер"))).size(), 2);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TovrinExport, ExportCommandShowsItsTextWhileItRuns)
{
    Commun::ExportDxfCmd(&panel); // no CAD layer yet: nothing happens
    EXPECT_TRUE(panel.texts.isEmpty());
    oTovrin = &tovrin;
    Commun::ExportDxfCmd(&panel);
    // The text is cleared although the export failed, so a refused command does not leave the
    // panel saying that it is still at work.
    EXPECT_EQ(panel.texts, (QStringList{"Создание DXF-файла...", ""}));
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Должен быть активным чертеж") + Tail()});
}

// The PDF command hands its PDF to the viewer; where none takes it (the
// request cannot be written down), the user is told where the PDF is.
TEST_F(TovrinExport, PdfNoViewerTakesIsToldWithItsPlace)
{
    oTovrin = &tovrin;
    const QString drawing = WriteDrawing(QStringLiteral("Чертежи/А.SLDDRW"), WritePart(QStringLiteral("Д.SLDPRT")));
    const QString pdf = Path(QStringLiteral("Чертежи/А.pdf"));
    ASSERT_TRUE(Open(drawing));
    EXPECT_TRUE(Commun::ExportCmd(Commun::ExportPdf, &panel));
    EXPECT_EQ(Viewed(), QStringList{pdf});
    EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();

    // Removed so that the PDF found after the second command is one it made itself.
    ASSERT_TRUE(QFile::remove(pdf));
    const QByteArray viewLog = qgetenv("TOVRIN_VIEW_LOG");
    // The log's folder does not exist, so the request cannot be written. The old value is put back
    // before the checks because `Viewed` is called again below.
    qputenv("TOVRIN_VIEW_LOG", Path(QStringLiteral("Нет/view.log")).toUtf8());
    const bool bDone = Commun::ExportCmd(Commun::ExportPdf, &panel);
    qputenv("TOVRIN_VIEW_LOG", viewLog);
    EXPECT_TRUE(bDone);
    EXPECT_EQ(PdfPageSizes(pdf).size(), 1);
    const QString sNotOpened = QStringLiteral("PDF сохранён в файле\r\n") + pdf
                               + QStringLiteral("\r\nно не открыт: нет программы для просмотра PDF.");
    EXPECT_EQ(Prompts(), QStringList{sNotOpened});
    // Still the one entry of the first command: the refused request left no trace in the log.
    EXPECT_EQ(Viewed(), QStringList{pdf});

    // The desktop's launcher that ends with an error (no program for PDF)
    // is as much a refusal.
    ASSERT_TRUE(QFile::remove(pdf));
    sink.messages.clear();
    const DesktopLauncherOnPath launcher(3);
    // With the log's variable unset the request goes to the desktop's launcher, which the object
    // above puts on the path and which notes what it was handed.
    qunsetenv("TOVRIN_VIEW_LOG");
    const bool bLaunched = Commun::ExportCmd(Commun::ExportPdf, &panel);
    qputenv("TOVRIN_VIEW_LOG", viewLog);
    EXPECT_TRUE(bLaunched);
    EXPECT_EQ(launcher.Handed(), QStringList{pdf});
    EXPECT_EQ(Prompts(), QStringList{sNotOpened});
}

// A drawing without sheets has no page to print, no sheet name and no BOM
// table: every command says so and no file is made (an empty PDF was made
// and handed to the viewer).
TEST_F(TovrinExport, ADrawingWithoutSheetsIsNamedAsTheCauseAndMakesNoFile)
{
    // Built directly because `WriteDrawing` needs a first sheet to put its view on.
    const QString drawing = WriteDoc(DrawingDoc(QStringLiteral("Д.SLDDRW")), QStringLiteral("Д.SLDDRW"));
    const QByteArray saved = ReadFileBytes(drawing);
    ASSERT_TRUE(Open(drawing));
    const QString cause = QStringLiteral("В чертеже нет листов") + Tail();
    QString ffnPDF, fn, sBomFeatName;
    EXPECT_FALSE(Pdf(ffnPDF));
    EXPECT_EQ(tovrin.CurrentSheetName(std::dynamic_pointer_cast<DrawingDoc>(Active())), QString());
    // At most one row, so there are no entries below a heading; the table object itself is still
    // usable.
    EXPECT_LE(tovrin.GetArrayBOM(fn, sBomFeatName).RowCount(), 1);
    EXPECT_EQ(Prompts(), (QStringList{QStringLiteral("CreatePDF\r\n\r\n") + cause,
                                      QStringLiteral("CurrentSheetName:\r\n\r\n") + cause,
                                      QStringLiteral("GetArrayBOM:") + cause}));
    EXPECT_EQ(QDir(Path(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{"Д.SLDDRW"});
    // The drawing's bytes are compared too, since the failed commands had it open and must not
    // have saved it.
    EXPECT_EQ(ReadFileBytes(drawing), saved);
    EXPECT_EQ(RedrawLocks(), 0);
}

// Sheets of the largest size and the most extreme scales a drawing may have
// export as any other; a model that is not where the drawing says is named,
// with the reason, instead of a bare «object not set», and no export folder
// is left behind.
TEST_F(TovrinExport, ExtremeSheetsExportAndAMissingModelIsNamed)
{
    const QString part = WritePart(QStringLiteral("Детали/Д.SLDPRT"));
    const QString absent = Path(QStringLiteral("Нет/Д.SLDPRT"));
    const struct {
        const char* name;
        std::function<void(Sheet&)> extreme;
    } sheets[] = {
        {"огромный", [](Sheet& sheet) { ASSERT_TRUE(sheet.SetSize(kMaxSheetSize, kMaxSheetSize)); }},
        {"масштаб",
         [](Sheet& sheet) {
             sheet.SetScale(kMaxScaleRatio, 1);
             sheet.Views().At(1)->SetScale(1, kMaxScaleRatio);
         }},
    };
    for (const auto& c : sheets) {
        for (const QString& model : {part, absent}) {
            const QString name =
                QString::fromUtf8(c.name) + (model == part ? QString() : QStringLiteral(" без модели"));
            SCOPED_TRACE(name.toStdString());
            const QString folder = QStringLiteral("Чертежи ") + name;
            DrawingDoc doc(QStringLiteral("Д.SLDDRW"));
            Sheet* sheet = doc.AddSheet(QStringLiteral("Лист1"));
            sheet->SetSize(0.21, 0.297);
            sheet->AddView(QStringLiteral("Чертежный вид1"), ViewNamed, QStringLiteral("AbsoluteView"))
                ->SetReferencedModel(model, QString());
            // Applied after the view is added, because the second case changes the scale of the
            // view at index 1; it also overrides the ordinary size set above.
            c.extreme(*sheet);
            const QString drawing = WriteDoc(doc, folder + QStringLiteral("/Д.SLDDRW"));
            ASSERT_TRUE(Open(drawing));
            sink.messages.clear();
            SwDrawingDoc none;
            // The three results are kept before they are judged, so that one failing export does
            // not stop the others from running and adding their messages.
            const bool jpg = tovrin.ExportToDwgDxfJpg(QStringLiteral("JPG"), none, QString(), false, QString(), true);
            const bool dxf = tovrin.ExportToDwgDxfJpg(QStringLiteral("DXF"), none, QString(), false, QString(), true);
            const bool step = tovrin.ExportToSTEP(none, QString(), false, QString(), true);
            if (model == part) {
                EXPECT_TRUE(jpg && dxf && step);
                EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();
            } else {
                // Two alternatives at once would be ambiguous in a failure, but the three prompts
                // below show which export spoke: each begins with its method's name.
                EXPECT_FALSE(jpg || dxf || step);
                const QString named = QStringLiteral("Не удалось открыть модель чертежа\r\n") + absent;
                const QString reason = kCrLf2 + QStringLiteral("файл или папка не найдены");
                EXPECT_EQ(Prompts(), (QStringList{"ExportToDwgDxfJpg:" + kCrLf2 + named + reason + Tail(),
                                                  "ExportToDwgDxfJpg:" + kCrLf2 + named + reason + Tail(),
                                                  "ExportToSTEP:" + kCrLf2 + named + reason + Tail()}));
                // No "JPG", "DXF" or "STEP" folder is there, so the missing model is noticed
                // before a folder is made or the folder is taken away again.
                EXPECT_EQ(QDir(Path(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                          QStringList{"Д.SLDDRW"});
            }
            ASSERT_TRUE(tovrin.m_swApp->CloseDoc(drawing));
        }
    }
    EXPECT_EQ(RedrawLocks(), 0);
}
