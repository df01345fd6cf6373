/*
 * These tests call clsTovrin's virtual component methods against an assembly written afresh as
 * JSON for a test, then check the model, the panel texts, the prompts and the application's state.
 * A virtual component is a part held inside its assembly, so the checks follow it from the
 * assembly to its model, and from there to its active configuration and properties. Insertion and
 * update share one method: the current selection decides between them, and a call leaves its
 * component selected. The order of calls inside a test therefore matters. Injected failures stay
 * set until ClearFailures, which is why loops clear them before the next row.
 */
#include <gtest/gtest.h>

#include "cad/TitleDocsFixture.h"

using namespace cadhost;

namespace {

// The rules on names that stay inside the CAD layer.
struct NameRules : clsTovrin {
    using clsTovrin::CompNameCorrection;
    using clsTovrin::FileNameCorrection;
    using clsTovrin::InsertPartStatusName;
};

// A virtual part holding its BOM text as the user text and its quantity.
QJsonObject VirtualPart(const char* bomText, const char* quantity)
{
    // The two values come back through GetVirtualComponentData: userBomText as sNameInBOM and the
    // property "Количество" as sCompQtyUnit. The quantity is text, so "0.5 м" is as good a value
    // as "2".
    return {{"format", "tovrin-cad-document"},
            {"configurations",
             QJsonArray{QJsonObject{{"name", "По умолчанию"}, {"partNumberSource", 8}, {"userBomText", bomText}}}},
            {"properties", QJsonArray{QJsonObject{{"name", "Количество"}, {"value", quantity}}}}};
}

} // namespace

// Сборка1: an assembly from a template whose top plane is "Top Plane", with
// the ordinary Болт-1 and the virtual Лента (2 шт.)^Сборка1-1, active.
class VirtualComponentsTest : public TitleDocsTest {
protected:
    // The bolt's file is written before the assembly that refers to it, and both before the
    // assembly is opened. The assembly starts with two components, the figure that later counts of
    // 2 and 3 are measured from.
    void SetUp() override
    {
        // The base fixture goes first, because tovrin and the file helpers used below come from
        // it.
        TitleDocsTest::SetUp();
        tovrin.nPauseMs = 0;
        Write(QStringLiteral("Болт.SLDPRT"), {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}}});
        Write(QStringLiteral("Сборка1.SLDASM"),
              {{"features", QJsonArray{QJsonObject{{"name", "Top Plane"}, {"type", "RefPlane"}}}},
               {"components", QJsonArray{QJsonObject{{"name", "Болт-1"}, {"file", "Болт.SLDPRT"}},
                                         QJsonObject{{"name", "Лента (2 шт.)^Сборка1-1"},
                                                     {"reference", "БПО7"},
                                                     {"virtual", VirtualPart("Лента ПВХ", "2")}}}}});
        // The cast gives null for a document that is not an assembly; the assertion after it then
        // fails SetUp, and GoogleTest does not run the test body, so tests may use asse unchecked.
        asse = std::dynamic_pointer_cast<AssemblyDoc>(Open(QStringLiteral("Сборка1.SLDASM")));
        ASSERT_TRUE(asse);
    }
    // Being listed by the application is not the same as being alive: a virtual part is held by
    // its component and can be unlisted while IsClosed is still false.
    bool IsListed(const ModelDocPtr& doc) const { return tovrin.m_swApp->GetDocuments().contains(doc); }

    // The fixture's own reference keeps the object valid after CloseDoc, so a test can still ask
    // it IsClosed. Once the file is opened again, the new document has to be fetched from the
    // application.
    std::shared_ptr<AssemblyDoc> asse;
};

