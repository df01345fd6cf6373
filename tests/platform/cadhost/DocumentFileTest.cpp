/*
 * Checks that documents and their JSON files agree. Names are split and typed from their text;
 * documents are written through the fixture's Save or as JSON by hand, read with ReadDocumentFile
 * and compared. The reader turns relative names into full paths, so tests on the form of a name
 * look at the raw JSON through FileNamesInFile. Later tests cover refused files, the size limit,
 * file modes and the change flag. Files lie in the fixture's folder, reached through PathOf, and
 * the models they name need not exist to be read.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/FileReferences.h"
#include "platform/cadhost/ModelJson.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

class DocumentFiles : public CadInstanceFixture {};

// Plain full paths are split without the file system's rules; every other
// form goes by them, and both give what QFileInfo and QDir give.
TEST(DocumentFileNames, SplitAndJoinAsTheFileSystemDoes)
{
    const QStringList paths{QStringLiteral("/a/b/Деталь.SLDPRT"),
                            QStringLiteral("/P.SLDPRT"),
                            QStringLiteral("/a/./b/P.SLDPRT"),
                            QStringLiteral("/a/../b/P.SLDPRT"),
                            QStringLiteral("/a//b/P.SLDPRT"),
                            QStringLiteral("/a/b/"),
                            QStringLiteral("/a/.hidden/P.SLDPRT"),
                            QStringLiteral("/"),
                            QStringLiteral("rel/P.SLDPRT"),
                            QStringLiteral("P.SLDPRT"),
                            QString()};
    // Besides plain full paths the list holds dots, doubled slashes, a hidden folder, relative
    // names and paths ending in a slash. For "/a/b/" the file name is empty and the folder is
    // "/a/b".
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QFileInfo info(path);
        // The empty path is to stay empty, so that no file does not turn into some folder; its
        // folder and name still follow QFileInfo below.
        EXPECT_EQ(AbsolutePath(path), path.isEmpty() ? QString() : info.absoluteFilePath());
        EXPECT_EQ(FolderOfFile(path), info.absolutePath());
        EXPECT_EQ(NameOfFile(path), info.fileName());
    }
    const QStringList folders{QStringLiteral("/a/b"),  QStringLiteral("/"),     QStringLiteral("/a/./b"),
                              QStringLiteral("/a/b/"), QStringLiteral("/a//b"), QStringLiteral("/a/b/c")};
    const QStringList texts{QStringLiteral("P.SLDPRT"),         QStringLiteral("c/P.SLDPRT"),
                            QStringLiteral("./P.SLDPRT"),       QStringLiteral("../P.SLDPRT"),
                            QStringLiteral("c//P.SLDPRT"),      QStringLiteral("c/"),
                            QStringLiteral(".hidden/P.SLDPRT"), QStringLiteral("/x/P.SLDPRT")};
    // Each of the 6 folders meets each of the 8 texts, so a folder in an unusual form is also
    // tried with a plain name and the other way round.
    for (const QString& folder : folders) {
        for (const QString& text : texts) {
            SCOPED_TRACE((folder + QStringLiteral(" + ") + text).toStdString());
            const QString file = FileInFolder(text, folder);
            // For example "../P.SLDPRT" in "/a/b" gives "/a/P.SLDPRT", while "/x/P.SLDPRT" is a
            // full path already and the folder has no part in it.
            EXPECT_EQ(file, QDir::cleanPath(QDir(folder).filePath(text)));
            // The way back from a full path: "/a/P.SLDPRT" seen from "/a/b" is "../P.SLDPRT"
            // again. The next line gives the text as it stands, so a name that is already relative
            // is tried too.
            EXPECT_EQ(FileNameInFolder(file, true, folder), QDir(folder).relativeFilePath(file));
            EXPECT_EQ(FileNameInFolder(text, true, folder), QDir(folder).relativeFilePath(text));
        }
    }
    // "/a/bc" starts with the text "/a/b" but does not lie in it. Comparing the beginnings without
    // the slash would cut the name to "c/P.SLDPRT".
    EXPECT_EQ(FileNameInFolder(QStringLiteral("/a/bc/P.SLDPRT"), true, QStringLiteral("/a/b")),
              QStringLiteral("../bc/P.SLDPRT"));
    EXPECT_EQ(FileNameInFolder(QStringLiteral("/a/b"), true, QStringLiteral("/a/b")), QStringLiteral("."));
}

// A file's type is read off its name's text; it is the one QFileInfo's
// suffix gives: after the last dot of the name, never of a folder.
TEST(DocumentFileNames, TypeFollowsTheSuffixOfTheNameAlone)
{
    // The suffix counts in any letter case and may be the whole name, as in ".SLDPRT". One letter
    // more or less, or a space after it, makes the type DocNone, and so does a suffix that only a
    // folder has.
    const struct {
        const char* path;
        int type;
    } cases[] = {{"/a/Деталь.SLDPRT", DocPart},
                 {"/a/U.sldasm", DocAssembly},
                 {"rel/Ч.SlDdRw", DocDrawing},
                 {"P.SLDPRT", DocPart},
                 {".SLDPRT", DocPart},
                 {"/a/b.c.SLDASM", DocAssembly},
                 {"/a.SLDPRT/P", DocNone},
                 {"/a.SLDPRT/", DocNone},
                 {"/a/P.SLDPRT.bak", DocNone},
                 {"/a/P.SLDPRTX", DocNone},
                 {"/a/P.SLDPR", DocNone},
                 {"/a/P.", DocNone},
                 {"/a/P", DocNone},
                 {"/a/PSLDPRT", DocNone},
                 {"", DocNone},
                 {"/a/P .SLDPRT", DocPart},
                 {"/a/P.SLDPRT ", DocNone},
                 {"/x.y/P", DocNone}};
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(DocTypeOfFile(path), c.type);
        const QString suffix = QFileInfo(path).suffix().toUpper();
        // The table gives the expected type by hand; this compares the same path with QFileInfo,
        // so the two ways must agree on which names are documents at all.
        EXPECT_EQ(DocTypeOfFile(path) != DocNone, suffix == QLatin1String("SLDPRT") || suffix == QLatin1String("SLDASM")
                                                      || suffix == QLatin1String("SLDDRW"));
    }
}

// The values are compared in a second document built from the file alone, so one that the writing
// leaves out or the reading passes over shows up as lost.
TEST_F(DocumentFiles, DrawingRoundTripKeepsSheetsViewsAndNotes)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    Sheet* first = drawing.AddSheet(QStringLiteral("Лист1"));
    first->SetSize(0.42, 0.297);
    first->SetScale(1, 2);
    first->SetFirstAngle(false);
    first->SetTemplateName(QStringLiteral("ESKD_A3h1.SLDDRT"));
    // The note's text is a link to the document's custom property, which is added only further
    // down. After reading, GetTextRaw still gives the link and GetText gives the property's value.
    Note* formatNote = first->AddFormatNote(QStringLiteral("OBOZ"), QStringLiteral("$PRP:\"Обозначение\""));
    formatNote->SetPosition(0.3, 0.02);
    formatNote->SetAngle(1.5708);
    View* base = first->AddView(QStringLiteral("Вид1"), ViewNamed, QStringLiteral("AbsoluteView"));
    base->SetReferencedModel(PathOf(QStringLiteral("P.SLDPRT")), QStringLiteral("-01"));
    base->SetScale(1, 5);
    base->SetDisplayMode(3);
    View* projected = first->AddView(QStringLiteral("Вид2"), ViewProjected, QStringLiteral("RelativeView"));
    // The base view is given by name only. After reading, GetBaseView has to lead to the view
    // object of that name on the reloaded sheet.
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
    // Two views were added; the third is the sheet's own view, which comes first and carries the
    // sheet's notes such as TT1.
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

// What is set on a component may differ from one configuration to another, so this test sets the
// shaft up twice, under each configuration, and reads both states back. The configurations' own
// BOM options travel in the same file.
TEST_F(DocumentFiles, ModelsKeepConfigurationsFeaturesAndComponents)
{
    AssemblyDoc assembly(QStringLiteral("S.SLDASM"));
    assembly.Configurations().Add(QStringLiteral("По умолчанию"));
    Configuration* second = assembly.Configurations().Add(QStringLiteral("-01"));
    second->CustomProperties().Add(QStringLiteral("Масса"), PropertyTypeText, QStringLiteral("1,5"));
    second->CustomProperties().Add(QStringLiteral("Код"), PropertyTypeText, QStringLiteral("К1"));
    second->CustomProperties().Items().Find(QStringLiteral("Код"))->SetLinked(true);
    second->SetChildComponentDisplayInBom(BomChildrenPromoted);
    second->SetBomPartNumberSource(PartNumberParentConfiguration);
    second->SetParent(QStringLiteral("По умолчанию"));
    second->SetUserBomText(QStringLiteral("Кронштейн"));
    second->SetUseUserBomText(true);
    assembly.Features().Add(QStringLiteral("Origin"), QStringLiteral("OriginProfileFeature"));
    const ComponentPtr unit =
        assembly.AddComponent(QStringLiteral("Узел-1"), PathOf(QStringLiteral("U.SLDASM")), QString());
    const ComponentPtr shaft =
        assembly.AddComponent(QStringLiteral("Вал-1"), PathOf(QStringLiteral("V.SLDPRT")), QStringLiteral("-01"));
    shaft->SetComponentReference(QStringLiteral("БПО1"));
    // This flag belongs to the component and not to one configuration, so it is expected in both
    // of them below.
    shaft->Data()->patternInstance = true;
    // From here on the setters change the components in "-01" alone. The states set before this
    // call, "БПО1" and the referenced "-01", stay with "По умолчанию"; moving the call would mix
    // the two sets.
    assembly.Configurations().ShowConfiguration(QStringLiteral("-01"));
    unit->SetSuppression(StateSuppressed);
    shaft->SetExcludeFromBom(true);
    shaft->SetReferencedConfiguration(QStringLiteral("-02"));
    shaft->SetComponentReference(QStringLiteral("БПО2"));

    const auto doc = ReadDocumentFile(Save(assembly, QStringLiteral("S.SLDASM")), nullptr);
    auto* reloaded = dynamic_cast<AssemblyDoc*>(doc.get());
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(doc->Configurations().GetActiveConfiguration()->Name(), QStringLiteral("-01"));
    EXPECT_EQ(doc->Configurations().GetConfigurationNames(),
              (QStringList{QStringLiteral("По умолчанию"), QStringLiteral("-01")}));
    EXPECT_EQ(doc->FirstFeature()->GetTypeName(), QStringLiteral("OriginProfileFeature"));
    const Configuration* options = doc->Configurations().GetConfigurationByName(QStringLiteral("-01"));
    EXPECT_EQ(options->GetChildComponentDisplayInBom(), BomChildrenPromoted);
    // While the user's text is in use it wins as the source of the part number. The source chosen
    // earlier is kept beside it, and StoredPartNumberSource gives it.
    EXPECT_EQ(options->GetBomPartNumberSource(), PartNumberUserText);
    EXPECT_EQ(options->StoredPartNumberSource(), PartNumberParentConfiguration);
    EXPECT_EQ(options->GetParent()->Name(), QStringLiteral("По умолчанию"));
    EXPECT_EQ(options->GetUserBomText(), QStringLiteral("Кронштейн"));
    EXPECT_TRUE(options->CustomProperties().Items().Find(QStringLiteral("Код"))->Linked());

    // Each component as its file gives it in each configuration.
    const struct {
        const char* configuration;
        const char* name;
        int suppression;
        bool excluded;
        const char* referenced;
        const char* reference;
    } cases[] = {
        {"-01", "Узел-1", StateSuppressed, false, "", ""},
        {"-01", "Вал-1", StateResolved, true, "-02", "БПО2"},
        {"По умолчанию", "Узел-1", StateResolved, false, "", ""},
        {"По умолчанию", "Вал-1", StateResolved, false, "-01", "БПО1"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        // A component answers for the configuration being shown, so the document is switched
        // before the component is asked. The saved active one, "-01", was checked before this loop
        // changes it.
        ASSERT_TRUE(doc->Configurations().ShowConfiguration(QString::fromUtf8(c.configuration)));
        const ComponentPtr component = reloaded->FindComponent(name);
        ASSERT_TRUE(component) << c.name;
        EXPECT_EQ(component->GetSuppression(), c.suppression) << c.configuration << " " << c.name;
        EXPECT_EQ(component->ExcludeFromBom(), c.excluded) << c.configuration << " " << c.name;
        EXPECT_EQ(component->ReferencedConfiguration(), QString::fromUtf8(c.referenced)) << c.name;
        EXPECT_EQ(component->ComponentReference(), QString::fromUtf8(c.reference)) << c.name;
        EXPECT_EQ(component->IsPatternInstance(), name == QStringLiteral("Вал-1"));
        EXPECT_EQ(component->GetPathName(),
                  PathOf(name == QStringLiteral("Вал-1") ? QStringLiteral("V.SLDPRT") : QStringLiteral("U.SLDASM")));
    }
}

TEST_F(DocumentFiles, PartsKeepTheirMassDataAndToolboxType)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    Configuration* configuration = part.Configurations().Add(QStringLiteral("По умолчанию"));
    configuration->SetVolume(0.0002);
    configuration->SetMaterial({QStringLiteral("Сталь 45"), QStringLiteral("ГОСТ"), 7850});
    ASSERT_TRUE(part.SetToolboxPartType(1));

    const auto reloaded =
        std::dynamic_pointer_cast<PartDoc>(ReadDocumentFile(Save(part, QStringLiteral("P.SLDPRT")), nullptr));
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->GetToolboxPartType(), 1);
    QString database;
    // No configuration is named here, and the part's only one answers. The material's name is the
    // result, and its database comes back through the second argument.
    EXPECT_EQ(reloaded->GetMaterialPropertyName(QString(), database), QStringLiteral("Сталь 45"));
    EXPECT_EQ(database, QStringLiteral("ГОСТ"));
    const QList<double> mass = reloaded->GetMassProperties();
    // Item 3 is the volume and item 5 the mass, which is worked out from the density: 0.0002 ×
    // 7850 = 1.57.
    ASSERT_EQ(mass.size(), 6);
    EXPECT_DOUBLE_EQ(mass.at(3), 0.0002);
    EXPECT_DOUBLE_EQ(mass.at(5), 1.57);
}

TEST_F(DocumentFiles, RelativeFileNamesAreTakenFromTheDocumentFolder)
{
    // The drawing lies in "sub", so "../P.SLDPRT" leads to the fixture's folder itself. Taken from
    // the process's current folder, the name would lead somewhere else.
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("sub/D.slddrw")), R"({"format": "tovrin-cad-document",
        "sheets": [{"name": "Лист1", "views": [{"name": "Вид1", "model": "../P.SLDPRT"}]}]})"));
    QString error;
    const QStringList dependencies = ReadDocumentDependencies(PathOf(QStringLiteral("sub/D.slddrw")), &error);
    // The dependency comes out as a full path with the ".." worked in, and is listed although no
    // such part was written.
    EXPECT_EQ(dependencies, QStringList{PathOf(QStringLiteral("P.SLDPRT"))}) << error.toStdString();
}

// The file names of each kind as a document file gives them: view models,
// a stock part, BOM rows' files and components.
QStringList FileNamesInFile(const QString& path)
{
    // The JSON is parsed here directly, since ReadDocumentFile would give full paths and hide how
    // a name is written. Content that does not parse gives an empty object and so an empty list.
    // The order of the result is fixed: features, components, then for each sheet its views before
    // its tables.
    const QJsonObject json = QJsonDocument::fromJson(ReadFileBytes(path)).object();
    QStringList names;
    // Only a feature with a file, such as a stock part, adds a name. Components and views add
    // theirs unasked, so one without a file would show up as an empty string.
    for (const QJsonValue& feature : json.value("features").toArray())
        if (const QString file = feature.toObject().value("file").toString(); !file.isEmpty())
            names << file;
    for (const QJsonValue& component : json.value("components").toArray())
        names << component.toObject().value("file").toString();
    for (const QJsonValue& sheet : json.value("sheets").toArray()) {
        for (const QJsonValue& view : sheet.toObject().value("views").toArray())
            names << view.toObject().value("model").toString();
        for (const QJsonValue& table : sheet.toObject().value("tables").toArray())
            for (const QJsonValue& row : table.toObject().value("rows").toArray())
                for (const QJsonValue& file : row.toObject().value("paths").toArray())
                    names << file.toString();
    }
    return names;
}

// Components of one file or configuration share its text whether they stand
// in a row or apart; a relative name and a full one of the same file stay
// apart, and each keeps its own form.
TEST_F(DocumentFiles, ComponentsInAndOutOfARowReadTheirOwnFileAndConfiguration)
{
    const QString path = PathOf(QStringLiteral("S.SLDASM"));
    ASSERT_TRUE(WriteFileBytes(path, R"({"format": "tovrin-cad-document", "components": [
        {"name": "P-1", "file": "P.SLDPRT", "configuration": "01"},
        {"name": "P-2", "file": "P.SLDPRT", "configuration": "01"},
        {"name": "Q-1", "file": "/m/Q.SLDPRT", "configuration": "02"},
        {"name": "P-3", "file": "P.SLDPRT"},
        {"name": "Q-2", "file": "/m/Q.SLDPRT", "configuration": "01"},
        {"name": "P-4", "file": "P.SLDPRT", "configuration": "02"},
        {"name": "R-1", "file": "R.SLDPRT", "configuration": "02"}]})"));
    const auto assembly = std::dynamic_pointer_cast<AssemblyDoc>(ReadDocumentFile(path, nullptr));
    ASSERT_TRUE(assembly);
    // P-3 has no configuration and stands between Q-1 with "02" and Q-2 with "01". A reading that
    // carried the last value along would give it one of theirs.
    const struct {
        const char* name;
        QString path;
        const char* configuration;
    } cases[] = {
        {"P-1", PathOf(QStringLiteral("P.SLDPRT")), "01"}, {"P-2", PathOf(QStringLiteral("P.SLDPRT")), "01"},
        {"Q-1", QStringLiteral("/m/Q.SLDPRT"), "02"},      {"P-3", PathOf(QStringLiteral("P.SLDPRT")), ""},
        {"Q-2", QStringLiteral("/m/Q.SLDPRT"), "01"},      {"P-4", PathOf(QStringLiteral("P.SLDPRT")), "02"},
        {"R-1", PathOf(QStringLiteral("R.SLDPRT")), "02"},
    };
    // Maps a text to the address of its characters as last seen. Equal strings that share one
    // buffer have the same address, which is how the test tells sharing from mere equality.
    QHash<QString, const QChar*> texts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Component* component = assembly->Components().Find(QString::fromUtf8(c.name));
        ASSERT_TRUE(component);
        const Placement& placement = *component->Data();
        EXPECT_EQ(placement.path, c.path);
        // The path itself is full in either case; this flag remembers how the file gave it, so
        // that a save can write it the same way.
        EXPECT_EQ(placement.pathRelative, !c.path.startsWith(QStringLiteral("/m/")));
        EXPECT_EQ(placement.own.configuration, QString::fromUtf8(c.configuration));
        for (const QString& text : {placement.path, placement.own.configuration}) {
            if (!text.isEmpty()) {
                // A text met for the first time falls back to its own address and passes. A
                // repeated one must have the address noted earlier: "01" of Q-2 has to be the very
                // string that P-1 and P-2 hold, though Q-1 and P-3 stand between.
                EXPECT_EQ(texts.value(text, text.constData()), text.constData()) << text.toStdString();
            }
        }
        // The addresses are noted only after the check, otherwise each text would be compared with
        // itself.
        texts.insert(placement.path, placement.path.constData());
        texts.insert(placement.own.configuration, placement.own.configuration.constData());
    }
    // The copy goes to the same folder, so the names are expected letter for letter as in the
    // first file and in the same order.
    ASSERT_TRUE(assembly->SaveAs(PathOf(QStringLiteral("S2.SLDASM"))));
    EXPECT_EQ(FileNamesInFile(PathOf(QStringLiteral("S2.SLDASM"))),
              (QStringList{QStringLiteral("P.SLDPRT"), QStringLiteral("P.SLDPRT"), QStringLiteral("/m/Q.SLDPRT"),
                           QStringLiteral("P.SLDPRT"), QStringLiteral("/m/Q.SLDPRT"), QStringLiteral("P.SLDPRT"),
                           QStringLiteral("R.SLDPRT")}));
}

// A name the user's file gives relative to its folder is written relative
// again, by a save, a save elsewhere and a replaced reference; a full path
// stays a full path.
TEST_F(DocumentFiles, EachFileNameKeepsTheFormTheFileGaveIt)
{
    // The drawing lies one folder below the assembly, so its relative names begin with "../" where
    // they leave "sub", and the stock part's name does not.
    const QString drawingPath = PathOf(QStringLiteral("sub/D.SLDDRW"));
    ASSERT_TRUE(WriteFileBytes(drawingPath, R"({"format": "tovrin-cad-document",
        "features": [{"name": "Заготовка", "type": "Stock", "file": "Пруток.SLDPRT"},
                     {"name": "Спецификация1", "type": "BomFeat"}],
        "sheets": [{"name": "Лист1", "views": [{"name": "Вид1", "model": "../S.SLDASM"},
                                               {"name": "Вид2", "model": "/m/Q.SLDPRT"}],
                    "tables": [{"feature": "Спецификация1", "columns": [{"type": 202}],
                                "rows": [{"texts": ["Поз."]},
                                         {"texts": ["1"], "components": ["P-1", "Q-1"],
                                          "paths": ["../P.SLDPRT", "/m/Q.SLDPRT"]}]}]}]})"));
    const QString assemblyPath = PathOf(QStringLiteral("S.SLDASM"));
    ASSERT_TRUE(WriteFileBytes(assemblyPath, R"({"format": "tovrin-cad-document", "components": [
        {"name": "P-1", "file": "P.SLDPRT"}, {"name": "Q-1", "file": "/m/Q.SLDPRT"},
        {"name": "U-1", "file": "узлы/U.SLDASM"}]})"));
    const QStringList drawingNames{QStringLiteral("Пруток.SLDPRT"), QStringLiteral("../S.SLDASM"),
                                   QStringLiteral("/m/Q.SLDPRT"), QStringLiteral("../P.SLDPRT"),
                                   QStringLiteral("/m/Q.SLDPRT")};
    // Checks the helper and the hand-written file against each other before anything is saved, so
    // that a later difference comes from the save.
    ASSERT_EQ(FileNamesInFile(drawingPath), drawingNames);

    // Read, changed and saved; unchanged until then.
    for (const QString& path : {drawingPath, assemblyPath}) {
        SCOPED_TRACE(path.toStdString());
        const QStringList given = FileNamesInFile(path);
        const ModelDocPtr doc = ReadDocumentFile(path, nullptr);
        ASSERT_TRUE(doc);
        EXPECT_FALSE(doc->GetSaveFlag());
        // The added property names no file. It makes the document a changed one without touching
        // the names that are compared after the save.
        doc->CustomProperties().Add(QStringLiteral("Материал"), PropertyTypeText, QStringLiteral("Сталь 45"));
        ASSERT_TRUE(doc->Save());
        EXPECT_EQ(FileNamesInFile(path), given);
        EXPECT_FALSE(doc->GetSaveFlag());
    }
    // The five names in the drawing come down to three: the stock part and the two view models.
    // "../P.SLDPRT" stands only in a BOM row and is not among the dependencies.
    EXPECT_EQ(ReadDocumentDependencies(drawingPath, nullptr),
              (QStringList{PathOf(QStringLiteral("sub/Пруток.SLDPRT")), PathOf(QStringLiteral("S.SLDASM")),
                           QStringLiteral("/m/Q.SLDPRT")}));

    // Saved elsewhere: the relative names lead to the same files from there.
    const ModelDocPtr drawing = ReadDocumentFile(drawingPath, nullptr);
    ASSERT_TRUE(drawing);
    const QString movedPath = PathOf(QStringLiteral("a/b/D.SLDDRW"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(movedPath).absolutePath()));
    // The target lies two folders down, so each relative name is worked out anew: "../S.SLDASM"
    // becomes "../../S.SLDASM", and "Пруток.SLDPRT", which lay beside the drawing, becomes
    // "../../sub/Пруток.SLDPRT". The full paths do not change.
    ASSERT_TRUE(drawing->SaveAs(movedPath));
    EXPECT_FALSE(drawing->GetSaveFlag());
    EXPECT_EQ(
        FileNamesInFile(movedPath),
        (QStringList{QStringLiteral("../../sub/Пруток.SLDPRT"), QStringLiteral("../../S.SLDASM"),
                     QStringLiteral("/m/Q.SLDPRT"), QStringLiteral("../../P.SLDPRT"), QStringLiteral("/m/Q.SLDPRT")}));

    // A replaced reference takes the form of the one it replaces.
    ASSERT_TRUE(ReplaceDocumentReference(assemblyPath, PathOf(QStringLiteral("P.SLDPRT")),
                                         PathOf(QStringLiteral("копии/P.SLDPRT")), nullptr));
    // The new file lies below the assembly's own folder and could be written relative, but the
    // name it replaces was a full one, so it is written in full.
    ASSERT_TRUE(ReplaceDocumentReference(assemblyPath, QStringLiteral("/m/Q.SLDPRT"),
                                         PathOf(QStringLiteral("копии/Q.SLDPRT")), nullptr));
    // The third name was not replaced and shows that the others in the file are left as they were.
    EXPECT_EQ(FileNamesInFile(assemblyPath),
              (QStringList{QStringLiteral("копии/P.SLDPRT"), PathOf(QStringLiteral("копии/Q.SLDPRT")),
                           QStringLiteral("узлы/U.SLDASM")}));
}

// Components of one BOM row and one file keep each the form of its name:
// the same file given relative and in full, in turns.
TEST_F(DocumentFiles, ARowsComponentsOfOneFileKeepEachItsName)
{
    const QString path = PathOf(QStringLiteral("sub/D.SLDDRW"));
    // The same file that "../P.SLDPRT" leads to from "sub". It goes in as the third of four names,
    // so keeping one form for the whole row, or one for each file, would not give the list back.
    const QString full = PathOf(QStringLiteral("P.SLDPRT"));
    ASSERT_TRUE(WriteFileBytes(path, QStringLiteral(R"({"format": "tovrin-cad-document",
        "features": [{"name": "Спецификация1", "type": "BomFeat"}],
        "sheets": [{"name": "Лист1", "tables": [{"feature": "Спецификация1", "columns": [{"type": 202}],
            "rows": [{"texts": ["Поз."]},
                     {"texts": ["1"], "components": ["P-1", "P-2", "P-3", "P-4"],
                      "paths": ["../P.SLDPRT", "../P.SLDPRT", "%1", "../P.SLDPRT"]}]}]}]})")
                                         .arg(full)
                                         .toUtf8()));
    const QStringList given{QStringLiteral("../P.SLDPRT"), QStringLiteral("../P.SLDPRT"), full,
                            QStringLiteral("../P.SLDPRT")};
    ASSERT_EQ(FileNamesInFile(path), given);
    const ModelDocPtr drawing = ReadDocumentFile(path, nullptr);
    ASSERT_TRUE(drawing);
    // A change that has nothing to do with the row, so the save writes the names from what the
    // reading kept of them.
    drawing->CustomProperties().Add(QStringLiteral("Материал"), PropertyTypeText, QStringLiteral("Сталь 45"));
    ASSERT_TRUE(drawing->Save());
    EXPECT_EQ(FileNamesInFile(path), given);
}

// A refused file gives no document at all, not a partly filled one, and a message that tells the
// user what is wrong and, for sheets, views and materials, which one.
TEST_F(DocumentFiles, FilesThatAreNotDocumentsAreRefused)
{
    // Sheet names "A" and "a" count as the same name. Sizes, scales and densities must be numbers
    // above zero, so the text "2700" is refused like 0 and not converted. In ViewScale and
    // MinusScale the first scale is good and the second is not, so the message must name the right
    // object.
    const struct {
        const char* name;
        const char* content;
        const char* message;
    } cases[] = {
        {"Broken.SLDDRW", "{ not json", "файл поврежден (ошибка в байте 3)"},
        {"Empty.SLDDRW", "", "файл пуст"},
        {"Blank.SLDPRT", "\n \n", "файл поврежден (ошибка в байте 3)"},
        {"Other.SLDDRW", R"({"format": "something else"})", "не документ SOLIDWORKS"},
        {"Mismatch.SLDPRT", R"({"format": "tovrin-cad-document", "type": 3})",
         "тип документа не совпадает с расширением файла"},
        {"Twice.SLDDRW", R"({"format": "tovrin-cad-document", "sheets": [{"name": "A"}, {"name": "a"}]})",
         "лист без имени или с именем другого листа"},
        {"Flat.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "Лист1"}, {"name": "Лист2", "width": 0}]})",
         "размер листа \"Лист2\" нулевой или отрицательный"},
        {"Minus.SLDDRW", R"({"format": "tovrin-cad-document", "sheets": [{"name": "Лист1", "height": -0.2}]})",
         "размер листа \"Лист1\" нулевой или отрицательный"},
        // Scales that make no sense are not read as 1 : 1.
        {"ZeroScale.SLDDRW", R"({"format": "tovrin-cad-document", "sheets": [{"name": "Лист1", "scale": [0, 1]}]})",
         "масштаб листа \"Лист1\" не из двух чисел больше нуля"},
        {"MinusScale.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "Лист1", "scale": [1, 2]},
             {"name": "Лист2", "scale": [1, -2]}]})",
         "масштаб листа \"Лист2\" не из двух чисел больше нуля"},
        {"TextScale.SLDDRW", R"({"format": "tovrin-cad-document", "sheets": [{"name": "Лист1", "scale": "1:2"}]})",
         "масштаб листа \"Лист1\" не из двух чисел больше нуля"},
        {"ViewScale.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "Лист1", "views": [{"name": "Вид1", "scale": [1, 2]},
             {"name": "Вид2", "scale": ["1", "2"]}]}]})",
         "масштаб вида \"Вид2\" листа \"Лист1\" не из двух чисел больше нуля"},
        {"OneTerm.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "Лист1", "views": [{"name": "Вид1", "scale": [2]}]}]})",
         "масштаб вида \"Вид1\" листа \"Лист1\""},
        {"Minus.SLDPRT",
         R"({"format": "tovrin-cad-document", "configurations": [{"name": "По умолчанию", "volume": 0.001,
             "material": {"name": "Сталь 45", "density": -7850}}]})",
         "плотность материала \"Сталь 45\" не больше нуля"},
        {"Body.SLDPRT",
         R"({"format": "tovrin-cad-document", "configurations": [{"name": "По умолчанию"}],
             "bodies": [{"name": "Тело", "materials": {"По умолчанию": {"name": "Д16", "density": 0}}}]})",
         "плотность материала \"Д16\" не больше нуля"},
        {"Text.SLDPRT",
         R"({"format": "tovrin-cad-document", "configurations": [{"name": "По умолчанию",
             "material": {"name": "Д16", "density": "2700"}}]})",
         "плотность материала \"Д16\" не больше нуля"},
    };
    for (const auto& c : cases) {
        const QString path = PathOf(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteFileBytes(path, c.content));
        QString error;
        EXPECT_EQ(ReadDocumentFile(path, &error), nullptr) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        // The table may hold only a part of the message, as OneTerm does, so it is looked for
        // inside the whole text.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
        // The reason is the user's to read: no word of another language.
        EXPECT_FALSE(QString(error).remove(QStringLiteral("SOLIDWORKS")).contains(QRegularExpression("[A-Za-z]{2}")))
            << error.toStdString();
    }
    QString error;
    // A file that does not exist is refused in the same way, with null and a reason, and not by an
    // exception.
    EXPECT_EQ(ReadDocumentFile(PathOf(QStringLiteral("Missing.SLDDRW")), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

// A new document has a title but no path, so Save has nowhere to write until a SaveAs has
// succeeded. A refused SaveAs leaves no file behind, as the folder's listing at the end shows.
TEST_F(DocumentFiles, SaveNeedsAFileAndSaveAsKeepsTheType)
{
    PartDoc part(QStringLiteral("Part1"));
    EXPECT_FALSE(part.Save());
    // The suffix belongs to an assembly, and a part cannot become one by its file name. In the
    // next call the right suffix in small letters is accepted, and title and path keep the letters
    // as given.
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

// What a save writes is read again: a document whose file comes to the
// reading's limit is saved and read back; with a byte more its save is
// refused naming the limit, the file kept and the document still changed.
TEST_F(DocumentFiles, ASaveIsRefusedWhereTheReadingCouldNotOpenItsFile)
{
    const QString name = QStringLiteral("Примечание");
    PartDoc part(QStringLiteral("P.SLDPRT"));
    part.CustomProperties().Add(name, PropertyTypeText, QString());
    const QString path = Save(part, QStringLiteral("P.SLDPRT"));
    // The property is already in the file with an empty value, so its name and the JSON around it
    // are counted in the size. What is left up to the limit is therefore room for the value's text
    // alone.
    const qint64 room = kMaxFileSize - QFileInfo(path).size();
    const ModelDocPtr doc = ReadDocumentFile(path, nullptr);
    ASSERT_TRUE(doc);
    // Letters of one byte each, written as they are.
    ASSERT_TRUE(doc->CustomProperties().Set(name, QString(room, u'x')));
    QString error;
    ASSERT_TRUE(doc->Save(&error)) << error.toStdString();
    // Each x adds exactly one byte, so the size must hit the limit to the byte. If the writing
    // changed anything else in the file, the sum would no longer come out.
    EXPECT_EQ(QFileInfo(path).size(), kMaxFileSize);
    const ModelDocPtr read = ReadDocumentFile(path, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->CustomProperties().Items().Find(name)->Value().size(), room);

    // The bytes of the last good save, kept to show that the refused one does not touch the file.
    const QByteArray saved = ReadFileBytes(path);
    ASSERT_TRUE(doc->CustomProperties().Set(name, QString(room + 1, u'x')));
    EXPECT_FALSE(doc->Save(&error));
    EXPECT_EQ(error, QStringLiteral("файл документа был бы больше 64 МБ, а больший файл не открывается"));
    // Compared inside EXPECT_TRUE, so a failure does not print two files of this size as EXPECT_EQ
    // would.
    EXPECT_TRUE(ReadFileBytes(path) == saved);
    EXPECT_TRUE(doc->GetSaveFlag());
    // A refused save must not leave a half-written file beside the document either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("P.SLDPRT")});
}

// A file its owner may not write stays as it is, with its mode, and the
// document keeps its change; a writable one is saved with its mode.
TEST_F(DocumentFiles, AReadOnlyFileIsNotSavedAndAWritableOneKeepsItsMode)
{
    const struct {
        QFile::Permissions permissions;
        bool saved;
    } cases[] = {
        {QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther, false},
        {QFile::ReadOwner, false},
        {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup, true},
        {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeOwner, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.permissions));
        // Each case writes the part anew under the same name, so it does not depend on what the
        // case before has saved.
        PartDoc part(QStringLiteral("P.SLDPRT"));
        const QString path = Save(part, QStringLiteral("P.SLDPRT"));
        const QByteArray before = ReadFileBytes(path);
        // The mode is set before the document is read, so reading works on a read-only file and
        // only the save meets the refusal.
        ASSERT_TRUE(QFile::setPermissions(path, c.permissions));
        const ModelDocPtr doc = ReadDocumentFile(path, nullptr);
        ASSERT_TRUE(doc);
        doc->CustomProperties().Add(QStringLiteral("Материал"), PropertyTypeText, QStringLiteral("Сталь 45"));
        QString error;
        EXPECT_EQ(doc->Save(&error), c.saved);
        EXPECT_EQ(error, c.saved ? QString() : QStringLiteral("файл только для чтения"));
        // The flag is the opposite of the save's result: it is cleared by a save that went
        // through, and a refused one keeps the document marked as changed.
        EXPECT_EQ(doc->GetSaveFlag(), !c.saved);
        EXPECT_EQ(ReadFileBytes(path) == before, !c.saved);
        // Qt also reports the rights of the current user in the bits 0x0700. The mask leaves them
        // out and keeps owner, group and others, which are the ones the table sets.
        EXPECT_EQ(QFile::permissions(path) & 0x7077, c.permissions);
        // Gives the owner the right to write again, since the next case saves to this same path.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    }
}

// A document read is unchanged until something of it changes, whether its
// file is written as this application writes it or by hand, in another
// order, with relative names and without the defaults.
TEST_F(DocumentFiles, ADocumentReadIsChangedOnlyByAChange)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    part.Configurations().Add(QStringLiteral("По умолчанию"))->SetVolume(0.001);
    const QString partPath = Save(part, QStringLiteral("P.SLDPRT"));
    const QString assemblyPath = PathOf(QStringLiteral("A.SLDASM"));
    QFile file(assemblyPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The format key stands last here, the second component gives its name before its file and the
    // first one after it. Writing this document out would give other bytes, so comparing the
    // file's text with a fresh output would wrongly call it changed.
    file.write(R"({"components": [{"file": "P.SLDPRT", "name": "P-1"}, {"name": "P-2", "file": "P.SLDPRT"}],
                  "configurations": [{"name": "По умолчанию"}], "format": "tovrin-cad-document"})");
    file.close();
    for (const QString& path : {partPath, assemblyPath}) {
        SCOPED_TRACE(path.toStdString());
        const ModelDocPtr doc = ReadDocumentFile(path, nullptr);
        ASSERT_TRUE(doc);
        EXPECT_FALSE(doc->GetSaveFlag());
        // Asked twice on purpose: the first question must not itself leave a mark that the second
        // one would report.
        EXPECT_FALSE(doc->GetSaveFlag());
        doc->CustomProperties().Add(QStringLiteral("Обозначение"), PropertyTypeText, QStringLiteral("АБВГ.1"));
        EXPECT_TRUE(doc->GetSaveFlag());
        // The property above was never saved, so this reading starts unchanged again. This time
        // the change is made inside the active configuration and not in the document's own
        // properties, and the flag has to notice it there too.
        const ModelDocPtr again = ReadDocumentFile(path, nullptr);
        again->Configurations().Active()->SetVolume(0.002);
        EXPECT_TRUE(again->GetSaveFlag());
    }
}

// A file read again shows what it holds then, though it was rewritten in
// place with as many bytes within its modification time; a change to a
// document read never reaches the next reading of its file.
TEST_F(DocumentFiles, EachReadingShowsTheFileAsItIsThen)
{
    const QString path = PathOf(QStringLiteral("P.SLDPRT"));
    // Designations such as АБВГ.1 and АБВГ.2 take the same number of bytes, so the files made from
    // them differ in content but not in size.
    const auto content = [](const char* designation) {
        return QByteArray(R"({"format": "tovrin-cad-document", "configurations": [{"name": "По умолчанию"}],
            "properties": [{"name": "Обозначение", "value": ")")
               + designation + R"("}]})";
    };
    // Reads the file anew at each call and returns the stored text, or "error: " with the reason
    // where the file is refused. Both outcomes can then be compared as text.
    const auto designation = [&] {
        QString error;
        QString raw, resolved;
        const ModelDocPtr doc = ReadDocumentFile(path, &error);
        if (!doc)
            return QStringLiteral("error: ") + error;
        doc->CustomProperties().Get(QStringLiteral("Обозначение"), raw, resolved);
        return raw;
    };
    ASSERT_TRUE(WriteFileBytes(path, content("АБВГ.1")));
    // This time is put back after each rewriting below, so neither size nor time tells that the
    // file has changed.
    const QDateTime written = QFileInfo(path).lastModified();
    {
        const ModelDocPtr doc = ReadDocumentFile(path, nullptr);
        ASSERT_TRUE(doc);
        // The document stays open with its unsaved value while the file is read again. If the two
        // readings shared their data, the second would show ЖЗИК.9.
        doc->CustomProperties().Set(QStringLiteral("Обозначение"), QStringLiteral("ЖЗИК.9"));
        EXPECT_EQ(designation(), QStringLiteral("АБВГ.1"));
    }

    // The third case has a quote too many, which breaks the JSON. The good content after it must
    // read well again, so neither an earlier document nor an earlier failure may be handed out.
    const struct {
        const char* bytes;
        const char* read;
    } cases[] = {
        {"АБВГ.2", "АБВГ.2"},
        {"АБВГ.1", "АБВГ.1"},
        {"АБВГ.1\"", "error: "},
        {"АБВГ.1", "АБВГ.1"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileBytes(path, content(c.bytes)));
        QFile file(path);
        // The file has to be open for its time to be set. Nothing is written here, so the content
        // from the line above stays.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFileDevice::FileModificationTime));
        file.close();
        // Only the beginning is compared, as the reason follows "error: " and is not the matter of
        // this test.
        EXPECT_TRUE(designation().startsWith(QString::fromUtf8(c.read))) << c.bytes;
    }
}
