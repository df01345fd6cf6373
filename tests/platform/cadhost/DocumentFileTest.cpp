#include <QFile>
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

class DocumentFiles : public CadInstanceFixture {};

TEST_F(DocumentFiles, DrawingRoundTripKeepsSheetsViewsAndNotes)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    Sheet* first = drawing.AddSheet(QStringLiteral("Лист1"));
    first->SetSize(0.42, 0.297);
    first->SetScale(1, 2);
    first->SetFirstAngle(false);
    first->SetTemplateName(QStringLiteral("ESKD_A3h1.SLDDRT"));
    Note* formatNote = first->AddFormatNote(QStringLiteral("OBOZ"), QStringLiteral("$PRP:\"Обозначение\""));
    formatNote->SetPosition(0.3, 0.02);
    formatNote->SetAngle(1.5708);
    View* base = first->AddView(QStringLiteral("Вид1"), ViewStandard, QStringLiteral("AbsoluteView"));
    base->SetReferencedModel(PathOf(QStringLiteral("P.SLDPRT")), QStringLiteral("-01"));
    base->SetScale(1, 5);
    base->SetDisplayMode(3);
    View* projected = first->AddView(QStringLiteral("Вид2"), ViewProjected, QStringLiteral("RelativeView"));
    projected->SetBaseViewName(QStringLiteral("Вид1"));
    first->SheetView()->AddNote(QStringLiteral("TT1"), QStringLiteral("1. Размеры для справок."))->SetHeight(0.005);
    drawing.AddSheet(QStringLiteral("Лист2"));
    drawing.ActivateSheet(QStringLiteral("Лист2"));
    drawing.CustomProperties().Add(QStringLiteral("Обозначение"), PropertyTypeText, QStringLiteral("АБВГ.001"));

    QString error;
    const auto doc = ReadDocumentFile(Save(drawing, QStringLiteral("A.SLDDRW")), &error);
    auto* reloaded = dynamic_cast<DrawingDoc*>(doc.get());
    ASSERT_TRUE(reloaded) << error.toStdString();
    EXPECT_EQ(reloaded->GetSheetNames(), (QStringList{QStringLiteral("Лист1"), QStringLiteral("Лист2")}));
    EXPECT_EQ(reloaded->GetCurrentSheet()->Name(), QStringLiteral("Лист2"));
    const Sheet* sheet = reloaded->Sheets().At(0);
    double width = 0, height = 0;
    sheet->GetSize(width, height);
    EXPECT_DOUBLE_EQ(width, 0.42);
    EXPECT_DOUBLE_EQ(height, 0.297);
    EXPECT_EQ(sheet->ScaleDenominator(), 2);
    EXPECT_FALSE(sheet->FirstAngle());
    EXPECT_EQ(sheet->GetTemplateName(), QStringLiteral("ESKD_A3h1.SLDDRT"));
    const Note* note = sheet->FormatNotes().Find(QStringLiteral("OBOZ"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->GetTextRaw(), QStringLiteral("$PRP:\"Обозначение\""));
    EXPECT_EQ(note->GetText(), QStringLiteral("АБВГ.001"));
    EXPECT_DOUBLE_EQ(note->X(), 0.3);
    EXPECT_DOUBLE_EQ(note->Angle(), 1.5708);
    ASSERT_EQ(sheet->Views().Count(), 3);
    EXPECT_EQ(sheet->Views().At(0)->GetType(), ViewSheet);
    EXPECT_DOUBLE_EQ(sheet->SheetView()->Notes().Find(QStringLiteral("TT1"))->Height(), 0.005);
    const View* view = sheet->Views().Find(QStringLiteral("Вид1"));
    EXPECT_EQ(view->GetReferencedModelName(), PathOf(QStringLiteral("P.SLDPRT")));
    EXPECT_EQ(view->GetReferencedConfiguration(), QStringLiteral("-01"));
    EXPECT_EQ(view->GetDisplayMode(), 3);
    EXPECT_EQ(view->ScaleDenominator(), 5);
    EXPECT_EQ(sheet->Views().Find(QStringLiteral("Вид2"))->GetBaseView(), view);
    EXPECT_EQ(reloaded->GetTitle(), QStringLiteral("A.SLDDRW"));
    EXPECT_EQ(reloaded->GetPathName(), PathOf(QStringLiteral("A.SLDDRW")));
}

