/*
 * Checks how SP_OccurrencesUpdate arranges an assembly's feature tree into folders named after
 * specification sections, and how it puts the tree back when a call fails. SetUp writes the
 * documents as JSON files and fills the globals arrOccu, the specification records, and arrVar,
 * the assemblies to process. Update runs the operation, which opens each assembly it finds and
 * hands it off through a callback. The tests then compare the open document's tree as one line of
 * text. Files must be rewritten before the assembly is opened.
 */
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "RecordingKeyedStatus.h"
#include "cad/TitleDocsFixture.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/Feature.h"
#include "specification/OccuArray.h"

using namespace cadhost;

// A.SLDASM, as an earlier run and the user left it: the user's folder
// "Крепёж", section-named folders holding a pattern ("Материалы" through a
// folder inside it), the old folder "Детали" with the second shaft, then
// a shaft, a bolt, a kit, a component no record names and a component both
// suppressed and BOM-excluded. Its specification: the shafts in the order
// 1, 2 (section "3"), the bolt ("4"), the kit ("7").
class SectionFoldersTest : public TitleDocsTest {
protected:
    void SetUp() override
    {
        TitleDocsTest::SetUp();
        for (const char* part : {"Вал.SLDPRT", "Болт.SLDPRT", "Набор.SLDPRT", "Лишний.SLDPRT"})
            Write(QString::fromUtf8(part), {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}}});
        // Only a folder takes the inside list; for another type it is ignored.
        const auto feature = [](const char* name, const char* type, QJsonArray inside = {}) {
            QJsonObject object{{"name", name}, {"type", type}};
            if (QString::fromUtf8(type) == u"FTRFOLDER")
                object.insert("features", inside);
            return object;
        };
        const auto component = [](const char* name, const char* file, QJsonObject more = {}) {
            more.insert("name", name);
            more.insert("file", file);
            return more;
        };
        // Вал-2 stands both in the folder Детали and in the component list. The components that no
        // folder holds follow the folders in the tree, in the order of this list.
        ffnAsse =
            Write(QStringLiteral("A.SLDASM"),
                  {{"features",
                    QJsonArray{feature("Крепёж", "FTRFOLDER", {feature("Плоскость1", "RefPlane")}),
                               feature("Материалы", "FTRFOLDER",
                                       {feature("Вложенная", "FTRFOLDER", {feature("Массив1", "LocalLPattern")})}),
                               feature("Комплексы", "FTRFOLDER", {feature("Массив2", "LocalCirPattern")}),
                               feature("Детали", "FTRFOLDER", {feature("Вал-2", "Reference")})}},
                   {"components",
                    QJsonArray{component("Вал-1", "Вал.SLDPRT"), component("Вал-2", "Вал.SLDPRT"),
                               component("Болт-1", "Болт.SLDPRT"), component("Набор-1", "Набор.SLDPRT"),
                               component("Лишний-1", "Лишний.SLDPRT"),
                               component("Погаш-1", "Болт.SLDPRT", {{"suppression", 0}, {"excludeFromBom", true}})}}});
        // Records are counted from 1, so an empty one takes index 0. The progress text "0 / 4"
        // counts the four added below, not five entries.
        arrOccu = {std::make_shared<clsOccu>()};
        for (const auto& [name, sect] : {std::pair{"Вал-1", "3"}, {"Вал-2", "3"}, {"Болт-1", "4"}, {"Набор-1", "7"}})
            AddRecord(QString::fromUtf8(name), QString::fromUtf8(sect), QStringLiteral("A"));
        // One row per assembly. VarCode ties it to the records with the same code, and VarAssePath
        // says which file to open.
        arrVar = Table2D(VarFieldCount, 1);
        arrVar(VarCode, 0) = QStringLiteral("A");
        arrVar(VarAssePath, 0) = ffnAsse;
    }
    static void AddRecord(const QString& sName, const QString& sSect, const QString& sCode)
    {
        auto occu = std::make_shared<clsOccu>();
        occu->CompName = sName;
        occu->set_Sect(sSect);
        occu->VarCode = sCode;
        occu->FullFileName = QStringLiteral("/x/") + sName;
        arrOccu.append(occu);
    }
    void Update(bool bPlaceAsInSpec = true)
    {
        // ffnAsseDoc is passed by reference and read again when the callback runs, so handedOff
        // gathers the path that was current at each hand-off.
        tovrin.SP_OccurrencesUpdate(arrVar, ffnAsseDoc, v, bPlaceAsInSpec, &bar, [&] { handedOff << ffnAsseDoc; });
    }
    // Finds the document only while it is open, so the tests check the result before using it.
    SwModelDoc Assembly() const { return tovrin.m_swApp->GetOpenDocumentByName(ffnAsse); }
    // The tree as "folder{what it holds}" and names, blank-separated.
    static QString Tree(const SwModelDoc& doc)
    {
        QStringList parts;
        const FeatureTree& tree = doc->Features();
        // The items are a flat list in which a folder's contents lie between the folder and its
        // end marker. The marker is tested first, so that a brace is written instead of its name.
        for (int i = 0; i < tree.Items().Count(); ++i) {
            const Feature* feature = tree.Items().At(i);
            if (feature->IsFolderEnd())
                parts << QStringLiteral("}");
            else
                parts << feature->Name() + (feature->IsFolder() ? QStringLiteral("{") : QString());
        }
        // Joining gives "Детали{ Вал-1 Вал-2 }", and the two replacements drop the blanks inside
        // the braces. Nested folders close as "}}", and an empty one reads "{}".
        return parts.join(u' ')
            .replace(QStringLiteral("{ "), QStringLiteral("{"))
            .replace(QStringLiteral(" }"), QStringLiteral("}"));
    }
    // What a run must leave behind whether it succeeded or failed: tree updates, the tree window
    // and instance grouping switched on, nothing selected and no redraw lock held.
    void ExpectRestored(const SwModelDoc& doc)
    {
        FeatureManager* manager = doc->GetFeatureManager();
        EXPECT_TRUE(manager->EnableFeatureTree());
        EXPECT_TRUE(manager->EnableFeatureTreeWindow());
        EXPECT_TRUE(manager->GroupComponentInstances());
        EXPECT_EQ(doc->GetSelectionManager()->GetSelectedObjectCount(), 0);
        EXPECT_EQ(RedrawLocks(), 0);
    }

    QString ffnAsse;
    RecordingKeyedStatus bar;
    QString ffnAsseDoc;
    qsizetype v = -1;
    QStringList handedOff;
};

