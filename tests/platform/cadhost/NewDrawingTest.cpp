/*
 * Checks drawings made from a template: their type and sheet size, the standard views placed for a
 * model, and the layers kept in a drawing file. The fixture starts an instance and writes the
 * template and a part straight to disk. The tests on new documents go through the application,
 * while the layer test writes and reads a file without one.
 */
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

// A running instance, a drawing template of one A4 sheet and a part with two
// configurations, the second active.
class NewDrawing : public CadInstanceFixture {
protected:
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        StartInstance();
        app = Application::Attach();
        ASSERT_TRUE(app);
        DrawingDoc drawing(QStringLiteral("T"));
        drawing.AddSheet(QStringLiteral("Лист1"));
        ASSERT_TRUE(WriteDocumentFile(drawing, templatePath, nullptr));
        PartDoc part(QStringLiteral("P.SLDPRT"));
        part.Configurations().Add(QStringLiteral("00"));
        part.Configurations().Add(QStringLiteral("01"));
        // Makes the second configuration active before writing, so that views taking the first one
        // by mistake would be noticed.
        part.Configurations().ShowConfiguration(QStringLiteral("01"));
        ASSERT_TRUE(WriteDocumentFile(part, partPath, nullptr));
    }

    // Both paths are set while the fixture is constructed, after its base class but before SetUp,
    // which already writes to them.
    QString templatePath = PathOf(QStringLiteral("Drawing.drwdot"));
    QString partPath = PathOf(QStringLiteral("P.SLDPRT"));
    ApplicationPtr app;
};

TEST_F(NewDrawing, TakesTheTemplateTypeAndTheUserDefinedSheetSize)
{
    struct Case {
        int paperSize;
        // Both cases pass 0.42 by 0.297. PaperUserDefined takes these numbers; with 8 they are
        // ignored and the sheet measures 0.297 by 0.21.
        double width, height;
    } cases[] = {{PaperUserDefined, 0.42, 0.297}, {8, 0.297, 0.21}};
    for (const Case& c : cases) {
        const ModelDocPtr doc = app->NewDocument(templatePath, c.paperSize, 0.42, 0.297);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->GetType(), DocDrawing);
        EXPECT_EQ(app->ActiveDoc(), doc);
        // A document fresh from its template has no changes to save.
        EXPECT_FALSE(doc->GetSaveFlag());
        double width = 0, height = 0;
        static_cast<DrawingDoc&>(*doc).GetCurrentSheet()->GetSize(width, height);
        EXPECT_DOUBLE_EQ(width, c.width) << c.paperSize;
        EXPECT_DOUBLE_EQ(height, c.height) << c.paperSize;
    }
    // A template that does not exist gives no document.
    EXPECT_FALSE(app->NewDocument(PathOf(QStringLiteral("none.drwdot")), PaperUserDefined, 0.42, 0.297));
}

TEST_F(NewDrawing, StandardViewsOfAModelInItsActiveConfiguration)
{
    const ModelDocPtr doc = app->NewDocument(templatePath, PaperUserDefined, 0.42, 0.297);
    auto& drawing = static_cast<DrawingDoc&>(*doc);
    ASSERT_TRUE(drawing.Create1stAngleViews(partPath));
    const QList<View*> views = drawing.GetViews().value(0);
    ASSERT_EQ(views.size(), 4);
    // The first entry is not one of the views made for the model; the other three are.
    for (View* view : views.mid(1)) {
        EXPECT_EQ(view->GetReferencedModelName(), partPath);
        EXPECT_EQ(view->GetReferencedConfiguration(), QStringLiteral("01"));
    }
    EXPECT_EQ(views[1]->GetType(), ViewNamed);
    // The second and third model views hang on the first, which is the named view.
    EXPECT_EQ(views[2]->GetBaseView(), views[1]);
    EXPECT_EQ(views[3]->GetBaseView(), views[1]);

    // No model: nothing is added.
    for (const QString& name : {QStringLiteral("none.SLDPRT"), QStringLiteral("Drawing.drwdot")})
        EXPECT_FALSE(drawing.Create1stAngleViews(PathOf(name))) << name.toStdString();
    // The first name has no file and the second is a drawing; both refusals leave the four views
    // as they were.
    EXPECT_EQ(drawing.GetViews().value(0).size(), 4);
}

TEST_F(NewDrawing, LayersAreKeptInTheFileAndDeletedByName)
{
    DrawingDoc drawing(QStringLiteral("L.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"));
    for (const char* name : {"Оси", "Размеры", "Текст"})
        ASSERT_TRUE(drawing.Layers().AddLayer(QString::fromUtf8(name)));
    // Differs from "Оси" in case alone, so it counts as the same layer and is refused.
    EXPECT_FALSE(drawing.Layers().AddLayer(QStringLiteral("оси")));
    const QString path = PathOf(QStringLiteral("L.SLDDRW"));
    ASSERT_TRUE(WriteDocumentFile(drawing, path, nullptr));

    const auto read = std::dynamic_pointer_cast<DrawingDoc>(ReadDocumentFile(path, nullptr));
    ASSERT_TRUE(read);
    LayerMgr* layers = read->GetLayerMgr();
    EXPECT_EQ(layers->GetCount(), 3);
    EXPECT_EQ(layers->GetLayerList(),
              (QStringList{QStringLiteral("Оси"), QStringLiteral("Размеры"), QStringLiteral("Текст")}));
    // Lookup ignores case but gives back the name as it was written.
    EXPECT_EQ(layers->GetLayer(QStringLiteral("размеры"))->Name(), QStringLiteral("Размеры"));
    EXPECT_TRUE(layers->DeleteLayer(QStringLiteral("размеры")));
    // The layer went with the call before, so a second deletion finds nothing.
    EXPECT_FALSE(layers->DeleteLayer(QStringLiteral("Размеры")));
    EXPECT_EQ(layers->GetLayerList(), (QStringList{QStringLiteral("Оси"), QStringLiteral("Текст")}));
}
