/*
 * Checks that a drafting standard file is read into a DocPreferences and laid over the preferences
 * of a document, and that a bad file is refused with an error text and changes nothing.
 * ReadDraftingStandard is tried alone on a plain preferences object, and
 * ModelDocExtension::LoadDraftingStandard on a live drawing or part. One test carries the result
 * through WriteDocumentFile and ReadDocumentFile. The last two tests turn to calling members by
 * name and to opening documents read-only in a running instance.
 */
#include "TestSupport.h"
#include <QFile>
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "platform/cadhost/DraftingStandard.h"
#include "platform/cadhost/ModelDocExtension.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

namespace {

const QString kShipped = SourcePath(QStringLiteral("data/cad/Стандарт/Стандарт ЕСКД.SLDSTD"));

} // namespace

class DraftingStandard : public CadInstanceFixture {
protected:
    // Opening with WriteOnly truncates, so a second call with the same name replaces the file. The
    // QFile destructor flushes and closes it on return, which lets the reader open the full
    // content straight afterwards. The ASSERT leaves only this helper, not the test that called
    // it.
    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(DraftingStandard, ShippedStandardSetsTheFontTextHeightsAndArrows)
{
    DocPreferences standard;
    QString error;
    ASSERT_TRUE(ReadDraftingStandard(kShipped, standard, &error)) << error.toStdString();
    // value() gives an empty string or 0 for an absent key, so a preference missing from the
    // standard fails here just as a wrong one does.
    EXPECT_EQ(standard.strings.value(1), QStringLiteral("GOST type A"));
    for (int height : {1, 2})
        EXPECT_DOUBLE_EQ(standard.doubles.value(height), 0.0035);
    EXPECT_DOUBLE_EQ(standard.doubles.value(3), 0.005);
    // Only the order of these two is fixed: the standard may change either number as long as 4
    // stays above 5.
    EXPECT_GT(standard.doubles.value(4), standard.doubles.value(5));
}

TEST_F(DraftingStandard, LoadingSetsItsPreferencesAndKeepsTheOthersThroughTheFile)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"));
    // Both are set before the load to show how it merges. Integer 53 must stay 1, while double 1
    // must go from 0.007 to the standard's 0.0035.
    drawing.SetUserPreferenceIntegerValue(53, 1);
    drawing.SetUserPreferenceDoubleValue(1, 0.007);
    ModelDocExtension extension(drawing);
    ASSERT_TRUE(extension.LoadDraftingStandard(kShipped));
    ASSERT_TRUE(extension.SetDraftingStandardName(QStringLiteral("Стандарт ЕСКД")));
    // The name is in lower case, yet it must reach SetLineColor: lookup by name ignores case.
    drawing.InvokeByName(QStringLiteral("setlinecolor"), 0);

    const QString path = PathOf(QStringLiteral("A.SLDDRW"));
    ASSERT_TRUE(WriteDocumentFile(drawing, path, nullptr));
    const auto read = std::dynamic_pointer_cast<DrawingDoc>(ReadDocumentFile(path, nullptr));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetUserPreferenceIntegerValue(53), 1) << "kept";
    EXPECT_DOUBLE_EQ(read->GetUserPreferenceDoubleValue(1), 0.0035) << "the standard's";
    EXPECT_EQ(read->Preferences().strings.value(1), QStringLiteral("GOST type A"));
    EXPECT_EQ(read->DraftingStandard(), QStringLiteral("Стандарт ЕСКД"));
    EXPECT_EQ(read->LineColor(), 0);
    // A new drawing starts at -1, so the 0 read back above came from the file and is not a
    // default.
    EXPECT_EQ(DrawingDoc(QStringLiteral("B")).LineColor(), -1);
}

