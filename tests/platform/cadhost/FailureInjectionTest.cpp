/*
 * Makes named operations of the CAD host fail on demand and checks what the caller then sees.
 * InjectFailure takes an operation's name and a mode, then optionally how many calls to hit, the
 * error text and how many calls to let through first. FailMode::Fail shows as a null or false
 * result, FailMode::Raise as a thrown CadError. An injected failure is tied to a name and not to
 * an object, so it stays in force for later calls until it is used up or ClearFailures is called.
 */
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

class FailureInjection : public CadInstanceFixture {};

TEST_F(FailureInjection, OperationsFailOrRaiseAsAsked)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"));

    // With no count given the failure is not used up by the first call, which is why the same
    // expectation stands twice.
    InjectFailure(QStringLiteral("DrawingDoc.GetCurrentSheet"), FailMode::Fail);
    EXPECT_EQ(drawing.GetCurrentSheet(), nullptr);
    EXPECT_EQ(drawing.GetCurrentSheet(), nullptr);

    // The count of 1 is spent by the first call, so the second activates the sheet as usual.
    InjectFailure(QStringLiteral("DrawingDoc.ActivateSheet"), FailMode::Fail, 1);
    EXPECT_FALSE(drawing.ActivateSheet(QStringLiteral("Лист1")));
    EXPECT_TRUE(drawing.ActivateSheet(QStringLiteral("Лист1")));

    InjectFailure(QStringLiteral("DrawingDoc.GetSheetCount"), FailMode::Raise, -1, QStringLiteral("Сбой"));
    try {
        drawing.GetSheetCount();
        FAIL() << "no error raised";
    } catch (const CadError& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Сбой"));
    }

    ClearFailures();
    EXPECT_EQ(drawing.GetSheetCount(), 1);
}

// A failure can come midway through a run of calls: the calls before it and
// after it work, as a call failing in the middle of the program's work.
TEST_F(FailureInjection, AFailureCanComeAfterCallsThatWork)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"));
    // The last argument lets two calls through and the count of 1 hits only the next: calls 1 and
    // 2 work, call 3 raises, call 4 works again.
    InjectFailure(QStringLiteral("DrawingDoc.ActivateSheet"), FailMode::Raise, 1, QStringLiteral("Сбой"), 2);
    EXPECT_TRUE(drawing.ActivateSheet(QStringLiteral("Лист1")));
    EXPECT_TRUE(drawing.ActivateSheet(QStringLiteral("Лист1")));
    EXPECT_THROW(drawing.ActivateSheet(QStringLiteral("Лист1")), CadError);
    EXPECT_TRUE(drawing.ActivateSheet(QStringLiteral("Лист1")));
    ClearFailures();
}

TEST_F(FailureInjection, FilesAreWrittenWhatEverTheProgramsCallsDo)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"))->AddFormatNote(QStringLiteral("OBOZ"), QStringLiteral("X"));
    // Neither failure has a count, so both are in force while the drawing is saved and read back.
    // A writer that went through the failing GetTextRaw would end in a CadError here.
    InjectFailure(QStringLiteral("Note.GetTextRaw"), FailMode::Raise);
    InjectFailure(QStringLiteral("Sheet.GetSize"), FailMode::Fail);
    const auto reloaded = ReadDocumentFile(Save(drawing, QStringLiteral("A.SLDDRW")), nullptr);
    // Cleared before the check, because the last line calls GetTextRaw itself and would raise.
    ClearFailures();
    auto* copy = dynamic_cast<DrawingDoc*>(reloaded.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Sheets().At(0)->FormatNotes().At(0)->GetTextRaw(), QStringLiteral("X"));
}

TEST_F(FailureInjection, AttachCanFail)
{
    StartInstance();
    // The instance is already running, so the first null can come only from the injected failure;
    // the second call finds the instance.
    InjectFailure(QStringLiteral("Application.Attach"), FailMode::Fail, 1);
    EXPECT_EQ(Application::Attach(), nullptr);
    EXPECT_TRUE(Application::Attach());
}

TEST_F(FailureInjection, AssemblyOperationsAnswerToTheirNames)
{
    AssemblyDoc assembly(QStringLiteral("S.SLDASM"));
    Configuration* configuration = assembly.Configurations().Add(QStringLiteral("По умолчанию"));
    const ComponentPtr component =
        assembly.AddComponent(QStringLiteral("Вал-1"), QStringLiteral("/m/V.SLDPRT"), QString());
    PartDoc part(QStringLiteral("P.SLDPRT"));
    Feature* folder = assembly.Features().AddFolder(QStringLiteral("Папка1"));
    ComponentPtr inserted;
    QString text;
    // Pairs each operation name with a call that must pass through it. The lambdas work on the
    // same objects and each gets through once, so later rows see what earlier ones changed, such
    // as the component's new name.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"Component.GetSuppression", [&] { component->GetSuppression(); }},
        {"Component.SetSuppression", [&] { component->SetSuppression(StateLightweight); }},
        {"Component.SetName", [&] { component->SetName(QStringLiteral("Ось")); }},
        {"Component.GetChildren", [&] { component->GetChildren(); }},
        {"Component.SetComponentReference", [&] { component->SetComponentReference(QStringLiteral("БПО1")); }},
        {"Component.Select", [&] { component->Select(false, nullptr); }},
        {"AssemblyDoc.GetComponents", [&] { assembly.GetComponents(true); }},
        {"AssemblyDoc.ResolveAllLightWeightComponents", [&] { assembly.ResolveAllLightWeightComponents(); }},
        {"Configuration.GetBomPartNumberSource", [&] { configuration->GetBomPartNumberSource(); }},
        {"Configuration.SetUserBomText", [&] { configuration->SetUserBomText(QStringLiteral("Вал")); }},
        {"ModelDoc.GetMassProperties", [&] { part.GetMassProperties(); }},
        {"ModelDoc.SetToolboxPartType", [&] { part.SetToolboxPartType(1); }},
        {"PartDoc.GetMaterialPropertyName", [&] { part.GetMaterialPropertyName(QString(), text); }},
        {"SelectionManager.GetSelectedObjectsComponent",
         [&] { assembly.GetSelectionManager()->GetSelectedObjectsComponent(1); }},
        {"Component.IsVirtual", [&] { component->IsVirtual(); }},
        {"AssemblyDoc.ReorderComponents", [&] { assembly.ReorderComponents({component}, folder, ReorderIntoFolder); }},
        {"AssemblyDoc.InsertNewVirtualPart", [&] { assembly.InsertNewVirtualPart(nullptr, inserted); }},
        {"FeatureManager.InsertFeatureTreeFolder", [&] { assembly.GetFeatureManager()->InsertFeatureTreeFolder(1); }},
        {"FeatureManager.GetFeatures", [&] { assembly.GetFeatureManager()->GetFeatures(true); }},
        {"FeatureFolder.GetFeatures", [&] { folder->GetSpecificFolder()->GetFeatures(); }},
        {"Feature.SetName", [&] { folder->SetName(QStringLiteral("Детали")); }},
        {"ModelDoc.MultiSelect", [&] { assembly.MultiSelect({folder}, false, nullptr); }},
    };
    for (const auto& [name, call] : operations) {
        // One raise per name: the first call throws and uses it up, the second must get through. A
        // name that its call does not answer to would leave the first call without an error and
        // fail the check.
        InjectFailure(QString::fromLatin1(name), FailMode::Raise, 1);
        EXPECT_THROW(call(), CadError) << name;
        EXPECT_NO_THROW(call()) << name;
    }
}
