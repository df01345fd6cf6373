/*
 * Drives the drawing model through its annotations, view marks, blocks and selection, and checks
 * what survives a save and a reload. SetUp builds one drawing in memory, and the tests either
 * question it directly or go through Reloaded(), which writes the drawing to a file and reads it
 * back as a separate document. The pointers kept by the fixture refer to the drawing in memory, so
 * on the reloaded copy the tests look views up again by name. One test also starts an instance and
 * opens the saved file through the application, because it needs commands to run.
 */
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/ModelDocExtension.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/SelectionManager.h"

using namespace cadhost;

// A drawing with an annotation of every kind: on the sheet, in its format
// and on a section view cut from a model view.
class AnnotationKinds : public CadInstanceFixture {
protected:
    // The tests compare lists, counts and names against exactly what is added here, so an
    // annotation added or moved here changes the expected values further down.
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        sheet = drawing.AddSheet(QStringLiteral("Лист1"));
        sheet->SetSize(0.42, 0.297);
        // The format's note and the sheet's note both end up on the sheet's own view and are told
        // apart by their owner type.
        sheet->AddFormatNote(QStringLiteral("OBOZ"), QStringLiteral("АБВГ"));
        sheet->SheetView()->AddNote(QStringLiteral("TT"), QStringLiteral("1. Текст"));
        sheet->SheetView()->AddGeneralTable(
            QStringLiteral("Таблица1"), 2,
            {{QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("1"), QStringLiteral("2")}});
        base = sheet->AddView(QStringLiteral("Вид1"), ViewNamed, QStringLiteral("AbsoluteView"));
        base->SetPosition(0.1, 0.15);
        section = sheet->AddView(QStringLiteral("Разрез А-А"), ViewSection, QStringLiteral("SectionPartView"));
        // The link to the base view is kept as a name. After a reload it has to lead to the view
        // of that name in the new document, which the check of the mark's GetView() relies on.
        section->SetBaseViewName(QStringLiteral("Вид1"));
        // The letter given here is what a note on this view shows in place of its label tag, so
        // the note added below with "<VLLABEL>" reads "А".
        section->SetMark(QStringLiteral("А"), {0.05, 0.2, 0, 0.11, 0.2, 0});
        section->Mark()->SetName(QStringLiteral("Линия разреза1"));
        section->Mark()->SetLabelPosition({0.05, 0.21, 0});
        TextFormat markFormat;
        markFormat.charHeight = 0.005;
        section->Mark()->SetFormat(markFormat);
        // This table is added to the view before its other annotations, yet the view lists it
        // last. The order of creation does not decide the order of the list.
        base->AddGeneralTable(QStringLiteral("Таблица2"), 1, {{QStringLiteral("Z")}});
        label = section->AddNote(QStringLiteral("Метка"), QStringLiteral("<VLLABEL>"));
        Note* surface = base->AddNote(QStringLiteral("Поверхность"), QStringLiteral("Г"));
        surface->SetLeader(true);
        surface->SetAttached(true);
        // The first of the four texts is the prefix, read back later as DimTextPrefix. No name is
        // given, and the view itself names the dimension D1, the name used to select it.
        DisplayDimension* dimension = base->AddDisplayDimension({QStringLiteral("Д"), QString(), QString(), QString()});
        dimension->Value().SetValue(0.03);
        // A second dimension with no texts but another type shows that the type is stored per
        // dimension and that empty texts do no harm on reload.
        base->AddDisplayDimension({})->SetType(DimAngular);
        DatumTag* tag = base->AddDatumTag(QStringLiteral("База1"));
        tag->SetLabel(QStringLiteral("Б"));
        tag->SymbolData().SetVisible(3);
        // A frame holds five values counted from 0, while frames are counted from 1. The datum
        // letter "Б" is therefore read back as GetFrameValues(1).at(2).
        base->AddGTol(QStringLiteral("Допуск1"))
            ->AddFrame({QStringLiteral("0,01"), QString(), QStringLiteral("Б"), QString(), QString()});
        base->AddWeldSymbol(QStringLiteral("Шов1"), {QStringLiteral("Т1"), QStringLiteral("4")});
        SFSymbol* symbol = base->AddSFSymbol(QStringLiteral("Шер1"));
        // Text slot 7 is also the slot that receives the last argument of
        // InsertSurfaceFinishSymbol3, as a later test shows. Slot 11 is refused there.
        symbol->SetText(7, QStringLiteral("Ra6,3"));
        symbol->SetGeneralSymbol(true);
        symbol->SetPosition(0.02, 0.03);
    }

    // Saves the drawing as it stands now and reads the file back. The result is null when reading
    // fails or the document is no drawing, so callers assert it first. It uses EXPECT because a
    // fatal assertion cannot stand in a function that returns a value. The pointer belongs to the
    // reloaded member and lasts until the next call or the end of the test.
    DrawingDoc* Reloaded()
    {
        QString error;
        reloaded = ReadDocumentFile(Save(drawing, QStringLiteral("A.SLDDRW")), &error);
        EXPECT_TRUE(reloaded) << error.toStdString();
        return dynamic_cast<DrawingDoc*>(reloaded.get());
    }

    // Owns the objects that the raw pointers below refer to, so those pointers are good only while
    // the objects stay in this drawing.
    DrawingDoc drawing{QStringLiteral("A.SLDDRW")};
    Sheet* sheet = nullptr;
    View* base = nullptr;
    View* section = nullptr;
    Note* label = nullptr;
    // Keeps the document returned by Reloaded() alive, since callers get a plain pointer into it.
    std::shared_ptr<ModelDoc> reloaded;
};

