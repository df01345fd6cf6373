#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#include "TestSupport.h"
#include "app/DesktopOpener.h"
#include "app/Globals.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "cad/BomDrawingFixture.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlsxFileFormat.h"

// The specification written into a real workbook: the template in the
// program folder sAppPath, the spreadsheet's files as .xlsx, the document
// engine in oQuorel, new books in a temporary folder of the test's own;
// what is handed to the desktop is recorded in opened.
class WorkbookOutputSetup {
public:
    void SetUp()
    {
        ASSERT_TRUE(temp.isValid());
        tempFolder.emplace(temp.path());
        wb::Application::SetFileFormat(&format);
        oQuorel = &quorel;
        cfgExcelFontName = QStringLiteral("Arial");
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/quorel.xltx")), sAppPath + "/quorel.xltx"));
        Commun::SetDesktopOpener([this](const QString& p) {
            opened << p;
            return true;
        });
    }
    // With what «Выполнить» of the specification window needs besides: the
    // specification kept in the project (read by «Загрузить», written by
    // «Выполнить») and the BOM table template in the program folder.
    void SetUpForExecution()
    {
        ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("ReadSpecOstrelDoc"), QStringLiteral("1")));
        Commun::GetSettingReg();
        ASSERT_TRUE(QDir().mkpath(sAppPath + "/TovrinDocumentTemplates"));
        CopyBomTableTemplate();
        SetUp();
    }
    void TearDown()
    {
        Commun::SetDesktopOpener({});
        if (wb::Application::Running())
            wb::Application::Running()->Quit();
        wb::Application::SetFileFormat(nullptr);
        oQuorel = nullptr;
        tempFolder.reset();
    }

    QTemporaryDir temp;
    std::optional<TempFolderOverride> tempFolder;
    wb::XlsxFileFormat format;
    clsQuorel quorel;
    QStringList opened;
};
