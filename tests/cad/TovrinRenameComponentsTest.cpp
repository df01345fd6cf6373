/*
 * Checks RenameOccurences, which renames the components of the active assembly after their BOM
 * part numbers or by find and replace. Each test writes small assembly files, opens one, runs the
 * renaming through Rename, and then looks at the component names, the status texts and the
 * messages. A run visits the chosen configurations, resolves lightweight components while it
 * renames them, and must hand back the configuration, selection, toggle and redraw state it
 * started with. Instance numbers after the last dash are kept, so "Болт-2" becomes "Болт М6-2".
 */
#include <gtest/gtest.h>

#include "cad/TitleDocsFixture.h"

using namespace cadhost;

// A: two bolts (the first with the reference "Б1") and a washer named as its
// file but for letter case, in the bolt folder "Крепеж" and beside an empty
// folder; configurations "01" (the second bolt lightweight) and "02"
// (shown). B: a bolt whose file is missing, lightweight, and a bolt.
class RenameTest : public TitleDocsTest {
protected:
    void SetUp() override
    {
        TitleDocsTest::SetUp();
        // The parts get no part number property, so the names expected below are the file names
        // without extension.
        for (const char* part : {"Болт М6.SLDPRT", "Шайба 6.SLDPRT"})
            Write(QString::fromUtf8(part), {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}}});
        const QJsonArray configurations{QJsonObject{{"name", "01"}}, QJsonObject{{"name", "02"}}};
        // The name and file are inserted last, over whatever the extra settings hold.
        const auto component = [](const char* name, const char* file, QJsonObject more = {}) {
            more.insert("name", name);
            more.insert("file", file);
            return more;
        };
        // Folders hold their components as features of type Reference, matched by name with the
        // component list, so both lists must use the same names.
        const auto reference = [](const char* name) { return QJsonObject{{"name", name}, {"type", "Reference"}}; };
        Write(
            QStringLiteral("A.SLDASM"),
            {{"configurations", configurations},
             {"activeConfiguration", "02"},
             {"features", QJsonArray{QJsonObject{{"name", "Крепеж"},
                                                 {"type", "FTRFOLDER"},
                                                 {"features", QJsonArray{reference("Болт-1"), reference("Болт-2")}}},
                                     QJsonObject{{"name", "Пусто"}, {"type", "FTRFOLDER"}, {"features", QJsonArray{}}},
                                     reference("шайба 6-1")}},
             {"components",
              QJsonArray{component("Болт-1", "Болт М6.SLDPRT", {{"reference", "Б1"}}),
                         component("Болт-2", "Болт М6.SLDPRT",
                                   {{"perConfiguration", QJsonObject{{"01", QJsonObject{{"suppression", 1}}}}}}),
                         component("шайба 6-1", "Шайба 6.SLDPRT")}}});
        Write(QStringLiteral("B.SLDASM"),
              {{"configurations", configurations},
               {"activeConfiguration", "02"},
               {"components", QJsonArray{component("Болт-1", "Нет.SLDPRT", {{"suppression", 1}}),
                                         component("Болт-2", "Болт М6.SLDPRT")}}});
        // Turned on beforehand so that the tests can see it put back: a run that left it changed
        // would show up in the stop and failure test.
        ASSERT_TRUE(tovrin.m_swApp->SetUserPreferenceToggle(kToggleUpdateCompNames, true));
        // Each box holds its checked state, its present caption and its base caption. Counts are
        // added to the base, so a second run gives "(3)" again and not "(3)(3)". All three are
        // checked, so no state is left out.
        resolved = {true, QStringLiteral("Реш&ённые"), QStringLiteral("Реш&ённые")};
        lightweight = {true, QStringLiteral("Сокра&щённые"), QStringLiteral("Сокра&щённые")};
        suppressed = {true, QStringLiteral("Пога&шенные"), QStringLiteral("Пога&шенные")};
    }
    // Opening also makes the assembly the active document, which is the one that RenameOccurences
    // works on. The cast gives null for a document of another kind.
    std::shared_ptr<AssemblyDoc> Assembly(const char* name)
    {
        return std::dynamic_pointer_cast<AssemblyDoc>(Open(QString::fromUtf8(name)));
    }
    // A run as the rename button starts it; find and replace texts make it
    // the find or replace buttons' run.
    void Rename(int nConfig = 0, const QString& sFind = {}, const QString& sReplace = {}, bool bOnlySelected = false,
                int iCompareMetod = 1, int iMaxLevel = 0)
    {
        const ComboChoice configs{nConfig, {"Эта конфигурация (02)", "Все конфигурации", "01"}};
        tovrin.RenameOccurences(&panel, 0, bOnlySelected, resolved, lightweight, suppressed, configs, true, sFind,
                                sReplace, iMaxLevel, iCompareMetod);
    }
    // Lists the top level in the order of the document, so the expected lists below depend on the
    // order of the components in the file.
    static QStringList Names(const AssemblyDoc& asse)
    {
        QStringList names;
        for (const ComponentPtr& component : asse.GetComponents(true))
            names.append(component->GetName());
        return names;
    }
    static QString Shown(const AssemblyDoc& asse) { return asse.Configurations().GetActiveConfiguration()->Name(); }

    static constexpr int kToggleUpdateCompNames = 18;
    CheckBoxState resolved, lightweight, suppressed;
};

