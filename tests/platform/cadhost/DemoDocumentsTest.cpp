#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include "TestSupport.h"

#include "CadInstanceFixture.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/FileReferences.h"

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
    ASSERT_FALSE(files.isEmpty());
    StartInstance();
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    int drawings = 0;
    for (const QFileInfo& file : files) {
        const std::string name = file.fileName().toStdString();
        QString error;
        const auto doc = ReadDocumentFile(file.filePath(), &error);
        ASSERT_TRUE(doc) << name << ": " << error.toStdString();
        ASSERT_NE(doc->GetType(), DocNone) << name;
        const ModelDocPtr open = app->OpenDoc(file.filePath(), doc->GetType(), 0, QString());
        ASSERT_TRUE(open) << name;
        for (const QString& dependency : ReadDocumentDependencies(file.filePath(), &error))
            EXPECT_TRUE(QFileInfo::exists(dependency) || app->GetOpenDocumentByName(dependency))
                << name << " -> " << dependency.toStdString();
        if (const auto* assembly = dynamic_cast<const AssemblyDoc*>(open.get())) {
            for (const ComponentPtr& component : assembly->GetComponents(false))
                EXPECT_TRUE(component->GetSuppression() == StateSuppressed || component->GetModelDoc())
                    << name << ": " << component->Name().toStdString();
        }
        if (const auto* drawing = dynamic_cast<const DrawingDoc*>(open.get())) {
            ++drawings;
            EXPECT_GT(drawing->GetSheetCount(), 0) << name;
            for (const QList<View*>& sheet : drawing->GetViews())
                for (const View* view : sheet)
                    EXPECT_TRUE(view->GetType() == ViewSheet || view->ReferencedDocument())
                        << name << ": " << view->Name().toStdString();
        } else {
            EXPECT_GT(doc->GetMassProperties().value(5), 0) << name;
        }
    }
    EXPECT_EQ(drawings, 2);
}
