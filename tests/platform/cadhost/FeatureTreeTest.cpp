/*
 * Checks the feature tree of an assembly: what it lists, in what order, and how folders, moves,
 * renames, selection and deletion change it. The fixture writes a small assembly as JSON and reads
 * it into doc and assembly, two pointers to one document; a test may overwrite the file and call
 * Load again. The tree is compared as a whole list of names, so a lost, doubled or misplaced entry
 * shows. Features, components and managers taken before a reload belong to the earlier document
 * and have to be fetched again.
 */
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/AssemblyDoc.h"

using namespace cadhost;

namespace {

// The top-level feature list by names, end markers as "/".
QStringList TreeNames(ModelDoc& doc)
{
    QStringList names;
    // GetFeatures(true) gives a flat list: a folder, what it holds, nested folders included, and
    // then its end marker. The marker's own name is replaced by a slash, so a folder with A-1 in
    // it reads as folder, A-1, slash.
    for (const Feature* feature : doc.GetFeatureManager()->GetFeatures(true))
        names.append(feature->Name().contains(QLatin1String("EndTag")) ? QStringLiteral("/") : feature->Name());
    return names;
}

QStringList ComponentNamesOf(const AssemblyDoc& assembly)
{
    QStringList names;
    for (const ComponentPtr& component : assembly.GetComponents(true))
        names.append(component->GetName());
    return names;
}

QStringList Names(const QList<Feature*>& features)
{
    QStringList names;
    for (const Feature* feature : features)
        names.append(feature->Name());
    return names;
}

} // namespace

// S.SLDASM: the plane "Сверху", components A-1, B-1, C-1 and the pattern
// instance D-1; nothing placed in the tree, so the components follow the plane.
class AssemblyFeatureTree : public CadInstanceFixture {
protected:
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        path = PathOf(QStringLiteral("S.SLDASM"));
        ASSERT_TRUE(WriteFileBytes(path, R"({"format": "tovrin-cad-document",
            "features": [{"name": "Сверху", "type": "RefPlane"}],
            "components": [{"name": "A-1", "file": "A.SLDPRT"}, {"name": "B-1", "file": "B.SLDPRT"},
                           {"name": "C-1", "file": "C.SLDPRT"}, {"name": "D-1", "file": "D.SLDPRT", "patternInstance": true}]})"));
        Load();
    }
    void Load()
    {
        doc = ReadDocumentFile(path, nullptr);
        assembly = std::dynamic_pointer_cast<AssemblyDoc>(doc);
        ASSERT_TRUE(assembly);
    }
    void SaveAndReload()
    {
        ASSERT_TRUE(doc->Save());
        Load();
    }
    ComponentPtr Named(const char* name) const { return assembly->FindComponent(QString::fromUtf8(name)); }

    QString path;
    ModelDocPtr doc;
    std::shared_ptr<AssemblyDoc> assembly;
};