TEST_F(AnnotationKinds, EveryKindSurvivesSaveAndReload)
{
    DrawingDoc* again = Reloaded();
    ASSERT_TRUE(again);
    const View* sheetView = again->Sheets().At(0)->SheetView();
    const View* view = again->FindView(QStringLiteral("Вид1"));
    ASSERT_TRUE(view);

    // The sheet's own view: the format's note, the sheet's note, the table.
    QList<std::pair<int, int>> kinds;
    // Kind and owner are compared as pairs and in order, so a format note that came back as a
    // sheet note would fail even though the number of notes is right.
    for (const Annotation* annotation : sheetView->GetAnnotations())
        kinds.append({annotation->GetType(), annotation->GetOwnerType()});
    EXPECT_EQ(kinds, (QList<std::pair<int, int>>{
                         {AnnotationNote, OwnerFormat}, {AnnotationNote, OwnerSheet}, {AnnotationTable, OwnerSheet}}));
    ASSERT_EQ(sheetView->GetTableAnnotationCount(), 1);
    TableAnnotation* table = sheetView->GetTableAnnotations().first();
    EXPECT_EQ(table->GetType(), TableGeneral);
    // Rows and columns count from 0, so (1, 1) is the second cell of the second row of {A, B}, {1,
    // 2}, which is "2".
    EXPECT_EQ(table->GetText(1, 1), QStringLiteral("2"));
    EXPECT_EQ(table->GetAnnotation()->GetName(), QStringLiteral("Таблица1"));

    // The model view: every kind in order, each asking its own kind.
    QList<int> types;
    for (const Annotation* annotation : view->GetAnnotations()) {
        types.append(annotation->GetType());
        EXPECT_EQ(annotation->GetOwnerType(), OwnerView);
    }
    // The list is grouped by kind. SetUp adds the weld before the surface finish symbol and the
    // table before everything else, yet here the symbol precedes the weld and the table closes the
    // list. One note, two dimensions and five single annotations make the 8 counted below.
    EXPECT_EQ(types, (QList<int>{AnnotationNote, AnnotationDimension, AnnotationDimension, AnnotationDatumTag,
                                 AnnotationGTol, AnnotationSFSymbol, AnnotationWeld, AnnotationTable}));
    EXPECT_EQ(view->GetAnnotationCount(), 8);
    EXPECT_EQ(view->GetTableAnnotations().first()->GetText(0, 0), QStringLiteral("Z"));
    EXPECT_EQ(view->GetNoteCount(), 1);
    EXPECT_EQ(view->GetDisplayDimensionCount(), 2);
    EXPECT_EQ(view->GetDatumTagCount(), 1);
    EXPECT_EQ(view->GetGTolCount(), 1);
    EXPECT_EQ(view->GetWeldSymbolCount(), 1);
    EXPECT_EQ(view->GetSFSymbolCount(), 1);

    const Note* surface = view->GetFirstNote();
    EXPECT_TRUE(surface->HasLeader());
    EXPECT_TRUE(surface->IsAttached());
    // Notes form a chain walked by GetFirstNote() and GetNext(). This view has one note, so the
    // chain ends at once with null.
    EXPECT_EQ(surface->GetNext(), nullptr);
    const DisplayDimension* dimension = view->GetDisplayDimensions().first();
    EXPECT_EQ(dimension->Name(), QStringLiteral("D1"));
    EXPECT_EQ(dimension->GetText(DimTextPrefix), QStringLiteral("Д"));
    EXPECT_DOUBLE_EQ(dimension->Value().GetSystemValue(), 0.03);
    EXPECT_EQ(view->GetDisplayDimensions().last()->GetType(), DimAngular);
    const DatumTag* tag = view->GetDatumTags().first();
    EXPECT_EQ(tag->GetLabel(), QStringLiteral("Б"));
    EXPECT_EQ(tag->SymbolData().GetVisible(), 3);
    EXPECT_EQ(view->GetGTols().first()->GetFrameValues(1).at(2), QStringLiteral("Б"));
    EXPECT_EQ(view->GetWeldSymbols().first()->GetText(1), QStringLiteral("4"));
    const SFSymbol* symbol = view->GetSFSymbols().first();
    EXPECT_EQ(symbol->GetText(7), QStringLiteral("Ra6,3"));
    EXPECT_TRUE(symbol->GetGeneralSymbol());
    EXPECT_DOUBLE_EQ(symbol->X(), 0.02);

    const View* cut = again->FindView(QStringLiteral("Разрез А-А"));
    ViewMark* mark = cut->GetSection();
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->SelectionType(), SelSectionLines);
    // The mark is its own specific feature: the call has to give back the same object, not a copy
    // with equal values.
    EXPECT_EQ(mark->GetSpecificFeature2(), mark);
    EXPECT_EQ(mark->GetName(), QStringLiteral("Линия разреза1"));
    // Lists of doubles are compared exactly, so the file must carry each number with enough digits
    // to read back as the same value.
    EXPECT_EQ(mark->GetLabelPosition(), (QList<double>{0.05, 0.21, 0}));
    EXPECT_DOUBLE_EQ(mark->GetTextFormat().charHeight, 0.005);
    // The mark links two views: the one it is drawn on and the one derived from it. Both are
    // compared by address, which proves that the links lead into the reloaded document.
    EXPECT_EQ(cut->GetSection()->GetView(), view);
    EXPECT_EQ(cut->GetSection()->GetDerivedView(), cut);
    // The stored text is "<VLLABEL>". The shown text is worked out from the mark's letter, which
    // had to be reloaded as well.
    EXPECT_EQ(cut->GetFirstNote()->GetText(), QStringLiteral("А"));
}

