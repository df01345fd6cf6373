/*
 * Checks parts that are kept inside an assembly's file instead of in files of their own. The
 * fixture starts an instance, attaches an application to it and opens an assembly; the tests
 * insert parts on a plane picked by name, then open, rename, save and remove them. Such a part has
 * a path in the temporary folder that works as a key for opening and finding it, with no file
 * behind it. The path is built from the names of the assembly and the part, so it changes on
 * renaming and stops working once the assembly is closed. Saving the part just marks the assembly
 * as changed; the assembly must then be saved too.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/AssemblyDoc.h"

using namespace cadhost;

// S.SLDASM with its planes and Болт-1, open in a running application.
class VirtualParts : public CadInstanceFixture {
protected:
    // The instance is started before Attach, and both files are written before Open, because
    // opening the assembly needs them in place.
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        StartInstance();
        ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("Болт.SLDPRT")), R"({"format": "tovrin-cad-document"})"));
        // The component names its file without a folder; it is resolved beside the assembly, as
        // the dependency list in the first test shows. The two planes are what Plane() picks from.
        ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("S.SLDASM")), R"({"format": "tovrin-cad-document",
            "features": [{"name": "Спереди", "type": "RefPlane"}, {"name": "Сверху", "type": "RefPlane"}],
            "components": [{"name": "Болт-1", "file": "Болт.SLDPRT"}]})"));
        app = Application::Attach();
        ASSERT_TRUE(app);
        Open();
    }
    // Kept apart from SetUp so that a test can close the assembly and load it again from disk. A
    // failed ASSERT here returns from this helper alone, not from the test that called it.
    void Open()
    {
        assembly = std::dynamic_pointer_cast<AssemblyDoc>(
            app->OpenDoc(PathOf(QStringLiteral("S.SLDASM")), DocAssembly, 0, QString()));
        ASSERT_TRUE(assembly) << app->LastError().toStdString();
    }
    // The plane selected by name, as the program takes it.
    static const RefPlane* Plane(ModelDoc& doc, const char* name)
    {
        // A name that is not found gives null, which InsertNewVirtualPart answers with
        // VirtualPartNoPlane. The pick replaces the earlier selection.
        if (!doc.SelectByID(QString::fromUtf8(name), QStringLiteral("PLANE")))
            return nullptr;
        return dynamic_cast<Feature*>(doc.GetSelectionManager()->GetSelectedObject(1))->GetSpecificPlane();
    }
    // Builds the path expected for a part: "S" and "Деталь1^S" give VC~~/S/Деталь1^S.SLDPRT under
    // the temporary folder. The part name goes in without the instance number, so the component
    // "Деталь1^S-1" is passed as "Деталь1^S".
    static QString PartPath(const QString& assemblyName, const QString& partName)
    {
        return QDir(QDir::tempPath())
            .filePath(QStringLiteral("VC~~/") + assemblyName + QLatin1Char('/') + partName + QStringLiteral(".SLDPRT"));
    }

    // Members are destroyed in reverse order, so the reference to the assembly is dropped before
    // the one to the application.
    ApplicationPtr app;
    std::shared_ptr<AssemblyDoc> assembly;
};

TEST_F(VirtualParts, APartInsertedOnAPlaneLivesInTheAssemblyFile)
{
    ComponentPtr component;
    ASSERT_EQ(assembly->InsertNewVirtualPart(Plane(*assembly, "Сверху"), component), VirtualPartDone);
    ASSERT_TRUE(component);
    // The name is made of a numbered default, "^" with the assembly's name, and the instance
    // number.
    EXPECT_EQ(component->GetName(), QStringLiteral("Деталь1^S-1"));
    EXPECT_TRUE(component->IsVirtual());
    EXPECT_FALSE(assembly->FindComponent(QStringLiteral("Болт-1"))->IsVirtual());
    // Inserting a part leaves the assembly editing it; EditAssembly goes back to the assembly
    // itself.
    EXPECT_EQ(assembly->EditedComponent(), component);
    assembly->EditAssembly();
    EXPECT_EQ(assembly->EditedComponent(), nullptr);
    const QString path = PartPath(QStringLiteral("S"), QStringLiteral("Деталь1^S"));
    EXPECT_EQ(component->GetPathName(), path);
    EXPECT_FALSE(QFile::exists(path));

    // Opened by its path, the part is the component's model; saved, it goes
    // into the assembly, which is then changed.
    const ModelDocPtr part = app->OpenDoc(path, DocPart, 0, QString());
    ASSERT_TRUE(part) << app->LastError().toStdString();
    EXPECT_EQ(part, component->GetModelDoc());
    EXPECT_TRUE(part->Visible());
    ASSERT_TRUE(part->Configurations().GetActiveConfiguration());
    ASSERT_TRUE(part->CustomProperties().Add(QStringLiteral("Количество"), PropertyTypeText, QStringLiteral("0.5 м")));
    ASSERT_TRUE(part->Save());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(assembly->GetSaveFlag());
    // The order matters: the part's save went into the open assembly, so the assembly has to be
    // saved before it is closed or the new property would not reach the disk.
    ASSERT_TRUE(app->CloseDoc(part));
    ASSERT_TRUE(assembly->Save());
    EXPECT_FALSE(assembly->GetSaveFlag());
    ASSERT_TRUE(app->CloseDoc(assembly));
    EXPECT_EQ(app->OpenDoc(path, DocPart, 0, QString()), nullptr); // only while its assembly is open

    Open();
    // After reloading, the part has the same name and path as before, so a path remembered from
    // the earlier session opens it again.
    const ComponentPtr reloaded = assembly->FindComponent(QStringLiteral("Деталь1^S-1"));
    ASSERT_TRUE(reloaded);
    EXPECT_TRUE(reloaded->IsVirtual());
    const ModelDocPtr reopened = app->OpenDoc(path, DocPart, 0, QString());
    ASSERT_TRUE(reopened);
    QString raw, value;
    ASSERT_TRUE(reopened->CustomProperties().Get(QStringLiteral("Количество"), raw, value));
    EXPECT_EQ(value, QStringLiteral("0.5 м"));
    // The dependencies come in component order, and the virtual part is listed by its path
    // although no such file exists.
    EXPECT_EQ(app->GetDocumentDependencies(PathOf(QStringLiteral("S.SLDASM"))),
              (QStringList{PathOf(QStringLiteral("Болт.SLDPRT")), path}));

    ComponentPtr second;
    ASSERT_EQ(assembly->InsertNewVirtualPart(Plane(*assembly, "Спереди"), second), VirtualPartDone);
    // Numbering takes account of parts loaded from the file: Деталь1 is already there, so the next
    // is Деталь2.
    EXPECT_EQ(second->GetName(), QStringLiteral("Деталь2^S-1"));
}

TEST_F(VirtualParts, NoPlaneNoPart)
{
    ComponentPtr component;
    EXPECT_EQ(assembly->InsertNewVirtualPart(nullptr, component), VirtualPartNoPlane);
    EXPECT_FALSE(component);

    // This assembly has no features at all, so Plane() finds nothing and passes null on, the same
    // case as above reached by name.
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("Flat.SLDASM")), R"({"format": "tovrin-cad-document"})"));
    const auto flat = std::dynamic_pointer_cast<AssemblyDoc>(
        app->OpenDoc(PathOf(QStringLiteral("Flat.SLDASM")), DocAssembly, 0, QString()));
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->InsertNewVirtualPart(Plane(*flat, "Сверху"), component), VirtualPartNoPlane);
    EXPECT_FALSE(component);
    // A refused insertion leaves no half-made component behind.
    EXPECT_EQ(flat->GetComponentCount(true), 0);

    // A new assembly has its planes.
    const auto fresh = std::dynamic_pointer_cast<AssemblyDoc>(app->NewDocument(DocAssembly));
    ASSERT_TRUE(fresh);
    ASSERT_EQ(fresh->InsertNewVirtualPart(Plane(*fresh, "Сверху"), component), VirtualPartDone);
    // The assembly has not been saved yet, so the part takes the name it was created under,
    // Assem1.
    EXPECT_EQ(component->GetName(), QStringLiteral("Деталь1^Assem1-1"));
}

TEST_F(VirtualParts, ARenamedPartTakesItsPathAlong)
{
    ASSERT_TRUE(app->SetUserPreferenceToggle(18, true)); // does not hold virtual components
    ComponentPtr tape, other;
    ASSERT_EQ(assembly->InsertNewVirtualPart(Plane(*assembly, "Сверху"), tape), VirtualPartDone);
    ASSERT_EQ(assembly->InsertNewVirtualPart(Plane(*assembly, "Сверху"), other), VirtualPartDone);
    // The part is opened before the rename so that the open document, the application's lookup and
    // the shared instance state all have a path to update.
    const ModelDocPtr part = app->OpenDoc(tape->GetPathName(), DocPart, 0, QString());
    ASSERT_TRUE(part);

    // SetName takes the bare name; "^S" and "-1" are put back by the component.
    ASSERT_TRUE(tape->SetName(QStringLiteral("Лента ПВХ")));
    EXPECT_EQ(tape->GetName(), QStringLiteral("Лента ПВХ^S-1"));
    const QString path = PartPath(QStringLiteral("S"), QStringLiteral("Лента ПВХ^S"));
    EXPECT_EQ(tape->GetPathName(), path);
    EXPECT_EQ(part->GetPathName(), path);
    EXPECT_EQ(app->GetOpenDocumentByName(path), part);
    // The opened part is the active document, so the state shared with other processes must carry
    // its new path as well.
    EXPECT_EQ(ReadInstance().active, path);

    // Each virtual part has a name of its own.
    EXPECT_FALSE(other->SetName(QStringLiteral("Лента ПВХ")));
    // The refused rename leaves the old name in place. Two parts of one name in one assembly would
    // otherwise share a path.
    EXPECT_EQ(other->GetName(), QStringLiteral("Деталь2^S-1"));
}

TEST_F(VirtualParts, APartOfAModelIsFoundByItsPathOnlyWhileTheModelHoldsIt)
{
    // A component with a "virtual" object in place of "file" carries its whole document inside the
    // assembly.
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("U.SLDASM")), R"({"format": "tovrin-cad-document",
        "components": [{"name": "Лента^U-1", "virtual": {"format": "tovrin-cad-document"}}]})"));
    // U is used twice, yet both components stand for one model, so the path must lead to a single
    // part.
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("T.SLDASM")), R"({"format": "tovrin-cad-document",
        "components": [{"name": "U-1", "file": "U.SLDASM"}, {"name": "U-2", "file": "U.SLDASM"}]})"));
    const QString path = PartPath(QStringLiteral("U"), QStringLiteral("Лента^U"));
    const auto top = app->OpenDoc(PathOf(QStringLiteral("T.SLDASM")), DocAssembly, 0, QString());
    ASSERT_TRUE(top);
    // U was not opened by itself; it was loaded as a model of T and can still be found by its
    // path.
    const auto model = std::dynamic_pointer_cast<AssemblyDoc>(app->GetOpenDocumentByName(PathOf("U.SLDASM")));
    ASSERT_TRUE(model);
    const ComponentPtr tape = model->FindComponent(QStringLiteral("Лента^U-1"));
    ASSERT_TRUE(tape);
    const ModelDocPtr part = tape->GetModelDoc();
    // Asked twice, because a repeated lookup must return the same object as the first.
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_EQ(app->GetOpenDocumentByName(path), part);

    // Renamed, it is found by its new path alone.
    ASSERT_TRUE(tape->SetName(QStringLiteral("Скотч")));
    const QString renamed = PartPath(QStringLiteral("U"), QStringLiteral("Скотч^U"));
    EXPECT_EQ(app->GetOpenDocumentByName(path), nullptr);
    EXPECT_EQ(app->GetOpenDocumentByName(renamed), part);

    // Removed from the model, it is no longer found though still held here.
    ASSERT_TRUE(model->RemoveComponent(tape.get()));
    // Both tape and part still hold their objects, so the null answer depends on the model's
    // components and not on whether the part is alive.
    EXPECT_EQ(app->GetOpenDocumentByName(renamed), nullptr);

    // The model no longer held once its assembly closes: its parts go with it.
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("V.SLDASM")), R"({"format": "tovrin-cad-document",
        "components": [{"name": "Клей^V-1", "virtual": {"format": "tovrin-cad-document"}}]})"));
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("W.SLDASM")), R"({"format": "tovrin-cad-document",
        "components": [{"name": "V-1", "file": "V.SLDASM"}]})"));
    const auto holder = app->OpenDoc(PathOf(QStringLiteral("W.SLDASM")), DocAssembly, 0, QString());
    ASSERT_TRUE(holder);
    const QString glue = PartPath(QStringLiteral("V"), QStringLiteral("Клей^V"));
    // This reference keeps the part alive past the closing of W, so the lookup below cannot fail
    // merely because the object is gone.
    const ModelDocPtr kept = app->GetOpenDocumentByName(glue);
    ASSERT_TRUE(kept);
    ASSERT_TRUE(app->CloseDoc(holder));
    EXPECT_EQ(app->GetOpenDocumentByName(glue), nullptr);
}

TEST_F(VirtualParts, ListedByAnotherProcessAsItsAssemblyClosesAPartIsNotShown)
{
    ComponentPtr component;
    ASSERT_EQ(assembly->InsertNewVirtualPart(Plane(*assembly, "Сверху"), component), VirtualPartDone);
    const QString path = component->GetPathName();
    ASSERT_EQ(app->GetOpenDocumentByName(path), component->GetModelDoc());
    // Saved first, so the assembly has no unsaved changes when the shared state drops it.
    ASSERT_TRUE(assembly->Save());

    InstanceState state = ReadInstance();
    // The inserted part was not opened as a document, so the assembly is the single entry.
    ASSERT_EQ(state.documents.size(), 1);
    // Imitates another process: the assembly's entry is replaced by the path of a part that lives
    // in that same assembly.
    state.documents.first().path = path;
    state.active = path;
    WriteInstance(state);
    // Sync closes the assembly, which is no longer listed, and with it goes the one place the
    // part's path could be resolved. The listed path therefore yields no document, and the count
    // is 0, not 1.
    ASSERT_TRUE(app->Sync());
    EXPECT_EQ(app->GetDocumentCount(), 0);
    EXPECT_EQ(app->GetOpenDocumentByName(path), nullptr);
}