TEST_F(AssemblyFeatureTree, FoldersTakeComponentsAndSurviveSaving)
{
    EXPECT_EQ(TreeNames(*doc), (QStringList{"Сверху", "A-1", "B-1", "C-1", "D-1"}));
    FeatureManager* manager = doc->GetFeatureManager();
    EXPECT_EQ(manager->InsertFeatureTreeFolder(1), nullptr); // nothing selected

    ASSERT_TRUE(doc->SelectByID(QStringLiteral("A-1@S"), QStringLiteral("COMPONENT")));
    Feature* folder = manager->InsertFeatureTreeFolder(1);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetName(), QStringLiteral("Папка1"));
    ASSERT_TRUE(folder->SetName(QStringLiteral("Детали")));
    // Components enter in the order given, and those not named, B-1 and D-1, stay behind the
    // folder.
    ASSERT_TRUE(assembly->ReorderComponents({Named("A-1"), Named("C-1")}, folder, ReorderIntoFolder));
    EXPECT_EQ(TreeNames(*doc), (QStringList{"Сверху", "Детали", "A-1", "C-1", "/", "B-1", "D-1"}));
    EXPECT_EQ(ComponentNamesOf(*assembly), (QStringList{"A-1", "C-1", "B-1", "D-1"}));
    // The end marker counts as a feature: the plane, the folder, two components in it, the marker
    // and two components after it make 7.
    EXPECT_EQ(manager->GetFeatureCount(true), 7);

    // Placing B-1 after a component that is in a folder puts it into that folder too.
    ASSERT_TRUE(assembly->ReorderComponents({Named("B-1")}, Named("A-1").get(), ReorderAfter));
    EXPECT_EQ(TreeNames(*doc), (QStringList{"Сверху", "Детали", "A-1", "B-1", "C-1", "/", "D-1"}));
    EXPECT_FALSE(assembly->ReorderComponents({Named("D-1")}, folder, ReorderIntoFolder)); // a pattern instance

    SaveAndReload();
    EXPECT_EQ(TreeNames(*doc), (QStringList{"Сверху", "Детали", "A-1", "B-1", "C-1", "/", "D-1"}));
    EXPECT_EQ(ComponentNamesOf(*assembly), (QStringList{"A-1", "B-1", "C-1", "D-1"}));
    ASSERT_TRUE(doc->SelectByID(QStringLiteral("Детали"), QStringLiteral("FTRFOLDER")));
    EXPECT_EQ(doc->GetSelectionManager()->GetSelectedObjectType(1), SelFtrFolders);
    const FeatureFolder* held =
        dynamic_cast<Feature*>(doc->GetSelectionManager()->GetSelectedObject(1))->GetSpecificFolder();
    ASSERT_TRUE(held);
    // Unlike the manager's count, the folder's own leaves out its end marker.
    EXPECT_EQ(held->GetFeatureCount(), 3);
    EXPECT_EQ(Names(held->GetFeatures()), (QStringList{"A-1", "B-1", "C-1"}));

    // Deleting the folder leaves what it held where it stood.
    ASSERT_TRUE(doc->DeleteSelection());
    EXPECT_EQ(TreeNames(*doc), (QStringList{"Сверху", "A-1", "B-1", "C-1", "D-1"}));
    SaveAndReload();
    EXPECT_EQ(TreeNames(*doc), (QStringList{"Сверху", "A-1", "B-1", "C-1", "D-1"}));
    EXPECT_EQ(ComponentNamesOf(*assembly), (QStringList{"A-1", "B-1", "C-1", "D-1"}));
}

TEST_F(AssemblyFeatureTree, ReorderMovesOnlyTopLevelComponentsOfItsAssembly)
{
    Feature* folder = doc->Features().AddFolder(QStringLiteral("Детали"));
    AssemblyDoc other(QStringLiteral("O.SLDASM"));
    // The stranger has the same name and file as a component of the tested assembly, so only a
    // check of where it belongs can refuse it.
    const ComponentPtr stranger =
        other.AddComponent(QStringLiteral("A-1"), PathOf(QStringLiteral("A.SLDPRT")), QString());
    const ComponentPtr a = Named("A-1");
    const struct {
        const char* what;
        QList<ComponentPtr> components;
        CadObject* where;
        int mode;
    } cases[] = {
        {"nothing to move", {}, folder, ReorderIntoFolder},
        {"a component of another assembly", {stranger}, folder, ReorderIntoFolder},
        {"a component after itself", {a}, a.get(), ReorderAfter},
        {"after a component of another assembly", {a}, stranger.get(), ReorderAfter},
        {"into a component", {a}, Named("B-1").get(), ReorderIntoFolder},
        {"into a plane", {a}, doc->Features().Items().At(0), ReorderIntoFolder},
        {"an unknown mode", {a}, folder, 2},
    };
    for (const auto& c : cases) {
        // A refusal has to leave the tree whole; comparing after each case also shows that the
        // next one starts from the same order.
        EXPECT_FALSE(assembly->ReorderComponents(c.components, c.where, c.mode)) << c.what;
        EXPECT_EQ(TreeNames(*doc), (QStringList{"Сверху", "A-1", "B-1", "C-1", "D-1", "Детали", "/"})) << c.what;
    }
    // The same component twice moves once, in the order given.
    ASSERT_TRUE(assembly->ReorderComponents({Named("C-1"), a, Named("C-1")}, folder, ReorderIntoFolder));
    // C-1 comes before A-1 because it was named first, and its second mention adds nothing.
    EXPECT_EQ(TreeNames(*doc), (QStringList{"Сверху", "B-1", "D-1", "Детали", "C-1", "A-1", "/"}));
    EXPECT_EQ(ComponentNamesOf(*assembly), (QStringList{"B-1", "D-1", "C-1", "A-1"}));
    ASSERT_TRUE(assembly->ReorderComponents({Named("B-1")}, folder, ReorderIntoFolder));
    EXPECT_EQ(TreeNames(*doc), (QStringList{"Сверху", "D-1", "Детали", "C-1", "A-1", "B-1", "/"}));
    EXPECT_EQ(ComponentNamesOf(*assembly), (QStringList{"D-1", "C-1", "A-1", "B-1"}));
}

