/*
 * Checks how drawings are created and prepared: AddDrawDoc makes one from a template and places
 * views of the active model, LayersCount counts or deletes its layers, and LoadDrafStd applies a
 * drafting standard from a folder. All three work on the application's active document, so the
 * order in which the tests open and close documents decides what is acted on. The fixture starts
 * with an empty template folder, and a test that needs a template copies one in first. Where a
 * method must refuse, the tests check that the document stayed as it was and whether a message
 * appeared.
 */
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "TovrinFixture.h"

using namespace cadhost;

namespace {

constexpr int kPrefDefaultDrawingTemplate = 10;

} // namespace

// A running instance, a program folder that may hold the drawing template
// and a part file.
class NewDrawingsTest : public TovrinTest {
protected:
    void SetUp() override
    {
        TovrinTest::SetUp();
        StartInstance();
        sAppPath = PathOf(QStringLiteral("Товрин"));
        // The folder is created but left empty, so without ShipTemplate the program has no drawing
        // template of its own.
        ASSERT_TRUE(QDir().mkpath(sAppPath + "/TovrinDocumentTemplates"));
        PartDoc part(QStringLiteral("P.SLDPRT"));
        part.Configurations().Add(QStringLiteral("По умолчанию"));
        ASSERT_TRUE(WriteDocumentFile(part, partPath, nullptr));
        ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    }
    void ShipTemplate(const QString& path)
    {
        // QFile::copy does not overwrite and returns false if the target exists, so a test that
        // ships a template repeatedly has to remove the old file first.
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/TovrinDocumentTemplates/Drawing.drwdot")), path));
    }
    std::shared_ptr<DrawingDoc> ActiveDrawing() const
    {
        // Null when nothing is active or the active document is not a drawing.
        return std::dynamic_pointer_cast<DrawingDoc>(tovrin.m_swApp->ActiveDoc());
    }

    QString partPath = PathOf(QStringLiteral("P.SLDPRT"));
};