// Two calls in a row take the two paths of InsertNewVirtualComponent. The first finds nothing
// selected and inserts; it leaves the new component selected, so the second updates that same
// component.
TEST_F(VirtualComponentsTest, InsertedOnTheTopPlaneThenUpdatedWhenSelected)
{
    // The toggle is switched on beforehand so that the check after the insertion can tell a value
    // given back from one left switched off.
    ASSERT_TRUE(tovrin.m_swApp->SetUserPreferenceToggle(18, true));
    const int rebuilds = asse->RebuildCount();
    // An empty second argument makes the component's name come from the BOM text. The text is
    // trimmed first and keeps its characters, while in the name "/" becomes "__" and a double
    // quote becomes two apostrophes: 2/4 "ПВ" gives 2__4 ''ПВ''.
    ASSERT_TRUE(tovrin.InsertNewVirtualComponent(QStringLiteral(" Кабель 2/4 \"ПВ\" "), QString(),
                                                 QStringLiteral("0.5 м"), QStringLiteral("БПО1"), &panel));
    // The tail "^Сборка1-1" is the assembly's name and the instance number. FindComponent is given
    // the full name, tail included.
    const ComponentPtr cable = asse->FindComponent(QStringLiteral("Кабель 2__4 ''ПВ''^Сборка1-1"));
    ASSERT_TRUE(cable);
    EXPECT_TRUE(cable->IsVirtual());
    EXPECT_EQ(cable->ComponentReference(), QStringLiteral("БПО1"));
    const ModelDocPtr part = cable->GetModelDoc();
    const Configuration* config = part->Configurations().GetActiveConfiguration();
    EXPECT_EQ(config->GetUserBomText(), QStringLiteral("Кабель 2/4 \"ПВ\""));
    EXPECT_EQ(config->GetBomPartNumberSource(), PartNumberUserText);
    EXPECT_EQ(Property(part, "Количество"), QStringLiteral("0.5 м"));
    // UNIT_OF_MEASURE holds the name of the property that carries the quantity, not a unit such as
    // "м".
    EXPECT_EQ(Property(part, "UNIT_OF_MEASURE"), QStringLiteral("Количество"));
    // The part went into the assembly and was closed; the assembly is
    // active, rebuilt, with the component selected.
    EXPECT_FALSE(IsListed(part));
    // The assembly is left with unsaved changes, so the user still has to save it.
    EXPECT_TRUE(asse->GetSaveFlag());
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), asse);
    // Exactly one rebuild is allowed for the whole insertion, however many steps it takes.
    EXPECT_EQ(asse->RebuildCount(), rebuilds + 1);
    EXPECT_EQ(asse->GetSelectionManager()->GetSelectedObjectsComponent(1), cable);
    // The list is compared whole, so it fixes the order of the steps as well as their texts: BOM
    // text, quantity, saving and only then the renaming. The closing empty strings clear the
    // panel.
    EXPECT_EQ(panel.texts, (QStringList{"Вставка виртуального компонента...", "Вставка записи для спецификации...",
                                        "Вставка количества...", "Сохранение...", "Переименование компонента...",
                                        "Готово", "", ""}));
    // Everything taken is given back.
    EXPECT_FALSE(bBusy);
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
    EXPECT_EQ(RedrawLocks(), 0);
    EXPECT_TRUE(tovrin.m_swApp->GetUserPreferenceToggle(18));

    // The panel is emptied so that first() is the first text of the second call, which tells an
    // update from an insertion.
    panel.texts.clear();
    ASSERT_TRUE(tovrin.InsertNewVirtualComponent(QStringLiteral("Кабель 2/4 \"ПВ\""), QStringLiteral("Кабель (3 шт.)"),
                                                 QStringLiteral("3"), QStringLiteral("БПО2"), &panel));
    EXPECT_EQ(panel.texts.first(), QStringLiteral("Обновление виртуального компонента..."));
    // Two components from SetUp and one inserted make 3; an update that inserted by mistake would
    // make 4. The pointer taken earlier shows the new name, so the component was renamed in place.
    EXPECT_EQ(asse->GetComponentCount(true), 3);
    EXPECT_EQ(cable->GetName(), QStringLiteral("Кабель (3 шт.)^Сборка1-1"));
    EXPECT_EQ(Property(part, "Количество"), QStringLiteral("3"));

    // With null the selected component is read. Its name loses the assembly tail and the bracketed
    // quantity, so "Кабель (3 шт.)^Сборка1-1" gives "Кабель", while the BOM text comes back
    // unchanged.
    const clsTovrin::VirtualComponentData selected = tovrin.GetVirtualComponentData(nullptr);
    EXPECT_EQ(selected.sCompName, QStringLiteral("Кабель"));
    EXPECT_EQ(selected.sNameInBOM, QStringLiteral("Кабель 2/4 \"ПВ\""));
    EXPECT_EQ(selected.sCompQtyUnit, QStringLiteral("3"));
    EXPECT_EQ(selected.sCompRef, QStringLiteral("БПО2"));
    EXPECT_FALSE(IsListed(part));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Covers the two inputs that must not lead to an update: a text that is empty once trimmed, which
