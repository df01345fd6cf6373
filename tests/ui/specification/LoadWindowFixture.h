#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTestFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "attributes/clsAttDoc.h"
#include "cad/TitleDocsFixture.h"

inline const QString kBracketDrawing = QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
inline const QString kAssembly = QStringLiteral("АБВГ.301318.001 Кронштейн поворотный.SLDASM");
inline const QString kAssembly01 = QStringLiteral("АБВГ.301318.001-01 Кронштейн поворотный.SLDASM");
inline const QString kBushingPart = QStringLiteral("АБВГ.713161.004 Втулка.SLDPRT");

// The demo project laid out as a project folder "КР-12" under "РАЗРАБОТКА",
// a running CAD stand-in, the settings store of a program folder, and the
// program's windows registered as the program registers them.
class LoadWindowTest : public WindowTest<TitleDocsTest> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        project = PathOf(QStringLiteral("РАЗРАБОТКА/КР-12"));
        ASSERT_TRUE(QDir().mkpath(project));
        const QDir demo(SourcePath(QStringLiteral("data/demo/cad")));
        for (const QString& name : demo.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(demo.filePath(name), InProject(name)));
        sAppPath = PathOf(QStringLiteral("app"));
        ASSERT_TRUE(QDir().mkpath(sAppPath));
        cfgProjIndexName = QStringLiteral("Код");
        cfgShowMessage = true;
        cfgOccuNameSpecFrom = QStringLiteral("0");
        cfgVariantSpec = QStringLiteral("0");
        oAttDoc = &record;
    }

    QString InProject(const QString& name) const { return project + u'/' + name; }
    void OpenInProject(const QString& name)
    {
        ASSERT_TRUE(tovrin.m_swApp->OpenDoc(InProject(name), cadhost::DocTypeOfFile(name), 0, QString()));
    }
    // Both executions of the demo assembly and its drawing opened, the
    // drawing active, as the load window finds them.
    void OpenDemoExecutions()
    {
        for (const QString& name : {kAssembly, kAssembly01, kBracketDrawing})
            OpenInProject(name);
    }

    clsAttDoc record;
    QString project;
};