TEST_F(RenameTest, NamesFromBomPartNumbersKeepInstanceNumbersAndCountEachStateClass)
{
    const auto a = Assembly("A.SLDASM");
    Rename();
    // The washer "шайба 6-1" differs from its file "Шайба 6" by letter case alone. Under the
    // default comparison that counts as equal, so it is left alone and two of three are renamed.
    EXPECT_EQ(Names(*a), (QStringList{"Болт М6-1", "Болт М6-2", "шайба 6-1"}));
    // All three components are resolved in "02". A class with no components keeps its bare caption
    // instead of showing "(0)".
    EXPECT_EQ(resolved.caption, QStringLiteral("Реш&ённые(3)"));
    EXPECT_EQ(lightweight.caption, QStringLiteral("Сокра&щённые"));
    // The run starts by clearing the status text, before the first progress line.
    EXPECT_EQ(panel.texts.first(), QString());
    EXPECT_TRUE(panel.texts.contains(QStringLiteral("Компонентов: 3. Просмотр...1 (0 %)")));
    EXPECT_TRUE(
        panel.texts.contains(QStringLiteral("Компонентов: 3. Просмотр...3 (100 %) Найдено: 2 Переименовано: 2")));
    EXPECT_EQ(panel.Text(), QStringLiteral("Компонентов: 3. Переименовано: 2"));
    EXPECT_EQ(a->GetComponents(true).first()->ComponentReference(), QStringLiteral("Б1"));
    EXPECT_TRUE(sink.messages.isEmpty());

    // Exact comparison tells the washer's letter case apart.
    panel.texts.clear();
    // The bolts already have their names from the first run, so the washer is the one component
    // left to change.
    Rename(0, {}, {}, false, 0);
    EXPECT_EQ(Names(*a), (QStringList{"Болт М6-1", "Болт М6-2", "Шайба 6-1"}));
    EXPECT_EQ(panel.Text(), QStringLiteral("Компонентов: 3. Переименовано: 1"));
}