// ends the call before the panel shows anything, and a selected component that is not virtual.
TEST_F(VirtualComponentsTest, ABlankBomTextDoesNothingAndAnOrdinaryComponentSelectedGetsANewOne)
{
    ASSERT_TRUE(asse->SelectByID(QStringLiteral("Болт-1"), QStringLiteral("COMPONENT")));
    EXPECT_FALSE(tovrin.InsertNewVirtualComponent(QStringLiteral("   "), QStringLiteral("Кабель"), QStringLiteral("1"),
                                                  QString(), &panel));
    EXPECT_EQ(asse->GetComponentCount(true), 2);
    EXPECT_TRUE(panel.texts.isEmpty());

    // The bolt is still selected here. Since it is not virtual, it is left alone and a third
    // component appears beside it.
    ASSERT_TRUE(
        tovrin.InsertNewVirtualComponent(QStringLiteral("Кабель"), QString(), QStringLiteral("1"), QString(), &panel));
    EXPECT_EQ(asse->GetComponentCount(true), 3);
    EXPECT_TRUE(asse->FindComponent(QStringLiteral("Кабель^Сборка1-1")));
    EXPECT_TRUE(asse->FindComponent(QStringLiteral("Болт-1")));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A record holding what a component's name cannot hold names the component
// with those characters replaced, inserted or updated; its BOM text keeps
// them. A name the assembly refuses all the same is told.
TEST_F(VirtualComponentsTest, ANameTakesTheRecordWithWhatItCannotHoldReplaced)
{
    // This one component takes all the updates below, so its name changes from row to row; the
    // pointer stays good where a search by the old name would not.
    const ComponentPtr tape = asse->FindComponent(QStringLiteral("Лента (2 шт.)^Сборка1-1"));
    ASSERT_TRUE(tape);
    // "@", "^" and ":" turn into one underscore and "/" into two, so "a@b^c/d:e" becomes
    // "a_b_c__d_e".
    const struct {
        const char* record;
        const char* name;
    } cases[] = {
        {"Pin@B", "Pin_B"},
        {"Pin^C", "Pin_C"},
        {"Винт M4@ISO 7380", "Винт M4_ISO 7380"},
        {"a@b^c/d:e", "a_b_c__d_e"},
    };
    // The updates run before the insertions. The suffix " обн." or " вст." keeps the names of the
    // two passes apart; without it an insertion could meet the name the tape already holds. After
    // the first pass the tape is left as "a_b_c__d_e обн.", which the last prompt of this test
    // relies on.
    for (const bool bUpdate : {true, false}) {
        for (const auto& c : cases) {
            const QString sMode = bUpdate ? QStringLiteral(" обн.") : QStringLiteral(" вст.");
            const QString sRecord = QString::fromUtf8(c.record) + sMode;
            SCOPED_TRACE(sRecord.toStdString());
            // The previous call left its component selected. Without clearing it, the next
            // insertion would become an update of that component.
            asse->ClearSelection();
            if (bUpdate) {
                ASSERT_TRUE(tape->Select(false, nullptr));
            }
            const int nBefore = asse->GetComponentCount(true);
            ASSERT_TRUE(tovrin.InsertNewVirtualComponent(sRecord, QString(), QStringLiteral("1"), QString(), &panel));
            // The method returns only a bool, so the component it worked on is taken from the
            // selection it leaves behind.
            const ComponentPtr comp = asse->GetSelectionManager()->GetSelectedObjectsComponent(1);
            ASSERT_TRUE(comp);
            EXPECT_EQ(comp->GetName(), QString::fromUtf8(c.name) + sMode + QStringLiteral("^Сборка1-1"));
            EXPECT_EQ(comp->GetModelDoc()->Configurations().GetActiveConfiguration()->GetUserBomText(), sRecord);
            // In the update pass the selected object must be the tape itself; in the insertion
            // pass it must be another one, and the count grows by one.
            EXPECT_EQ(comp == tape, bUpdate);
            EXPECT_EQ(asse->GetComponentCount(true), nBefore + (bUpdate ? 0 : 1));
            EXPECT_EQ(tovrin.GetVirtualComponentData(nullptr).sCompName, QString::fromUtf8(c.name) + sMode);
        }
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // The name another virtual component holds: inserted, the new one keeps
    // the name it was made with, and the user hears why.
    asse->ClearSelection();
    // "Pin@B вст." becomes "Pin_B вст.", a name the insertion pass has already given out. The call
    // still returns true: the component is in the assembly and only its renaming was refused,
    // which is told in a prompt.
    ASSERT_TRUE(tovrin.InsertNewVirtualComponent(QStringLiteral("Pin@B вст."), QString(), QStringLiteral("1"),
                                                 QString(), &panel));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(),
              QStringLiteral("Виртуальный компонент не переименован в «Pin_B вст.»: в сборке уже есть виртуальный "
                             "компонент с таким именем. Его имя осталось «Деталь1».")
                  + VersionTail());
    EXPECT_TRUE(asse->FindComponent(QStringLiteral("Деталь1^Сборка1-1")));
    // Refused for another reason, the update keeps the old name.
    sink.messages.clear();
    asse->ClearSelection();
    ASSERT_TRUE(tape->Select(false, nullptr));
    // FailMode::Fail makes the renaming be refused, and the call still succeeds with a prompt of
    // its own. When the same call raises instead, as in the next test, the insertion returns false
    // and the prompt starts with the method's name.
    InjectFailure(QStringLiteral("Component.SetName"), FailMode::Fail);
    ASSERT_TRUE(
        tovrin.InsertNewVirtualComponent(QStringLiteral("Лента@2"), QString(), QStringLiteral("1"), QString(), &panel));
    ClearFailures();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Виртуальный компонент не переименован в «Лента_2»: SOLIDWORKS не "
                                                "принял это имя. Его имя осталось «a_b_c__d_e обн.».")
                                     + VersionTail());
}