TEST_F(AssemblyFeatureTree, FilePlacesComponentsInNestedFolders)
{
    ASSERT_TRUE(WriteFileBytes(path, R"({"format": "tovrin-cad-document",
        "features": [{"name": "Сверху", "type": "RefPlane"},
                     {"name": "Крепеж", "type": "FTRFOLDER", "features": [
                        {"name": "Массив1", "type": "LocalLPattern"},
                        {"name": "Внутри", "type": "FTRFOLDER", "features": [{"name": "B-1", "type": "Reference"}]}]},
                     {"name": "Z-9", "type": "Reference"}],
        "components": [{"name": "A-1", "file": "A.SLDPRT"}, {"name": "B-1", "file": "B.SLDPRT"},
                       {"name": "C-1", "file": "C.SLDPRT"}]})"));
    Load();
    // Components the file places in the tree stand where it puts them; A-1 and C-1, which it does
    // not place, follow at the end. Z-9 matches no component and is dropped. The two slashes close
    // the inner folder, then the outer.
    EXPECT_EQ(TreeNames(*doc), (QStringList{"Сверху", "Крепеж", "Массив1", "Внутри", "B-1", "/", "/", "A-1", "C-1"}));
    // The component list follows the tree, so B-1 comes first although the file lists it second.
    EXPECT_EQ(ComponentNamesOf(*assembly), (QStringList{"B-1", "A-1", "C-1"}));

    // What each feature stands for.
    const QList<Feature*> features = doc->GetFeatureManager()->GetFeatures(true);
    // Positions in the list: 0 plane, 1 outer folder, 2 pattern, 3 inner folder, 4 B-1, 5 and 6
    // the end markers of the inner and outer folders, 7 A-1, 8 C-1.
    const Feature* plane = features.at(0);
    Feature* outer = features.at(1);
    Feature* reference = features.at(4);
    EXPECT_TRUE(plane->GetSpecificPlane());
    EXPECT_FALSE(plane->GetSpecificFolder());
    EXPECT_EQ(reference->GetTypeName(), QStringLiteral("Reference"));
    EXPECT_EQ(reference->GetSpecificComponent(), Named("B-1"));
    ASSERT_TRUE(outer->GetSpecificFolder());
    // Only direct contents: B-1 belongs to the inner folder and is not listed.
    EXPECT_EQ(Names(outer->GetSpecificFolder()->GetFeatures()), (QStringList{"Массив1", "Внутри"}));
    EXPECT_FALSE(outer->GetSpecificComponent());

    // Names are unique in the document; a component's feature is named by it.
    Feature* inner = features.at(3);
    // Names are compared without regard to case, so a-1 collides with A-1; an empty name is
    // refused too.
    for (const char* taken : {"a-1", "СВЕРХУ", "Крепеж", ""})
        EXPECT_FALSE(inner->SetName(QString::fromUtf8(taken))) << taken;
    EXPECT_FALSE(features.at(4)->SetName(QStringLiteral("Болт")));
    ASSERT_TRUE(inner->SetName(QStringLiteral("Болты")));
    // Renaming a folder renames its end marker with it.
    EXPECT_TRUE(features.at(5)->Name().startsWith(QStringLiteral("Болты")));
    ASSERT_TRUE(Named("A-1")->SetName(QStringLiteral("Вал")));
    // The component keeps its instance number, so the base name given becomes Вал-1, and the
    // feature object taken earlier shows it at once.
    EXPECT_EQ(features.at(7)->Name(), QStringLiteral("Вал-1"));

    // Planes and folders by name; several objects at once.
    EXPECT_FALSE(doc->SelectByID(QStringLiteral("Сверху"), QStringLiteral("FTRFOLDER")));
    ASSERT_TRUE(doc->SelectByID(QStringLiteral("сверху"), QStringLiteral("PLANE")));
    EXPECT_EQ(doc->GetSelectionManager()->GetSelectedObjectType(1), SelDatumPlanes);
    // False replaces the selection and 2 is the mark; the lookup below takes the first object with
    // that mark.
    ASSERT_TRUE(reference->Select(false, 2));
    EXPECT_EQ(doc->GetSelectionManager()->GetSelectedObjectsComponent(1, 2), Named("B-1"));
    ASSERT_TRUE(outer->Select(true, 0));
    EXPECT_EQ(doc->GetSelectionManager()->GetSelectedObjectType(2), SelFtrFolders);
    // MultiSelect replaces the two objects selected before, so the total is 2 and not 4.
    EXPECT_EQ(doc->MultiSelect({outer, inner}, false, nullptr), 2);
    EXPECT_EQ(doc->GetSelectionManager()->GetSelectedObjectCount(), 2);
    ASSERT_TRUE(doc->DeleteSelection());
    EXPECT_EQ(TreeNames(*doc), (QStringList{"Сверху", "Массив1", "B-1", "Вал-1", "C-1"}));
}