TEST_F(RenameTest, FindCountsAndReplaceRenamesKeepingReferences)
{
    const auto a = Assembly("A.SLDASM");
    Rename(0, QStringLiteral("Болт"));
    EXPECT_EQ(Names(*a), (QStringList{"Болт-1", "Болт-2", "шайба 6-1"}));
    // A find text without a replace text counts and renames nothing. Its status has two spaces
    // before "Найдено", unlike the replace status below.
    EXPECT_EQ(panel.Text(), QStringLiteral("Компонентов: 3.  Найдено: 2"));

    // The lower case "болт" still finds "Болт", since the comparison ignores letter case. The
    // replacement is written as given, and the "-1" and "-2" stay.
    Rename(0, QStringLiteral("болт"), QStringLiteral("Винт"));
    EXPECT_EQ(Names(*a), (QStringList{"Винт-1", "Винт-2", "шайба 6-1"}));
    EXPECT_EQ(panel.Text(), QStringLiteral("Компонентов: 3. Найдено: 2 Переименовано: 2"));
    // The reference is kept apart from the name and must survive the renaming.
    EXPECT_EQ(a->GetComponents(true).first()->ComponentReference(), QStringLiteral("Б1"));

    // A replace text alone belongs to no mode.
    panel.texts.clear();
    // Nothing is renamed and no status is written at all, not even the clearing one.
    Rename(0, {}, QStringLiteral("Болт"));
    EXPECT_EQ(Names(*a), (QStringList{"Винт-1", "Винт-2", "шайба 6-1"}));
    EXPECT_TRUE(panel.texts.isEmpty());
}

TEST_F(RenameTest, ALightweightComponentIsResolvedRenamedAndPutBack)
{
    const auto a = Assembly("A.SLDASM");
    // The choice 2 is "01", where the second bolt is lightweight, while "02" is the one on screen.
    Rename(2, QStringLiteral("Болт"), QStringLiteral("Винт"));
    // The lightweight state was given for "01" alone, so that configuration has to be shown before
    // the state is read.
    ASSERT_TRUE(a->Configurations().ShowConfiguration(QStringLiteral("01")));
    EXPECT_EQ(Names(*a), (QStringList{"Винт-1", "Винт-2", "шайба 6-1"}));
    EXPECT_EQ(a->GetComponents(true).at(1)->GetSuppression(), StateLightweight);
    // Components are counted by the state they had before the run resolved them: two resolved and
    // one lightweight, although all end up renamed.
    EXPECT_EQ(resolved.caption, QStringLiteral("Реш&ённые(2)"));
    EXPECT_EQ(lightweight.caption, QStringLiteral("Сокра&щённые(1)"));
    // The busy flag must be down again, or later commands would find the program still at work.
    EXPECT_FALSE(bBusy);
}