// Whatever step fails, the busy flag, the command state, the redraw lock, the user's toggle and
// the panel text must be as they were before the call. The rows fail at different depths: choosing
// the plane, inserting the part, renaming the component.
TEST_F(VirtualComponentsTest, AFailedInsertionGivesBackWhatItTook)
{
    // Switched on for the same reason as in the insertion test: a toggle left off by a failed call
    // would show.
    ASSERT_TRUE(tovrin.m_swApp->SetUserPreferenceToggle(18, true));
    const struct {
        const char* failing;
        FailMode mode;
        const char* message; // "" for none
    } cases[] = {
        // No top plane, or the insertion refused: no message.
        {"ModelDoc.SelectByID", FailMode::Fail, ""},
        {"AssemblyDoc.InsertNewVirtualPart", FailMode::Fail, ""},
        {"Component.SetName", FailMode::Raise, "Сбой"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        sink.messages.clear();
        panel.texts.clear();
        // The last argument is the text the injected failure carries; in the raising row it must
        // turn up in the prompt after the method's name.
        InjectFailure(QString::fromUtf8(c.failing), c.mode, -1, QStringLiteral("Сбой"));
        EXPECT_FALSE(tovrin.InsertNewVirtualComponent(QStringLiteral("Кабель"), QString(), QStringLiteral("1"),
                                                      QString(), &panel));
        ClearFailures();
        if (*c.message) {
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_EQ(sink.LastPrompt(), QStringLiteral("InsertNewVirtualComponent:") + kCrLf2
                                             + QString::fromUtf8(c.message) + VersionTail());
        } else {
            EXPECT_TRUE(sink.messages.isEmpty());
            // The count is checked only for rows that fail before a part is in. Renaming comes
            // after the insertion step, so the row that raises there is not held to 2 components
            // and stands last, where it cannot upset the count of another row.
            EXPECT_EQ(asse->GetComponentCount(true), 2);
        }
        // Text() is what the panel shows now. Step texts may have come and gone before the
        // failure, but none may be left standing.
        EXPECT_EQ(panel.Text(), QString());
        EXPECT_FALSE(bBusy);
        EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
        EXPECT_EQ(RedrawLocks(), 0);
        EXPECT_TRUE(tovrin.m_swApp->GetUserPreferenceToggle(18));
    }
}

// The component is passed in directly instead of being selected. Its name is cut at "^", then a
// bracketed ending is dropped if it is a quantity such as "(2 шт.)" or the placeholder "(_)";
// "(x)" is neither and stays part of the name.
TEST_F(VirtualComponentsTest, DataOfAVirtualComponentNamesItAsTheSpecificationDoes)
{
    const struct {
        const char* component;
        const char* name;
    } cases[] = {
        {"Болт М6^Сборка1", "Болт М6"},
        {"Лента (2 шт.)^Сборка1", "Лента"},
        {"Шайба (_)^Сборка1", "Шайба"},
        {"Шайба (x)^Сборка1", "Шайба (x)"},
    };
    const ComponentPtr tape = asse->FindComponent(QStringLiteral("Лента (2 шт.)^Сборка1-1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        ASSERT_TRUE(tape->SetName(QString::fromUtf8(c.component)));
        // The reference count is taken before the reading and compared while the returned data are
        // still alive, so neither the method nor its result may keep hold of the component.
        const long nHolders = tape.use_count();
        const clsTovrin::VirtualComponentData data = tovrin.GetVirtualComponentData(tape);
        EXPECT_EQ(data.sCompName, QString::fromUtf8(c.name));
        // Renaming the component changes only its name: the BOM text, quantity and reference stay
        // those given in SetUp, whatever the row.
        EXPECT_EQ(data.sNameInBOM, QStringLiteral("Лента ПВХ"));
        EXPECT_EQ(data.sCompQtyUnit, QStringLiteral("2"));
        EXPECT_EQ(data.sCompRef, QStringLiteral("БПО7"));
        EXPECT_EQ(tape.use_count(), nHolders);
    }

    // Nothing selected, or an ordinary component: no data.
    const clsTovrin::VirtualComponentData none = tovrin.GetVirtualComponentData(nullptr);
    EXPECT_EQ(none.sCompName, QString());
    EXPECT_EQ(none.sNameInBOM, QString());
    ASSERT_TRUE(asse->SelectByID(QStringLiteral("Болт-1"), QStringLiteral("COMPONENT")));
    EXPECT_EQ(tovrin.GetVirtualComponentData(nullptr).sNameInBOM, QString());
}

// The data are read from the model the component holds: the application's
// documents and the active one stay as they were, and a part the user has
// open is not closed by the reading.
TEST_F(VirtualComponentsTest, DataAreReadWithoutOpeningOrClosingThePart)
{
    // The model is taken from the component before any reading, so the checks below look at the
    // very object the component holds.
    const ComponentPtr tape = asse->FindComponent(QStringLiteral("Лента (2 шт.)^Сборка1-1"));
    const ModelDocPtr part = tape->GetModelDoc();
    // The pass with the part unopened has to come first, since the second pass opens the part and
    // nothing closes it again.
    for (const bool bUserHasItOpen : {false, true}) {
        SCOPED_TRACE(bUserHasItOpen);
        if (bUserHasItOpen) {
            // Opening the part by its path must give the model the component already holds, not a
            // second copy. The assembly is then activated again, because the check below expects
            // it in front.
            ASSERT_EQ(tovrin.m_swApp->OpenDoc(tape->GetPathName(), DocPart, 0, QString()), part);
            ASSERT_TRUE(tovrin.m_swApp->ActivateDoc(asse));
        }
        // The whole list is compared afterwards, so a document added, removed or moved within it
        // would be noticed.
        const QList<ModelDocPtr> documents = tovrin.m_swApp->GetDocuments();
        const clsTovrin::VirtualComponentData data = tovrin.GetVirtualComponentData(tape);
        EXPECT_EQ(data.sNameInBOM, QStringLiteral("Лента ПВХ"));
        EXPECT_EQ(data.sCompQtyUnit, QStringLiteral("2"));
        EXPECT_EQ(tovrin.m_swApp->GetDocuments(), documents);
        EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), asse);
        EXPECT_EQ(IsListed(part), bUserHasItOpen);
        EXPECT_FALSE(part->IsClosed());
    }
}