TEST_F(SectionFoldersTest, ComponentsGoIntoTheirSectionFoldersInSpecificationOrder)
{
    // The two folders with patterns stay as they are, the nested one included, and the shafts
    // follow their records. Лишний-1 and Погаш-1 both lack a record, yet only the first goes to
    // Другие, so being suppressed or BOM-excluded counts before a missing record. The kit has a
    // record but stays outside the folders.
    const QString expected =
        QStringLiteral("Крепёж{Плоскость1} Материалы{Вложенная{Массив1}} Комплексы{Массив2} Детали{Вал-1 Вал-2} "
                       "Стандартные изделия{Болт-1} Другие{Лишний-1} Погашены{Погаш-1} Набор-1");
    Update();
    const SwModelDoc doc = Assembly();
    ASSERT_TRUE(doc);
    EXPECT_EQ(Tree(doc), expected);
    EXPECT_EQ(handedOff, QStringList{ffnAsse});
    EXPECT_TRUE(sink.messages.isEmpty());
    // Text gives what the bar shows at the end, which must be empty, while texts keeps what was
    // shown during the run.
    EXPECT_TRUE(bar.Text("rec").isEmpty());
    EXPECT_TRUE(bar.Text("state").isEmpty());
    EXPECT_EQ(bar.texts["rec"].value(0), QStringLiteral("0 / 4"));
    EXPECT_TRUE(bar.texts["state"].contains(QStringLiteral("A > Перемещение компонентов в папку ...")));
    ExpectRestored(doc);

    // A second run over an arranged tree must reproduce it, without doubled folders and without a
    // message.
    Update();
    EXPECT_EQ(Tree(doc), expected);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(SectionFoldersTest, WithoutPlacingEveryAssemblyIsOpenedAndHandedOffUnchanged)
{
    const QString ffnB = PathOf(QStringLiteral("B.SLDASM"));
    // QFile::copy fails if the target already exists, hence the check. B has the same contents as
    // A under another name.
    ASSERT_TRUE(QFile::copy(ffnAsse, ffnB));
    arrVar = Table2D(VarFieldCount, 2);
    arrVar(VarAssePath, 0) = ffnAsse;
    arrVar(VarAssePath, 1) = ffnB;
    Update(false);
    EXPECT_EQ(handedOff, (QStringList{ffnAsse, ffnB}));
    // One past the last row index, after both rows have been gone through.
    EXPECT_EQ(v, 2);
    const SwModelDoc doc = Assembly();
    ASSERT_TRUE(doc);
    // Вал-1 still stands outside Детали and Вал-2 alone inside it, as in the file. The placing run
    // would have put both in the folder.
    EXPECT_TRUE(Tree(doc).startsWith(QStringLiteral("Крепёж{Плоскость1} Материалы{Вложенная{Массив1}} "
                                                    "Комплексы{Массив2} Детали{Вал-2} Вал-1")));
    EXPECT_TRUE(tovrin.m_swApp->GetOpenDocumentByName(ffnB));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(SectionFoldersTest, AFailureInTheMiddleGivesEverythingBackAndReportsOnce)
{
    // The last argument is the number of calls let through first, so the second ReorderComponents
    // fails, after one move has been made.
    InjectFailure(QStringLiteral("AssemblyDoc.ReorderComponents"), FailMode::Raise, 1, QStringLiteral("Сбой"), 1);
    Update();
    ClearFailures();
    const SwModelDoc doc = Assembly();
    ASSERT_TRUE(doc);
    // The tree switches, the selection and the redraw lock must be given back on the error path as
    // well.
    ExpectRestored(doc);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt,
              QStringLiteral("SP_OccurienceReorder:") + kCrLf2 + QStringLiteral("Сбой") + VersionTail());
}

// A call of the CAD application failing at any point of the arrangement
// leaves the tree as it was: the folders made go, the old folders deleted
// come back with what they held, every component at its place, the bolt in
// the user's own folder too; the failure is reported once.
TEST_F(SectionFoldersTest, AFailureMidwayPutsTheTreeBackAsItWas)
{
    // Qt's JSON values are copies, so each changed level has to be put back into the one above it:
    // the folder into the features, the features into the assembly. The file is then written
    // before the assembly is opened below.
    QJsonObject asse = QJsonDocument::fromJson(ReadFileBytes(ffnAsse)).object();
    QJsonArray features = asse.value("features").toArray();
    QJsonObject fasteners = features[0].toObject();
    fasteners.insert("features", QJsonArray{QJsonObject{{"name", "Плоскость1"}, {"type", "RefPlane"}},
                                            QJsonObject{{"name", "Болт-1"}, {"type", "Reference"}}});
    features[0] = fasteners;
    asse.insert("features", features);
    Write(QStringLiteral("A.SLDASM"), asse);
    // after is the number of calls that succeed before the failing one: 0 fails the first call, 4
    // the fifth. ReorderComponents occurs twice, to stop the work in two different phases.
    struct Case {
        const char* operation;
        int after;
    } const cases[] = {
        {"ModelDoc.DeleteSelection", 0},               // deleting the old folders
        {"FeatureManager.InsertFeatureTreeFolder", 1}, // the second section folder
        {"Feature.SetName", 0},                        // a folder made, not yet named
        {"AssemblyDoc.ReorderComponents", 2},          // components moved into folders
        {"AssemblyDoc.ReorderComponents", 4},          // ordering inside the folders
    };
    // Opened once, ahead of the loop, to record the untouched tree. The cases share this document,
    // so each starts from what the one before put back, and a faulty restore would show in the
    // later cases too.
    const SwModelDoc doc = tovrin.GetDocByFullName(ffnAsse, 1, true).oDoc;
    ASSERT_TRUE(doc);
    const QString before = Tree(doc);
    // Makes sure that the rewritten file was loaded with the bolt in the user's folder; otherwise
    // the comparisons below would not cover that move.
    ASSERT_TRUE(before.startsWith(QStringLiteral("Крепёж{Плоскость1 Болт-1}"))) << before.toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " after " + std::to_string(c.after));
        // Emptied per case, so that the count of one below means one report for this failure.
        sink.messages.clear();
        InjectFailure(QString::fromUtf8(c.operation), FailMode::Raise, 1, QStringLiteral("Сбой"), c.after);
        Update();
        ClearFailures();
        EXPECT_EQ(Tree(doc), before) << Tree(doc).toStdString();
        ExpectRestored(doc);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].prompt,
                  QStringLiteral("SP_OccurienceReorder:") + kCrLf2 + QStringLiteral("Сбой") + VersionTail());
    }
    // Without a failure the same tree is arranged.
    Update();
    // The bolt leaves the user's folder for its section's, which shows that the failing runs had a
    // real move to undo.
    EXPECT_TRUE(Tree(doc).contains(QStringLiteral("Детали{Вал-1 Вал-2} Стандартные изделия{Болт-1}")))
        << Tree(doc).toStdString();
}

