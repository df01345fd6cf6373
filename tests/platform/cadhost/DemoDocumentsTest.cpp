#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/FileReferences.h"
#include "platform/cadhost/DrawingDoc.h"

// The demo project is opened document by document by scripts/demo.sh; a
// file that does not read, or that names a file the project lacks, stops it.
TEST(DemoDocuments, EveryDocumentReadsAndFindsWhatItReferences)
{
    const QDir demo(QStringLiteral(TOVRIN_SOURCE_DIR "/data/demo/cad"));
    const QFileInfoList files = demo.entryInfoList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    int drawings = 0;
    for (const QFileInfo& file : files) {
        const std::string name = file.fileName().toStdString();
        QString error;
        const auto doc = cadhost::ReadDocumentFile(file.filePath(), &error);
        ASSERT_TRUE(doc) << name << ": " << error.toStdString();
        EXPECT_NE(doc->GetType(), cadhost::DocNone) << name;
        for (const QString& dependency : cadhost::ReadDocumentDependencies(file.filePath(), &error))
            EXPECT_TRUE(QFileInfo::exists(dependency)) << name << " -> " << dependency.toStdString();
        if (const auto* drawing = dynamic_cast<const cadhost::DrawingDoc*>(doc.get())) {
            ++drawings;
            EXPECT_GT(drawing->GetSheetCount(), 0) << name;
        } else {
            EXPECT_GT(doc->GetMassProperties().value(5), 0) << name;
        }
    }
    EXPECT_EQ(drawings, 2);
}