// Three rows change the quantity with and without an injected failure, then three refusals are
// tried on the same assembly. A failed write makes the result false, yet the panel still runs
// through its steps and gets its earlier text back.
TEST_F(VirtualComponentsTest, QuantityChangeReportsEveryWriteThatFailed)
{
    // The prompts expected below all end with this version text, so it is fetched once.
    const QString version = tovrin.SWVersion(kCrLf2);
    const QString head = QStringLiteral("InsertNewVirtualComponent:") + kCrLf2;
    // Either failing write gives two prompts in a fixed order: the full constant name under the
    // heading, then its short form without one. The heading is "InsertNewVirtualComponent:"
    // although the quantity method is the one called.
    const struct {
        const char* failing; // "" for none
        bool result;
        QStringList messages;
    } cases[] = {
        {"", true, {}},
        {"CustomPropertyManager.SetWithResult",
         false,
         {head + "swCustomInfoSetResult_NotPresent" + version, "NotPresent" + version}},
        {"CustomPropertyManager.AddWithOption",
         false,
         {head + "swCustomInfoAddResult_GenericFail" + version, "GenericFail" + version}},
    };
    const ModelDocPtr part = asse->FindComponent(QStringLiteral("Лента (2 шт.)^Сборка1-1"))->GetModelDoc();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        sink.messages.clear();
        // The panel starts with a text of its own, so the last entry shows that the earlier text
        // is put back and not simply cleared.
        panel.texts = QStringList{QStringLiteral("Загружено")};
        if (*c.failing)
            InjectFailure(QString::fromUtf8(c.failing), FailMode::Fail);
        EXPECT_EQ(tovrin.SP_UpdateVirtualComponentQty(PathOf(QStringLiteral("Сборка1.SLDASM")),
                                                      QStringLiteral("Лента (2 шт.)^Сборка1-1"), QStringLiteral("5 м"),
                                                      &panel),
                  c.result);
        ClearFailures();
        QStringList prompts;
        for (const auto& message : sink.messages)
            prompts.append(message.prompt);
        EXPECT_EQ(prompts, c.messages);
        EXPECT_EQ(panel.texts, (QStringList{"Загружено", "Вставка количества...", "Сохранение...", "Загружено"}));
        EXPECT_FALSE(IsListed(part));
    }
    // All three rows pass "5 м", and the first one meets no failure, so the value must be there
    // after the loop.
    EXPECT_EQ(Property(part, "Количество"), QStringLiteral("5 м"));
    EXPECT_EQ(Property(part, "UNIT_OF_MEASURE"), QStringLiteral("Количество"));

    // No such component, an ordinary one or no assembly: nothing is
    // written, and the user is told why.
    const struct {
        // The first two rows name a component that is absent or not virtual; the third names an
        // assembly file that does not exist and gets its full path in the prompt.
        const char* assembly;
        const char* component;
        QString message;
    } refusals[] = {
        {"Сборка1.SLDASM", "Нет-1", "в сборке «Сборка1.SLDASM» нет виртуального компонента «Нет-1»"},
        {"Сборка1.SLDASM", "Болт-1", "в сборке «Сборка1.SLDASM» нет виртуального компонента «Болт-1»"},
        {"Нет.SLDASM", "Лента (2 шт.)^Сборка1-1", "не удалось открыть сборку" + kCrLf2 + PathOf("Нет.SLDASM")},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.component);
        sink.messages.clear();
        panel.texts.clear();
        EXPECT_FALSE(tovrin.SP_UpdateVirtualComponentQty(PathOf(QString::fromUtf8(c.assembly)),
                                                         QString::fromUtf8(c.component), QStringLiteral("1"), &panel));
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].prompt, "Количество не изменено: " + c.message + version);
        // A refusal comes before the first step text, so the panel is never touched.
        EXPECT_TRUE(panel.texts.isEmpty());
        EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), asse);
    }
    // The refused calls passed "1". Finding "5 м" still in place shows that none of them wrote to
    // the tape.
    EXPECT_EQ(Property(part, "Количество"), QStringLiteral("5 м"));
}