TEST_F(SectionFoldersTest, UnresolvedNamesAndAssembliesAreSkippedAndNamedOnce)
{
    AddRecord(QStringLiteral("Призрак-1"), QStringLiteral("7"), QStringLiteral("A"));
    // The same component under another code and another section. If codes were mixed up, Вал-1
    // would move to the standard parts instead of staying in Детали.
    AddRecord(QStringLiteral("Вал-1"), QStringLiteral("4"), QStringLiteral("B"));
    const QString ffnMissing = PathOf(QStringLiteral("Нет.SLDASM"));
    arrVar = Table2D(VarFieldCount, 2);
    // The missing assembly comes first, so the test also shows that the run goes on to the next
    // row.
    arrVar(VarCode, 0) = QStringLiteral("B");
    arrVar(VarAssePath, 0) = ffnMissing;
    arrVar(VarCode, 1) = QStringLiteral("A");
    arrVar(VarAssePath, 1) = ffnAsse;
    Update();
    const SwModelDoc doc = Assembly();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(Tree(doc).contains(QStringLiteral("Детали{Вал-1 Вал-2} Стандартные изделия{Болт-1}")));
    ASSERT_EQ(sink.messages.size(), 1);
    // The problems of the run are gathered into one message, one per line in the order met: the
    // path that could not be opened, then the record without a component. The record of code B is
    // not named, as its assembly was never opened.
    EXPECT_EQ(sink.messages[0].prompt, QStringLiteral("SP_OccurienceReorder:") + kCrLf2 + ffnMissing
                                           + QStringLiteral("\r\nПризрак-1") + VersionTail());
}

