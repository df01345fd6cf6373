/*
 * Opens small JSON assemblies and checks how the states of their components decide which models
 * stay open. The common set-up starts the instance, writes the files, attaches and opens S.SLDASM;
 * the tests then find components by path and ask the application which files are open. A model is
 * expected to stay open while a resolved component or the user holds it, and to close when the
 * last of them lets go. Further tests cover handles kept past removal or closing, selection, files
 * that contain themselves, renaming, and rows of components sharing one file.
 */
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/AssemblyDoc.h"

using namespace cadhost;

namespace {

// Builds the text of a part document. The argument replaces %1 as it is, so it must be a valid
// JSON array in UTF-8; without one the part has the single configuration "По умолчанию".
QString Part(const char* configurations = R"([{"name": "По умолчанию"}])")
{
    return QStringLiteral(R"({"format": "tovrin-cad-document", "configurations": %1})")
        .arg(QString::fromUtf8(configurations));
}

} // namespace

// S.SLDASM: the sub-assembly Узел-1 (U.SLDASM, holding Болт-1), Втулка-1
// suppressed in configuration "01" only, Гайка-1 whose file is missing and
// Шайба-1, both lightweight.
class AssemblyComponents : public CadInstanceFixture {
protected:
    // The instance must run before Attach(), and the files must exist before OpenDoc() reads them.
    // A failed ASSERT here makes gtest skip the test body, which is why the tests use app and
    // assembly without checking them for null.
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        StartInstance();
        // Гайка.SLDPRT must stay unwritten: the expectations about Гайка-1 rest on its file being
        // absent.
        for (const char* name : {"Болт.SLDPRT", "Втулка.SLDPRT", "Шайба.SLDPRT"})
            ASSERT_TRUE(WriteFileBytes(PathOf(QString::fromUtf8(name)), Part().toUtf8()));
        // Without a suppression of its own Болт-1 is resolved in "По умолчанию"; the value 1 makes
        // it lightweight in "01". The first test relies on this difference when it switches the
        // configuration Узел-1 refers to.
        ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("U.SLDASM")), R"({"format": "tovrin-cad-document",
            "configurations": [{"name": "По умолчанию"}, {"name": "01"}],
            "components": [{"name": "Болт-1", "file": "Болт.SLDPRT", "perConfiguration": {"01": {"suppression": 1}}}]})"));
        // A suppression written directly on a component holds in both configurations, one under
        // perConfiguration just in the configuration named. Here 0 means suppressed, 1
        // lightweight, and a component that gives none is resolved.
        ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("S.SLDASM")), R"({"format": "tovrin-cad-document",
            "configurations": [{"name": "По умолчанию"}, {"name": "01"}],
            "components": [
              {"name": "Узел-1", "file": "U.SLDASM", "configuration": "По умолчанию"},
              {"name": "Втулка-1", "file": "Втулка.SLDPRT", "perConfiguration": {"01": {"suppression": 0}}},
              {"name": "Гайка-1", "file": "Гайка.SLDPRT", "suppression": 1},
              {"name": "Шайба-1", "file": "Шайба.SLDPRT", "suppression": 1}]})"));
        app = Application::Attach();
        ASSERT_TRUE(app);
        doc = app->OpenDoc(PathOf(QStringLiteral("S.SLDASM")), DocAssembly, 0, QString());
        // The cast gives null when OpenDoc() fails and also when the document is no assembly, so
        // one check covers both.
        assembly = std::dynamic_pointer_cast<AssemblyDoc>(doc);
        ASSERT_TRUE(assembly) << app->LastError().toStdString();
    }

    // Looks the file up by its full path. Models opened unseen for a component are found as well,
    // which the list of documents and GetDocumentCount() do not show.
    bool Loaded(const char* file) const
    {
        return app->GetOpenDocumentByName(PathOf(QString::fromUtf8(file))) != nullptr;
    }

    // doc and assembly point to the same object. Holding them here keeps it alive after
    // CloseDoc(), so a test can still call it and see what a closed document answers.
    ApplicationPtr app;
    ModelDocPtr doc;
    std::shared_ptr<AssemblyDoc> assembly;
};

