/*
 * Checks two operations on assembly configurations: listing them in a combo, and copying the
 * component references of the active configuration into the others. SetUp writes small documents
 * described by JSON, and a test opens the one it needs before calling tovrin. Results are read
 * from the recorded combo entries, the progress texts, the message sink and the documents
 * themselves. The active configuration is state shared by the steps of a test, so their order
 * matters.
 */
#include <functional>
#include <gtest/gtest.h>

#include "cad/TitleDocsFixture.h"

using namespace cadhost;

namespace {

// A configuration combo as the window keeps it: its entries and the indices
// chosen, each a click.
struct RecordingCombo : ComboList {
    void Clear() override { items.clear(); }
    void AddItem(const QString& sText) override { items.append(sText); }
    void SetListIndex(int nIndex) override { clicks.append(nIndex); }
    // This entry is gone as soon as Clear runs, so finding it afterwards shows that the list was
    // not touched at all.
    QStringList items{QStringLiteral("старое")};
    QList<int> clicks;
};

} // namespace

// A: an assembly of three configurations, "02" shown, with two components
// whose references "01" sets; One: an assembly of one configuration;
// drawings of A and of nothing; a part.
class ConfigurationsTest : public TitleDocsTest {
protected:
    void SetUp() override
    {
        TitleDocsTest::SetUp();
        tovrin.nPauseMs = 0;
        Write(QStringLiteral("P.SLDPRT"), {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}}});
        // Configuration "03" has no entry here, so its references read as empty until something
        // writes them, while "02" starts with "старая" for both components.
        const auto component = [](const char* name, const char* reference) {
            return QJsonObject{{"name", name},
                               {"file", "P.SLDPRT"},
                               {"perConfiguration", QJsonObject{{"01", QJsonObject{{"reference", reference}}},
                                                                {"02", QJsonObject{{"reference", "старая"}}}}}};
        };
        Write(QStringLiteral("A.SLDASM"),
              {{"configurations",
                QJsonArray{QJsonObject{{"name", "01"}}, QJsonObject{{"name", "02"}}, QJsonObject{{"name", "03"}}}},
               {"activeConfiguration", "02"},
               {"components", QJsonArray{component("Болт-1", "БПО1"), component("Гайка-1", "БПО2")}}});
        Write(QStringLiteral("One.SLDASM"), {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}},
                                             {"components", QJsonArray{component("Болт-1", "")}}});
        Write(QStringLiteral("DA.SLDDRW"), Drawing(QStringLiteral("A.SLDASM"), 1, {}));
        Write(QStringLiteral("E.SLDDRW"), Drawing(QString(), 1, {}));
    }
    std::shared_ptr<AssemblyDoc> Assembly(const char* name)
    {
        return std::dynamic_pointer_cast<AssemblyDoc>(Open(QString::fromUtf8(name)));
    }
    // The references of the components in one configuration, shown for that.
    static QStringList References(AssemblyDoc& asse, const char* configuration)
    {
        // This changes the active configuration and leaves it changed. Check Shown before calling
        // this, and show the wanted configuration again before a further run.
        asse.Configurations().ShowConfiguration(QString::fromUtf8(configuration));
        QStringList references;
        for (const ComponentPtr& component : asse.GetComponents(true))
            references.append(component->ComponentReference());
        return references;
    }
    static QString Shown(const AssemblyDoc& asse) { return asse.Configurations().GetActiveConfiguration()->Name(); }
};

TEST_F(ConfigurationsTest, ConfigurationNamesActiveFirstThenTheOthersInOrder)
{
    // The cases run in order on the same documents. The third one makes "03" active in A, which is
    // why the drawing of A in the fourth expects "03" at the top. The expected count is not the
    // list length: lists of three and of four entries both give 2.
    const struct {
        const char* active;
        bool addAll;
        const char* set;
        int count; // -1: list and count are left alone
        QStringList items;
    } cases[] = {
        {"A.SLDASM", false, "", 2, {"02", "01", "03"}},
        {"A.SLDASM", true, "", 2, {"Эта конфигурация (02)", "Все конфигурации", "01", "03"}},
        {"A.SLDASM", false, "03", 2, {"03", "01", "02"}},
        {"DA.SLDDRW", false, "", 2, {"03", "01", "02"}},
        {"One.SLDASM", true, "", 1, {"Эта конфигурация (По умолчанию)"}},
        {"One.SLDASM", false, "", 1, {"По умолчанию"}},
        {"P.SLDPRT", true, "", -1, {"старое"}},
        {"E.SLDDRW", true, "", -1, {"старое"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.active) + " " + c.set);
        Open(QString::fromUtf8(c.active));
        RecordingCombo combo;
        int count = -1;
        tovrin.GetConfiguratiosNames(combo, c.addAll, QString::fromUtf8(c.set), count);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(combo.items, c.items);
        // A filled list gets exactly one click, on index 0 where the active configuration stands;
        // an untouched list gets none.
        EXPECT_EQ(combo.clicks, c.count < 0 ? QList<int>{} : QList<int>{0});
    }
    // Choosing "03" has to switch the model itself, not just reorder the combo.
    EXPECT_EQ(Shown(*Assembly("A.SLDASM")), QStringLiteral("03"));
}