// The assembly of the specification's execution takes the quantity whichever
// document is in front: its drawing, or another document; that one stays in
// front, and the assembly, opened when it was not, stays open to be saved.
TEST_F(VirtualComponentsTest, QuantityChangedInTheAssemblyAtAPathWhicheverDocumentIsActive)
{
    const QString sTape = QStringLiteral("Лента (2 шт.)^Сборка1-1");
    const QString sAsse = PathOf(QStringLiteral("Сборка1.SLDASM"));
    // Opening the bolt brings it to the front, so the method cannot rely on the active document
    // and has to go by the path.
    const SwModelDoc other = Open(QStringLiteral("Болт.SLDPRT"));
    ASSERT_EQ(tovrin.m_swApp->ActiveDoc(), other);
    ASSERT_TRUE(tovrin.SP_UpdateVirtualComponentQty(sAsse, sTape, QStringLiteral("4"), &panel));
    EXPECT_EQ(Property(asse->FindComponent(sTape)->GetModelDoc(), "Количество"), QStringLiteral("4"));
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), other);

    // The assembly is closed with the bolt in front, so the second call has to open it itself. The
    // part's new quantity is then read from the reopened document, as asse now stands for a closed
    // one.
    ASSERT_TRUE(tovrin.m_swApp->CloseDoc(asse));
    ASSERT_TRUE(asse->IsClosed());
    ASSERT_TRUE(tovrin.SP_UpdateVirtualComponentQty(sAsse, sTape, QStringLiteral("6"), &panel));
    const auto reopened = std::dynamic_pointer_cast<AssemblyDoc>(tovrin.m_swApp->GetOpenDocumentByName(sAsse));
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(IsListed(reopened));
    EXPECT_EQ(Property(reopened->FindComponent(sTape)->GetModelDoc(), "Количество"), QStringLiteral("6"));
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), other);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The assembly is found by its path, opened when it is not; a virtual
// component selected there is not updated in place of a new one.
TEST_F(VirtualComponentsTest, AddedByNameIntoTheAssemblyAtAPath)
{
    // AddVirtualComponent takes its name by reference: it goes in as the wanted name and comes
    // back as the full component name with "^Сборка1-1". The tape is selected in the assembly
    // first, since InsertNewVirtualComponent on its own would update it.
    const ComponentPtr tape = asse->FindComponent(QStringLiteral("Лента (2 шт.)^Сборка1-1"));
    ASSERT_TRUE(asse->SelectByID(tape->GetName(), QStringLiteral("COMPONENT")));
    const SwModelDoc other = Open(QStringLiteral("Болт.SLDPRT"));
    QString sName = QStringLiteral("—Виртуальный компонент 1");
    ASSERT_TRUE(tovrin.AddVirtualComponent(sName, PathOf(QStringLiteral("Сборка1.SLDASM"))));
    EXPECT_EQ(sName, QStringLiteral("—Виртуальный компонент 1^Сборка1-1"));
    const ComponentPtr added = asse->FindComponent(sName);
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->IsVirtual());
    // The name passed in also becomes the BOM text, without the assembly tail, and the quantity is
    // "1" as the caller has no way to give another.
    EXPECT_EQ(added->GetModelDoc()->Configurations().GetActiveConfiguration()->GetUserBomText(),
              QStringLiteral("—Виртуальный компонент 1"));
    EXPECT_EQ(Property(added->GetModelDoc(), "Количество"), QStringLiteral("1"));
    EXPECT_EQ(tape->GetName(), QStringLiteral("Лента (2 шт.)^Сборка1-1"));
    // Here the assembly ends up in front, unlike after SP_UpdateVirtualComponentQty, which leaves
    // the other document active.
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), asse);

    // Closed, the assembly is opened again from its file.
    ASSERT_TRUE(asse->Save());
    // The save just before is what lets component 1 be found again after reopening; closing alone
    // would not put it in the file.
    ASSERT_TRUE(tovrin.m_swApp->CloseDoc(asse));
    sName = QStringLiteral("—Виртуальный компонент 2");
    ASSERT_TRUE(tovrin.AddVirtualComponent(sName, PathOf(QStringLiteral("Сборка1.SLDASM"))));
    // asse is the closed document now, so the reopened assembly is taken from the application as
    // the active one.
    const auto opened = std::dynamic_pointer_cast<AssemblyDoc>(tovrin.m_swApp->ActiveDoc());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->GetPathName(), PathOf(QStringLiteral("Сборка1.SLDASM")));
    EXPECT_TRUE(opened->FindComponent(sName));
    EXPECT_TRUE(opened->FindComponent(QStringLiteral("—Виртуальный компонент 1^Сборка1-1")));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The rows are an insertion refused by the assembly, a path that leads to a part, and a path with