// Walks the table of configurations and components, then switches the configuration of the
// sub-assembly and checks that its child follows.
TEST_F(AssemblyComponents, StatesAndModelsPerConfiguration)
{
    // Втулка-1 stands under both configurations, so its file must be open in the first and gone in
    // the second; Узел-1 must stay loaded through the switch.
    const struct {
        const char* configuration;
        const char* name;
        int state;
        const char* file; // loaded exactly while resolved
    } cases[] = {
        {"По умолчанию", "Узел-1", StateResolved, "U.SLDASM"},
        {"По умолчанию", "Узел-1/Болт-1", StateResolved, "Болт.SLDPRT"},
        {"По умолчанию", "Втулка-1", StateResolved, "Втулка.SLDPRT"},
        {"По умолчанию", "Гайка-1", StateLightweight, "Гайка.SLDPRT"},
        {"По умолчанию", "Шайба-1", StateLightweight, "Шайба.SLDPRT"},
        {"01", "Втулка-1", StateSuppressed, "Втулка.SLDPRT"},
        {"01", "Узел-1", StateResolved, "U.SLDASM"},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.configuration) + " " + c.name;
        // The configuration is shown again for each row and the component looked up afterwards, so
        // a row does not depend on the one before it.
        ASSERT_TRUE(doc->Configurations().ShowConfiguration(QString::fromUtf8(c.configuration)));
        const ComponentPtr component = assembly->FindComponent(QString::fromUtf8(c.name));
        ASSERT_TRUE(component) << where;
        EXPECT_EQ(component->GetName(), QString::fromUtf8(c.name)) << where;
        EXPECT_EQ(component->GetSuppression(), c.state) << where;
        const ModelDocPtr model = component->GetModelDoc();
        // State, model and open file must agree: a resolved component has a model and its file is
        // open, while a lightweight or suppressed one has neither.
        EXPECT_EQ(model != nullptr, c.state == StateResolved) << where;
        EXPECT_EQ(Loaded(c.file), c.state == StateResolved) << where;
        EXPECT_FALSE(model && model->Visible()) << where;
    }
    // Models are open unseen: the instance file lists the assembly alone.
    EXPECT_EQ(ReadInstance().documents.size(), 1);
    // Configuration "01" is still shown here, with U.SLDASM and Болт.SLDPRT loaded, yet the count
    // takes in the visible assembly alone.
    EXPECT_EQ(app->GetDocumentCount(), 1);

    // A sub-assembly's children are its file's, in its referenced configuration.
    const ComponentPtr unit = assembly->FindComponent(QStringLiteral("Узел-1"));
    const ComponentPtr bolt = assembly->FindComponent(QStringLiteral("Узел-1/Болт-1"));
    EXPECT_EQ(unit->GetParent(), nullptr);
    EXPECT_EQ(bolt->GetParent(), unit);
    // Handles are compared by pointer: the child list must give the very object that the search by
    // path gave.
    EXPECT_EQ(unit->GetChildren(), QList<ComponentPtr>{bolt});
    // The flag restricts the count to the top level: Узел-1, Втулка-1, Гайка-1 and Шайба-1 make 4,
    // and Узел-1/Болт-1 makes 5. Втулка-1 is counted although it is suppressed in "01".
    EXPECT_EQ(assembly->GetComponentCount(true), 4);
    EXPECT_EQ(assembly->GetComponentCount(false), 5);
    ASSERT_TRUE(unit->SetReferencedConfiguration(QStringLiteral("01")));
    // The handle taken before the switch stays valid and reports the state from the new
    // configuration. With Гайка-1 and Шайба-1 this makes the 3 lightweight components counted
    // below.
    EXPECT_EQ(bolt->GetSuppression(), StateLightweight);
    // Counted in the sub-assembly's new configuration, as the walk sees it.
    EXPECT_EQ(assembly->GetLightWeightComponentCount(), 3);
    EXPECT_EQ(assembly->GetComponentCount(false), assembly->GetComponents(false).size());
    EXPECT_EQ(bolt->GetModelDoc(), nullptr);
    // U.SLDASM has no configuration "02", so the reference is refused.
    EXPECT_FALSE(unit->SetReferencedConfiguration(QStringLiteral("02")));
}