// Selects annotations by names of the form object@view together with a type word, then deletes
// them and checks both the view's counts and the selection list.
TEST_F(AnnotationKinds, SelectedByNameAndDeleted)
{
    struct Case {
        const char* name;
        const char* type;
        int selectionType;
    };
    const Case cases[] = {
        {"D1@Вид1", "DIMENSION", SelDimensions}, {"База1@Вид1", "DATUMTAG", SelDatumTags},
        {"Допуск1@Вид1", "GTOL", SelGTols},      {"Шов1@Вид1", "WELD", SelWelds},
        {"Шер1@Вид1", "SFSYMBOL", SelSFSymbols}, {"Поверхность@Вид1", "NOTE", SelNotes},
    };
    SelectionManager* selection = drawing.GetSelectionManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Appending with mark 7 makes the list grow by one per case. Selected objects are counted
        // from 1, so the count is also the index of the newest one: 1 after the dimension, 6 after
        // the note.
        ASSERT_TRUE(drawing.SelectByID(QString::fromUtf8(c.name), QString::fromUtf8(c.type), true, 7));
        EXPECT_EQ(selection->GetSelectedObjectType(selection->GetSelectedObjectCount(7), 7), c.selectionType);
    }
    EXPECT_FALSE(drawing.SelectByID(QStringLiteral("D9@Вид1"), QStringLiteral("DIMENSION")));

    // An annotation selects its object alone; deleting it takes the symbol off the view.
    ASSERT_TRUE(base->GetDatumTags().first()->GetAnnotation()->Select3(false));
    // The six objects from the loop are dropped because Select3(false) does not append. Otherwise
    // the deletion below would take them off the view too.
    EXPECT_EQ(selection->GetSelectedObjectCount(), 1);
    ASSERT_TRUE(drawing.DeleteSelection());
    EXPECT_EQ(base->GetDatumTagCount(), 0);
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("Шер1@Вид1"), QStringLiteral("SFSYMBOL")));
    ASSERT_TRUE(drawing.DeleteSelection());
    EXPECT_EQ(base->GetSFSymbolCount(), 0);

    // Deleting a view lets go of what of it was selected.
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("Допуск1@Вид1"), QStringLiteral("GTOL")));
    // Appended to the tolerance, so an object and the view holding it are deleted in one go. The
    // selection must end empty whichever of the two goes first. The base pointer refers to the
    // deleted view and is not used after this.
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("Вид1"), QStringLiteral("DRAWINGVIEW"), true));
    ASSERT_TRUE(drawing.DeleteSelection());
    EXPECT_EQ(selection->GetSelectedObjectCount(), 0);
}