// no file. In all of them the result is false and the by-reference name keeps its value, so a
// caller can use it again.
TEST_F(VirtualComponentsTest, AnAdditionRefusedOrWithoutAnAssemblyLeavesTheNameAsItWas)
{
    const struct {
        const char* failing; // "" for none
        const char* file;
    } cases[] = {
        {"AssemblyDoc.InsertNewVirtualPart", "Сборка1.SLDASM"},
        {"", "Болт.SLDPRT"},
        {"", "Нет.SLDASM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (*c.failing)
            InjectFailure(QString::fromUtf8(c.failing), FailMode::Fail);
        // Set anew for each row, because the call may write to it.
        QString sName = QStringLiteral("—Виртуальный компонент 1");
        EXPECT_FALSE(tovrin.AddVirtualComponent(sName, PathOf(QString::fromUtf8(c.file))));
        ClearFailures();
        EXPECT_EQ(sName, QStringLiteral("—Виртуальный компонент 1"));
        EXPECT_EQ(asse->GetComponentCount(true), 2);
    }
}

// No fixture is needed: the rules are static members, and NameRules only makes the names it lists
// public.
TEST(VirtualComponentNames, FileNameCorrectionAndInsertionStatusNames)
{
    EXPECT_EQ(NameRules::FileNameCorrection(QStringLiteral("a/b\\c*d:e?f|g\"h<i>j")),
              QStringLiteral("a__b_c_d_e_f_g''h_i_j"));
    // "@" and "^" are allowed in a file name but not in a component's name. The component rule
    // replaces them on top of what the file rule does, as the next check shows with the same start
    // of the text.
    EXPECT_EQ(NameRules::FileNameCorrection(QStringLiteral("a@b^c")), QStringLiteral("a@b^c"));
    EXPECT_EQ(NameRules::CompNameCorrection(QStringLiteral("a@b^c/d\"e")), QStringLiteral("a_b_c__d''e"));
    // A code beyond the known ones, here 8 and -1, gives an empty string and not the text of code
    // 0.
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {0, "ErrorUknown"}, {1, "NoError"}, {6, "NotAFaceOrPlane"}, {7, "CannotSelectFaceOrPlane"}, {8, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(NameRules::InsertPartStatusName(c.code), QString::fromUtf8(c.name)) << c.code;
}