TEST_F(NewDrawingsTest, AddDrawDocWithoutAnyTemplateMakesNothingSilently)
{
    // The default template points to a file that does not exist and the program folder holds none,
    // so both sources are ruled out.
    tovrin.m_swApp->SetUserPreferenceStringValue(kPrefDefaultDrawingTemplate, PathOf(QStringLiteral("none.drwdot")));
    EXPECT_FALSE(tovrin.AddDrawDoc(&panel));
    EXPECT_EQ(tovrin.m_swApp->GetDocumentCount(), 0);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(NewDrawingsTest, AddDrawDocMakesAnA3SheetWithTheViewsOfTheActiveModel)
{
    struct Case {
        const char* name;
        bool programTemplate;
        bool partActive;
        // Three views are expected when a model is active and none otherwise, whichever template
        // was used.
        int views;
    } cases[] = {{"program template, nothing active", true, false, 0},
                 {"program template, part active", true, true, 3},
                 {"default template, part active", false, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const ModelDocPtr& doc : tovrin.m_swApp->GetDocuments())
            tovrin.m_swApp->CloseDoc(doc);
        // Both places are emptied, so exactly one template exists in each case and success proves
        // that this one was used. The preference names the fallback path every time, even when no
        // file is there.
        QFile::remove(clsTovrin::DrawingTemplatePath());
        const QString fallback = PathOf(QStringLiteral("Default.drwdot"));
        QFile::remove(fallback);
        ShipTemplate(c.programTemplate ? clsTovrin::DrawingTemplatePath() : fallback);
        tovrin.m_swApp->SetUserPreferenceStringValue(kPrefDefaultDrawingTemplate, fallback);
        if (c.partActive) {
            ASSERT_TRUE(tovrin.m_swApp->OpenDoc(partPath, DocPart, 0, QString()));
        }

        ASSERT_TRUE(tovrin.AddDrawDoc(&panel));
        const auto drawing = ActiveDrawing();
        ASSERT_TRUE(drawing);
        ASSERT_EQ(drawing->GetSheetCount(), 1);
        double width = 0, height = 0;
        drawing->GetCurrentSheet()->GetSize(width, height);
        // Sizes are in metres: 0.42 by 0.297 is the 420 by 297 mm of A3 in landscape.
        EXPECT_DOUBLE_EQ(width, 0.42);
        EXPECT_DOUBLE_EQ(height, 0.297);
        // The first entry for a sheet is the sheet itself, so it is skipped. With no model active
        // nothing remains and the count is 0.
        const QList<View*> views = drawing->GetViews().value(0).mid(1);
        ASSERT_EQ(views.size(), c.views);
        for (View* view : views)
            EXPECT_EQ(view->GetReferencedModelName(), partPath);
        EXPECT_EQ(drawing->ZoomToFitCount(), 1);
        EXPECT_TRUE(panel.texts.contains(QStringLiteral("Создание чертежа ...")));
        // The progress text has to be blanked at the end, or the panel would go on announcing work
        // that is finished.
        EXPECT_EQ(panel.texts.last(), QString());
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(NewDrawingsTest, LayersCountDeletesTheLayersOfADrawingOnly)
{
    DrawingDoc drawing(QStringLiteral("L.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"));
    for (const char* name : {"Оси", "Размеры", "Текст"})
        drawing.Layers().AddLayer(QString::fromUtf8(name));
    const QString drawingPath = PathOf(QStringLiteral("L.SLDDRW"));
    ASSERT_TRUE(WriteDocumentFile(drawing, drawingPath, nullptr));

    // The active document changes step by step from none to a part to the drawing, and the first
    // two must give 0 even when deletion is asked for.
    EXPECT_EQ(tovrin.LayersCount(true), 0) << "nothing active";
    ASSERT_TRUE(tovrin.m_swApp->OpenDoc(partPath, DocPart, 0, QString()));
    EXPECT_EQ(tovrin.LayersCount(true), 0) << "a part";
    ASSERT_TRUE(tovrin.m_swApp->OpenDoc(drawingPath, DocDrawing, 0, QString()));
    EXPECT_EQ(tovrin.LayersCount(false), 3);
    EXPECT_EQ(ActiveDrawing()->Layers().GetCount(), 3);
    // The result is the number of layers left, not the number deleted: with three layers, false
    // returns 3 and true returns 0.
    EXPECT_EQ(tovrin.LayersCount(true), 0);
    EXPECT_EQ(ActiveDrawing()->Layers().GetCount(), 0);
}

TEST_F(NewDrawingsTest, LoadDrafStdGivesTheActiveDocumentTheStandard)
{
    const QString folder = PathOf(QStringLiteral("Стандарт"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/cad/Стандарт/Стандарт ЕСКД.SLDSTD")),
                            folder + QStringLiteral("/Стандарт ЕСКД.SLDSTD")));
    // The drawing cases create their document with AddDrawDoc, which needs this template.
    ShipTemplate(clsTovrin::DrawingTemplatePath());
    struct Case {
        const char* name;
        bool drawing;
        QString folder;
        // Selects every expected value below: either the standard's values and one rebuild, or the
        // untouched defaults and no rebuild.
        bool loaded;
    } cases[] = {{"drawing", true, folder, true},
                 {"part", false, folder, true},
                 {"no folder set", true, QString(), false},
                 {"no standard in the folder", true, PathOf(QStringLiteral("Товрин")), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const ModelDocPtr& doc : tovrin.m_swApp->GetDocuments())
            tovrin.m_swApp->CloseDoc(doc);
        if (c.drawing) {
            ASSERT_TRUE(tovrin.AddDrawDoc(nullptr));
        } else {
            ASSERT_TRUE(tovrin.m_swApp->OpenDoc(partPath, DocPart, 0, QString()));
        }
        // Taken before the call, so the checks apply to the document that was active when loading
        // began.
        const ModelDocPtr doc = tovrin.m_swApp->ActiveDoc();

        tovrin.LoadDrafStd(c.folder, false);
        EXPECT_EQ(doc->Preferences().strings.value(1), c.loaded ? QStringLiteral("GOST type A") : QString());
        EXPECT_EQ(doc->DraftingStandard(), c.loaded ? QStringLiteral("Стандарт ЕСКД") : QString());
        EXPECT_EQ(doc->GetUserPreferenceIntegerValue(53), c.loaded ? 3 : 0);
        EXPECT_EQ(doc->RebuildCount(), c.loaded ? 1 : 0);
        // Only a drawing has a line colour. The part case takes the standard as well but skips
        // this check.
        if (const auto drawing = std::dynamic_pointer_cast<DrawingDoc>(doc)) {
            EXPECT_EQ(drawing->LineColor(), c.loaded ? 0 : -1);
        }
    }
    EXPECT_TRUE(sink.messages.isEmpty());

    for (const ModelDocPtr& doc : tovrin.m_swApp->GetDocuments())
        tovrin.m_swApp->CloseDoc(doc);
    // With no document to act on, the call returns without a message even though the folder holds
    // a standard.
    tovrin.LoadDrafStd(folder, true);
    EXPECT_TRUE(sink.messages.isEmpty()) << "no active document";

    ASSERT_TRUE(tovrin.AddDrawDoc(nullptr));
    InjectFailure(QStringLiteral("ModelDocExtension.LoadDraftingStandard"), FailMode::Raise, -1,
                  QStringLiteral("Файл стандарта занят"));
    tovrin.LoadDrafStd(folder, false);
    ASSERT_EQ(sink.messages.size(), 1);
    // The message starts with the name of the method, followed by the text of the raised error.
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("LoadDrafStd:\r\n\r\nФайл стандарта занят")));
    // Qt returns null when no override cursor is set, so a wait cursor left behind by the error
    // would show here.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A standard that cannot be taken whole is not taken at all: the message
// names its file and the value, and the drawing is neither changed nor said
// to follow it.
TEST_F(NewDrawingsTest, LoadDrafStdRefusesAStandardOfAWrongValueAndChangesNothing)
{
    const QString folder = PathOf(QStringLiteral("Стандарт"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Стандарт ЕСКД.SLDSTD");
    ShipTemplate(clsTovrin::DrawingTemplatePath());
    ASSERT_TRUE(tovrin.AddDrawDoc(nullptr));
    const auto drawing = ActiveDrawing();
    ASSERT_TRUE(drawing);
    // A copy, not a reference, so the later comparisons are made with the values from before any
    // loading attempt.
    const DocPreferences before = drawing->Preferences();
    const struct {
        const char* preferences;
        const char* reason;
    } cases[] = {
        {R"({"strings": {"1": "GOST type A"}, "doubles": {"1": "abc"}})",
         "дробная настройка 1 стандарта: текст \"abc\", а не число"},
        {R"({"strings": {"1": "GOST type A"}, "doubles": {"2": 1e308}})",
         "дробная настройка 2 стандарта: 1e+308, а не число от 0 до 1"},
        {R"(null)", "настройки стандарта: пустое значение, а не объект"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferences);
        QFile file(path);
        // Truncate makes sure that nothing of a longer previous case remains after the new text.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The pieces join into one JSON object. For the last case it ends with "preferences":
        // null}, so the file itself is well formed and only the value is wrong.
        file.write(QByteArray(R"({"format": "tovrin-cad-drafting-standard", "preferences": )") + c.preferences + "}");
        // Closing writes out the buffered text, which must be on disk before LoadDrafStd reads the
        // file.
        file.close();
        sink.messages.clear();
        tovrin.LoadDrafStd(folder, false);
        ASSERT_EQ(sink.messages.size(), 1);
        // The whole message is compared, with the path in the platform's own separators and the
        // version text at its end.
        EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Чертежный стандарт не загружен: %1 — файл поврежден (%2)")
                                             .arg(QDir::toNativeSeparators(path), QString::fromUtf8(c.reason))
                                         + tovrin.SWVersion(kCrLf2));
        EXPECT_EQ(drawing->Preferences().strings, before.strings);
        EXPECT_EQ(drawing->Preferences().doubles, before.doubles);
        EXPECT_EQ(drawing->Preferences().integers, before.integers);
        EXPECT_EQ(drawing->DraftingStandard(), QString());
        // These are the values a drawing has when no standard was loaded, the same as in the
        // refused cases of the previous test.
        EXPECT_EQ(drawing->GetUserPreferenceIntegerValue(53), 0);
        EXPECT_EQ(drawing->LineColor(), -1);
        EXPECT_EQ(drawing->RebuildCount(), 0);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}