// Takes the washer through its states and tries the nut, whose file is absent, to show that a
// failed load leaves the state as it was.
TEST_F(AssemblyComponents, ResolvingLoadsTheModelUnlessItsFileIsMissing)
{
    EXPECT_EQ(assembly->GetLightWeightComponentCount(), 2);
    const ComponentPtr nut = assembly->FindComponent(QStringLiteral("Гайка-1"));
    const ComponentPtr washer = assembly->FindComponent(QStringLiteral("Шайба-1"));
    EXPECT_NE(nut->SetSuppression(kResolve), ChangeDone);
    EXPECT_EQ(nut->GetSuppression(), StateLightweight);
    EXPECT_EQ(washer->SetSuppression(kResolve), ChangeDone);
    EXPECT_TRUE(Loaded("Шайба.SLDPRT"));
    EXPECT_NE(washer->SetSuppression(kResolve), ChangeDone); // nothing to change
    // 2 is not accepted as a state to set; the answer is a code of its own, and the washer stays
    // resolved for the next step.
    EXPECT_EQ(washer->SetSuppression(2), ChangeBadState);
    // Шайба-1 is the sole component on its file, so suppressing it closes the model.
    EXPECT_EQ(washer->SetSuppression(StateSuppressed), ChangeDone);
    EXPECT_FALSE(Loaded("Шайба.SLDPRT"));
    // Made lightweight again so that the call below finds one component it can resolve and one it
    // cannot.
    EXPECT_EQ(washer->SetSuppression(StateLightweight), ChangeDone);

    // The result is false because Гайка-1 cannot be loaded, but the others are still resolved: the
    // count falls from 2 to 1 and the washer's model is open.
    EXPECT_FALSE(assembly->ResolveAllLightWeightComponents());
    EXPECT_EQ(assembly->GetLightWeightComponentCount(), 1);
    EXPECT_TRUE(Loaded("Шайба.SLDPRT"));

    // A model opened by the user is shown; closed again, its component keeps it.
    const ModelDocPtr opened = app->OpenDoc(PathOf(QStringLiteral("Втулка.SLDPRT")), DocPart, 0, QString());
    // Opening a file that a component already holds gives that same model, now made visible,
    // instead of a second copy.
    EXPECT_EQ(opened, assembly->FindComponent(QStringLiteral("Втулка-1"))->GetModelDoc());
    EXPECT_TRUE(opened->Visible());
    // The assembly and the part the user opened; the washer's model, open unseen, is not listed.
    EXPECT_EQ(ReadInstance().documents.size(), 2);
    ASSERT_TRUE(app->CloseDoc(opened));
    EXPECT_TRUE(Loaded("Втулка.SLDPRT"));
    EXPECT_FALSE(opened->Visible());
}

// Checks what handles answer once their component is removed or their document closed: they throw
// CadError, while the objects live on as long as the test holds them.
TEST_F(AssemblyComponents, RemovedComponentsAndClosedDocumentsRaise)
{
    const ComponentPtr bush = assembly->FindComponent(QStringLiteral("Втулка-1"));
    const ComponentPtr bolt = assembly->FindComponent(QStringLiteral("Узел-1/Болт-1"));
    const ModelDocPtr unitModel = assembly->FindComponent(QStringLiteral("Узел-1"))->GetModelDoc();
    // Selected before the removal so that the empty selection checked below shows that removing a
    // component also deselects it.
    ASSERT_TRUE(bush->Select(false, nullptr));
    ASSERT_TRUE(assembly->RemoveComponent(bush.get()));
    EXPECT_THROW(bush->GetSuppression(), CadError);
    EXPECT_THROW(bush->Select(true, nullptr), CadError);
    EXPECT_EQ(doc->GetSelectionManager()->GetSelectedObjectCount(), 0);
    // No other component uses this file, so its model goes with the component.
    EXPECT_FALSE(Loaded("Втулка.SLDPRT"));

    // Closing the assembly closes the models only it held.
    ASSERT_TRUE(app->CloseDoc(doc));
    // Closing reaches down the tree: a component of the sub-assembly and the root component raise
    // just like a top-level one.
    EXPECT_THROW(bolt->GetName(), CadError);
    EXPECT_THROW(assembly->RootComponent()->GetChildren(), CadError);
    EXPECT_FALSE(Loaded("U.SLDASM"));
    EXPECT_FALSE(Loaded("Болт.SLDPRT"));
    EXPECT_TRUE(unitModel->IsClosed());
}