TEST_F(AssemblyFeatureTree, FeatureManagerSwitchesAndNewFolderNames)
{
    FeatureManager* manager = doc->GetFeatureManager();
    // Each getter is paired with its setter; the switches start out true and must read back false
    // once set so.
    const std::pair<bool (FeatureManager::*)() const, bool (FeatureManager::*)(bool)> switches[] = {
        {&FeatureManager::EnableFeatureTree, &FeatureManager::SetEnableFeatureTree},
        {&FeatureManager::EnableFeatureTreeWindow, &FeatureManager::SetEnableFeatureTreeWindow},
        {&FeatureManager::GroupComponentInstances, &FeatureManager::SetGroupComponentInstances},
    };
    for (const auto& [get, set] : switches) {
        EXPECT_TRUE((manager->*get)());
        ASSERT_TRUE((manager->*set)(false));
        EXPECT_FALSE((manager->*get)());
    }

    ASSERT_TRUE(doc->SelectByID(QStringLiteral("Сверху"), QStringLiteral("PLANE")));
    EXPECT_EQ(manager->InsertFeatureTreeFolder(2), nullptr);
    ASSERT_TRUE(manager->InsertFeatureTreeFolder(1));
    // The plane stays selected after the first insertion, so the second folder also goes directly
    // before it, behind the first, and is numbered 2.
    ASSERT_TRUE(manager->InsertFeatureTreeFolder(1));
    EXPECT_EQ(TreeNames(*doc), (QStringList{"Папка1", "/", "Папка2", "/", "Сверху", "A-1", "B-1", "C-1", "D-1"}));
}