TEST_F(DraftingStandard, WhatIsNoStandardChangesNothing)
{
    Write(QStringLiteral("text.SLDSTD"), "GOST type A");
    // This one is well-formed JSON with usable preferences, and only its format value tells it
    // from a standard. If that were ignored, integer 2 would reach the part and the IsEmpty check
    // below would fail.
    Write(QStringLiteral("document.SLDSTD"),
          R"({"format": "tovrin-cad-document", "preferences": {"integers": {"2": 1}}})");
    PartDoc part(QStringLiteral("P.SLDPRT"));
    // Clears the save flag first, so that a flag found set at the end could only come from one of
    // the failed loads.
    part.MarkSaved();
    for (const char* name : {"text.SLDSTD", "document.SLDSTD", "missing.SLDSTD"}) {
        QString error;
        DocPreferences preferences;
        EXPECT_FALSE(ReadDraftingStandard(PathOf(QString::fromUtf8(name)), preferences, &error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
        EXPECT_FALSE(ModelDocExtension(part).LoadDraftingStandard(PathOf(QString::fromUtf8(name)))) << name;
    }
    EXPECT_TRUE(part.Preferences().IsEmpty());
    EXPECT_FALSE(part.GetSaveFlag());
}

// A value of the wrong type or past its bounds refuses the whole standard,
// naming the value; the document is left as it was, not given half of it.
TEST_F(DraftingStandard, AValueOfTheWrongTypeOrOutOfBoundsRefusesTheStandard)
{
    // Each reason names the kind of preference, its key, what was found and what was expected.
    // 1e308 is still a finite double, so as a double preference it fails on the range 0 to 1, but
    // as an integer it is reported like 1.5, as no whole number. The last three cases have the
    // wrong container instead of a wrong value, so their messages carry no key.
    const struct {
        const char* preferences; // the text after "preferences":
        const char* reason;
    } cases[] = {
        {R"({"doubles": {"1": "abc"}})", "дробная настройка 1 стандарта: текст \"abc\", а не число"},
        {R"({"doubles": {"2": null}})", "дробная настройка 2 стандарта: пустое значение, а не число"},
        {R"({"doubles": {"1": [0.0035]}})", "дробная настройка 1 стандарта: список, а не число"},
        {R"({"doubles": {"1": {"h": 0.0035}}})", "дробная настройка 1 стандарта: объект, а не число"},
        {R"({"doubles": {"1": 1e308}})", "дробная настройка 1 стандарта: 1e+308, а не число от 0 до 1"},
        {R"({"doubles": {"4": -0.004}})", "дробная настройка 4 стандарта: -0.004, а не число от 0 до 1"},
        {R"({"strings": {"1": 5}})", "текстовая настройка 1 стандарта: 5, а не текст"},
        {R"({"strings": {"1": null}})", "текстовая настройка 1 стандарта: пустое значение, а не текст"},
        {R"({"integers": {"2": 1.5}})", "целая настройка 2 стандарта: 1.5, а не целое число"},
        {R"({"integers": {"2": 1e308}})", "целая настройка 2 стандарта: 1e+308, а не целое число"},
        {R"({"toggles": {"3": "да"}})", "логическая настройка 3 стандарта: текст \"да\", а не логическое значение"},
        {R"({"doubles": [0.0035]})", "дробные настройки стандарта: список, а не объект"},
        {R"([])", "настройки стандарта: список, а не объект"},
        {R"(null)", "настройки стандарта: пустое значение, а не объект"},
    };
    const QString path = PathOf(QStringLiteral("Стандарт.SLDSTD"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferences);
        // Every case overwrites the same file. The text is spliced in as raw JSON, and the final
        // brace closes the outer object.
        Write(QStringLiteral("Стандарт.SLDSTD"),
              QByteArray(R"({"format": "tovrin-cad-drafting-standard", "preferences": )") + c.preferences + "}");
        DocPreferences preferences;
        // A value set beforehand must outlive the refusal, so the reader may neither clear nor
        // partly fill its output before the whole file has passed.
        preferences.strings.insert(1, QStringLiteral("как было"));
        QString error;
        EXPECT_FALSE(ReadDraftingStandard(path, preferences, &error));
        EXPECT_EQ(error, QStringLiteral("файл поврежден (%1)").arg(QString::fromUtf8(c.reason)));
        EXPECT_EQ(preferences.strings.value(1), QStringLiteral("как было"));

        DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
        drawing.SetUserPreferenceDoubleValue(1, 0.007);
        drawing.MarkSaved();
        // Emptied so that the prefix check below cannot pass on the message left by the direct
        // read.
        error.clear();
        EXPECT_FALSE(ModelDocExtension(drawing).LoadDraftingStandard(path, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("файл поврежден ("))) << error.toStdString();
        EXPECT_DOUBLE_EQ(drawing.GetUserPreferenceDoubleValue(1), 0.007);
        // The drawing never had string 1, so it must still be empty; double 1 likewise keeps its
        // 0.007 and the save flag stays down.
        EXPECT_EQ(drawing.Preferences().strings.value(1), QString());
        EXPECT_FALSE(drawing.GetSaveFlag());
    }
    // The bounds themselves are taken.
    Write(QStringLiteral("Стандарт.SLDSTD"), R"({"format": "tovrin-cad-drafting-standard", "preferences": )"
                                             R"({"doubles": {"1": 0, "2": 1}, "integers": {"2": -3}}})");
    DocPreferences preferences;
    QString error;
    ASSERT_TRUE(ReadDraftingStandard(path, preferences, &error)) << error.toStdString();
    // Both ends of the range count as inside: 0 and 1 are accepted for doubles. Integers have no
    // lower bound at zero, as -3 shows.
    EXPECT_DOUBLE_EQ(preferences.doubles.value(2), 1);
    EXPECT_EQ(preferences.integers.value(2), -3);
}

TEST_F(DraftingStandard, LineColourIsAMemberOfDrawingsOnly)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    // A name the document's type does not have throws CadError and is not silently ignored. The
    // drawing refuses SetLineWidth the same way, and its colour stays at -1.
    EXPECT_THROW(part.InvokeByName(QStringLiteral("SetLineColor"), 0), CadError);
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    EXPECT_THROW(drawing.InvokeByName(QStringLiteral("SetLineWidth"), 0), CadError);
    EXPECT_EQ(drawing.LineColor(), -1);
}

// The options the program opens previews with: silent and read-only.
TEST_F(DraftingStandard, PreviewOpenOptionsOpenReadOnly)
{
    StartInstance();
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"));
    PartDoc part(QStringLiteral("P.SLDPRT"));
    ASSERT_TRUE(WriteDocumentFile(drawing, PathOf(QStringLiteral("A.SLDDRW")), nullptr));
    ASSERT_TRUE(WriteDocumentFile(part, PathOf(QStringLiteral("P.SLDPRT")), nullptr));
    // The two option values differ, but 387 is 256 + 128 + 3, so both contain the bits of 3.
    const struct {
        const char* name;
        int type;
        int options;
    } cases[] = {{"A.SLDDRW", DocDrawing, 3}, {"P.SLDPRT", DocPart, 387}};
    for (const auto& c : cases) {
        const ModelDocPtr doc = app->OpenDoc(PathOf(QString::fromUtf8(c.name)), c.type, c.options, QString());
        ASSERT_TRUE(doc) << c.name;
        EXPECT_TRUE(doc->ReadOnly()) << c.name;
        // Save must report failure on a document opened this way, not just carry the read-only
        // flag.
        EXPECT_FALSE(doc->Save()) << c.name;
    }
}
