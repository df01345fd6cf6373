#pragma once
#include "TestSupport.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "platform/cadhost/Application.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/InstanceFile.h"

// A temporary folder with a CAD instance file that the program attaches to
// through $TOVRIN_CAD_INSTANCE; Outside* edit it as another process would.
class CadInstanceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        instancePath = dir.filePath(QStringLiteral("run/instance.json"));
        qputenv("TOVRIN_CAD_INSTANCE", instancePath.toUtf8());
        viewLog = dir.filePath(QStringLiteral("view.log"));
        viewLogBefore = qgetenv("TOVRIN_VIEW_LOG");
        qputenv("TOVRIN_VIEW_LOG", viewLog.toUtf8());
    }
    void TearDown() override
    {
        cadhost::ClearFailures();
        qunsetenv("TOVRIN_CAD_INSTANCE");
        qputenv("TOVRIN_VIEW_LOG", viewLogBefore);
    }

    QString PathOf(const QString& name) const { return dir.filePath(name); }
    // The demo project's CAD documents copied into the temporary folder, or
    // into a folder under it.
    void CopyDemoDocuments(const QString& sFolder = QString())
    {
        const QDir demo(SourcePath(QStringLiteral("data/demo/cad")));
        const QDir target(PathOf(sFolder));
        ASSERT_TRUE(target.mkpath(QStringLiteral(".")));
        for (const QString& name : demo.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(demo.filePath(name), target.filePath(name)));
    }
    // The demo environment's projects as scripts/demo.sh lays them out:
    // "РАЗРАБОТКА/КР-12", "РАЗРАБОТКА/КР-15" and the Toolbox folder
    // "SOLIDWORKS Data/browser" under the temporary folder.
    void CopyDemoProjects()
    {
        CopyDemoDocuments(QStringLiteral("РАЗРАБОТКА/КР-12"));
        CopyDemoTree(QStringLiteral("data/demo/КР-15"), QStringLiteral("РАЗРАБОТКА/КР-15"));
        CopyDemoTree(QStringLiteral("data/demo/Toolbox/browser"), QStringLiteral("SOLIDWORKS Data/browser"));
    }
    void CopyDemoTree(const QString& sSource, const QString& sFolder)
    {
        const QDir source(SourcePath(sSource));
        const QDir target(PathOf(sFolder));
        QDirIterator files(source.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = target.filePath(source.relativeFilePath(files.next()));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            ASSERT_TRUE(QFile::copy(files.filePath(), path));
        }
    }
    // The files handed to the viewer, in order.
    QStringList Viewed() const
    {
        QFile file(viewLog);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    void StartInstance(const QString& revision = QStringLiteral("31.2.0"))
    {
        ASSERT_TRUE(cadhost::WriteInstanceFile(instancePath,
                                               cadhost::InstanceToJson(cadhost::NewInstanceState(revision)), nullptr));
    }
    void StopInstance() { QFile::remove(instancePath); }

    // The material database files the running instance lists.
    void SetMaterialDatabases(const QStringList& paths)
    {
        cadhost::InstanceState state = ReadInstance();
        state.materialDatabases = paths;
        WriteInstance(state);
    }
    cadhost::InstanceState ReadInstance() const
    {
        cadhost::InstanceState state;
        EXPECT_TRUE(cadhost::ReadInstanceFile(instancePath, state, nullptr));
        return state;
    }
    void WriteInstance(const cadhost::InstanceState& state)
    {
        ASSERT_TRUE(cadhost::WriteInstanceFile(instancePath, cadhost::InstanceToJson(state), nullptr));
    }
    // Opens a document file in the running instance and makes it active.
    void OutsideOpen(const QString& path)
    {
        cadhost::InstanceState state = ReadInstance();
        cadhost::InstanceState::Entry entry;
        entry.path = path;
        state.documents.append(entry);
        state.active = path;
        WriteInstance(state);
    }
    void OutsideClose(const QString& path)
    {
        cadhost::InstanceState state = ReadInstance();
        state.documents.removeIf([&](const cadhost::InstanceState::Entry& entry) { return entry.path == path; });
        WriteInstance(state);
    }
    void OutsideActivate(const QString& path)
    {
        cadhost::InstanceState state = ReadInstance();
        state.active = path;
        WriteInstance(state);
    }

    // Another process changes an open document and writes it back: its
    // entry then holds the changed content, in the entry's next version.
    void OutsideChange(const QString& path, const std::function<void(cadhost::ModelDoc&)>& change)
    {
        cadhost::InstanceState state = ReadInstance();
        for (cadhost::InstanceState::Entry& entry : state.documents) {
            if (entry.path != path)
                continue;
            const cadhost::ModelDocPtr doc =
                entry.modified ? cadhost::DocumentAtPath(entry.document, cadhost::DocTypeOfFile(path), path, nullptr)
                               : cadhost::ReadDocumentFile(path, nullptr);
            ASSERT_TRUE(doc) << path.toStdString();
            change(*doc);
            entry.modified = true;
            entry.document = cadhost::DocumentToJson(*doc);
            ++entry.version;
        }
        WriteInstance(state);
    }

    QString Save(const cadhost::ModelDoc& doc, const QString& fileName)
    {
        const QString path = PathOf(fileName);
        EXPECT_TRUE(cadhost::WriteDocumentFile(doc, path, nullptr));
        return path;
    }
    // A drawing with these sheets (A3 landscape), written to a file.
    QString SaveDrawing(const QString& fileName, const QStringList& sheets)
    {
        cadhost::DrawingDoc drawing(fileName);
        for (const QString& name : sheets)
            drawing.AddSheet(name)->SetSize(0.42, 0.297);
        return Save(drawing, fileName);
    }

    QTemporaryDir dir;
    QString instancePath;
    QString viewLog;
    QByteArray viewLogBefore;
};
