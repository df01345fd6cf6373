/*
 * Opens the demo project's documents in a running instance and checks that they hang together. The
 * first test walks the project folder: each file is read on its own, opened through the
 * application, and then checked for its dependencies and the models of its components or views.
 * The second test takes one drawing and its part from a copy of the project and looks for their
 * objects by kind, by name and by selection. In both, StartInstance has to come before
 * Application::Attach, which needs an instance to attach to.
 */
#include "TestSupport.h"
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/FileReferences.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/SelectionManager.h"

using namespace cadhost;

using DemoDocuments = CadInstanceFixture;

// The demo project is opened document by document by scripts/demo.sh; a
// file that does not read, or that names a file the project lacks, stops it.
// Opened, an assembly finds the model of every component not suppressed
// (its virtual parts inside it) and a drawing the model of every view.
TEST_F(DemoDocuments, EveryDocumentReadsAndFindsWhatItReferences)
{
    const QDir demo(SourcePath(QStringLiteral("data/demo/cad")));
    const QFileInfoList files = demo.entryInfoList(QDir::Files, QDir::Name);
    // An empty listing would run the loop below zero times, so it is stopped here rather than left
    // to the count at the end.
    ASSERT_FALSE(files.isEmpty());
    StartInstance();
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    int drawings = 0;
    for (const QFileInfo& file : files) {
        const std::string name = file.fileName().toStdString();
        QString error;
        // The file is first read without the application: this gives the reason of a failure in
        // words and the type that OpenDoc is then asked for.
        const auto doc = ReadDocumentFile(file.filePath(), &error);
        ASSERT_TRUE(doc) << name << ": " << error.toStdString();
        ASSERT_NE(doc->GetType(), DocNone) << name;
        const ModelDocPtr open = app->OpenDoc(file.filePath(), doc->GetType(), 0, QString());
        ASSERT_TRUE(open) << name;
        // A dependency may be a file on disk or a document the application holds under that name,
        // since a virtual part lives inside its assembly and has no file of its own.
        for (const QString& dependency : ReadDocumentDependencies(file.filePath(), &error))
            EXPECT_TRUE(QFileInfo::exists(dependency) || app->GetOpenDocumentByName(dependency))
                << name << " -> " << dependency.toStdString();
        if (const auto* assembly = dynamic_cast<const AssemblyDoc*>(open.get())) {
            for (const ComponentPtr& component : assembly->GetComponents(false))
                EXPECT_TRUE(component->GetSuppression() == StateSuppressed || component->GetModelDoc())
                    << name << ": " << component->Name().toStdString();
        }
        // GetViews gives one list per sheet, and the sheet's own view stands in it beside the
        // model views. That view shows no model, so ViewSheet is let through.
        if (const auto* drawing = dynamic_cast<const DrawingDoc*>(open.get())) {
            ++drawings;
            EXPECT_GT(drawing->GetSheetCount(), 0) << name;
            for (const QList<View*>& sheet : drawing->GetViews())
                for (const View* view : sheet)
                    EXPECT_TRUE(view->GetType() == ViewSheet || view->ReferencedDocument())
                        << name << ": " << view->Name().toStdString();
        } else {
            // Item 5 of the mass properties is the mass. value() gives 0 past the end of the list,
            // so a list that is too short fails here as well.
            EXPECT_GT(doc->GetMassProperties().value(5), 0) << name;
        }
    }
    // The count shows that the cast to DrawingDoc did succeed for the drawings. It changes with
    // the demo data: a drawing added to the folder needs a new number here.
    EXPECT_EQ(drawings, 3);
}

