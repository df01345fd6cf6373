/*
 * Exercises the sheets and views of a drawing: the feature tree built from them, scales, section
 * and detail marks, activation and selection, and the models that views show. Every test starts
 * from the drawing that SetUp builds in memory, and the sheet and view pointers of the fixture
 * point into that drawing. Tests that need an application save it and open the file in a running
 * instance, which gives a separate DrawingDoc whose views must be looked up again with FindView.
 * The last three tests follow a referenced model from loaded but hidden, through release, to
 * shown.
 */
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

// Two sheets: the first with a named view, a section cut from it and a
// projected view without an arrow; the second with a named view of the same
// name as one on the first.
class DrawingViews : public CadInstanceFixture {
protected:
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        // Added before any sheet, so the tree begins with a feature that is not a sheet and walks
        // over sheets have to step past it.
        drawing.Features().Add(QStringLiteral("Примечания"), QStringLiteral("DetailCabinet"));
        first = drawing.AddSheet(QStringLiteral("Лист1"));
        base = first->AddView(QStringLiteral("Вид1"), ViewNamed, QStringLiteral("AbsoluteView"));
        base->SetReferencedModel(PathOf(QStringLiteral("P.SLDPRT")), QString());
        section = first->AddView(QStringLiteral("Разрез"), ViewSection, QStringLiteral("SectionPartView"));
        // The coordinates are two triples, (0.05, 0.2, 0) and (0.11, 0.2, 0), and must come back
        // in this order after a reload.
        section->SetMark(QStringLiteral("А"), {0.05, 0.2, 0, 0.11, 0.2, 0});
        section->SetBaseViewName(QStringLiteral("Вид1"));
        projected = first->AddView(QStringLiteral("Вид2"), ViewProjected, QStringLiteral("UnfoldedView"));
        second = drawing.AddSheet(QStringLiteral("Лист2"));
        // Gets no referenced model, unlike the view of the same name on the first sheet, so the
        // two can be told apart by more than their sheet.
        again = second->AddView(QStringLiteral("Вид1"), ViewNamed, QStringLiteral("AbsoluteView"));
    }

    // The part saved and the drawing opened from outside in a running instance.
    std::shared_ptr<DrawingDoc> OpenFromOutside(ApplicationPtr& app)
    {
        PartDoc part(QStringLiteral("P.SLDPRT"));
        Save(part, QStringLiteral("P.SLDPRT"));
        StartInstance();
        OutsideOpen(Save(drawing, QStringLiteral("A.SLDDRW")));
        app = Application::Attach();
        return app ? std::dynamic_pointer_cast<DrawingDoc>(app->ActiveDoc()) : nullptr;
    }

    DrawingDoc drawing{QStringLiteral("A.SLDDRW")};
    Sheet* first = nullptr;
    Sheet* second = nullptr;
    View* base = nullptr;
    View* section = nullptr;
    View* projected = nullptr;
    View* again = nullptr;
};

TEST_F(DrawingViews, FeatureTreeEndsWithSheetsAndTheirViews)
{
    Feature* feature = drawing.FirstFeature();
    ASSERT_TRUE(feature);
    EXPECT_EQ(feature->GetTypeName(), QStringLiteral("DetailCabinet"));
    EXPECT_EQ(feature->GetSpecificSheet(), nullptr);

    QStringList walked;
    // The walk starts after the first feature, and from there on only sheets may follow, in the
    // order they were added. Views appear only as sub-features of their sheet, never at the top
    // level.
    for (feature = feature->GetNextFeature(); feature; feature = feature->GetNextFeature()) {
        ASSERT_EQ(feature->GetTypeName(), QStringLiteral("DrSheet"));
        walked.append(feature->Name());
        for (Feature* sub = feature->GetFirstSubFeature(); sub; sub = sub->GetNextSubFeature()) {
            EXPECT_EQ(sub->GetSpecificView()->GetSheet(), feature->GetSpecificSheet());
            walked.append(sub->GetTypeName() + u' ' + sub->GetSpecificView()->Name());
        }
    }
    EXPECT_EQ(walked, (QStringList{QStringLiteral("Лист1"), QStringLiteral("AbsoluteView Вид1"),
                                   QStringLiteral("SectionPartView Разрез"), QStringLiteral("UnfoldedView Вид2"),
                                   QStringLiteral("Лист2"), QStringLiteral("AbsoluteView Вид1")}));
    // The feature manager lists the same, sub-features unless top level only.
    EXPECT_EQ(drawing.GetFeatureManager()->GetFeatureCount(true), 3);
    // 7 is the 3 top-level features (the first one and two sheets) plus three views on the first
    // sheet and one on the second.
    EXPECT_EQ(drawing.GetFeatureManager()->GetFeatureCount(false), 7);

    // The tree follows the sheets: a renamed sheet, a sheet without views.
    ASSERT_TRUE(second->SetName(QStringLiteral("Лист5")));
    Sheet* empty = drawing.AddSheet(QStringLiteral("Пустой"));
    // The new sheet has to follow the second in the tree at once, without a rebuild or a reload.
    Feature* last = second->TreeFeature()->GetNextFeature();
    EXPECT_EQ(second->TreeFeature()->Name(), QStringLiteral("Лист5"));
    EXPECT_EQ(last->GetSpecificSheet(), empty);
    EXPECT_EQ(last->GetFirstSubFeature(), nullptr);
    EXPECT_EQ(last->GetNextFeature(), nullptr);
    EXPECT_EQ(DrawingDoc(QStringLiteral("B.SLDDRW")).FirstFeature(), nullptr);
}