// Selects a component inside the sub-assembly together with a top-level one, then deletes the
// selection.
TEST_F(AssemblyComponents, NestedComponentsAreSelectedInTheAssembly)
{
    // The identifier is the component's path, then @ and the assembly's name without its
    // extension.
    ASSERT_TRUE(doc->SelectByID(QStringLiteral("Узел-1/Болт-1@S"), QStringLiteral("COMPONENT")));
    SelectionManager* selection = doc->GetSelectionManager();
    // Selected objects are numbered from 1.
    const ComponentPtr bolt = selection->GetSelectedObjectsComponent(1);
    ASSERT_TRUE(bolt);
    EXPECT_EQ(bolt->GetName(), QStringLiteral("Узел-1/Болт-1"));
    // Appended to the selection with mark 2. The count below asks for that mark, so it gives 1
    // although Болт-1 is selected too.
    ASSERT_TRUE(assembly->FindComponent(QStringLiteral("Шайба-1"))->Select(true, nullptr, 2));
    EXPECT_EQ(selection->GetSelectedObjectCount(2), 1);
    // Deleting takes the top-level one; a component of a sub-assembly
    // belongs to the sub-assembly's own file.
    EXPECT_TRUE(doc->DeleteSelection());
    // DeleteSelection() answered true although one of the two selected components stayed.
    EXPECT_EQ(assembly->FindComponent(QStringLiteral("Шайба-1")), nullptr);
    EXPECT_EQ(assembly->FindComponent(QStringLiteral("Узел-1/Болт-1")), bolt);
}

// X holds Y and Y holds X, so loading without a check for the containing files would not end.
TEST_F(AssemblyComponents, AnAssemblyInsideItselfIsNotLoadedIntoItself)
{
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("X.SLDASM")), R"({"format": "tovrin-cad-document",
        "components": [{"name": "Y-1", "file": "Y.SLDASM"}]})"));
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("Y.SLDASM")), R"({"format": "tovrin-cad-document",
        "components": [{"name": "X-1", "file": "X.SLDASM"}]})"));
    const auto outer = std::dynamic_pointer_cast<AssemblyDoc>(
        app->OpenDoc(PathOf(QStringLiteral("X.SLDASM")), DocAssembly, 0, QString()));
    ASSERT_TRUE(outer);
    // The walk gives Y-1 and Y-1/X-1 and stops there: the inner X-1 exists as a component but has
    // no model to go into.
    EXPECT_EQ(outer->GetComponentCount(false), 2);
    EXPECT_EQ(outer->FindComponent(QStringLiteral("Y-1/X-1"))->GetModelDoc(), nullptr);
    ASSERT_TRUE(app->CloseDoc(outer));
    // Y was held by X alone; the ring must not keep it open after X is closed.
    EXPECT_FALSE(Loaded("Y.SLDASM"));
}

// Opens no assembly in advance; the test starts the instance and makes its own documents.
class ComponentNames : public CadInstanceFixture {};

// The name given is a base to which an instance number is added; the component keeps its own
// number when that is free among its siblings.
TEST_F(ComponentNames, ANewNameTakesAFreeInstanceNumber)
{
    StartInstance();
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    // With sibling Винт-1, Болт-1 becomes Винт-2 because 1 is taken, but Болт-3 becomes Винт-3.
    // ВИНТ-2 blocks 2 as well, since letter case is ignored. A component does not block itself, so
    // Болт-1 named "Болт" stays Болт-1. A slash, which separates the levels of a path, and an
    // empty name are refused.
    const struct {
        QStringList siblings;
        const char* component;
        const char* name;
        const char* result; // the name kept when refused
    } cases[] = {
        {{}, "Болт-1", "Винт", "Винт-1"},
        {{"Винт-1"}, "Болт-1", "Винт", "Винт-2"},
        {{"Винт-1", "ВИНТ-2"}, "Болт-1", "Винт", "Винт-3"},
        {{"Винт-1"}, "Болт-3", "Винт", "Винт-3"},
        {{}, "Болт-1", "Болт", "Болт-1"},
        {{}, "Болт-1", "Винт/М6", "Болт-1"},
        {{}, "Болт-1", "", "Болт-1"},
    };
    for (const auto& c : cases) {
        // A new assembly for each row, so names from earlier rows take up no numbers.
        const auto assembly = std::dynamic_pointer_cast<AssemblyDoc>(app->NewDocument(DocAssembly));
        for (const QString& sibling : c.siblings)
            assembly->AddComponent(sibling, PathOf(QStringLiteral("V.SLDPRT")), QString());
        const ComponentPtr component =
            assembly->AddComponent(QString::fromUtf8(c.component), PathOf(QStringLiteral("B.SLDPRT")), QString());
        component->SetName(QString::fromUtf8(c.name));
        EXPECT_EQ(component->GetName(), QString::fromUtf8(c.result)) << c.component << " -> " << c.name;
        // The search must follow the new name and still give the same object.
        EXPECT_EQ(assembly->FindComponent(QString::fromUtf8(c.result)), component);
    }

    // While toggle 18 keeps the names of the files, a component keeps its own.
    ASSERT_TRUE(app->SetUserPreferenceToggle(18, true));
    const auto assembly = std::dynamic_pointer_cast<AssemblyDoc>(app->NewDocument(DocAssembly));
    const ComponentPtr bolt =
        assembly->AddComponent(QStringLiteral("Болт-1"), PathOf(QStringLiteral("B.SLDPRT")), QString());
    // The first row of the table renamed the same component to Винт-1; with the toggle on, the
    // call is refused.
    EXPECT_FALSE(bolt->SetName(QStringLiteral("Винт")));
    EXPECT_EQ(bolt->GetName(), QStringLiteral("Болт-1"));
}