TEST_F(DocumentFiles, ModelsKeepConfigurationsFeaturesAndComponents)
{
    AssemblyDoc assembly(QStringLiteral("S.SLDASM"));
    assembly.Configurations().Add(QStringLiteral("По умолчанию"));
    assembly.Configurations().Add(QStringLiteral("-01"))->CustomProperties().Add(QStringLiteral("Масса"), PropertyTypeText,
                                                                             QStringLiteral("1,5"));
    assembly.Configurations().ShowConfiguration(QStringLiteral("-01"));
    Component* unit = assembly.AddComponent(QStringLiteral("Узел-1"), PathOf(QStringLiteral("U.SLDASM")), QString());
    unit->AddChild(QStringLiteral("Вал-1"), PathOf(QStringLiteral("V.SLDPRT")), QStringLiteral("-01"));
    assembly.Features().Add(QStringLiteral("Origin"), QStringLiteral("OriginProfileFeature"));

    const auto doc = ReadDocumentFile(Save(assembly, QStringLiteral("S.SLDASM")), nullptr);
    ASSERT_TRUE(std::dynamic_pointer_cast<AssemblyDoc>(doc));
    EXPECT_EQ(doc->Configurations().GetActiveConfiguration()->Name(), QStringLiteral("-01"));
    EXPECT_EQ(doc->Configurations().GetConfigurationNames(),
              (QStringList{QStringLiteral("По умолчанию"), QStringLiteral("-01")}));
    const Component* shaft = doc->RootComponent()->FindDescendant(QStringLiteral("Вал-1"));
    ASSERT_TRUE(shaft);
    EXPECT_EQ(shaft->GetParent()->Name(), QStringLiteral("Узел-1"));
    EXPECT_EQ(shaft->ReferencedConfiguration(), QStringLiteral("-01"));
    EXPECT_EQ(doc->FirstFeature()->GetTypeName(), QStringLiteral("OriginProfileFeature"));
}

TEST_F(DocumentFiles, RelativeFileNamesAreTakenFromTheDocumentFolder)
{
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("sub/D.slddrw")), R"({"format": "tovrin-cad-document",
        "sheets": [{"name": "Лист1", "views": [{"name": "Вид1", "model": "../P.SLDPRT"}]}]})"));
    QString error;
    const QStringList dependencies = ReadDocumentDependencies(PathOf(QStringLiteral("sub/D.slddrw")), &error);
    EXPECT_EQ(dependencies, QStringList{PathOf(QStringLiteral("P.SLDPRT"))}) << error.toStdString();
}

TEST_F(DocumentFiles, FilesThatAreNotDocumentsAreRefused)
{
    const struct {
        const char* name;
        const char* content;
        const char* message;
    } cases[] = {
        {"Broken.SLDDRW", "{ not json", ""},
        {"Other.SLDDRW", R"({"format": "something else"})", "not a CAD document"},
        {"Mismatch.SLDPRT", R"({"format": "tovrin-cad-document", "type": 3})", "extension"},
        {"Twice.SLDDRW", R"({"format": "tovrin-cad-document", "sheets": [{"name": "A"}, {"name": "a"}]})", "repeated"},
        {"Flat.SLDDRW", R"({"format": "tovrin-cad-document", "sheets": [{"name": "Лист1"}, {"name": "Лист2", "width": 0}]})",
         "sheet \"Лист2\" has a zero or negative size"},
        {"Minus.SLDDRW", R"({"format": "tovrin-cad-document", "sheets": [{"name": "Лист1", "height": -0.2}]})",
         "sheet \"Лист1\" has a zero or negative size"},
    };
    for (const auto& c : cases) {
        const QString path = PathOf(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteFileBytes(path, c.content));
        QString error;
        EXPECT_EQ(ReadDocumentFile(path, &error), nullptr) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
    QString error;
    EXPECT_EQ(ReadDocumentFile(PathOf(QStringLiteral("Missing.SLDDRW")), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(DocumentFiles, SaveNeedsAFileAndSaveAsKeepsTheType)
{
    PartDoc part(QStringLiteral("Part1"));
    EXPECT_FALSE(part.Save());
    EXPECT_FALSE(part.SaveAs(PathOf(QStringLiteral("P.SLDASM"))));
    ASSERT_TRUE(part.SaveAs(PathOf(QStringLiteral("P.sldprt"))));
    EXPECT_EQ(part.GetTitle(), QStringLiteral("P.sldprt"));
    EXPECT_EQ(part.GetPathName(), PathOf(QStringLiteral("P.sldprt")));
    part.CustomProperties().Add(QStringLiteral("Обозначение"), PropertyTypeText, QStringLiteral("X"));
    ASSERT_TRUE(part.Save());
    EXPECT_EQ(ReadDocumentFile(part.GetPathName(), nullptr)->CustomProperties().Count(), 1);
    // Nothing but the document is left in the folder (no temporary files).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("P.sldprt")});
}