// An object told to refuse a new label or text must report failure and keep the old value. The
// refusal itself is part of the saved state.
TEST_F(AnnotationKinds, RefusedLabelsAndTextsAreKept)
{
    DatumTag* tag = base->GetDatumTags().first();
    tag->SetRefusesLabel(true);
    EXPECT_FALSE(tag->SetLabel(QStringLiteral("В")));
    EXPECT_EQ(tag->GetLabel(), QStringLiteral("Б"));
    section->Mark()->SetRefusesLabel(true);
    // The flag was set through Mark() and is obeyed through GetSection(), so both lead to the same
    // mark.
    EXPECT_FALSE(section->GetSection()->SetLabel(QStringLiteral("В")));
    Note* surface = base->GetFirstNote();
    surface->SetRefusesText(true);
    EXPECT_FALSE(surface->SetText(QStringLiteral("В")));
    EXPECT_EQ(surface->GetTextRaw(), QStringLiteral("Г"));

    // Nothing sets the flags again on the reloaded copy. The refusals below can come only from the
    // file.
    DrawingDoc* again = Reloaded();
    ASSERT_TRUE(again);
    const View* view = again->FindView(QStringLiteral("Вид1"));
    EXPECT_FALSE(view->GetDatumTags().first()->SetLabel(QStringLiteral("В")));
    EXPECT_FALSE(again->FindView(QStringLiteral("Разрез А-А"))->GetSection()->SetLabel(QStringLiteral("В")));
    EXPECT_FALSE(view->GetFirstNote()->SetText(QStringLiteral("В")));
}

// Command 1811, run with a label note selected, sends the next text typed into the note to the
// label of the view's mark. The note keeps its tag and so shows the new letter. This needs a
// running instance, because commands belong to the application.
TEST_F(AnnotationKinds, ALabelNoteTakesTheLabelAfterCommand1811)
{
    View* projected = sheet->AddView(QStringLiteral("Вид Б"), ViewProjected, QStringLiteral("ProjectedView"));
    projected->SetBaseViewName(QStringLiteral("Вид1"));
    // This mark has a letter but no points, and it is hidden on the next line. A note can still
    // show its letter.
    projected->SetMark(QStringLiteral("Б"), {});
    ASSERT_TRUE(projected->Mark()->SetVisible(false));
    projected->AddNote(QStringLiteral("Метка"), QStringLiteral("<VLLABEL>"));
    StartInstance();
    const QString path = Save(drawing, QStringLiteral("A.SLDDRW"));
    const ApplicationPtr app = Application::Attach(instancePath);
    ASSERT_TRUE(app);
    auto doc = std::dynamic_pointer_cast<DrawingDoc>(app->OpenDoc(path, 3, 0, QString()));
    ASSERT_TRUE(doc);
    ViewMark* arrow = doc->FindView(QStringLiteral("Вид Б"))->GetProjectionArrow();
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->SelectionType(), SelProjectionArrows);
    EXPECT_FALSE(arrow->GetVisible()); // a hidden arrow stays hidden in the file
    Note* note = doc->FindView(QStringLiteral("Вид Б"))->GetFirstNote();
    EXPECT_EQ(note->GetText(), QStringLiteral("Б"));

    EXPECT_FALSE(app->RunCommand(1811, QString())); // nothing selected
    ASSERT_TRUE(note->GetAnnotation()->Select3(false));
    // With the note selected, 1812 still fails, so a selection alone does not make a command
    // succeed.
    EXPECT_FALSE(app->RunCommand(1812, QString()));
    ASSERT_TRUE(app->RunCommand(1811, QString()));
    // The text goes to the arrow's label instead of the note. The arrow turns from "Б" to "Д", the
    // note's raw text stays "<VLLABEL>", and its shown text follows the arrow.
    ASSERT_TRUE(note->SetText(QStringLiteral("Д")));
    EXPECT_EQ(arrow->GetLabel(), QStringLiteral("Д"));
    EXPECT_EQ(note->GetText(), QStringLiteral("Д"));
    EXPECT_EQ(note->GetTextRaw(), QStringLiteral("<VLLABEL>"));

    // Without the command the typed text changes.
    ASSERT_TRUE(note->SetText(QStringLiteral("<VLLABEL> (2)")));
    EXPECT_EQ(note->GetText(), QStringLiteral("Д (2)"));
    EXPECT_EQ(note->GetTextRaw(), QStringLiteral("<VLLABEL> (2)"));

    // A drawing has no configuration; a new part has its planes.
    EXPECT_EQ(app->GetActiveConfigurationName(path), QString());
    const ModelDocPtr part = app->NewDocument(DocPart);
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->SelectByID(QStringLiteral("Спереди"), QStringLiteral("PLANE")));
}