// The axle's drawing carries an annotation of every kind the annotation
// tools work on, and its part the planes, face and sketch text of the
// sketch tools.
TEST_F(DemoDocuments, TheAxleDrawingsObjectsAreFoundByKind)
{
    CopyDemoDocuments();
    StartInstance();
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    const auto drawing = std::dynamic_pointer_cast<DrawingDoc>(
        app->OpenDoc(PathOf(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW")), DocDrawing, 0, QString()));
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing->GetSheetNames(), (QStringList{QStringLiteral("Лист1"), QStringLiteral("Лист2")}));

    const QList<QList<View*>> views = drawing->GetViews();
    // Marks lettered В, А, Б from left to right, each with its label note.
    QStringList labels;
    for (const View* view : views.first()) {
        if (!view->Mark())
            continue;
        labels.append(view->Mark()->GetLabel());
        EXPECT_EQ(view->GetFirstNote()->GetText(), view->Mark()->GetLabel());
        // The mark is reached from the view it produced, but its GetView leads to the view it is
        // drawn on, which is the same one for the three marks.
        EXPECT_EQ(view->Mark()->GetView()->Name(), QStringLiteral("Чертежный вид1"));
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("В"), QStringLiteral("А"), QStringLiteral("Б")}));

    QMap<int, int> kinds; // annotation type -> count on sheet 1
    int surfaces = 0;
    for (const View* view : views.first()) {
        for (Annotation* annotation : view->GetAnnotations()) {
            ++kinds[annotation->GetType()];
            // The cast gives null for annotations that are not notes. Of the notes, a loose one
            // reading Г does not count: it needs a leader attached to something.
            const auto* note = dynamic_cast<const Note*>(annotation->GetSpecificAnnotation());
            if (note && note->HasLeader() && note->IsAttached() && note->GetText() == QStringLiteral("Г"))
                ++surfaces;
        }
    }
    EXPECT_EQ(surfaces, 2);
    EXPECT_EQ(kinds.value(AnnotationDatumTag), 2);
    EXPECT_EQ(kinds.value(AnnotationGTol), 1);
    EXPECT_EQ(kinds.value(AnnotationDimension), 4);
    EXPECT_EQ(kinds.value(AnnotationSFSymbol), 1);
    EXPECT_EQ(kinds.value(AnnotationWeld), 1);
    EXPECT_EQ(kinds.value(AnnotationTable), 1);

    const View* model = drawing->FindView(QStringLiteral("Чертежный вид1"));
    QList<int> types;
    QStringList prefixes;
    for (const DisplayDimension* dimension : model->GetDisplayDimensions()) {
        types.append(dimension->GetType());
        prefixes.append(dimension->GetText(DimTextPrefix));
    }
    // The order is the one in which the view holds its dimensions, and the four types match the
    // four dimensions counted on the sheet above.
    EXPECT_EQ(types, (QList<int>{DimLinear, DimHorLinear, DimChamfer, DimAngular}));
    EXPECT_TRUE(prefixes.contains(QStringLiteral("Д")));
    EXPECT_TRUE(prefixes.contains(QStringLiteral("п. 2")));
    // Items 2 and 3 of the frame are its datum letters, compared in order: Б comes before А.
    EXPECT_EQ(model->GetGTols().first()->GetFrameValues(1).mid(2, 2),
              (QStringList{QStringLiteral("Б"), QStringLiteral("А")}));

    // The name is given as object@sheet together with its kind, and the object is then item 1 of
    // the selection.
    ASSERT_TRUE(drawing->SelectByID(QStringLiteral("TovrinSFSybol@Лист1"), QStringLiteral("SFSYMBOL")));
    auto* symbol = dynamic_cast<SFSymbol*>(drawing->GetSelectionManager()->GetSelectedObject(1));
    ASSERT_TRUE(symbol);
    EXPECT_TRUE(symbol->GetGeneralSymbol());
    EXPECT_EQ(symbol->GetText(7), QStringLiteral("<font size=5>Ra6,3"));
    EXPECT_TRUE(drawing->Sheets()
                    .At(0)
                    ->SheetView()
                    ->Notes()
                    .Find(QStringLiteral("TT1"))
                    ->GetText()
                    .contains(QStringLiteral("Материал: Сталь 20 ГОСТ 1050-2013")));
    ASSERT_EQ(drawing->GetBlockDefinitions().size(), 1);
    EXPECT_EQ(drawing->GetBlockDefinitions().first()->GetInstances().first()->GetAttributeValue(QStringLiteral("ОТК")),
              QStringLiteral("Клеймить"));

    // Sheet 2: a section cut on sheet 1.
    const View* cut = views.last().last();
    ASSERT_EQ(cut->GetType(), ViewSection);
    // The base view stands on the other sheet, so a lookup limited to the cut's own sheet would
    // not find it.
    EXPECT_EQ(cut->GetBaseView()->GetSheet()->Name(), QStringLiteral("Лист1"));

    const auto part = std::dynamic_pointer_cast<PartDoc>(
        app->OpenDoc(PathOf(QStringLiteral("АБВГ.715432.003 Ось.SLDPRT")), DocPart, 0, QString()));
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->SelectByID(QStringLiteral("Спереди"), QStringLiteral("PLANE")));
    EXPECT_TRUE(part->SelectByID(QStringLiteral("Торец"), QStringLiteral("FACE")));
    EXPECT_TRUE(part->SelectByID(QStringLiteral("Текст1"), QStringLiteral("SKETCHTEXT")));
}