TEST_F(DrawingViews, SheetPropertiesAndTheScaleSwitches)
{
    first->SetSize(0.42, 0.297);
    first->SetFirstAngle(false);
    ASSERT_TRUE(first->SetScale(1, 2));
    // 2:4 and 1:2 are the same ratio in different terms; the terms are kept as given, which is why
    // the denominator is still 4 further down.
    base->SetScale(2, 4);    // drawn at the sheet's ratio
    section->SetScale(2, 1); // at a ratio of its own
    // The fifth value, 0, is the first-angle switch turned off above; the scale stands before it
    // and the sheet's width and height after it.
    EXPECT_EQ(first->GetProperties(), (QList<double>{PaperUserDefined, TemplateCustom, 1, 2, 0, 0.42, 0.297}));

    // Without the two switches only the sheet changes: no view is rescaled and no rebuild is
    // counted.
    ASSERT_TRUE(first->SetScale(1, 5));
    EXPECT_EQ(base->ScaleDenominator(), 4);
    EXPECT_EQ(drawing.RebuildCount(), 0);

    // A view follows the sheet only if its ratio equals the sheet's old one. Here the sheet was at
    // 1:5 and the view at 2:4, so it stays. Once set to 1:10 it matches, and the change to 1:4
    // takes it along.
    ASSERT_TRUE(first->SetScale(1, 10, true, true));
    EXPECT_EQ(base->ScaleDenominator(), 4); // it no longer had the sheet's ratio
    base->SetScale(1, 10);
    ASSERT_TRUE(first->SetScale(1, 4, true, true));
    double n = 0, d = 0;
    base->GetScaleRatio(n, d);
    EXPECT_EQ(d, 4);
    section->GetScaleRatio(n, d);
    EXPECT_EQ(n, 2);
    // One rebuild for each of the two calls made with both switches on; the earlier two-argument
    // calls added none.
    EXPECT_EQ(drawing.RebuildCount(), 2);
    EXPECT_FALSE(first->SetScale(0, 1, true, true));
}

TEST_F(DrawingViews, MarksByViewTypeSurviveSaveAndReload)
{
    View* detail = second->AddView(QStringLiteral("Б"), ViewDetail, QStringLiteral("DetailView"));
    detail->SetMark(QStringLiteral("Б"), {0.1, 0.1, 0.02});
    View* removed = second->AddView(QStringLiteral("В-В"), ViewSection, QStringLiteral("SectionPartView"));
    // A mark without coordinates is still a mark: after the reload the view must have a section,
    // with an empty list, and not a null one.
    removed->SetMark(QStringLiteral("В"), {});

    // The shared pointer is kept for the whole test, because the sheets and views below are raw
    // pointers into the document it holds.
    const auto doc = ReadDocumentFile(Save(drawing, QStringLiteral("A.SLDDRW")), nullptr);
    auto* reloaded = dynamic_cast<DrawingDoc*>(doc.get());
    ASSERT_TRUE(reloaded);
    const View* cut = reloaded->Sheets().At(0)->Views().Find(QStringLiteral("Разрез"));
    ASSERT_TRUE(cut->GetSection());
    EXPECT_EQ(cut->GetSection()->GetLabel(), QStringLiteral("А"));
    EXPECT_EQ(cut->GetSection()->GetCoordinates(), (QList<double>{0.05, 0.2, 0, 0.11, 0.2, 0}));
    // A view answers only for the mark of its own type; a section view has neither a detail circle
    // nor a projection arrow.
    EXPECT_EQ(cut->GetDetailCircle(), nullptr);
    EXPECT_EQ(cut->GetProjectionArrow(), nullptr);
    const Sheet* sheet = reloaded->Sheets().At(1);
    EXPECT_EQ(sheet->Views().Find(QStringLiteral("Б"))->GetDetailCircle()->GetCoordinates(),
              (QList<double>{0.1, 0.1, 0.02}));
    ASSERT_TRUE(sheet->Views().Find(QStringLiteral("В-В"))->GetSection());
    EXPECT_TRUE(sheet->Views().Find(QStringLiteral("В-В"))->GetSection()->GetCoordinates().isEmpty());
    EXPECT_EQ(reloaded->Sheets().At(0)->Views().Find(QStringLiteral("Вид2"))->GetProjectionArrow(), nullptr);

    // The count comes from the reference the view names, not from a loaded model: this test never
    // saves the part.
    EXPECT_EQ(base->GetReferencedModelCount(), 1);
    EXPECT_EQ(again->GetReferencedModelCount(), 0);
}