// A sub-assembly whose children the specification lists among the
// assembly's own: they are ordered inside it, the rest of the section still
// follows the specification, and nothing is reported.
TEST_F(SectionFoldersTest, PromotedChildrenOfASubAssemblyAreLeftToItAndTheOrderCompletes)
{
    // The sub-assembly's child is not a component of A itself. It reuses the shaft's part file
    // under another name.
    Write(QStringLiteral("Узел.SLDASM"),
          {{"components", QJsonArray{QJsonObject{{"name", "Ось-1"}, {"file", "Вал.SLDPRT"}}}}});
    QJsonObject asse = QJsonDocument::fromJson(ReadFileBytes(ffnAsse)).object();
    QJsonArray components = asse.value("components").toArray();
    components.append(QJsonObject{{"name", "Узел-1"}, {"file", "Узел.SLDASM"}});
    asse.insert("components", components);
    Write(QStringLiteral("A.SLDASM"), asse);
    // Specification order of the parts: Вал-2, the sub-assembly's Ось-1, Вал-1.
    arrOccu = {std::make_shared<clsOccu>()};
    // Вал-2 is listed before Вал-1, the reverse of the file, so the expected order can only come
    // from these records. Ось-1 stands between them to show that a record that cannot be placed
    // here does not break the sequence.
    for (const auto& [name, sect] : {std::pair{"Вал-2", "3"}, {"Ось-1", "3"}, {"Вал-1", "3"}, {"Болт-1", "4"}})
        AddRecord(QString::fromUtf8(name), QString::fromUtf8(sect), QStringLiteral("A"));
    Update();
    const SwModelDoc doc = Assembly();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(Tree(doc).contains(QStringLiteral("Детали{Вал-2 Вал-1}"))) << Tree(doc).toStdString();
    // Unlike a name found nowhere, Ось-1 exists inside Узел-1 and so must not be reported as
    // unresolved.
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}
