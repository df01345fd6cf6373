/*
 * Checks that documents know whether they still match the content they were read from. The fixture
 * builds a part, an assembly and a drawing in memory and saves them; the tests read them back, so
 * that each starts from a document known unchanged. Three table-driven tests make one change per
 * case and compare the document's JSON before and after, then ask UnchangedSinceSaved, which
 * answers from what is already known, and GetSaveFlag, which settles a doubt by comparing content.
 * Further tests read without changing, take changes back, or rewrite the file behind the document.
 * The last part goes through an attached application, whose WriteBack enters the open drawing in
 * the instance file.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/DatumTag.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/FeatureManager.h"
#include "platform/cadhost/GTol.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

// A part, an assembly and its drawing saved to files, each read back before every
// operation: an operation that changes what the file would hold makes the
// document no longer known unchanged, so that it is serialised and compared
// again; reading it leaves it known unchanged.
class ChangeTracking : public CadInstanceFixture {
protected:
    // googletest makes a new fixture object and calls SetUp before each test, so the three files
    // are written afresh every time. That lets a test overwrite P.SLDPRT or D.SLDDRW without
    // spoiling the next one. Inside one test the files are shared by all its cases, which is why
    // the cases read them again instead of passing a document on.
    void SetUp() override
    {
        // An override replaces the base set-up instead of adding to it, so it has to be called
        // explicitly, and it comes before the first file is saved.
        CadInstanceFixture::SetUp();
        // The names given here are the keys by which the cases of the part find what they change:
        // "Спереди" is renamed, removed and selected, "Заготовка" gets another file, "Торец" is
        // selected as a face, "Текст1" gets another text. Rename one here and the cases that look
        // it up have to follow.
        PartDoc part(QStringLiteral("P.SLDPRT"));
        part.Configurations().Add(QStringLiteral("По умолчанию"));
        // A second configuration besides the active one, so that there is another to show, to take
        // as parent and to give a property of its own. With a single configuration, showing it
        // would change nothing in the file.
        part.Configurations().Add(QStringLiteral("-01"));
        part.CustomProperties().Add(QStringLiteral("Обозначение"), PropertyTypeText, QStringLiteral("АБВГ.001"));
        part.Features().Add(QStringLiteral("Спереди"), QStringLiteral("RefPlane"));
        // This feature carries the path of another file. The path is all that the cases on
        // referenced files work with; the set-up saves no part under that name.
        part.Features().Add(QStringLiteral("Заготовка"), QStringLiteral("Stock"),
                            PathOf(QStringLiteral("Пруток.SLDPRT")));
        part.Sketching().faces.Add(std::make_unique<PartFace>(QStringLiteral("Торец")));
        // The collection takes over the text through its unique_ptr, while the text gets a plain
        // pointer back to the part. The part is a local of SetUp, so both go when SetUp ends, and
        // the tests work only on what was saved.
        part.Sketching().texts.Add(
            std::make_unique<SketchText>(&part, QStringLiteral("Текст1"), QStringLiteral("АБВГ")));
        // A failed ASSERT leaves SetUp at once, and googletest then skips the test body, so no
        // test runs on files that were saved only in part.
        ASSERT_TRUE(part.SaveAs(PathOf(QStringLiteral("P.SLDPRT"))));

        AssemblyDoc assembly(QStringLiteral("S.SLDASM"));
        assembly.Configurations().Add(QStringLiteral("По умолчанию"));
        assembly.Configurations().Add(QStringLiteral("-01"));
        assembly.Features().Add(QStringLiteral("Спереди"), QStringLiteral("RefPlane"));
        assembly.Features().AddFolder(QStringLiteral("Крепёж"));
        // Two components of the same file, in this order. The pair lets a case remove or rename
        // P-2 while P-1 stays, and gives the reordering case a neighbour to move past.
        assembly.AddComponent(QStringLiteral("P-1"), PathOf(QStringLiteral("P.SLDPRT")), QString());
        assembly.AddComponent(QStringLiteral("P-2"), PathOf(QStringLiteral("P.SLDPRT")), QString());
        // The document of a virtual component is made in memory and handed to the assembly, and is
        // not saved under a path of its own. Its content travels in the assembly's file, so a
        // change inside it has to count as a change of the assembly.
        const ModelDocPtr inside = NewModelDoc(DocPart, QString());
        inside->Configurations().Add(QStringLiteral("По умолчанию"));
        assembly.AddVirtualComponent(QStringLiteral("Деталь1^S-1"), inside);
        ASSERT_TRUE(assembly.SaveAs(PathOf(QStringLiteral("S.SLDASM"))));
        SaveDrawing();
    }

    // Two sheets; the first with a format (a note kept right of a sketch's
    // dimension), a note and a surface-finish symbol of its own, a BOM table,
    // a view of the assembly with a balloon, a dimension with a tolerance,
    // symbols and a general table, and a section view with its mark; a
    // layer and a block with an attribute.
    void SaveDrawing()
    {
        // As in the part, the names are looked up by the cases of the drawing test. The values
        // matter too: a case has to set something other than what is saved here, or its check that
        // the content differs fails.
        DrawingDoc drawing(QStringLiteral("D.SLDDRW"));
        Sheet* sheet = drawing.AddSheet(QStringLiteral("Лист1"));
        // The second sheet is there to be deleted, renamed, activated and set up anew, while the
        // first keeps the views and notes that the other cases look for.
        drawing.AddSheet(QStringLiteral("Лист2"));
        sheet->AddFormatNote(QStringLiteral("Обозначение"), QStringLiteral("АБВГ.001СБ"));
        FormatSketch sketch;
        sketch.name = QStringLiteral("Эскиз1");
        // The saved value is 0.05. The cases that set this dimension use 0.06, through the sheet,
        // and 0.07, through the parameter "DH@Эскиз1", so both ways in lead to content that
        // differs from the file.
        sketch.dimensions.append({QStringLiteral("DH"), 0.05, true});
        sketch.notesRight.append(QStringLiteral("Обозначение"));
        sheet->Format().sketches.append(sketch);
        sheet->SheetView()->AddNote(QStringLiteral("Примечание"), QStringLiteral("1. Размеры для справок."));
        sheet->SheetView()->AddSFSymbol(QStringLiteral("Шер1"));

        View* view = sheet->AddView(QStringLiteral("Вид1"), ViewNamed, QStringLiteral("AbsoluteView"));
        view->SetReferencedModel(PathOf(QStringLiteral("S.SLDASM")), QStringLiteral("По умолчанию"));
        Note* balloon = view->AddNote(QStringLiteral("Позиция1"), QString());
        // The note becomes a balloon before it is saved, whereas "Примечание" on the sheet stays a
        // plain note. The cases need both: one turns the plain note into a balloon, another gives
        // this balloon other texts.
        balloon->MakeBomBalloon(BalloonItemNumber, BalloonCustom, QString());
        balloon->NoteAnnotation().Attach({SelEdges, QStringLiteral("P-1")});
        // The one dimension of the view, which the helpers of the drawing test reach as its first.
        // It is saved with 0.05 and a bilateral tolerance, and the cases move it to 0.06 and to a
        // symmetric one.
        DisplayDimension* dimension = view->AddDisplayDimension({});
        dimension->Value().SetValue(0.05);
        dimension->Value().Tolerance().SetType(TolBilateral);
        view->AddDatumTag(QStringLiteral("База1"))->SetLabel(QStringLiteral("А"));
        view->AddGTol(QStringLiteral("Допуск1"))->AddFrame({QStringLiteral("0,1")});
        view->AddWeldSymbol(QStringLiteral("Шов1"), {QStringLiteral("1")});
        view->AddGeneralTable(QStringLiteral("Таблица1"), 2, {{QStringLiteral("a"), QStringLiteral("b")}});
        // The section view supplies what the named view lacks: a base view, which one case clears,
        // and a mark of its own, whose label, name, position and format others change.
        View* section = sheet->AddView(QStringLiteral("Разрез1"), ViewSection, QStringLiteral("SectionView"));
        section->SetBaseViewName(QStringLiteral("Вид1"));
        section->SetMark(QStringLiteral("А"), {0, 0, 0.1, 0.1});

        // The table hangs on a feature of the drawing, not on the view: Features().Add returns the
        // feature and Bom() its BOM, through which the table is set below. The cases take the same
        // way back by the name "Спецификация1".
        BomFeature* bom = drawing.Features().Add(QStringLiteral("Спецификация1"), QStringLiteral("BomFeat"))->Bom();
        TableRow header, row;
        // The header is a row of the table like the others, at index 0, and the part stands at
        // index 1. Hence a case that sets cell (1, 1) replaces "АБВГ.001", the second text of the
        // second row, and not a heading.
        header.texts = QStringList{QStringLiteral("Поз."), QStringLiteral("Обозначение")};
        row.texts = QStringList{QStringLiteral("1"), QStringLiteral("АБВГ.001")};
        // Only the part's row names components and paths; the header's lists stay empty, as it
        // stands for no component.
        row.components = QStringList{QStringLiteral("P-1")};
        row.paths = QStringList{PathOf(QStringLiteral("P.SLDPRT"))};
        // The BOM takes ownership of the table, which in turn is given plain pointers to the BOM
        // and to the sheet. The two columns match the two texts of each row: the item number
        // first, the property "Обозначение" second.
        bom->SetTable(std::make_unique<BomTableAnnotation>(
            bom, sheet,
            QList<TableColumn>{{ColumnItemNumber, QString()}, {ColumnCustomProperty, QStringLiteral("Обозначение")}},
            QList<TableRow>{header, row}));

        drawing.Layers().AddLayer(QStringLiteral("Размеры"));
        // Each Add returns what was added, so one chain makes the definition, its instance and the
        // attribute. Ownership runs the same way: the drawing's blocks hold the definition, and
        // the definition's instances hold the instance.
        drawing.Blocks()
            .Add(std::make_unique<BlockDefinition>(QStringLiteral("Клеймо")))
            ->Instances()
            .Add(std::make_unique<BlockInstance>(QStringLiteral("Клеймо-1")))
            ->AddAttribute(QStringLiteral("ОТК"), QStringLiteral("1"));
        // An ASSERT here leaves only this helper, not its caller. That is enough because SetUp
        // calls it last, and googletest skips the test body after a fatal failure anywhere in the
        // set-up.
        ASSERT_TRUE(drawing.SaveAs(PathOf(QStringLiteral("D.SLDDRW"))));
    }

    // Reads a saved file as the kind of document the test expects. The pointer is empty both when
    // nothing was read and when the file holds another kind, since the dynamic cast then fails.
    // The name is taken as Latin-1, so it must not hold Cyrillic letters as the names inside the
    // documents do.
    template <class Doc>
    std::shared_ptr<Doc> Read(const char* name)
    {
        auto doc = std::dynamic_pointer_cast<Doc>(ReadDocumentFile(PathOf(QString::fromLatin1(name)), nullptr));
        // EXPECT and not ASSERT, as ASSERT returns without a value and so works only in functions
        // returning void. The test therefore goes on with an empty pointer, and callers must check
        // it themselves before using it.
        EXPECT_TRUE(doc);
        return doc;
    }
};

// Every row of the table names a change and holds a function that makes it. To cover a new
// operation, add a row; the loop below needs no change as long as the operation alters what the
// file would hold.
TEST_F(ChangeTracking, EveryChangeOfAPartIsKnown)
{
    const struct {
        const char* name;
        // The result tells whether the operation was accepted, so a refused call fails at once
        // under its own name. Operations that return nothing are followed by a plain "return
        // true"; for them only the comparison of content shows that something happened.
        std::function<bool(PartDoc&)> change;
    } cases[] = {
        {"document property added",
         [](PartDoc& p) {
             return p.CustomProperties().Add(QStringLiteral("Масса"), PropertyTypeText, QStringLiteral("1"));
         }},
        {"document property set",
         [](PartDoc& p) { return p.CustomProperties().Set(QStringLiteral("Обозначение"), QStringLiteral("Б")); }},
        {"document property deleted",
         [](PartDoc& p) { return p.CustomProperties().Delete(QStringLiteral("Обозначение")); }},
        {"property added with an option",
         [](PartDoc& p) {
             // The property exists already with "АБВГ.001", so this and the next case go through
             // the handling of a name that is taken: one by deleting and adding, the other by
             // replacing the value. Both must report AddDone and leave "В" in the content.
             return p.CustomProperties().AddWithOption(QStringLiteral("Обозначение"), PropertyTypeText,
                                                       QStringLiteral("В"), AddDeleteAndAdd)
                    == AddDone;
         }},
        {"property value replaced",
         [](PartDoc& p) {
             return p.CustomProperties().AddWithOption(QStringLiteral("Обозначение"), PropertyTypeText,
                                                       QStringLiteral("В"), AddReplaceValue)
                    == AddDone;
         }},
        {"property set with a result",
         [](PartDoc& p) {
             return p.CustomProperties().SetWithResult(QStringLiteral("Обозначение"), QStringLiteral("Г")) == SetDone;
         }},
        {"configuration property added",
         [](PartDoc& p) {
             // The property goes to the configuration "-01", not to the document and not to the
             // active configuration, so this checks that a change of a list deeper in the part
             // reaches the part's own state.
             return p.GetCustomPropertyManager(QStringLiteral("-01"))
                 ->Add(QStringLiteral("Масса"), PropertyTypeText, QStringLiteral("2"));
         }},
        {"configuration added", [](PartDoc& p) { return p.Configurations().Add(QStringLiteral("-02")) != nullptr; }},
        {"configuration shown", [](PartDoc& p) { return p.Configurations().ShowConfiguration(QStringLiteral("-01")); }},
        {"child display",
         [](PartDoc& p) { return p.Configurations().Active()->SetChildComponentDisplayInBom(BomChildrenHidden); }},
        {"part number source",
         [](PartDoc& p) { return p.Configurations().Active()->SetBomPartNumberSource(PartNumberConfigurationName); }},
        {"user text switched on",
         [](PartDoc& p) { return p.Configurations().Active()->SetBomPartNumberSource(PartNumberUserText); }},
        {"user text", [](PartDoc& p) { return p.Configurations().Active()->SetUserBomText(QStringLiteral("Ось")); }},
        {"use user text", [](PartDoc& p) { return p.Configurations().Active()->SetUseUserBomText(true); }},
        {"volume",
         [](PartDoc& p) {
             p.Configurations().Active()->SetVolume(0.001);
             return true;
         }},
        {"material",
         [](PartDoc& p) {
             p.Configurations().Active()->SetMaterial({QStringLiteral("Сталь 45"), QStringLiteral("ГОСТ"), 7850});
             return true;
         }},
        {"density", [](PartDoc& p) { return p.SetUserPreferenceDoubleValue(7, 7800); }},
        {"parent configuration",
         [](PartDoc& p) {
             p.Configurations().Active()->SetParent(QStringLiteral("-01"));
             return true;
         }},
        {"preference", [](PartDoc& p) { return p.SetUserPreferenceIntegerValue(5, 2); }},
        {"toggle", [](PartDoc& p) { return p.SetUserPreferenceToggle(198, true); }},
        {"drafting standard",
         [](PartDoc& p) {
             p.SetDraftingStandard(QStringLiteral("ЕСКД"));
             return true;
         }},
        {"toolbox part", [](PartDoc& p) { return p.SetToolboxPartType(1); }},
        {"flat pattern",
         [](PartDoc& p) {
             p.SetFlatPatternSize(0.2, 0.1);
             return true;
         }},
        {"feature added",
         [](PartDoc& p) { return p.Features().Add(QStringLiteral("Сверху"), QStringLiteral("RefPlane")) != nullptr; }},
        {"feature renamed",
         [](PartDoc& p) {
             return p.Features().Items().Find(QStringLiteral("Спереди"))->SetName(QStringLiteral("Фронт"));
         }},
        {"feature removed",
         [](PartDoc& p) { return p.Features().Remove(p.Features().Items().Find(QStringLiteral("Спереди"))); }},
        {"referenced file",
         [](PartDoc& p) {
             // The path only has to differ from the saved one. No file is expected there, because
             // the reference is stored as text and nothing in this case opens it.
             p.Features()
                 .Items()
                 .Find(QStringLiteral("Заготовка"))
                 ->SetReferencedFile(QStringLiteral("/m/Лист.SLDPRT"));
             return true;
         }},
        {"referenced file given relative",
         [](PartDoc& p) {
             // Here the path is left alone and only the way it is given changes. That is part of
             // the file's content as well, so it has to count as a change.
             p.Features().Items().Find(QStringLiteral("Заготовка"))->SetReferencedFileRelative(true);
             return true;
         }},
        {"folder inserted",
         [](PartDoc& p) {
             // InsertFeatureTreeFolder names no feature, so the selection has to come first. With
             // && a selection that finds nothing ends the case as failed, and the folder is not
             // attempted.
             return p.SelectByID(QStringLiteral("Спереди"), QStringLiteral("PLANE"))
                    && p.GetFeatureManager()->InsertFeatureTreeFolder(1) != nullptr;
         }},
        {"sketch text",
         [](PartDoc& p) { return p.Sketching().texts.Find(QStringLiteral("Текст1"))->SetText(QStringLiteral("Б")); }},
        {"sketch text format",
         [](PartDoc& p) {
             TextFormat format;
             format.charHeight = 0.01;
             return p.Sketching().texts.Find(QStringLiteral("Текст1"))->SetTextFormat(false, format);
         }},
        {"sketch on a face",
         [](PartDoc& p) {
             // As with the folder, the face is given by selection alone, and the sketch is
             // inserted only if "Торец" was found.
             return p.SelectByID(QStringLiteral("Торец"), QStringLiteral("FACE"))
                    && p.GetSketchManager()->InsertSketch(true);
         }},
    };
    // The same sequence runs for every case, and its order matters: make sure that the document
    // starts unchanged, keep its content, change it, prove that the content differs, and only then
    // ask what the document knows.
    for (const auto& c : cases) {
        // Adds the case's name to any failure reported in this round; the line number alone would
        // be the same for all cases.
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that changes do not pile up: after "feature removed" the
        // next case still finds "Спереди".
        const auto part = Read<PartDoc>("P.SLDPRT");
        ASSERT_TRUE(part);
        // Without this the later check would mean little, since a document that counts as changed
        // from the start would pass it whatever the case did.
        ASSERT_TRUE(part->UnchangedSinceSaved());
        const QJsonObject before = DocumentToJson(*part);
        ASSERT_TRUE(c.change(*part));
        // Guards the table itself. A case that sets a value the file already holds is stopped
        // here, as no change could rightly be expected of it.
        ASSERT_NE(DocumentToJson(*part), before) << "not a change of the file's content";
        // Asked before GetSaveFlag, which compares content and may settle the state anew. In this
        // order the answer shows that the operation itself was noticed, not that a later
        // comparison found it.
        EXPECT_FALSE(part->UnchangedSinceSaved());
        EXPECT_TRUE(part->GetSaveFlag());
    }
}

TEST_F(ChangeTracking, EveryChangeOfAnAssemblyIsKnown)
{
    // Finds a component by name in the assembly it is given, since each case works on a newly read
    // one. The names hold Cyrillic letters, hence UTF-8. The cases capture this function by
    // reference, which holds because it is declared before the table and outlives it.
    const auto component = [](AssemblyDoc& a, const char* name) { return a.FindComponent(QString::fromUtf8(name)); };
    const struct {
        const char* name;
        std::function<bool(AssemblyDoc&)> change;
    } cases[] = {
        {"component added",
         [](AssemblyDoc& a) {
             // The component is entered by name and path; the fixture saves no Q.SLDPRT, and the
             // case needs none.
             return a.AddComponent(QStringLiteral("Q-1"), QStringLiteral("Q.SLDPRT"), QString()) != nullptr;
         }},
        {"component removed", [&](AssemblyDoc& a) { return a.RemoveComponent(component(a, "P-2").get()); }},
        {"component deleted by selection",
         [](AssemblyDoc& a) {
             // The same component as in the case before, but removed by way of the selection, so
             // that both ways of removing it are covered.
             return a.SelectByID(QStringLiteral("P-2"), QStringLiteral("COMPONENT")) && a.DeleteSelection();
         }},
        {"component renamed", [&](AssemblyDoc& a) { return component(a, "P-2")->SetName(QStringLiteral("Ось")); }},
        {"suppressed",
         [&](AssemblyDoc& a) { return component(a, "P-1")->SetSuppression(StateSuppressed) == ChangeDone; }},
        {"lightweight",
         [&](AssemblyDoc& a) { return component(a, "P-1")->SetSuppression(StateLightweight) == ChangeDone; }},
        {"excluded from the BOM", [&](AssemblyDoc& a) { return component(a, "P-1")->SetExcludeFromBom(true); }},
        {"component reference",
         [&](AssemblyDoc& a) { return component(a, "P-1")->SetComponentReference(QStringLiteral("R1")); }},
        {"referenced configuration",
         [&](AssemblyDoc& a) { return component(a, "P-1")->SetReferencedConfiguration(QStringLiteral("-01")); }},
        {"components reordered",
         [&](AssemblyDoc& a) {
             // The file lists P-1 before P-2. Moving P-1 behind P-2 gives P-2, P-1, so the order
             // alone makes the difference. Moving P-2 behind P-1 would leave the list as it was.
             return a.ReorderComponents({component(a, "P-1")}, component(a, "P-2").get(), ReorderAfter);
         }},
        {"components moved into a folder",
         [&](AssemblyDoc& a) {
             // The folder was saved empty, so taking in both components alters the content even
             // though neither component changes itself.
             return a.ReorderComponents({component(a, "P-1"), component(a, "P-2")},
                                        a.Features().Items().Find(QStringLiteral("Крепёж")), ReorderIntoFolder);
         }},
        {"folder deleted",
         [](AssemblyDoc& a) {
             return a.SelectByID(QStringLiteral("Крепёж"), QStringLiteral("FTRFOLDER")) && a.DeleteSelection();
         }},
        {"virtual part inserted",
         [](AssemblyDoc& a) {
             // The outcome comes back as a code and the new component through this pointer. The
             // call needs the variable, but the case looks only at the code.
             ComponentPtr inserted;
             const RefPlane plane(a.Features().Items().Find(QStringLiteral("Спереди")));
             return a.InsertNewVirtualPart(&plane, inserted) == VirtualPartDone;
         }},
        {"virtual part's property",
         [&](AssemblyDoc& a) {
             // The change is made on the component's own document, and the assembly is not called
             // at all. As that document is saved within the assembly, the assembly must still no
             // longer be known unchanged.
             return component(a, "Деталь1^S-1")
                 ->GetModelDoc()
                 ->CustomProperties()
                 .Add(QStringLiteral("Материал"), PropertyTypeText, QStringLiteral("Сталь"));
         }},
    };
    // Works as the loop for parts does. Many of these changes are made through a component instead
    // of the assembly, while the questions below are put to the assembly, so they also check that
    // a component's change reaches its owner.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto assembly = Read<AssemblyDoc>("S.SLDASM");
        ASSERT_TRUE(assembly);
        ASSERT_TRUE(assembly->UnchangedSinceSaved());
        const QJsonObject before = DocumentToJson(*assembly);
        ASSERT_TRUE(c.change(*assembly));
        ASSERT_NE(DocumentToJson(*assembly), before) << "not a change of the file's content";
        EXPECT_FALSE(assembly->UnchangedSinceSaved());
        EXPECT_TRUE(assembly->GetSaveFlag());
    }
}

// Reading a document, and a change taken back, leave it as read: the first
// is known without serialising, the second is found by comparing once.
TEST_F(ChangeTracking, ReadingOrTakingAChangeBackLeavesItUnchanged)
{
    const auto assembly = Read<AssemblyDoc>("S.SLDASM");
    ASSERT_TRUE(assembly);
    // The results are dropped on purpose: the calls are made only to see that reading has no
    // effect on the state asked for below.
    for (const ComponentPtr& component : assembly->GetComponents(false)) {
        component->GetName();
        component->GetSuppression();
        component->ExcludeFromBom();
        component->ReferencedConfiguration();
    }
    QString raw, value;
    // The set-up gives the assembly no such property, so this looks for a name that is not there.
    // Looking it up must not create it or mark the assembly as changed.
    assembly->GetCustomPropertyManager(QString())->Get(QStringLiteral("Обозначение"), raw, value);
    assembly->GetConfigurationManager()->GetActiveConfiguration()->GetBomPartNumberSource();
    assembly->GetMassProperties();
    // GetSaveFlag must not be called before this line. It would compare, find the content equal
    // and restore the state, and so hide a getter that had wrongly marked the assembly as changed.
    EXPECT_TRUE(assembly->UnchangedSinceSaved());

    const auto part = Read<PartDoc>("P.SLDPRT");
    ASSERT_TRUE(part);
    // The set-up gives no user text, so setting "Ось" and then an empty text brings back the
    // content that was read. The document has still gone through two changes.
    part->Configurations().Active()->SetUserBomText(QStringLiteral("Ось"));
    part->Configurations().Active()->SetUserBomText(QString());
    // The order of these three lines is the test. First the changes have put the state in doubt;
    // then GetSaveFlag compares the content and finds it equal; after that the document is known
    // unchanged again and needs no further comparison. With the middle line left out, the last
    // would fail.
    EXPECT_FALSE(part->UnchangedSinceSaved());
    EXPECT_FALSE(part->GetSaveFlag());
    EXPECT_TRUE(part->UnchangedSinceSaved());
}

// A read document compares with what it read, not with its file now: a file
// rewritten meanwhile with the changed content leaves the change seen, and
// one rewritten with anything leaves a change taken back unseen.
TEST_F(ChangeTracking, ComparingAfterAChangeUsesTheContentRead)
{
    const auto part = Read<PartDoc>("P.SLDPRT");
    ASSERT_TRUE(part);
    // A separate document saved over the file that the part was read from. From here the file says
    // "Б", while the part in memory still holds "АБВГ.001" and has not been told of the new file.
    PartDoc changed(QStringLiteral("P.SLDPRT"));
    changed.Configurations().Add(QStringLiteral("По умолчанию"));
    changed.CustomProperties().Add(QStringLiteral("Обозначение"), PropertyTypeText, QStringLiteral("Б"));
    ASSERT_TRUE(changed.SaveAs(PathOf(QStringLiteral("P.SLDPRT"))));

    // Set to "Б" and back to "АБВГ.001", the part equals what it read but not its file, which now
    // says "Б". Compared with the file it would count as modified; the expected answer is that it
    // does not.
    part->CustomProperties().Set(QStringLiteral("Обозначение"), QStringLiteral("Б"));
    part->CustomProperties().Set(QStringLiteral("Обозначение"), QStringLiteral("АБВГ.001"));
    EXPECT_FALSE(part->GetSaveFlag());

    // The opposite case. This copy reads "Б" and is set to "В", and then the same content is put
    // into the file. Compared with the file it would count as unmodified; compared with the "Б" it
    // read, it is modified.
    const auto again = Read<PartDoc>("P.SLDPRT");
    ASSERT_TRUE(again);
    again->CustomProperties().Set(QStringLiteral("Обозначение"), QStringLiteral("В"));
    // Writes the bytes directly and not through SaveAs, so that the file gets the changed content
    // without the document taking itself for saved.
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("P.SLDPRT")), QJsonDocument(DocumentToJson(*again)).toJson()));
    EXPECT_TRUE(again->GetSaveFlag());
}

TEST_F(ChangeTracking, EveryChangeOfADrawingIsKnown)
{
    // These helpers look their object up in the drawing at each call. The loop reads a new drawing
    // for every case, so a pointer found once would belong to a drawing that is gone by the next
    // case.
    const auto sheet = [](DrawingDoc& d) { return d.GetSheet(QStringLiteral("Лист1")); };
    const auto view = [](DrawingDoc& d) { return d.FindView(QStringLiteral("Вид1")); };
    const auto note = [](DrawingDoc& d) {
        return d.GetSheet(QStringLiteral("Лист1"))->SheetView()->Notes().Find(QStringLiteral("Примечание"));
    };
    const auto balloon = [](DrawingDoc& d) {
        return d.FindView(QStringLiteral("Вид1"))->Notes().Find(QStringLiteral("Позиция1"));
    };
    const auto finish = [](DrawingDoc& d) {
        return d.GetSheet(QStringLiteral("Лист1"))->SheetView()->SFSymbols().Find(QStringLiteral("Шер1"));
    };
    const auto dimension = [](DrawingDoc& d) {
        // The view is saved with a single dimension, so the first is the one that carries the
        // tolerance.
        return d.FindView(QStringLiteral("Вид1"))->GetFirstDisplayDimension5();
    };
    const auto tolerance = [](DrawingDoc& d) {
        return d.FindView(QStringLiteral("Вид1"))->GetFirstDisplayDimension5()->GetDimension()->GetTolerance();
    };
    // The mark of the section view. The named view is saved without one, so the cases on marks
    // have to start from here.
    const auto mark = [](DrawingDoc& d) { return d.FindView(QStringLiteral("Разрез1"))->Mark(); };
    const auto bom = [](DrawingDoc& d) { return d.Features().Items().Find(QStringLiteral("Спецификация1"))->Bom(); };
    const auto table = [](DrawingDoc& d) {
        return d.Features().Items().Find(QStringLiteral("Спецификация1"))->Bom()->Table();
    };
    const auto general = [](DrawingDoc& d) { return d.FindView(QStringLiteral("Вид1"))->GetTableAnnotations().at(0); };
    const auto block = [](DrawingDoc& d) { return d.GetBlockDefinitions().at(0)->GetInstances().at(0); };
    // Selects by name and type, then deletes what is selected; a failed selection ends the case
    // before anything is deleted. The names follow the selection's own form: a sheet or view by
    // its bare name, a note or symbol with its owner, as in "Примечание@Лист1" or "База1@Вид1".
    const auto selectAndDelete = [](DrawingDoc& d, const char* name, const char* type) {
        return d.SelectByID(QString::fromUtf8(name), QString::fromLatin1(type)) && d.DeleteSelection();
    };
    // Turns a change whose result is missing or not looked at into one that reports true, so that
    // it fits the table. Such a case can fail only by the comparison of content. The inner
    // function keeps its own copy of the change, because the parameter is gone once this one
    // returns.
    const auto done = [](auto&& change) {
        return [change](DrawingDoc& d) {
            change(d);
            return true;
        };
    };
    const struct {
        const char* name;
        std::function<bool(DrawingDoc&)> change;
    } cases[] = {
        // sheets and their formats
        {"sheet added", [](DrawingDoc& d) { return d.AddSheet(QStringLiteral("Лист3")) != nullptr; }},
        {"sheet made",
         [](DrawingDoc& d) {
             return d.NewSheet(QString(), PaperUserDefined, TemplateNone, 1, 1, true, QString(), 0.42, 0.297, QString())
                    != nullptr;
         }},
        {"sheet set up",
         [](DrawingDoc& d) {
             return d.SetupSheet(QStringLiteral("Лист2"), PaperUserDefined, TemplateNone, 1, 2, true, QString(), 0.42,
                                 0.297, QString(), false);
         }},
        {"sheet deleted", [&](DrawingDoc& d) { return selectAndDelete(d, "Лист2", "SHEET"); }},
        {"sheet renamed",
         [](DrawingDoc& d) { return d.GetSheet(QStringLiteral("Лист2"))->SetName(QStringLiteral("Б")); }},
        {"sheet activated", [](DrawingDoc& d) { return d.ActivateSheet(QStringLiteral("Лист2")); }},
        {"sheet size", [&](DrawingDoc& d) { return sheet(d)->SetSize(0.42, 0.297); }},
        {"sheet scale", [&](DrawingDoc& d) { return sheet(d)->SetScale(1, 2); }},
        {"projection", done([&](DrawingDoc& d) { sheet(d)->SetFirstAngle(false); })},
        {"sheet properties",
         [&](DrawingDoc& d) {
             return sheet(d)->SetProperties2(PaperUserDefined, TemplateCustom, 1, 1, false, 0.297, 0.21);
         }},
        {"template", [&](DrawingDoc& d) { return sheet(d)->SetTemplateName(QStringLiteral("A3.SLDDRT")); }},
        {"format name", [&](DrawingDoc& d) { return sheet(d)->SetSheetFormatName(QStringLiteral("Форма 1")); }},
        {"format removed", done([&](DrawingDoc& d) { sheet(d)->RemoveFormat(); })},
        {"format note added",
         [&](DrawingDoc& d) { return sheet(d)->AddFormatNote(QStringLiteral("Лит"), QStringLiteral("О")) != nullptr; }},
        {"format note deleted",
         [&](DrawingDoc& d) { return selectAndDelete(d, "Обозначение@Основная надпись", "NOTE"); }},
        {"format dimension",
         [&](DrawingDoc& d) {
             // The dimension is addressed by its sketch and its own name. The next case reaches
             // the same dimension as a parameter of the drawing, under the joined name
             // "DH@Эскиз1", so a change has to be noticed on both paths.
             return sheet(d)->SetFormatDimension(QStringLiteral("Эскиз1"), QStringLiteral("DH"), 0.06);
         }},
        {"format parameter",
         [](DrawingDoc& d) { return d.Parameter(QStringLiteral("DH@Эскиз1"))->SetSystemValue(0.07); }},
        {"line colour", done([](DrawingDoc& d) { d.SetLineColor(255); })},
        {"line colour by name", done([](DrawingDoc& d) { d.InvokeByName(QStringLiteral("SetLineColor"), 255); })},
        {"layer added", [](DrawingDoc& d) { return d.GetLayerMgr()->AddLayer(QStringLiteral("Оси")) != nullptr; }},
        {"layer deleted", [](DrawingDoc& d) { return d.GetLayerMgr()->DeleteLayer(QStringLiteral("Размеры")); }},
        // views
        {"view added",
         [&](DrawingDoc& d) {
             return sheet(d)->AddView(QStringLiteral("Вид2"), ViewProjected, QStringLiteral("UnfoldedView")) != nullptr;
         }},
        {"view deleted", [&](DrawingDoc& d) { return selectAndDelete(d, "Разрез1", "DRAWINGVIEW"); }},
        {"view renamed", [&](DrawingDoc& d) { return view(d)->SetName(QStringLiteral("Главный")); }},
        {"view moved", [&](DrawingDoc& d) { return view(d)->SetPosition(0.1, 0.1); }},
        {"view scale", [&](DrawingDoc& d) { return view(d)->SetScale(1, 2); }},
        {"view type name", done([&](DrawingDoc& d) { view(d)->SetTypeName(QStringLiteral("UnfoldedView")); })},
        {"view model", done([&](DrawingDoc& d) {
             // The view was saved showing the assembly and now refers to the part. Only the
             // reference in the drawing changes; neither model file is touched.
             view(d)->SetReferencedModel(PathOf(QStringLiteral("P.SLDPRT")), QStringLiteral("По умолчанию"));
         })},
        {"view model given relative", done([&](DrawingDoc& d) { view(d)->SetReferencedModelRelative(true); })},
        {"base view", done([](DrawingDoc& d) { d.FindView(QStringLiteral("Разрез1"))->SetBaseViewName(QString()); })},
        {"display mode", [&](DrawingDoc& d) { return view(d)->SetDisplayMode(3); }},
        {"display mode and switches", [&](DrawingDoc& d) { return view(d)->SetDisplayMode3(false, 2, true, false); }},
        {"view hidden", [&](DrawingDoc& d) { return view(d)->SetVisible(false); }},
        {"view mark", done([&](DrawingDoc& d) {
             // This is the named view, which was saved without a mark, so the case adds one where
             // there was none. The cases after it change the mark that the section view already
             // has.
             view(d)->SetMark(QStringLiteral("Б"), {0, 0});
         })},
        {"mark label", [&](DrawingDoc& d) { return mark(d)->SetLabel(QStringLiteral("Б")); }},
        {"mark hidden", [&](DrawingDoc& d) { return mark(d)->SetVisible(false); }},
        {"mark name", done([&](DrawingDoc& d) { mark(d)->SetName(QStringLiteral("Сечение")); })},
        {"mark label position", done([&](DrawingDoc& d) {
             mark(d)->SetLabelPosition({0.1, 0.1, 0});
         })},
        {"mark format", done([&](DrawingDoc& d) {
             // A default format with only the character height set is enough for the mark's format
             // to differ from the saved one.
             TextFormat format;
             format.charHeight = 0.007;
             mark(d)->SetFormat(format);
         })},
        {"mark refuses its label", done([&](DrawingDoc& d) { mark(d)->SetRefusesLabel(true); })},
        // notes and balloons
        {"note inserted", [](DrawingDoc& d) { return d.InsertNote(QStringLiteral("Текст")) != nullptr; }},
        {"note added",
         [&](DrawingDoc& d) { return view(d)->AddNote(QStringLiteral("Н"), QStringLiteral("Т")) != nullptr; }},
        {"note deleted", [&](DrawingDoc& d) { return selectAndDelete(d, "Примечание@Лист1", "NOTE"); }},
        {"note renamed", [&](DrawingDoc& d) { return note(d)->SetName(QStringLiteral("ТТ")); }},
        {"note renamed through its annotation",
         [&](DrawingDoc& d) { return note(d)->GetAnnotation()->SetName(QStringLiteral("ТТ")); }},
        {"note text", [&](DrawingDoc& d) { return note(d)->SetText(QStringLiteral("2. Покрытие.")); }},
        {"note moved", [&](DrawingDoc& d) { return note(d)->SetPosition(0.1, 0.2); }},
        {"note moved through its annotation",
         [&](DrawingDoc& d) { return note(d)->GetAnnotation()->SetPosition(0.1, 0.2); }},
        {"note hidden", [&](DrawingDoc& d) { return note(d)->GetAnnotation()->SetVisible(0); }},
        {"note height", [&](DrawingDoc& d) { return note(d)->SetHeight(0.005); }},
        {"note angle", [&](DrawingDoc& d) { return note(d)->SetAngle(1); }},
        {"note attached to an edge", done([&](DrawingDoc& d) {
             // The note was saved without being attached to anything, so attaching it is new
             // content, though neither its text nor its position changes.
             note(d)->NoteAnnotation().Attach({SelEdges, QStringLiteral("P-2")});
         })},
        {"leader", done([&](DrawingDoc& d) { note(d)->SetLeader(true); })},
        {"marked attached", done([&](DrawingDoc& d) { note(d)->SetAttached(true); })},
        {"refuses texts", done([&](DrawingDoc& d) { note(d)->SetRefusesText(true); })},
        {"balloon made",
         done([&](DrawingDoc& d) { note(d)->MakeBomBalloon(BalloonItemNumber, BalloonCustom, QString()); })},
        {"balloon texts",
         [&](DrawingDoc& d) {
             // The balloon was saved showing the item number. Here it gets the text "2" of its own
             // and a quantity, so what kind of value it shows changes along with the text.
             return balloon(d)->SetBomBalloonText(BalloonCustom, QStringLiteral("2"), BalloonQuantity, QString());
         }},
        // surface finish, datum tags, tolerance frames, weld symbols
        {"surface finish added",
         [&](DrawingDoc& d) { return view(d)->AddSFSymbol(QStringLiteral("Шер2")) != nullptr; }},
        {"surface finish deleted", [&](DrawingDoc& d) { return selectAndDelete(d, "Шер1@Лист1", "SFSYMBOL"); }},
        {"surface finish kind", done([&](DrawingDoc& d) { finish(d)->SetSymbol(1); })},
        {"surface finish text", [&](DrawingDoc& d) { return finish(d)->SetText(1, QStringLiteral("Ra 3,2")); }},
        {"general symbol", [&](DrawingDoc& d) { return finish(d)->SetGeneralSymbol(true); }},
        {"default symbol", [&](DrawingDoc& d) { return finish(d)->SetDefaultSymbol(true); }},
        {"surface finish moved", [&](DrawingDoc& d) { return finish(d)->SetPosition(0.1, 0.1); }},
        {"surface finish renamed",
         [&](DrawingDoc& d) { return finish(d)->GetAnnotation()->SetName(QStringLiteral("Шер9")); }},
        {"datum tag added", [&](DrawingDoc& d) { return view(d)->AddDatumTag(QStringLiteral("База2")) != nullptr; }},
        {"datum tag deleted", [&](DrawingDoc& d) { return selectAndDelete(d, "База1@Вид1", "DATUMTAG"); }},
        {"datum label", [&](DrawingDoc& d) { return view(d)->GetDatumTags().at(0)->SetLabel(QStringLiteral("Б")); }},
        {"datum refuses its label", done([&](DrawingDoc& d) { view(d)->GetDatumTags().at(0)->SetRefusesLabel(true); })},
        {"tolerance frame added",
         [&](DrawingDoc& d) { return view(d)->AddGTol(QStringLiteral("Допуск2")) != nullptr; }},
        {"tolerance frame values",
         [&](DrawingDoc& d) {
             // The texts of the frame are given by their place in the list, and the empty ones
             // hold places open so that "Б" stays third. The first text becomes "0,2", where the
             // frame was saved with "0,1".
             return view(d)->GetGTols().at(0)->SetFrameValues(
                 1, {QStringLiteral("0,2"), QString(), QStringLiteral("Б"), QString(), QString()});
         }},
        {"tolerance frame appended",
         done([&](DrawingDoc& d) { view(d)->GetGTols().at(0)->AddFrame({QStringLiteral("0,3")}); })},
        {"weld symbol added",
         [&](DrawingDoc& d) {
             return view(d)->AddWeldSymbol(QStringLiteral("Шов2"), {QStringLiteral("2")}) != nullptr;
         }},
        {"weld symbol deleted", [&](DrawingDoc& d) { return selectAndDelete(d, "Шов1@Вид1", "WELD"); }},
        // dimensions and tolerances
        {"dimension added", [&](DrawingDoc& d) { return view(d)->AddDisplayDimension({}) != nullptr; }},
        {"dimension text",
         [&](DrawingDoc& d) { return dimension(d)->SetText(DimTextPrefix, QStringLiteral("2 отв.")); }},
        {"dimension type", done([&](DrawingDoc& d) { dimension(d)->SetType(DimDiameter); })},
        {"dimension without a letter", done([&](DrawingDoc& d) { dimension(d)->SetNoLetter(true); })},
        {"dimension value", done([&](DrawingDoc& d) { dimension(d)->GetDimension()->SetValue(0.06); })},
        {"precision", [&](DrawingDoc& d) { return dimension(d)->SetPrecision(0, 3, -1, -1, -1); }},
        {"dimension moved", [&](DrawingDoc& d) { return dimension(d)->GetAnnotation()->SetPosition(0.1, 0.1); }},
        {"dimension hidden", [&](DrawingDoc& d) { return dimension(d)->GetAnnotation()->SetVisible(0); }},
        {"dimension renamed",
         [&](DrawingDoc& d) { return dimension(d)->GetAnnotation()->SetName(QStringLiteral("D9")); }},
        {"tolerance type", [&](DrawingDoc& d) { return tolerance(d)->SetType(TolSymmetric); }},
        {"tolerance fit", [&](DrawingDoc& d) { return tolerance(d)->SetFitValues(QStringLiteral("H7"), QString()); }},
        {"tolerance limits", [&](DrawingDoc& d) { return tolerance(d)->SetValues(-0.0001, 0.0002); }},
        {"tolerance font", [&](DrawingDoc& d) { return tolerance(d)->SetFont(false, true, 0.7); }},
        // BOM tables, general tables
        {"BOM cell", [&](DrawingDoc& d) { return table(d)->SetText(1, 1, QStringLiteral("АБВГ.002")); }},
        {"BOM row height", [&](DrawingDoc& d) { return table(d)->SetRowHeight(1, 0.01); }},
        {"BOM row height locked", [&](DrawingDoc& d) { return table(d)->SetLockRowHeight(1, true); }},
        {"BOM hidden", [&](DrawingDoc& d) { return table(d)->GetAnnotation()->SetVisible(0); }},
        {"BOM sorted",
         [&](DrawingDoc& d) {
             // Asks for a descending sort by column 1, the property "Обозначение". The table has a
             // single row below its header, so the difference that the loop demands cannot come
             // from rows changing places.
             BomSortData data;
             data.SetColumnIndex(0, 1);
             data.SetAscending(0, false);
             return table(d)->Sort(&data);
         }},
        {"BOM sort settings", [&](DrawingDoc& d) { return table(d)->GetBomTableSortData()->SetColumnIndex(1, 0); }},
        {"BOM numbering", [&](DrawingDoc& d) { return bom(d)->SetNumericOption(2); }},
        {"BOM follows the assembly", [&](DrawingDoc& d) { return bom(d)->SetFollowAssemblyOrder(true); }},
        {"BOM configuration", done([&](DrawingDoc& d) { bom(d)->SetConfiguration(QStringLiteral("-01")); })},
        {"BOM renamed", [&](DrawingDoc& d) { return bom(d)->SetName(QStringLiteral("Спецификация2")); }},
        {"BOM removed", [&](DrawingDoc& d) { return d.Features().Remove(bom(d)->TreeFeature()); }},
        {"general table cell", [&](DrawingDoc& d) { return general(d)->SetText(0, 1, QStringLiteral("c")); }},
        {"general table moved", [&](DrawingDoc& d) { return general(d)->GetAnnotation()->SetPosition(0.1, 0.1); }},
        {"general table renamed",
         [&](DrawingDoc& d) { return general(d)->GetAnnotation()->SetName(QStringLiteral("Таблица2")); }},
        // blocks, and what every document has
        {"block hidden", [&](DrawingDoc& d) { return block(d)->SetVisible(0); }},
        {"block texts hidden", [&](DrawingDoc& d) { return block(d)->SetTextDisplay(1); }},
        {"block attribute",
         [&](DrawingDoc& d) { return block(d)->SetAttributeValue(QStringLiteral("ОТК"), QStringLiteral("2")); }},
        {"block attribute added",
         done([&](DrawingDoc& d) { block(d)->AddAttribute(QStringLiteral("Дата"), QStringLiteral("01.01")); })},
        {"drawing property",
         [](DrawingDoc& d) {
             return d.CustomProperties().Add(QStringLiteral("Масса"), PropertyTypeText, QStringLiteral("1"));
         }},
        {"drawing's drafting standard", done([](DrawingDoc& d) { d.SetDraftingStandard(QStringLiteral("ЕСКД")); })},
    };
    // The same sequence as for parts and assemblies. A new copy per case matters most here, as
    // many cases delete or rename an object that others look up by its saved name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto drawing = Read<DrawingDoc>("D.SLDDRW");
        ASSERT_TRUE(drawing);
        ASSERT_TRUE(drawing->UnchangedSinceSaved());
        const QJsonObject before = DocumentToJson(*drawing);
        ASSERT_TRUE(c.change(*drawing));
        ASSERT_NE(DocumentToJson(*drawing), before) << "not a change of the file's content";
        // The cases change notes, marks, dimensions, tables and blocks through their own objects,
        // often several levels below the drawing. Each of these changes has to reach the drawing
        // for this to hold.
        EXPECT_FALSE(drawing->UnchangedSinceSaved());
        EXPECT_TRUE(drawing->GetSaveFlag());
    }
}

// What the program reads of a drawing (sheets, views, notes as shown,
// annotations, tables, balloons, blocks) leaves it known unchanged, so that
// it is listed by its file without being serialised.
TEST_F(ChangeTracking, ReadingADrawingLeavesItUnchanged)
{
    const auto drawing = Read<DrawingDoc>("D.SLDDRW");
    ASSERT_TRUE(drawing);
    for (const QString& name : drawing->GetSheetNames()) {
        Sheet* sheet = drawing->GetSheet(name);
        // GetSize returns its result through these two variables, so they are needed for the call
        // although their values are not checked.
        double width = 0, height = 0;
        sheet->GetSize(width, height);
        sheet->GetProperties();
        sheet->GetSheetFormatName();
    }
    // The views come as a list of lists, hence the two loops.
    for (const QList<View*>& views : drawing->GetViews()) {
        for (View* view : views) {
            view->GetReferencedModelName();
            for (Note* note : view->GetNotes()) {
                note->GetText();
                note->GetBomBalloonText(true);
            }
            for (Annotation* annotation : view->GetAnnotations()) {
                annotation->GetPosition();
                annotation->GetAttachedEntityTypes();
            }
            // Rows count from 0, so the header is read too. A table without rows is simply passed
            // over.
            for (TableAnnotation* table : view->GetTableAnnotations())
                for (int row = 0; row < table->GetRowCount(); ++row)
                    table->GetText(row, 0);
        }
    }
    for (BlockDefinition* block : drawing->GetBlockDefinitions())
        for (BlockInstance* instance : block->GetInstances())
            instance->GetAttributeValue(QStringLiteral("ОТК"));
    drawing->GetLayerMgr()->GetLayerList();
    // Asked before GetSaveFlag for the reason given for the assembly: a comparison made first
    // would clear a state wrongly set by one of the getters above.
    EXPECT_TRUE(drawing->UnchangedSinceSaved());
    EXPECT_FALSE(drawing->GetSaveFlag());
}

// A drawing read, changed and changed back is listed in the instance file
// by its file alone, also when its file holds more than the drawing writes
// (a member of another writer's), where only the content read from the file
// again tells; changed, it is listed with its whole content, notes included.
TEST_F(ChangeTracking, AChangedDrawingIsListedWithItsWholeContent)
{
    const QString path = PathOf(QStringLiteral("D.SLDDRW"));
    // The file as the fixture saved it. Bytes that are not valid JSON give an empty object, which
    // the next line catches before the test goes on with nothing in hand.
    const QJsonObject written = QJsonDocument::fromJson(ReadFileBytes(path)).object();
    ASSERT_FALSE(written.isEmpty());
    QJsonObject otherWriters = written;
    otherWriters.insert("writer", QStringLiteral("другая программа"));
    for (const QJsonObject& form : {written, otherWriters}) {
        SCOPED_TRACE(form.contains("writer") ? "another writer's member" : "as written");
        // The file is written in both rounds, so that each starts from exactly its own form
        // whatever the round before left there.
        ASSERT_TRUE(WriteFileBytes(path, QJsonDocument(form).toJson()));
        // An instance is started for each form, since the entry at index 0 is taken below to be
        // this drawing. The application and the drawing of one round are released at its end,
        // before the next instance starts.
        StartInstance();
        const ApplicationPtr app = Application::Attach();
        ASSERT_TRUE(app);
        const auto drawing = std::dynamic_pointer_cast<DrawingDoc>(app->OpenDoc(path, DocDrawing, 0, QString()));
        ASSERT_TRUE(drawing);
        Sheet* sheet = drawing->GetSheet(QStringLiteral("Лист2"));
        // The scale is kept as it was read, to be put back exactly; writing a default here would
        // tie the test to a value that the set-up does not state.
        const double numerator = sheet->ScaleNumerator(), denominator = sheet->ScaleDenominator();

        // A change and its reverse with no write-back between them, so the drawing arrives at
        // WriteBack with its state in doubt but its content equal to what it read.
        ASSERT_TRUE(sheet->SetScale(1, 5));
        ASSERT_TRUE(sheet->SetScale(numerator, denominator));
        app->WriteBack();
        // value(0) gives a default entry when the list is empty, so a drawing that was not listed
        // shows up as a wrong path on the next line and not as a crash.
        InstanceState::Entry listed = ReadInstance().documents.value(0);
        EXPECT_EQ(listed.path, path);
        EXPECT_FALSE(listed.modified);
        // An empty document in the entry means that the drawing is listed by its path alone.
        EXPECT_TRUE(listed.document.isEmpty());

        // The same change as before, this time left in place, so that the two entries differ only
        // by whether the change was taken back.
        ASSERT_TRUE(sheet->SetScale(1, 5));
        app->WriteBack();
        listed = ReadInstance().documents.value(0);
        EXPECT_TRUE(listed.modified);
        EXPECT_EQ(listed.document, DocumentToJson(*drawing));
    }
}

// An instance file that cannot be written (read-only for its owner, so for
// an administrator too) fails the write-back with its reason, where it was
// ignored and the change lost without a word; the change goes with the next
// write-back that can write.
TEST_F(ChangeTracking, AWriteBackThatCannotWriteSaysWhyAndIsTriedAgain)
{
    const QString path = PathOf(QStringLiteral("D.SLDDRW"));
    StartInstance();
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    const auto drawing = std::dynamic_pointer_cast<DrawingDoc>(app->OpenDoc(path, DocDrawing, 0, QString()));
    ASSERT_TRUE(drawing);
    // This write-back has to succeed so that the drawing is already listed. The bytes kept on the
    // next line then hold the state before the change, and the scale set after them is the one
    // thing still to be written.
    ASSERT_TRUE(app->WriteBack());
    const QByteArray before = ReadFileBytes(instancePath);
    ASSERT_TRUE(drawing->GetSheet(QStringLiteral("Лист2"))->SetScale(1, 5));
    // Mode 0444 takes the write permission from everyone, the owner included. For an administrator
    // the system does not enforce these bits, so the refusal expected below cannot rest on a
    // failed opening of the file alone. The encoded name is a temporary that lives until the call
    // has returned.
    ASSERT_EQ(::chmod(QFile::encodeName(instancePath).constData(), 0444), 0);
    QString error;
    EXPECT_FALSE(app->WriteBack(&error));
    EXPECT_EQ(error, QStringLiteral("файл только для чтения"));
    // The refusal must leave the file byte for byte as it was, neither emptied nor partly written.
    EXPECT_EQ(ReadFileBytes(instancePath), before);
    ASSERT_EQ(::chmod(QFile::encodeName(instancePath).constData(), 0644), 0);
    // Nothing is changed between the two write-backs, so this one can bring the new scale only if
    // the failed one left it pending. The entry is then read from the instance file itself.
    EXPECT_TRUE(app->WriteBack(&error));
    EXPECT_TRUE(ReadInstance().documents.value(0).modified);
}

// Reading a part number shows each configuration it looks at; showing the
// one shown already leaves the document known unchanged, showing another
// does not.
TEST_F(ChangeTracking, ShowingTheShownConfigurationLeavesItUnchanged)
{
    const auto part = Read<PartDoc>("P.SLDPRT");
    ASSERT_TRUE(part);
    // The name is asked of the part and not assumed, so that the first half of the test holds
    // whichever configuration was saved as active.
    const QString shown = part->Configurations().Active()->Name();
    ASSERT_TRUE(part->Configurations().ShowConfiguration(shown));
    EXPECT_TRUE(part->UnchangedSinceSaved());
    // Picks the other of the two saved configurations: "По умолчанию" if "-01" is shown, otherwise
    // "-01". The call is sure to switch, and as the active configuration is part of the file's
    // content, the part is then no longer known unchanged.
    ASSERT_TRUE(part->Configurations().ShowConfiguration(shown == QStringLiteral("-01") ? QStringLiteral("По умолчанию")
                                                                                        : QStringLiteral("-01")));
    EXPECT_FALSE(part->UnchangedSinceSaved());
}