TEST_F(ConfigurationsTest, ReferencesOfTheActiveConfigurationGoIntoEveryOther)
{
    Assembly("One.SLDASM");
    tovrin.ComponentReferenceToAllConfiguration(&panel);
    EXPECT_EQ(panel.texts, QStringList{QString()}); // one configuration: nothing to do

    const auto a = Assembly("A.SLDASM");
    // The file opens with "02" active, but the references worth spreading are in "01", and the
    // source is whatever configuration is active at the call.
    ASSERT_TRUE(a->Configurations().ShowConfiguration(QStringLiteral("01")));
    const int rebuilds = a->RebuildCount();
    panel.texts.clear();
    tovrin.ComponentReferenceToAllConfiguration(&panel);
    EXPECT_EQ(panel.texts,
              (QStringList{"", "Читаем из '01': Болт-1", "Читаем из '01': Гайка-1", "Загрузка конфигурации '02'...",
                           "Пишем в '02': Болт-1", "Пишем в '02': Гайка-1", "Загрузка конфигурации '03'...",
                           "Пишем в '03': Болт-1", "Пишем в '03': Гайка-1", "Загрузка конфигурации '01'...",
                           "Выполнено", ""}));
    EXPECT_EQ(Shown(*a), QStringLiteral("01"));
    // One rebuild for each configuration loaded: "02", "03" and then "01" again on the way back.
    EXPECT_EQ(a->RebuildCount(), rebuilds + 3);
    EXPECT_TRUE(a->GetFeatureManager()->EnableFeatureTree());
    for (const char* configuration : {"02", "03"})
        EXPECT_EQ(References(*a, configuration), (QStringList{"БПО1", "БПО2"})) << configuration;
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ConfigurationsTest, AStopOrAFailureEndsInTheStartingConfiguration)
{
    const auto a = Assembly("A.SLDASM");
    ASSERT_TRUE(a->Configurations().ShowConfiguration(QStringLiteral("01")));
    // The stop falls in the reading of "01", before the first write, so the other two
    // configurations must keep what the files gave them.
    StoppingBar bar(QStringLiteral("Читаем из"));
    tovrin.ComponentReferenceToAllConfiguration(&bar);
    EXPECT_EQ(bar.texts.mid(bar.texts.size() - 2), (QStringList{"Остановлено", ""}));
    EXPECT_EQ(References(*a, "02"), (QStringList{"старая", "старая"}));
    EXPECT_EQ(References(*a, "03"), (QStringList{"", ""}));
    // The cancel flag outlives the run, so it is cleared before the next one starts.
    bCancel = false;

    ASSERT_TRUE(a->Configurations().ShowConfiguration(QStringLiteral("01")));
    // "01" is only read, so the first write, and with it the failure, comes after "02" has been
    // loaded. The checks below therefore prove a real return to "01", an enabled feature tree and
    // an emptied panel on the error path.
    InjectFailure(QStringLiteral("Component.SetComponentReference"), FailMode::Raise, -1,
                  QStringLiteral("Сбой записи"));
    tovrin.ComponentReferenceToAllConfiguration(&panel);
    ClearFailures();
    EXPECT_EQ(Shown(*a), QStringLiteral("01"));
    EXPECT_TRUE(a->GetFeatureManager()->EnableFeatureTree());
    EXPECT_EQ(panel.Text(), QString());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("ComponentReferenceToAllConfiguration:") + kCrLf2
                                     + QStringLiteral("Сбой записи") + VersionTail());
    EXPECT_EQ(References(*a, "02"), (QStringList{"старая", "старая"}));
}