TEST_F(AnnotationKinds, ShownTextKeepsModifiersAndShowsObjects)
{
    Note* note = base->AddNote(QStringLiteral("N"), QStringLiteral("<MOD-DIAM>20 <OBJECT 12 34><FONT size=5>мм"));
    // Three kinds of tag are treated differently: the modifier stays whole, the object tag loses
    // its numbers but leaves "<OBJECT >", and the font tag disappears. The plain text between them
    // is untouched.
    EXPECT_EQ(note->GetText(), QStringLiteral("<MOD-DIAM>20 <OBJECT >мм"));
    // The label tag in any letter case.
    EXPECT_EQ(section->AddNote(QStringLiteral("N2"), QStringLiteral("<vllabel> (2)"))->GetText(),
              QStringLiteral("А (2)"));
}

TEST_F(AnnotationKinds, OutlineAndCentreOfViews)
{
    base->SetScale(1, 2);
    // The box lies 0.0175 to the left and right of the view's position and 0.0125 above and below
    // it. The expected values are written as sums because the comparison is exact and a rounded
    // literal could differ in the last bit.
    EXPECT_EQ(base->GetOutline(), (QList<double>{0.1 - 0.0175, 0.15 - 0.0125, 0.1 + 0.0175, 0.15 + 0.0125}));
    EXPECT_EQ(base->GetCenterPoint(), (QList<double>{0.1, 0.15}));
    // The sheet's own view has no position of its own here: its outline runs from the origin to
    // the size given to the sheet in SetUp.
    EXPECT_EQ(sheet->SheetView()->GetOutline(), (QList<double>{0, 0, 0.42, 0.297}));
}

TEST_F(AnnotationKinds, SurfaceFinishSymbolInsertedOnTheCurrentSheet)
{
    ModelDocExtension extension(drawing);
    SFSymbol* symbol = extension.InsertSurfaceFinishSymbol3(
        2, 0, 0, 0, 0, 0, 1, {QString(), QString(), QString(), QString(), QString(), QString()},
        QStringLiteral("<font size=5>Ra6,3"));
    ASSERT_TRUE(symbol);
    // No view was selected, so the symbol goes to the sheet's own view, and its owner is the
    // sheet.
    EXPECT_EQ(symbol->OnView(), sheet->SheetView());
    EXPECT_EQ(symbol->GetSymbol(), 2);
    EXPECT_EQ(symbol->GetText(7), QStringLiteral("<font size=5>Ra6,3"));
    EXPECT_EQ(symbol->GetAnnotation()->GetType(), AnnotationSFSymbol);
    EXPECT_EQ(symbol->GetAnnotation()->GetOwnerType(), OwnerSheet);
    ASSERT_TRUE(symbol->GetAnnotation()->SetName(QStringLiteral("TovrinSFSybol")));
    // An annotation on the sheet's own view is addressed with the sheet's name after the "@". The
    // new name must work for selection at once.
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("TovrinSFSybol@Лист1"), QStringLiteral("SFSYMBOL")));
    EXPECT_FALSE(symbol->SetText(11, QStringLiteral("x")));

    PartDoc part(QStringLiteral("P.SLDPRT"));
    // A part has no sheet to put the symbol on, so the call gives null.
    EXPECT_EQ(ModelDocExtension(part).InsertSurfaceFinishSymbol3(0, 0, 0, 0, 0, 0, 1, {}, QString()), nullptr);
    // The insertion worked on this drawing a moment ago. With the failure injected under the
    // method's name, the caller gets null instead of a symbol.
    InjectFailure(QStringLiteral("ModelDocExtension.InsertSurfaceFinishSymbol3"), FailMode::Fail, 1);
    EXPECT_EQ(extension.InsertSurfaceFinishSymbol3(0, 0, 0, 0, 0, 0, 1, {}, QString()), nullptr);
}