TEST_F(DrawingViews, ViewsActivateOnTheCurrentSheetAndSelectThereFirst)
{
    // The first sheet is current although the second was added later, so adding a sheet does not
    // switch to it.
    EXPECT_TRUE(drawing.ActivateView(QStringLiteral("Разрез")));
    EXPECT_EQ(drawing.ActiveDrawingView(), section);
    EXPECT_FALSE(drawing.ActivateView(QStringLiteral("Лист1"))); // the sheet's own view
    EXPECT_FALSE(drawing.ActivateView(QStringLiteral("Нет")));
    // The two failed calls leave the view activated before them in place.
    EXPECT_EQ(drawing.ActiveDrawingView(), section);

    ASSERT_TRUE(drawing.ActivateSheet(QStringLiteral("Лист2")));
    // Switching sheets drops the active view, and views of the sheet just left can no longer be
    // activated by name.
    EXPECT_EQ(drawing.ActiveDrawingView(), nullptr);
    EXPECT_FALSE(drawing.ActivateView(QStringLiteral("Разрез")));
    // Both sheets have a view of this name, and the one on the current sheet wins. Selected
    // objects are counted from 1.
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("Вид1"), QStringLiteral("DRAWINGVIEW")));
    EXPECT_EQ(drawing.GetSelectionManager()->GetSelectedObject(1), again);

    drawing.ViewZoomtofit();
    drawing.ViewZoomtofit();
    EXPECT_EQ(drawing.ZoomToFitCount(), 2);
}

TEST_F(DrawingViews, ReferencedDocumentIsTheModelOpenOrHeldUnseen)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    Save(part, QStringLiteral("P.SLDPRT"));
    EXPECT_EQ(base->ReferencedDocument(), nullptr); // the drawing belongs to no application

    StartInstance();
    OutsideOpen(Save(drawing, QStringLiteral("A.SLDDRW")));
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    const auto open = std::dynamic_pointer_cast<DrawingDoc>(app->ActiveDoc());
    ASSERT_TRUE(open);
    // This is the view in the opened copy. The fixture's own pointer still belongs to the drawing
    // in memory, which would go on answering null.
    View* shown = open->FindView(QStringLiteral("Вид1"));
    const ModelDocPtr model = shown->ReferencedDocument();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetPathName(), PathOf(QStringLiteral("P.SLDPRT")));
    EXPECT_FALSE(model->Visible());
    // The hidden model can be found by its path, and asking the view again gives the same object,
    // but it is left out of the document count, which covers just the drawing.
    EXPECT_EQ(app->GetOpenDocumentByName(PathOf(QStringLiteral("P.SLDPRT"))), model);
    EXPECT_EQ(shown->ReferencedDocument(), model);
    EXPECT_EQ(app->GetDocumentCount(), 1);

    EXPECT_EQ(open->FindView(QStringLiteral("Вид2"))->ReferencedDocument(), nullptr); // shows no model
    InjectFailure(QStringLiteral("View.ReferencedDocument"), FailMode::Fail, 1);
    // Null comes back even though the model is still held here, so callers have to expect it from
    // a view that does have a model.
    EXPECT_EQ(shown->ReferencedDocument(), nullptr);
}

TEST_F(DrawingViews, AChangedModelShownUnseenStaysLoaded)
{
    ApplicationPtr app;
    const auto open = OpenFromOutside(app);
    ASSERT_TRUE(open);
    View* shown = open->FindView(QStringLiteral("Вид1"));

    // Unchanged, it goes with the last hold; changed, the next look sees it.
    ModelDocPtr model = shown->ReferencedDocument();
    ASSERT_TRUE(model);
    // The read-only flag serves as a marker on this one object. If the next look finds it gone,
    // the model was loaded afresh from the file.
    model->SetReadOnly(true);
    model.reset();
    EXPECT_FALSE(shown->ReferencedDocument()->ReadOnly());
    model = shown->ReferencedDocument();
    model->SetReadOnly(true);
    // The change is what keeps the model loaded once the last pointer is dropped; without it the
    // marker would be lost as in the step before, and unsaved work with it.
    model->MarkModified();
    model.reset();
    model = shown->ReferencedDocument();
    EXPECT_TRUE(model->ReadOnly());
    EXPECT_TRUE(model->GetSaveFlag());
}

TEST_F(DrawingViews, ActivatingAModelHeldUnseenShowsIt)
{
    ApplicationPtr app;
    const auto open = OpenFromOutside(app);
    ASSERT_TRUE(open);
    const ModelDocPtr model = open->FindView(QStringLiteral("Вид1"))->ReferencedDocument();
    ASSERT_TRUE(model);
    ASSERT_FALSE(model->Visible());
    // The model is already known by path before it is activated, so what follows must reuse this
    // object and not open a second copy.
    ASSERT_EQ(app->GetOpenDocumentByName(PathOf(QStringLiteral("P.SLDPRT"))), model);

    EXPECT_EQ(app->ActivateDoc(model), model);
    EXPECT_EQ(app->ActiveDoc(), model);
    EXPECT_TRUE(model->Visible());
    // Being shown is what makes the model count: the drawing alone gave 1, and the drawing with
    // the visible part gives 2.
    EXPECT_EQ(app->GetDocumentCount(), 2);
}