// The first bolt's file is missing, so it cannot be resolved and a question appears. No ends the
// current configuration before the second bolt is reached; Yes skips the first bolt and goes on to
// rename the second.
TEST_F(RenameTest, NoToAComponentThatCannotBeResolvedLeavesOnlyItsConfiguration)
{
    const struct {
        int answer;
        const char* second;
    } cases[] = {{vbNo, "Болт-2"}, {vbYes, "Винт-2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto b = Assembly("B.SLDASM");
        sink.messages.clear();
        // One answer for each of the two configurations. A No in the first does not stop the run,
        // so the question comes up again in the second.
        sink.answers = {c.answer, c.answer};
        Rename(1, QStringLiteral("Болт"), QStringLiteral("Винт"));
        EXPECT_EQ(Names(*b), (QStringList{"Болт-1", QString::fromUtf8(c.second)}));
        ASSERT_EQ(sink.messages.size(), 2); // one in each configuration
        EXPECT_EQ(sink.messages.first().prompt, QStringLiteral("Не могу решить и переименовать компонент") + kCrLf2
                                                    + QStringLiteral("Болт-1") + kCrLf2 + QStringLiteral("Продолжить?")
                                                    + VersionTail());
        EXPECT_EQ(sink.messages.first().style, vbYesNo + vbExclamation);
        // The run went through both configurations and must end on the one shown at the start,
        // whichever answer was given.
        EXPECT_EQ(Shown(*b), QStringLiteral("02"));
        tovrin.m_swApp->CloseDoc(b);
    }
}

// With bOnlySelected set, the run takes the selected components, or the contents of a selected
// folder. An empty selection and an empty folder each give a message, rename nothing and still
// write the closing status.
TEST_F(RenameTest, OnlySelectedComponentsOrTheSelectedFolderAreRenamedAndSelectedAgain)
{
    const struct {
        const char* name;
        const char* type;
        const char* message;
        QStringList names;
        const char* status;
    } cases[] = {
        {"", "", "Выделенные объекты не обнаружены", {"Болт-1", "Болт-2", "шайба 6-1"}, "Переименовано: 0"},
        {"Пусто", "FTRFOLDER", "Выделенная папка пуста", {"Болт-1", "Болт-2", "шайба 6-1"}, "Переименовано: 0"},
        {"Крепеж",
         "FTRFOLDER",
         "",
         {"Болт М6-1", "Болт М6-2", "шайба 6-1"},
         "Выделено компонентов: 2. Переименовано: 2"},
        {"Болт-2@A",
         "COMPONENT",
         "",
         {"Болт-1", "Болт М6-2", "шайба 6-1"},
         "Выделено компонентов: 1. Переименовано: 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = Assembly("A.SLDASM");
        sink.messages.clear();
        // A case with an empty name selects nothing, which is the "no selection" case.
        if (*c.name) {
            ASSERT_TRUE(a->SelectByID(QString::fromUtf8(c.name), QString::fromUtf8(c.type)));
        }
        // Taken before the run, because the selected components may have other names afterwards
        // and could not be found by the old ones.
        const QList<SelectionKey> selected = a->SelectionKeys();
        Rename(0, {}, {}, true);
        EXPECT_EQ(Names(*a), c.names);
        EXPECT_EQ(panel.Text(), QString::fromUtf8(c.status));
        if (*c.message) {
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_EQ(sink.LastPrompt(), QString::fromUtf8(c.message) + VersionTail());
        } else {
            EXPECT_TRUE(sink.messages.isEmpty());
            // The selection has to come back after the renaming, with the same number of objects
            // and the same kind. The index of selected objects starts at 1.
            EXPECT_EQ(a->GetSelectionManager()->GetSelectedObjectCount(), selected.size());
            EXPECT_EQ(a->GetSelectionManager()->GetSelectedObjectType(1),
                      selected.first().type == "FTRFOLDER" ? SelFtrFolders : SelComponents);
        }
        if (QString::fromUtf8(c.type) == "COMPONENT") {
            // The total in the progress text is the number of selected components, so a single one
            // goes straight to 100 %.
            EXPECT_TRUE(panel.texts.contains(QStringLiteral("Выделено компонентов: 1. Просмотр...1 (100 %)")));
        }
        // The feature tree and drawing are switched off during a run. Both must be restored on the
        // paths that only give a message as well.
        EXPECT_TRUE(a->GetFeatureManager()->EnableFeatureTree());
        EXPECT_EQ(RedrawLocks(), 0);
        // The document is closed unsaved, so the next case opens the file with its first names.
        tovrin.m_swApp->CloseDoc(a);
    }
}

// Covers a full run, a stop at the second component and an error raised while a name is set. All
// three must leave the assembly and the program settings as they were.
TEST_F(RenameTest, StopAndFailureGiveBackTheToggleAndTheStartingConfiguration)
{
    const struct {
        const char* stopAt;
        const char* failure;
        const char* status;
    } cases[] = {
        {"", "", "Компонентов: 3. Переименовано: 2"},
        {"Компонентов: 3. Просмотр...2", "", "Компонентов: 3. Переименовано: 1"},
        {"", "Component.SetName", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stopAt) + c.failure);
        const auto a = Assembly("A.SLDASM");
        sink.messages.clear();
        // The bar stops the run when the given text appears. That is before the second bolt is
        // renamed, so one rename is counted. An empty text lets the run finish.
        StoppingBar bar(QString::fromUtf8(c.stopAt));
        if (*c.failure)
            InjectFailure(QString::fromUtf8(c.failure), FailMode::Raise, -1, QStringLiteral("Сбой"));
        // The choice 1 takes all configurations, so the shown one has to be changed on the way and
        // then restored. Each bolt is still counted once, which makes 2 in the full run.
        const ComboChoice all{1, {}};
        tovrin.RenameOccurences(&bar, 0, false, resolved, lightweight, suppressed, all, true, {}, {}, 0, 1);
        // Failures and the cancel flag are cleared before the checks, as the checks call the same
        // program objects and the next case needs a clean start.
        ClearFailures();
        bCancel = false;
        EXPECT_EQ(Shown(*a), QStringLiteral("02"));
        EXPECT_TRUE(tovrin.m_swApp->GetUserPreferenceToggle(kToggleUpdateCompNames));
        EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
        EXPECT_TRUE(a->GetFeatureManager()->EnableFeatureTree());
        EXPECT_EQ(RedrawLocks(), 0);
        // After an error the message carries the method name and the error text. The status is
        // checked for the other two cases alone.
        if (*c.failure) {
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_EQ(sink.LastPrompt(),
                      QStringLiteral("RenameOccurences") + kCrLf2 + QStringLiteral("Сбой") + VersionTail());
        } else {
            EXPECT_EQ(bar.Text(), QString::fromUtf8(c.status));
        }
        tovrin.m_swApp->CloseDoc(a);
    }
}

// T holds the sub-assembly U twice and one bolt, and U holds one bolt. Level 0 sees 3 components
// with 1 match; level 1 adds one bolt for each U, giving 5 components and 3 matches.
TEST_F(RenameTest, LevelsBelowTheTopComeFromTheSubAssemblyDocuments)
{
    Write(QStringLiteral("U.SLDASM"),
          {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}},
           {"components", QJsonArray{QJsonObject{{"name", "Болт-1"}, {"file", "Болт М6.SLDPRT"}}}}});
    Write(QStringLiteral("T.SLDASM"),
          {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}},
           {"components", QJsonArray{QJsonObject{{"name", "U-1"}, {"file", "U.SLDASM"}},
                                     QJsonObject{{"name", "U-2"}, {"file", "U.SLDASM"}},
                                     QJsonObject{{"name", "Болт-7"}, {"file", "Болт М6.SLDPRT"}}}}});
    Assembly("T.SLDASM");
    const struct {
        int level;
        const char* status;
    } cases[] = {{0, "Компонентов: 3.  Найдено: 1"}, {1, "Компонентов: 5.  Найдено: 3"}};
    for (const auto& c : cases) {
        Rename(0, QStringLiteral("Болт"), {}, false, 1, c.level);
        EXPECT_EQ(panel.Text(), QString::fromUtf8(c.status)) << c.level;
    }
    // Deeper levels are counted before the search, and this is the counting text at its final
    // value.
    EXPECT_TRUE(panel.texts.contains(QStringLiteral("Компонентов...5")));
}

// The last dash is the one that counts, so "М8-6g-2" gives "М8-6g". A dash in first place is not
// cut, because nothing would be left of the name.
TEST_F(RenameTest, CompNameNoInstanceCutsBeforeTheLastDash)
{
    const auto t = Assembly("A.SLDASM");
    const struct {
        const char* name;
        const char* base;
    } cases[] = {{"Болт-3", "Болт"}, {"Болт", "Болт"}, {"-5", "-5"}, {"М8-6g-2", "М8-6g"}};
    for (const auto& c : cases) {
        const ComponentPtr washer = t->GetComponents(true).last();
        ASSERT_TRUE(washer->Data());
        // The name is written straight into the component's data, so that forms such as "-5" reach
        // the function unchanged.
        washer->Data()->name = QString::fromUtf8(c.name);
        EXPECT_EQ(clsTovrin::CompNameNoInstance(washer), QString::fromUtf8(c.base)) << c.name;
    }
}