TEST_F(AnnotationKinds, BlocksWithTheirAttributesSurviveTheFile)
{
    BlockDefinition* definition = drawing.Blocks().Add(std::make_unique<BlockDefinition>(QStringLiteral("Клеймо")));
    BlockInstance* shown = definition->Instances().Add(std::make_unique<BlockInstance>(QStringLiteral("Клеймо-1")));
    shown->AddAttribute(QStringLiteral("ОТК"), QStringLiteral("Клеймить"));
    // An attribute without a value must still be stored. Its tag is expected after the reload, in
    // the order of adding, and it can then be given a value.
    shown->AddAttribute(QStringLiteral("ДАТА"), QString());
    // The second instance differs from the first in visibility and text display, so the reload
    // shows that both settings belong to the instance and not to the shared definition.
    BlockInstance* hidden = definition->Instances().Add(std::make_unique<BlockInstance>(QStringLiteral("Клеймо-2")));
    ASSERT_TRUE(hidden->SetVisible(0));
    ASSERT_TRUE(hidden->SetTextDisplay(1));
    // Setting a value does not create an attribute: an unknown tag is refused, and the reloaded
    // instance lists just the two tags added above.
    EXPECT_FALSE(shown->SetAttributeValue(QStringLiteral("НЕТ"), QStringLiteral("x")));

    DrawingDoc* again = Reloaded();
    ASSERT_TRUE(again);
    ASSERT_EQ(again->GetBlockDefinitions().size(), 1);
    const QList<BlockInstance*> instances = again->GetBlockDefinitions().first()->GetInstances();
    ASSERT_EQ(instances.size(), 2);
    EXPECT_EQ(instances[0]->GetVisible(), 1);
    EXPECT_EQ(instances[0]->GetAttributeTags(), (QStringList{QStringLiteral("ОТК"), QStringLiteral("ДАТА")}));
    EXPECT_EQ(instances[0]->GetAttributeValue(QStringLiteral("ОТК")), QStringLiteral("Клеймить"));
    ASSERT_TRUE(instances[0]->SetAttributeValue(QStringLiteral("ДАТА"), QStringLiteral("01.26")));
    EXPECT_EQ(instances[0]->GetAttributeValue(QStringLiteral("ДАТА")), QStringLiteral("01.26"));
    EXPECT_EQ(instances[1]->GetVisible(), 0);
    EXPECT_EQ(instances[1]->GetTextDisplay(), 1);
}

TEST_F(AnnotationKinds, DeselectedByIndexAndMark)
{
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("D1@Вид1"), QStringLiteral("DIMENSION"), true, 0));
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("Шер1@Вид1"), QStringLiteral("SFSYMBOL"), true, 100));
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("База1@Вид1"), QStringLiteral("DATUMTAG"), true, 100));
    SelectionManager* selection = drawing.GetSelectionManager();
    // The index counts within the given mark. Three objects are selected but two of them carry
    // mark 100, so index 3 is out of range there.
    EXPECT_FALSE(selection->DeSelect2(3, 100));
    // The second object with mark 100 is the datum tag, although it is third in the whole
    // selection. The surface finish symbol stays as number 1 of its mark, and without a mark the
    // count falls from 3 to 2.
    ASSERT_TRUE(selection->DeSelect2(2, 100));
    EXPECT_EQ(selection->GetSelectedObjectCount(100), 1);
    EXPECT_EQ(selection->GetSelectedObjectType(1, 100), SelSFSymbols);
    EXPECT_EQ(selection->GetSelectedObjectCount(), 2);

    // The display is refreshed on request; the first call passes an injected failure.
    InjectFailure(QStringLiteral("ModelDoc.WindowRedraw"), FailMode::Fail, 1, QStringLiteral("Automation error"), 1);
    drawing.WindowRedraw();
    drawing.WindowRedraw();
    // Two calls were made and one refresh is counted: the injected failure costs one refresh and
    // does not reach the caller.
    EXPECT_EQ(drawing.RefreshCount(), 1);
}