// Components that follow one another on the same file get one model. The breaks in the rows check
// that a model, or the lack of one, does not carry over to a neighbour it does not belong to.
TEST_F(AssemblyComponents, ComponentsOfOneFileInARowShareItsModel)
{
    // Rows of one file broken by a suppressed component, by a missing file,
    // by another file and by the assembly itself.
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("R.SLDASM")), R"({"format": "tovrin-cad-document",
        "configurations": [{"name": "По умолчанию"}, {"name": "01"}],
        "components": [
          {"name": "Болт-1", "file": "Болт.SLDPRT"},
          {"name": "Болт-2", "file": "Болт.SLDPRT", "suppression": 0},
          {"name": "Болт-3", "file": "Болт.SLDPRT"},
          {"name": "Гайка-1", "file": "Гайка.SLDPRT"},
          {"name": "Гайка-2", "file": "Гайка.SLDPRT"},
          {"name": "Болт-4", "file": "Болт.SLDPRT", "perConfiguration": {"01": {"suppression": 0}}},
          {"name": "R-1", "file": "R.SLDASM"},
          {"name": "R-2", "file": "R.SLDASM"},
          {"name": "Шайба-1", "file": "Шайба.SLDPRT"},
          {"name": "Шайба-2", "file": "Шайба.SLDPRT"}]})"));
    const auto rows = std::dynamic_pointer_cast<AssemblyDoc>(
        app->OpenDoc(PathOf(QStringLiteral("R.SLDASM")), DocAssembly, 0, QString()));
    ASSERT_TRUE(rows);
    // Gives null for an unknown name as well as for a component without a model.
    const auto modelOf = [&](const char* name) {
        const ComponentPtr component = rows->FindComponent(QString::fromUtf8(name));
        return component ? component->GetModelDoc() : nullptr;
    };
    const ModelDocPtr bolt = modelOf("Болт-1");
    const ModelDocPtr washer = modelOf("Шайба-1");
    ASSERT_TRUE(bolt && washer);
    // The paths are checked so that a model taken over from a neighbouring row would show up.
    EXPECT_EQ(bolt->GetPathName(), PathOf(QStringLiteral("Болт.SLDPRT")));
    EXPECT_EQ(washer->GetPathName(), PathOf(QStringLiteral("Шайба.SLDPRT")));
    // Suppressed between two resolved components of its file: it gets no model, yet Болт-3 after
    // it still does.
    EXPECT_EQ(modelOf("Болт-2"), nullptr);
    EXPECT_EQ(modelOf("Болт-3"), bolt);
    // The absent nut file comes in between, and Болт-4 must still find the model of Болт-1.
    EXPECT_EQ(modelOf("Болт-4"), bolt);
    EXPECT_EQ(modelOf("Гайка-1"), nullptr);
    EXPECT_EQ(modelOf("Гайка-2"), nullptr);
    // R.SLDASM is the assembly being opened, so its own components on that file stay without a
    // model.
    EXPECT_EQ(modelOf("R-1"), nullptr);
    EXPECT_EQ(modelOf("R-2"), nullptr);
    EXPECT_EQ(modelOf("Шайба-2"), washer);

    // Another configuration lets Болт-4 go and keeps the others.
    ASSERT_TRUE(rows->Configurations().ShowConfiguration(QStringLiteral("01")));
    // Болт-4 is suppressed in "01", but Болт-1 and Болт-3 still hold the file, so its model stays
    // the same object.
    EXPECT_EQ(modelOf("Болт-4"), nullptr);
    EXPECT_EQ(modelOf("Болт-3"), bolt);
    ASSERT_TRUE(app->CloseDoc(rows));
    EXPECT_TRUE(washer->IsClosed());
}
