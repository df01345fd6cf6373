#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/FeatureManager.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

// A part and an assembly saved to files, each read back before every
// operation: an operation that changes what the file would hold makes the
// document no longer known unchanged, so that it is serialised and compared
// again; reading it leaves it known unchanged.
class ChangeTracking : public CadInstanceFixture {
protected:
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        PartDoc part(QStringLiteral("P.SLDPRT"));
        part.Configurations().Add(QStringLiteral("По умолчанию"));
        part.Configurations().Add(QStringLiteral("-01"));
        part.CustomProperties().Add(QStringLiteral("Обозначение"), PropertyTypeText, QStringLiteral("АБВГ.001"));
        part.Features().Add(QStringLiteral("Спереди"), QStringLiteral("RefPlane"));
        part.Features().Add(QStringLiteral("Заготовка"), QStringLiteral("Stock"),
                            PathOf(QStringLiteral("Пруток.SLDPRT")));
        part.Sketching().faces.Add(std::make_unique<PartFace>(QStringLiteral("Торец")));
        part.Sketching().texts.Add(
            std::make_unique<SketchText>(&part, QStringLiteral("Текст1"), QStringLiteral("АБВГ")));
        ASSERT_TRUE(part.SaveAs(PathOf(QStringLiteral("P.SLDPRT"))));

        AssemblyDoc assembly(QStringLiteral("S.SLDASM"));
        assembly.Configurations().Add(QStringLiteral("По умолчанию"));
        assembly.Configurations().Add(QStringLiteral("-01"));
        assembly.Features().Add(QStringLiteral("Спереди"), QStringLiteral("RefPlane"));
        assembly.Features().AddFolder(QStringLiteral("Крепёж"));
        assembly.AddComponent(QStringLiteral("P-1"), PathOf(QStringLiteral("P.SLDPRT")), QString());
        assembly.AddComponent(QStringLiteral("P-2"), PathOf(QStringLiteral("P.SLDPRT")), QString());
        const ModelDocPtr inside = NewModelDoc(DocPart, QString());
        inside->Configurations().Add(QStringLiteral("По умолчанию"));
        assembly.AddVirtualComponent(QStringLiteral("Деталь1^S-1"), inside);
        ASSERT_TRUE(assembly.SaveAs(PathOf(QStringLiteral("S.SLDASM"))));
    }

    template <class Doc>
    std::shared_ptr<Doc> Read(const char* name)
    {
        auto doc = std::dynamic_pointer_cast<Doc>(ReadDocumentFile(PathOf(QString::fromLatin1(name)), nullptr));
        EXPECT_TRUE(doc);
        return doc;
    }
};

TEST_F(ChangeTracking, EveryChangeOfAPartIsKnown)
{
    const struct {
        const char* name;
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
             p.Features()
                 .Items()
                 .Find(QStringLiteral("Заготовка"))
                 ->SetReferencedFile(QStringLiteral("/m/Лист.SLDPRT"));
             return true;
         }},
        {"referenced file given relative",
         [](PartDoc& p) {
             p.Features().Items().Find(QStringLiteral("Заготовка"))->SetReferencedFileRelative(true);
             return true;
         }},
        {"folder inserted",
         [](PartDoc& p) {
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
             return p.SelectByID(QStringLiteral("Торец"), QStringLiteral("FACE"))
                    && p.GetSketchManager()->InsertSketch(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto part = Read<PartDoc>("P.SLDPRT");
        ASSERT_TRUE(part);
        ASSERT_TRUE(part->UnchangedSinceSaved());
        const QJsonObject before = DocumentToJson(*part);
        ASSERT_TRUE(c.change(*part));
        ASSERT_NE(DocumentToJson(*part), before) << "not a change of the file's content";
        EXPECT_FALSE(part->UnchangedSinceSaved());
        EXPECT_TRUE(part->GetSaveFlag());
    }
}

TEST_F(ChangeTracking, EveryChangeOfAnAssemblyIsKnown)
{
    const auto component = [](AssemblyDoc& a, const char* name) { return a.FindComponent(QString::fromUtf8(name)); };
    const struct {
        const char* name;
        std::function<bool(AssemblyDoc&)> change;
    } cases[] = {
        {"component added",
         [](AssemblyDoc& a) {
             return a.AddComponent(QStringLiteral("Q-1"), QStringLiteral("Q.SLDPRT"), QString()) != nullptr;
         }},
        {"component removed", [&](AssemblyDoc& a) { return a.RemoveComponent(component(a, "P-2").get()); }},
        {"component deleted by selection",
         [](AssemblyDoc& a) {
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
             return a.ReorderComponents({component(a, "P-1")}, component(a, "P-2").get(), ReorderAfter);
         }},
        {"components moved into a folder",
         [&](AssemblyDoc& a) {
             return a.ReorderComponents({component(a, "P-1"), component(a, "P-2")},
                                        a.Features().Items().Find(QStringLiteral("Крепёж")), ReorderIntoFolder);
         }},
        {"folder deleted",
         [](AssemblyDoc& a) {
             return a.SelectByID(QStringLiteral("Крепёж"), QStringLiteral("FTRFOLDER")) && a.DeleteSelection();
         }},
        {"virtual part inserted",
         [](AssemblyDoc& a) {
             ComponentPtr inserted;
             const RefPlane plane(a.Features().Items().Find(QStringLiteral("Спереди")));
             return a.InsertNewVirtualPart(&plane, inserted) == VirtualPartDone;
         }},
        {"virtual part's property",
         [&](AssemblyDoc& a) {
             return component(a, "Деталь1^S-1")
                 ->GetModelDoc()
                 ->CustomProperties()
                 .Add(QStringLiteral("Материал"), PropertyTypeText, QStringLiteral("Сталь"));
         }},
    };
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
    for (const ComponentPtr& component : assembly->GetComponents(false)) {
        component->GetName();
        component->GetSuppression();
        component->ExcludeFromBom();
        component->ReferencedConfiguration();
    }
    QString raw, value;
    assembly->GetCustomPropertyManager(QString())->Get(QStringLiteral("Обозначение"), raw, value);
    assembly->GetConfigurationManager()->GetActiveConfiguration()->GetBomPartNumberSource();
    assembly->GetMassProperties();
    EXPECT_TRUE(assembly->UnchangedSinceSaved());

    const auto part = Read<PartDoc>("P.SLDPRT");
    ASSERT_TRUE(part);
    part->Configurations().Active()->SetUserBomText(QStringLiteral("Ось"));
    part->Configurations().Active()->SetUserBomText(QString());
    EXPECT_FALSE(part->UnchangedSinceSaved());
    EXPECT_FALSE(part->GetSaveFlag());
    EXPECT_TRUE(part->UnchangedSinceSaved());
}
